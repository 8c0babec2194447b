/*
 * Drives VMGroupLendDlg on the demo library under a fixed clock, scripting every prompt and
 * message it opens and then checking the loan, return and copy tables. Run builds the dialog and
 * runs it modally with an act callback. The helpers reach the group combo, the participants, loans
 * and returns lists and the read-only fields by control ID. Expectations queued on dialogs answer
 * the code prompts, date inputs and message boxes in order, while platform records plain message
 * boxes and sounds. ScannerKeys posts timed key streams that stand for a scanner or for hand
 * typing, which tests how scans are routed.
 */
#include "LendingTest.h"

#include "catalogue/VMMediaCodeDlg.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "data/tables/Lends.h"
#include "lending/VMGroupLendDlg.h"
#include "lending/VMGroupsDlg.h"
#include "print/VMPrintListDlg.h"
#include "services/CodeEntry.h"
#include "services/DueDate.h"
#include "services/QuickEntry.h"
#include "support/LibraryRows.h"
#include "support/ListLayouts.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/ScannerKeys.h"
#include "support/gui/WorkedDialog.h"
#include "ui/CodeEntryDialogs.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Texts compared in full; kGLMoved and kGLKept follow "Der Gruppenteilnehmer '" plus a name and
// complete that sentence.
const QString kGLNoParticipants =
    u"Diese Gruppe hat keine Teilnehmer! Bitte weisen Sie der Gruppe im Dialog 'Benutzergruppen' "
    u"Teilnehmer zu, bevor Sie Ausleihungen tätigen."_s;
const QString kGLChooseGroupAndTitle = u"Sie müssen eine Gruppe und einen Medientitel auswählen."_s;
const QString kGLAllHold =
    u"Alle Teilnehmer dieser Gruppe haben diesen Medientitel bereits ausgeliehen."_s;
const QString kGLAllMarkedHold =
    u"Alle angewählten Gruppenteilnehmer haben den Medientitel bereits ausgeliehen."_s;
const QString kGLLendToAll = u"Sie haben keine Gruppenteilnehmer ausgewählt. Soll der Medientitel "
                             u"an alle Gruppenteilnehmer ausgeliehen werden ?"_s;
const QString kGLAbortOrGoOn = u"Ausleihe abbrechen oder fortsetzen ?"_s;
const QString kGLOtherTitle =
    u"Dieses Exemplar gehört nicht zu dem auszuleihenden Medientitel ! Bitte nehmen Sie ein "
    u"anderes Exemplar und wiederholen Sie die Eingabe."_s;
const QString kGLNotLendable = u"Dieses Exemplar ist nicht ausleihbar ! Wollen Sie das ignorieren "
                               u"oder ein anderes Exemplar nehmen ?"_s;
const QString kGLStillLent = u"Achtung: Dieses Exemplar ist noch als ausgeliehen vermerkt ! Bitte "
                             u"nehmen Sie ein anderes Exemplar und wiederholen Sie die Eingabe."_s;
const QString kGLMoved =
    u"' hat den Medientitel bereits ausgeliehen und müßte es früher abgeben als "
    u"in dieser Gruppe. Die Ausleihe wird deswegen auf diese Gruppe "
    u"umgeschrieben."_s;
const QString kGLKept =
    u"' hat den Medientitel bereits ausgeliehen und darf es später abgeben als in dieser Gruppe."_s;
const QString kGLExtended =
    u"Wegen Berücksichtigung von Ferientagen und Tagen, an denen die "
    u"Bibliothek nicht öffnet, wurde das Rückgabedatum ausgedehnt bis zum\n\n"_s;
const QString kGLFurtherCopies =
    u"Beachten Sie bitte: Während des weiteren Ausleihvorganges wird davon ausgegangen, daß alle "
    u"weiteren eingegebenen/eingescannten, noch nicht erfaßten Medienexemplare zu demselben "
    u"Medientitel gehören."_s;
const QString kGLNotLent = u"Dieses Medienexemplar ist zur Zeit von niemandem ausgeliehen."_s;
const QString kGLNoGroupReturn =
    u"Sie haben keine Gruppe ausgewählt. Es kann deshalb keine Nachricht angezeigt werden, wenn "
    u"Medien zurückgenommen werden, die nicht zu der ausgewählten Gruppe gehören."_s;
const QString kGLSingleReturn = u"Dieses Medienexemplar gehört zu einer Einzelausleihe ! Soll die "
                                u"Ausleihe trotzdem ausgetragen werden ?"_s;
const QString kGLOtherGroupReturn =
    u"Dieses Medienexemplar wurde innerhalb einer anderen Gruppe ausgeliehen ! Soll die Ausleihe "
    u"trotzdem ausgetragen werden ?"_s;
const QString kGLQuickNote =
    u"Beachten Sie bitte: Dieses Medienexemplar wurde bei der Ausleihe schnellerfaßt. Es ist "
    u"zweckmäßig, es jetzt nicht sofort zurück zu stellen, sondern beiseite zu legen, um die "
    u"Exemplardaten und ggf. die Titeldaten demnächst zu vervollständigen."_s;

// The closing question of a lending; GroupLendDistribution(3) begins "3 Gruppenteilnehmer", the
// number of participants who got a copy.
QString GroupLendDistribution(int lent) {
  return QString::number(lent) + u" Gruppenteilnehmer müssen den Medientitel ausgehändigt "
                                 u"bekommen. Möchten Sie jetzt eine Verteilliste drucken ?"_s;
}

// Demo library: "Lese-AG" (1), "Bücherei-AG" (2: Nguyen 40, Peters 49, Roth 37, Sommer 34, Wolf 52
// in list order), "Deutsch 6b" (3: its eight participants hold copies 479 to 486 of "Das
// fliegende Klassenzimmer", title 51, due 29.1.2027) and "Biologie 7a" (4). "Emil und die
// Detektive" (50) has the free copies 292, 320, 367 and 369; "Tschick" (174) 97, 114, 133, 144.
constexpr int32_t kGLBuechereiAG = 2;
// IDs in the demo data described above: groups, titles and participant user IDs.
constexpr int32_t kGLDeutsch6b = 3;
constexpr int32_t kGLKlassenzimmer = 51;
constexpr int32_t kGLEmil = 50;
constexpr int32_t kGLTschick = 174;
constexpr int32_t kGLNguyen = 40;
constexpr int32_t kGLPeters = 49;
constexpr int32_t kGLRoth = 37;
constexpr int32_t kGLSommer = 34;
constexpr int32_t kGLWolf = 52;

// A copy's media code is a minus sign and the InvID padded to six digits, so GroupLendCode(320) is
// "-000320".
QString GroupLendCode(int32_t invId) { return u"-%1"_s.arg(invId, 6, 10, QLatin1Char('0')); }

// Group lending on the demo library on Monday, 14.12.2026 (Christmas holidays 23.12.2026 to
// 6.1.2027), open Monday to Friday.
class GroupLendDlgTest : public LendingTest {
protected:
  GroupLendDlgTest() {
    // Administrator rights show the groups and system buttons that some tests press.
    g_bAdminRights = true;
    LastDueDateText.clear();
    // A known column layout that the buttons test expects to find stored again when the dialog
    // ends.
    SetConfig(u"List_GroupLend"_s, DbValue(u"3s150,103s50,109s60,110s60,111s50,"_s));
  }
  // The quick-entry globals and the installed quick-entry handler outlive the dialog; resetting
  // them keeps one test's captured title from steering the next test.
  ~GroupLendDlgTest() override {
    LastDueDateText.clear();
    g_bQuickEntrySameTitle = false;
    g_bQuickEntryDone = false;
    g_lLastQuickEntryTitle = -1;
    g_strLastQuickTitle.clear();
    g_strLastQuickSubtitle.clear();
    CodeEntryDialogs::InstallQuickEntry({});
  }

  int Run(const std::function<void(VMGroupLendDlg&)>& act) {
    VMGroupLendDlg dlg(&caller);
    // Runs act inside the modal dialog and returns the code the dialog ends with, which the
    // buttons test compares.
    return RunWorkedIn(dialogs, dlg, act);
  }

  static QComboBox* GroupList(VMGroupLendDlg& dlg) {
    return qobject_cast<QComboBox*>(dlg.GetDlgItem(VMGroupLendDlg::kGroupCombo));
  }
  static void Choose(VMGroupLendDlg& dlg, const QString& group) {
    // findText needs the exact name. The ASSERT leaves only this helper, so on failure the test
    // goes on with the previous group.
    const int index = GroupList(dlg)->findText(group);
    ASSERT_GE(index, 0) << group.toStdString();
    GroupList(dlg)->setCurrentIndex(index);
  }
  static ResultList* List(VMGroupLendDlg& dlg, int id) {
    return qobject_cast<ResultList*>(dlg.GetDlgItem(id));
  }
  // ItemData is the ID a row carries: a user ID in the participants list and a title ID in the
  // loans and returns lists.
  static std::vector<int64_t> Items(VMGroupLendDlg& dlg, int id) {
    std::vector<int64_t> items;
    ResultListModel* model = List(dlg, id)->Model();
    for (int row = 0; row < model->RowCount(); ++row)
      items.push_back(model->ItemData(row));
    return items;
  }
  // The marked participants, each with the media code shown beside it, in list order.
  static std::vector<std::pair<int64_t, QString>> Marked(VMGroupLendDlg& dlg) {
    ResultList* list = List(dlg, VMGroupLendDlg::kParticipantsList);
    std::vector<std::pair<int64_t, QString>> marked;
    for (int row = 0; row < list->Model()->RowCount(); ++row) {
      // Column 3 holds the media code of the copy the participant holds or returned.
      if (list->selectionModel()->isRowSelected(row))
        marked.emplace_back(list->Model()->ItemData(row), list->Model()->ItemText(row, 3));
    }
    return marked;
  }
  static void Mark(VMGroupLendDlg& dlg, const std::vector<int32_t>& users) {
    ResultList* list = List(dlg, VMGroupLendDlg::kParticipantsList);
    // Marking replaces any earlier selection; an unknown user stops the helper with the rows
    // marked so far.
    list->clearSelection();
    for (const int32_t user : users) {
      const int row = list->Model()->FindItemData(user);
      ASSERT_GE(row, 0) << user;
      list->selectionModel()->select(list->Model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }
  static void ChooseTitle(VMGroupLendDlg& dlg, int listId, int32_t bookId) {
    ResultList* list = List(dlg, listId);
    const int row = list->Model()->FindItemData(bookId);
    ASSERT_GE(row, 0) << bookId;
    // ClearAndSelect keeps exactly one title chosen.
    list->selectionModel()->select(list->Model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  static QString Field(VMGroupLendDlg& dlg, int id) {
    // A read-only value may be shown in a line edit or a label; both give their text.
    if (auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id))) return edit->text();
    return qobject_cast<QLabel*>(dlg.GetDlgItem(id))->text();
  }

  void ExpectScan(const QString& code) {
    dialogs.Expect<VMMediaCodeDlg>([code](VMMediaCodeDlg& prompt) {
      // No button is pressed: the code alone ends the prompt.
      ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, code);
    });
  }
  void ExpectScanFor(const QString& participant, const QString& code) {
    dialogs.Expect<VMMediaCodeDlg>([participant, code](VMMediaCodeDlg& prompt) {
      // The prompt names the participant the copy is for, so the expected sequence also checks the
      // order participants are served in.
      EXPECT_EQ(prompt.DescriptiveText(),
                u"Bitte scannen Sie das Exemplar für den Gruppenteilnehmer '"_s + participant +
                    u"'..."_s);
      ScriptedDialogs::SetText(prompt, VMMediaCodeDlg::kCodeEdit, code);
    });
  }
  void ExpectCancelledScan() {
    dialogs.Expect<VMMediaCodeDlg>(
        [](VMMediaCodeDlg& prompt) { ScriptedDialogs::Press(prompt, IDCANCEL); });
  }
  void ExpectInput(const QString& shown, const QString& typed) {
    dialogs.Expect<VMInputDlg>([shown, typed](VMInputDlg& input) {
      EXPECT_EQ(qobject_cast<QLineEdit*>(input.GetDlgItem(VMInputDlg::kEdit))->text(), shown);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, typed);
      ScriptedDialogs::Press(input, IDOK);
    });
  }
  // Cancelling the date input leaves the action.
  void ExpectCancelledInput() {
    dialogs.Expect<VMInputDlg>([](VMInputDlg& input) { ScriptedDialogs::Press(input, IDCANCEL); });
  }

  // A wrong code scanned into the first copy's prompt: the message box stays until the operator
  // answers it, and the prompt then waits for the next scan.
  void ScanWrongCodeIntoTheFirstPrompt(const QString& scan, const QString& message) {
    ScannerKeys keys;
    Run([&](VMGroupLendDlg& dlg) {
      Choose(dlg, u"Bücherei-AG"_s);
      Mark(dlg, {kGLNguyen});
      unsigned long long scanEnd = 0;
      dialogs.Expect<VMMediaCodeDlg>([&](VMMediaCodeDlg& prompt) {
        // Post returns the time of the last key; the later keys are timed from it.
        scanEnd = keys.Post(scan);
        // The scan is delivered now, so the refusal box opens while the prompt still stands.
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(prompt.isVisible());
        // A valid code with its Enter, timed 5000 after the scan, so it arrives only after the
        // box.
        keys.Post(GroupLendCode(292) + u"\r"_s, scanEnd + 5000);
      });
      dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
        EXPECT_EQ(box.DescriptiveText(), message);
        // The scan's trailing Enter must not close the box; only a later Enter does.
        EXPECT_TRUE(keys.StaysUntilALaterEnter(box, scanEnd));
      });
      // The first copy fixes the title; the date prompt is empty because nothing is remembered.
      ExpectInput(QString(), u"15.01.2027"_s);
      ExpectScanFor(u"Leon Nguyen"_s, GroupLendCode(320));
      dialogs.ExpectMessage(GroupLendDistribution(1), 1);
      ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
    });
    // Participant 40 holds copy 320 in group 2 until 15.01.2027 with no extension.
    EXPECT_EQ(Loan(320), u"40|15.01.2027|0|2"_s);
  }

  // A copy's loan as "user|due|extensions|group", or "none".
  QString Loan(int32_t invId) {
    Statement row(*g_pDatabase,
                  u"SELECT UserID, \"Return\", Extensions, IFNULL(GroupID, -1) FROM LendsTab "
                  u"WHERE InvID=?"_s,
                  Statement::Dialect::Native);
    row.BindAll({DbValue(invId)});
    // No row means the copy is not lent.
    if (!row.Step()) return u"none"_s;
    // The due date is stored as a date serial and shown as dd.mm.yyyy; a NULL GroupID shows as -1,
    // e.g. "40|15.01.2027|0|2".
    return u"%1|%2|%3|%4"_s
        .arg(row.ColumnText(0), OleDate(row.ColumnDouble(1)).Format(u"%d.%m.%Y"_s))
        .arg(row.ColumnInt64(2))
        .arg(row.ColumnInt64(3));
  }
  void AddLoan(int32_t invId, int32_t userId, const OleDate& due, int32_t groupId) {
    Statement add(*g_pDatabase,
                  u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions, GroupID) "
                  u"VALUES (?, ?, 46360, ?, 0, ?)"_s,
                  Statement::Dialect::Native);
    // A negative groupId binds NULL, which makes the loan a single loan.
    add.BindAll({DbValue(invId), DbValue(userId), DbValue(due.value()),
                 groupId < 0 ? DbValue() : DbValue(groupId)});
    add.Step();
  }
  QString Tables() { return LendingRows(*g_pDatabase); }

  // All dates depend on this fixed time of 14.12.2026 10:00: due-date checks, past and future
  // refusals and the returns prompt default.
  FixedClock groupClock{OleDate(2026, 12, 14, 10, 0)};
};

TEST_F(GroupLendDlgTest, AGroupWithoutParticipantsFallsBackToNone) {
  // Names starting with "!" or "#" sort before the letters, which puts "!Lesekreis" first.
  Exec(u"INSERT INTO GroupsTab (Name, UserID) VALUES ('!Lesekreis', 3), ('#1', 3), "
       u"('Astronomie', 2)"_s);
  Run([&](VMGroupLendDlg& dlg) {
    QComboBox* groups = GroupList(dlg);
    EXPECT_EQ(groups->currentText(), u"(keine)"_s);
    EXPECT_EQ(groups->itemText(0), u"!Lesekreis"_s);
    // Each empty group is chosen after a filled one, so the fallback has rows to clear.
    for (const QString& empty : {u"!Lesekreis"_s, u"#1"_s, u"Astronomie"_s}) {
      SCOPED_TRACE(empty.toStdString());
      Choose(dlg, u"Deutsch 6b"_s);
      ASSERT_EQ(Items(dlg, VMGroupLendDlg::kParticipantsList).size(), 8u);
      // Choosing a group without participants shows the notice and falls back to "(keine)" with no
      // group.
      dialogs.ExpectMessage(kGLNoParticipants, 1);
      Choose(dlg, empty);
      EXPECT_EQ(groups->currentText(), u"(keine)"_s);
      EXPECT_EQ(dlg.SelectedGroup(), -1);
      EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kParticipantsList).empty());
      EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kLoansList).empty());
      EXPECT_EQ(Field(dlg, VMGroupLendDlg::kParticipantCountEdit), u"0"_s);
    }
  });
}

TEST_F(GroupLendDlgTest, TitlesOfTheListsMarkTheirHoldersAndReturners) {
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Deutsch 6b"_s);
    EXPECT_EQ(Field(dlg, VMGroupLendDlg::kLeaderEdit), u"Lehmann, Claudia"_s);
    EXPECT_EQ(Field(dlg, VMGroupLendDlg::kParticipantCountEdit), u"8"_s);
    EXPECT_EQ(Items(dlg, VMGroupLendDlg::kLoansList), std::vector<int64_t>{kGLKlassenzimmer});
    EXPECT_TRUE(Marked(dlg).empty());
    ChooseTitle(dlg, VMGroupLendDlg::kLoansList, kGLKlassenzimmer);
    EXPECT_EQ(dlg.SelectedTitle(), kGLKlassenzimmer);
    std::vector<std::pair<int64_t, QString>> holders;
    for (int32_t user = 26; user <= 33; ++user)
      holders.emplace_back(user, GroupLendCode(453 + user));
    auto marked = Marked(dlg);
    // Sorted because the list's row order is not by user ID.
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, holders);
    EXPECT_EQ(Field(dlg, VMGroupLendDlg::kMarkedCountEdit), u"8"_s);

    // "(keine)" empties the participants and loans; the returns list keeps its rows.
    Choose(dlg, u"Lese-AG"_s);
    // The returns list starts empty until a date is given.
    EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kReturnsList).empty());
    ExpectInput(u"14.12.2026"_s, u"1.10.2026"_s);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kReturnsSinceButton);
    EXPECT_EQ(Field(dlg, VMGroupLendDlg::kReturnsHeading), u"Rückgaben seit  01.10.2026:"_s);
    // Title 82 is the only title Lese-AG returned since 1.10.2026.
    EXPECT_EQ(Items(dlg, VMGroupLendDlg::kReturnsList), std::vector<int64_t>{82});
    ChooseTitle(dlg, VMGroupLendDlg::kReturnsList, 82);
    EXPECT_EQ(Marked(dlg), (std::vector<std::pair<int64_t, QString>>{{16, GroupLendCode(352)},
                                                                     {13, GroupLendCode(317)}}));
    // A returned title does not become the selected title.
    EXPECT_EQ(dlg.SelectedTitle(), -1);
    // A title of the returns list is no title to extend.
    dialogs.ExpectMessage(kGLChooseGroupAndTitle, 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kExtendButton);

    Choose(dlg, u"(keine)"_s);
    EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kParticipantsList).empty());
    EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kLoansList).empty());
    EXPECT_EQ(Items(dlg, VMGroupLendDlg::kReturnsList), std::vector<int64_t>{82});
  });
}

TEST_F(GroupLendDlgTest, AReturnsDateInTheFutureIsRefusedAndThePromptStays) {
  Run([&](VMGroupLendDlg& dlg) {
    // A date after the clock's day is refused by a plain message box, answered by the queued OK,
    // and the prompt opens again.
    ExpectInput(u"14.12.2026"_s, u"15.12.2026"_s);
    platform.queueMessageAnswer(IDOK);
    // Cancelling the repeated prompt keeps the returns heading at today's date.
    ExpectCancelledInput();
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kReturnsSinceButton);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              u"Dieses Datum liegt in der Zukunft ! Bitte korrigieren Sie Ihre Eingabe."_s);
    EXPECT_EQ(Field(dlg, VMGroupLendDlg::kReturnsHeading), u"Rückgaben seit  14.12.2026:"_s);
  });
}

TEST_F(GroupLendDlgTest, AfterTheGroupsDialogNoGroupIsChosen) {
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Deutsch 6b"_s);
    dialogs.Expect<VMGroupsDlg>(
        [](VMGroupsDlg& groups) { ScriptedDialogs::Press(groups, IDCANCEL); });
    // Leaving the groups dialog, even by Cancel, resets the choice to "(keine)" and clears both
    // lists.
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kGroupsButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(GroupList(dlg)->currentText(), u"(keine)"_s);
    EXPECT_EQ(dlg.SelectedGroup(), -1);
    EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kParticipantsList).empty());
    EXPECT_TRUE(Items(dlg, VMGroupLendDlg::kLoansList).empty());
    // Five entries: "(keine)" and the four demo groups.
    EXPECT_EQ(GroupList(dlg)->count(), 5);
  });
}

TEST_F(GroupLendDlgTest, RightsAndSettingsDecideTheButtonsAndTheDialogEndsTowardsTheNext) {
  struct ButtonsCase {
    bool admin;
    bool singleLends;
    int end;
    int result;
  };
  // Each end button gives the result listed with it; Cancel gives IDCANCEL, 2.
  const ButtonsCase cases[] = {
      {true, true, VMGroupLendDlg::kSystemAdminButton, 120},
      {true, true, VMGroupLendDlg::kSingleLendingButton, 153},
      {false, false, IDCANCEL, 2},
  };
  for (const ButtonsCase& c : cases) {
    SCOPED_TRACE(c.result);
    g_bAdminRights = c.admin;
    SetConfig(u"Run_SingleLends"_s, DbValue(c.singleLends));
    // A different layout is stored first, so the check below proves the widths are written when
    // the dialog ends.
    SetConfig(u"List_GroupLend"_s, DbValue(u"3s100,"_s));
    EXPECT_EQ(Run([&](VMGroupLendDlg& dlg) {
                // The width set here must reappear in the stored layout.
                List(dlg, VMGroupLendDlg::kLoansList)->setColumnWidth(0, 150);
                EXPECT_EQ(dlg.GetDlgItem(VMGroupLendDlg::kSystemAdminButton)->isVisible(), c.admin);
                EXPECT_EQ(dlg.GetDlgItem(VMGroupLendDlg::kGroupsButton)->isVisible(), c.admin);
                EXPECT_EQ(dlg.GetDlgItem(VMGroupLendDlg::kSingleLendingButton)->isEnabled(),
                          c.singleLends);
                ScriptedDialogs::Press(dlg, c.end);
              }),
              c.result);
    // The list columns are stored on every way out.
    EXPECT_TRUE(Text(u"SELECT List_GroupLend FROM ConfigTab"_s).contains(u",3s150,"_s));
  }
}

TEST_F(GroupLendDlgTest, LendingServesTheParticipantsAsTheirLoansDemand) {
  struct LendCase {
    const char* name;
    std::function<void()> setUp;
    std::function<void(VMGroupLendDlg&)> act;
    std::vector<std::pair<int32_t, QString>> loans;
    int64_t lent;
    // Each loan written plays the information sound, as does each notice.
    int64_t informationSounds;
  };
  const OleDate groupDue(2027, 1, 15);
  const LendCase cases[] = {
      {"every participant holds the title",
       [] {},
       [&](VMGroupLendDlg& dlg) {
         Choose(dlg, u"Deutsch 6b"_s);
         ChooseTitle(dlg, VMGroupLendDlg::kLoansList, kGLKlassenzimmer);
         // All eight participants hold the title, so nothing is lent and only the notice plays its
         // sound.
         dialogs.ExpectMessage(kGLAllHold, 1);
         ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
         // The title stays chosen for the next action.
         EXPECT_EQ(dlg.SelectedTitle(), kGLKlassenzimmer);
       },
       {{479, u"26|29.01.2027|0|3"_s}, {487, u"none"_s}},
       0,
       1},
      {"all, passing over the holder in this group; the group's first date even when passed",
       [&] { AddLoan(292, kGLRoth, OleDate(2026, 12, 11), kGLBuechereiAG); },
       [&](VMGroupLendDlg& dlg) {
         // Participant 37 already holds copy 292 in this group, due 11.12.2026, before the clock's
         // day. That group loan gives the due date, so no date is asked, and participant 37 is
         // passed over.
         Choose(dlg, u"Bücherei-AG"_s);
         // The first scan only fixes the title; the copy is lent only when scanned again into a
         // participant's prompt.
         ExpectScan(GroupLendCode(320));
         // With nobody marked, answer 2 lends to every participant.
         dialogs.ExpectMessage(kGLLendToAll, 2);
         ExpectScanFor(u"Leon Nguyen"_s, GroupLendCode(320));
         ExpectScanFor(u"Luis Peters"_s, GroupLendCode(367));
         ExpectScanFor(u"Noah Sommer"_s, GroupLendCode(369));
         // Cancelling participant 52's prompt asks whether to end. Answer 2 goes on and brings a
         // prompt again; after a second Cancel, answer 1 ends with three loans.
         ExpectCancelledScan();
         dialogs.ExpectMessage(kGLAbortOrGoOn, 2);
         ExpectCancelledScan();
         dialogs.ExpectMessage(kGLAbortOrGoOn, 1);
         dialogs.ExpectMessage(GroupLendDistribution(3), 1);
         ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
       },
       {{320, u"40|11.12.2026|0|2"_s},
        {367, u"49|11.12.2026|0|2"_s},
        {369, u"34|11.12.2026|0|2"_s},
        {292, u"37|11.12.2026|0|2"_s}},
       3,
       3},
      {"held loans: moved when due earlier, kept when due later or the same day",
       [&] {
         // Participant 34 holds copy 97 as a single loan due before the group date; it is moved
         // into the group.
         AddLoan(97, kGLSommer, OleDate(2026, 12, 18), -1);
         // Participant 37 holds copy 114 in group 4 due after the group date; it is kept.
         AddLoan(114, kGLRoth, OleDate(2027, 1, 29), 4);
         // Participant 40 holds copy 133 due on the group date itself; it is kept too.
         AddLoan(133, kGLNguyen, groupDue, -1);
       },
       [&](VMGroupLendDlg& dlg) {
         Choose(dlg, u"Bücherei-AG"_s);
         Mark(dlg, {kGLSommer, kGLRoth, kGLNguyen});
         ExpectScan(GroupLendCode(144));
         ExpectInput(QString(), u"15.1.2027"_s);
         // The notices come in list order, 40, 37, 34. The moved loan takes the group date and
         // counts one extension.
         dialogs.ExpectMessage(u"Der Gruppenteilnehmer 'Leon Nguyen"_s + kGLKept, 1);
         dialogs.ExpectMessage(u"Der Gruppenteilnehmer 'Lotta Roth"_s + kGLKept, 1);
         dialogs.ExpectMessage(u"Der Gruppenteilnehmer 'Noah Sommer"_s + kGLMoved, 1);
         // Every marked participant then holds the title, so no copy prompt opens and 144 stays
         // unlent.
         dialogs.ExpectMessage(kGLAllMarkedHold, 1);
         ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
         // The typed date is remembered even though nothing new was lent.
         EXPECT_EQ(LastDueDateText, u"15.01.2027"_s);
       },
       {{97, u"34|15.01.2027|1|2"_s},
        {114, u"37|29.01.2027|0|4"_s},
        {133, u"40|15.01.2027|0|-1"_s},
        {144, u"none"_s}},
       0,
       4},
      {"a date in the holidays is moved, and \"Abbruch\" writes nothing",
       [] {},
       [&](VMGroupLendDlg& dlg) {
         Choose(dlg, u"Bücherei-AG"_s);
         Mark(dlg, {kGLWolf});
         ExpectScan(GroupLendCode(144));
         // 24.12.2026 falls in the Christmas holidays and is moved to the next open day,
         // 07.01.2027.
         ExpectInput(QString(), u"24.12.2026"_s);
         // Answer 1 to the extension notice aborts; the marking survives for the retry.
         dialogs.ExpectMessage(kGLExtended + u"07.01.2027"_s, 1);
         ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
         EXPECT_EQ(Marked(dlg).size(), 1u);
         ExpectScan(GroupLendCode(144));
         ExpectInput(QString(), u"24.12.2026"_s);
         // Answer 2 accepts the moved date, and participant 52 gets copy 133 until 07.01.2027.
         dialogs.ExpectMessage(kGLExtended + u"07.01.2027"_s, 2);
         ExpectScanFor(u"Luis Wolf"_s, GroupLendCode(133));
         dialogs.ExpectMessage(GroupLendDistribution(1), 1);
         ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
       },
       {{133, u"52|07.01.2027|0|2"_s}, {144, u"none"_s}},
       1,
       1},
      {"copies of another title, still lent or not lendable are asked again",
       [&] {
         // Copy 133 becomes lent to user 9 and copy 97 is made not lendable, to provoke both
         // refusals.
         AddLoan(133, 9, OleDate(2027, 1, 8), -1);
         Exec(u"UPDATE InvsTab SET Lendable=0 WHERE InvID=97"_s);
       },
       [&](VMGroupLendDlg& dlg) {
         Choose(dlg, u"Bücherei-AG"_s);
         Mark(dlg, {kGLPeters});
         ExpectScan(GroupLendCode(114));
         ExpectInput(QString(), u"15.01.2027"_s);
         // Copy 292 belongs to title 50, not to the title fixed by 114.
         ExpectScanFor(u"Luis Peters"_s, GroupLendCode(292));
         dialogs.ExpectMessage(kGLOtherTitle, 1);
         ExpectScanFor(u"Luis Peters"_s, GroupLendCode(133));
         dialogs.ExpectMessage(kGLStillLent, 1);
         ExpectScanFor(u"Luis Peters"_s, GroupLendCode(97));
         // Answer 1 takes another copy, answer 2 ignores the flag; the copy is then lent.
         dialogs.ExpectMessage(kGLNotLendable, 1);
         ExpectScanFor(u"Luis Peters"_s, GroupLendCode(97));
         dialogs.ExpectMessage(kGLNotLendable, 2);
         dialogs.ExpectMessage(GroupLendDistribution(1), 1);
         ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
       },
       {{97, u"49|15.01.2027|0|2"_s}, {114, u"none"_s}, {133, u"9|08.01.2027|0|-1"_s}},
       1,
       3},
  };
  for (const LendCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t countersBefore = Scalar(u"SELECT Sum(IFNULL(LendTimes, 0)) FROM InvsTab"_s);
    c.setUp();
    LastDueDateText.clear();
    platform.clearRecords();
    Run([&](VMGroupLendDlg& dlg) {
      c.act(dlg);
      // Quick entry was never involved, so its flags must stay off.
      EXPECT_FALSE(g_bQuickEntrySameTitle);
      EXPECT_FALSE(g_bQuickEntryDone);
    });
    for (const auto& [invId, loan] : c.loans)
      EXPECT_EQ(Loan(invId), loan) << invId;
    // Counts only the information sounds played during this case; records were cleared before Run.
    EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONASTERISK),
              c.informationSounds);
    // Every loan written raises its copy's LendTimes by one.
    EXPECT_EQ(Scalar(u"SELECT Sum(IFNULL(LendTimes, 0)) FROM InvsTab"_s), countersBefore + c.lent);
    // Removes the loans the case wrote and restores copy 97, so each case starts from the demo
    // state.
    Exec(u"DELETE FROM LendsTab WHERE LendID > 39 OR InvID IN (97, 114, 133, 144)"_s);
    Exec(u"UPDATE InvsTab SET Lendable=1 WHERE InvID=97"_s);
  }
}

TEST_F(GroupLendDlgTest, AFailedLoanLeavesItsCopyUntouchedAndTheLendingGoesOn) {
  // The trigger makes inserting a loan of copy 320 fail with the message 'gesperrt'.
  Exec(u"CREATE TRIGGER RefuseGroupLoan BEFORE INSERT ON LendsTab WHEN NEW.InvID=320 "
       u"BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
  // The copy's counter and lend-since value, compared after the run to show the failed loan
  // changed nothing on the copy.
  const QString copyBefore = Text(u"SELECT IFNULL(LendTimes, 0) || '|' || IFNULL(LendSince, 0) "
                                  u"FROM InvsTab WHERE InvID=320"_s);
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    Mark(dlg, {kGLNguyen, kGLPeters});
    ExpectScan(GroupLendCode(292));
    ExpectInput(QString(), u"15.01.2027"_s);
    ExpectScanFor(u"Leon Nguyen"_s, GroupLendCode(320));
    // The database error appears in a plain box, which this OK answers.
    platform.queueMessageAnswer(IDOK);
    ExpectScanFor(u"Luis Peters"_s, GroupLendCode(367));
    dialogs.ExpectMessage(GroupLendDistribution(1), 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
    ASSERT_EQ(platform.messages().size(), 1u);
    // The box carries the database's own error text.
    EXPECT_TRUE(platform.messages()[0].text.contains(u"gesperrt"_s));
  });
  // Copy 320 has no loan, yet the lending went on: participant 49 got copy 367.
  EXPECT_EQ(Loan(320), u"none"_s);
  EXPECT_EQ(Text(u"SELECT IFNULL(LendTimes, 0) || '|' || IFNULL(LendSince, 0) FROM InvsTab "
                 u"WHERE InvID=320"_s),
            copyBefore);
  EXPECT_EQ(Loan(367), u"49|15.01.2027|0|2"_s);
}

// The first copy scanned ends its prompt on the code's last digit; the due-date prompt opens before
// the scanner's Enter behind the code arrives. That Enter confirms no empty date.
TEST_F(GroupLendDlgTest, TheScannersEnterAfterTheFirstCopyLeavesTheDueDatePromptOpen) {
  ScannerKeys keys;
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    Mark(dlg, {kGLNguyen});
    unsigned long long codeEnd = 0;
    dialogs.Expect<VMMediaCodeDlg>([&](VMMediaCodeDlg&) {
      codeEnd = keys.Post(GroupLendCode(292));
      // The code goes without Enter; the prompt ends on its last digit.
      ASSERT_TRUE(ScannerKeys::Deliver());
    });
    dialogs.Expect<VMInputDlg>([&](VMInputDlg& input) {
      // The Enter arrives one scan pace after the code, when the date prompt already stands.
      keys.Post(u"\r"_s, codeEnd + ScannerKeys::kScanPace);
      QCoreApplication::sendPostedEvents();
      // Still open: the Enter did not confirm an empty date.
      ASSERT_TRUE(input.isVisible());
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"15.01.2027"_s);
      ScriptedDialogs::Press(input, IDOK);
    });
    ExpectScanFor(u"Leon Nguyen"_s, GroupLendCode(320));
    dialogs.ExpectMessage(GroupLendDistribution(1), 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
  });
  EXPECT_EQ(Loan(320), u"40|15.01.2027|0|2"_s);
}

// Group lending's due-date prompt is a box: a copy scanned while it stands answers nothing and
// leaves the date as it was. Once the date is given by hand, the copy goes to the prompt the
// lending opens for the first participant, who gets it.
TEST_F(GroupLendDlgTest, ACopyScannedAtTheDueDatePromptGoesToTheFirstParticipantsPrompt) {
  ScannerKeys keys;
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    Mark(dlg, {kGLNguyen});
    ExpectScan(GroupLendCode(292));
    dialogs.Expect<VMInputDlg>([&](VMInputDlg& input) {
      EXPECT_EQ(input.DescriptiveText(), u"Geben Sie das Abgabedatum ein:"_s);
      const auto* field = qobject_cast<QLineEdit*>(input.GetDlgItem(VMInputDlg::kEdit));
      const QString before = field->text();
      // A code with Enter is scanned while the date box stands.
      keys.Post(GroupLendCode(320) + u"\r"_s);
      ASSERT_TRUE(ScannerKeys::Deliver());
      // The box ignores the scan, and the date text is unchanged.
      EXPECT_TRUE(input.isVisible()) << "answered by a scan";
      EXPECT_EQ(field->text(), before);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"15.01.2027"_s);
      ScriptedDialogs::Press(input, IDOK);
    });
    dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& prompt) {
      // The keys held back are delivered to the first participant's prompt, which takes copy 320
      // and ends.
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_FALSE(prompt.isVisible());
    });
    dialogs.ExpectMessage(GroupLendDistribution(1), 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
  });
  EXPECT_EQ(Loan(320), u"40|15.01.2027|0|2"_s);
}

// With Enter's walk on, the first participant's copy typed by hand and confirmed with an Enter well
// after its last key, which reaches the next participant's prompt; then a copy scanned for each
// of the three others: the prompt's field keeps the keyboard and every copy is lent.
TEST_F(GroupLendDlgTest, EveryScanIsLentAfterACodeConfirmedByALateEnter) {
  // returnLikeTab turns on the Enter walk, in which Enter moves focus like Tab.
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  ScannerKeys keys;
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    Mark(dlg, {kGLNguyen, kGLPeters, kGLRoth, kGLSommer});
    ExpectScan(GroupLendCode(292));
    ExpectInput(QString(), u"15.01.2027"_s);
    // A hand types 300 apart; each late key or scan follows 1000 after the last.
    constexpr unsigned long long kHandPace = 300;
    constexpr unsigned long long kLate = 1000;
    unsigned long long last = 0;
    dialogs.Expect<VMMediaCodeDlg>([&](VMMediaCodeDlg&) {
      // The first copy is typed by hand without Enter; the prompt ends on the last digit.
      last = keys.Post(GroupLendCode(292), ScannerKeys::kScanStart, kHandPace);
      ASSERT_TRUE(ScannerKeys::Deliver());
    });
    for (const int32_t copy : {320, 367, 369}) {
      dialogs.Expect<VMMediaCodeDlg>([&keys, &last, copy](VMMediaCodeDlg& prompt) {
        // Only before the first scan: the hand code's late Enter reaches this prompt and must not
        // end it.
        if (copy == 320) last = keys.Post(u"\r"_s, last + kLate);
        last = keys.Post(GroupLendCode(copy) + u"\r"_s, last + kLate);
        QCoreApplication::sendPostedEvents();
        // Each prompt ends by its scan, so all four copies are lent.
        EXPECT_FALSE(prompt.isVisible());
      });
    }
    dialogs.ExpectMessage(GroupLendDistribution(4), 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
  });
  // In list order: 40, 49, 37 and 34 get 292, 320, 367 and 369.
  EXPECT_EQ(Loan(292), u"40|15.01.2027|0|2"_s);
  EXPECT_EQ(Loan(320), u"49|15.01.2027|0|2"_s);
  EXPECT_EQ(Loan(367), u"37|15.01.2027|0|2"_s);
  EXPECT_EQ(Loan(369), u"34|15.01.2027|0|2"_s);
}

// A stray Tab in the first participant's prompt puts the keyboard on a button: the five scans
// that follow reach the prompts' code fields and no scan's Enter presses "Abbruch". Five copies
// are lent, the lending is not ended. With Enter's walk on and off.
TEST_F(GroupLendDlgTest, AStrayTabInThePromptLosesNoScanAndEndsNoLending) {
  // A fifth copy of the title, for the fifth participant.
  for (const QString& sql : {u"CREATE TEMP TABLE Fifth AS SELECT * FROM InvsTab WHERE InvID=292"_s,
                             u"UPDATE Fifth SET InvID=499, InvNumber=499, MCode='-000499'"_s,
                             u"INSERT INTO InvsTab SELECT * FROM Fifth"_s, u"DROP TABLE Fifth"_s}) {
    // Copies copy 292's row under InvID 499 with its own code, through a temporary table.
    Statement step(*g_pDatabase, sql, Statement::Dialect::Native);
    step.Step();
  }
  for (const bool walk : {true, false}) {
    SCOPED_TRACE(walk ? "walk on" : "walk off");
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    // Each pass starts with no group 2 loans, so the second pass can lend the same copies again.
    Exec(u"DELETE FROM LendsTab WHERE GroupID=2"_s);
    ScannerKeys keys;
    Run([&](VMGroupLendDlg& dlg) {
      Choose(dlg, u"Bücherei-AG"_s);
      Mark(dlg, {kGLNguyen, kGLPeters, kGLRoth, kGLSommer, 52});
      ExpectScan(GroupLendCode(292));
      dialogs.Expect<VMInputDlg>([](VMInputDlg& input) {
        ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"15.01.2027"_s);
        ScriptedDialogs::Press(input, IDOK);
      });
      unsigned long long time = ScannerKeys::kScanStart;
      for (const int32_t copy : {292, 320, 367, 369, 499}) {
        dialogs.Expect<VMMediaCodeDlg>([&keys, &time, copy](VMMediaCodeDlg& prompt) {
          // Activating the prompt sends the posted keys to it.
          prompt.activateWindow();
          // The stray Tab comes only in the first participant's prompt, 1000 before its scan.
          if (copy == 292) time = keys.Post(u"\t"_s, time + 1000);
          time = keys.Post(GroupLendCode(copy) + u"\r"_s, time + 1000);
        });
      }
      dialogs.ExpectMessage(GroupLendDistribution(5), 1);
      ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
    });
    // All five copies are lent to the five participants in both passes.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2 AND InvID IN (292, 320, 367, "
                     u"369, 499) AND UserID IN (34, 37, 40, 49, 52)"_s),
              5);
  }
}

// Escape in a participant's prompt asks whether the lending ends: a scan that reaches that
// question answers nothing, the lending goes on after "Fortsetzen" and every participant gets a
// copy. Escape in the question is "Abbrechen": the lending ends with what was lent.
TEST_F(GroupLendDlgTest, AScanAfterAnEscapeInAPromptEndsNoLending) {
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "Fortsetzen" : "Escape");
    // Each pass starts unlent and with no remembered date.
    Exec(u"DELETE FROM LendsTab WHERE GroupID=2"_s);
    LastDueDateText.clear();
    ScannerKeys keys;
    Run([&](VMGroupLendDlg& dlg) {
      Choose(dlg, u"Bücherei-AG"_s);
      Mark(dlg, {kGLNguyen, kGLPeters});
      ExpectScan(GroupLendCode(292));
      ExpectInput(QString(), u"15.01.2027"_s);
      dialogs.Expect<VMMediaCodeDlg>([&](VMMediaCodeDlg& prompt) {
        prompt.activateWindow();
        // Escape ends the prompt and raises the end-or-go-on question.
        keys.Post(u"\x1b"_s, ScannerKeys::kScanStart);
      });
      dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
        EXPECT_EQ(box.DescriptiveText(), kGLAbortOrGoOn);
        const unsigned long long scanEnd =
            keys.Post(GroupLendCode(292) + u"\r"_s, ScannerKeys::kScanStart + 1000);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(box.isVisible());
        if (goOn) {
          // The second button is "Fortsetzen"; both participants are then prompted again.
          ScriptedDialogs::Press(box, VMMessageDlg::kButton2);
        } else {
          // A later Escape answers the question as "Abbrechen"; no loan has been written.
          keys.Post(u"\x1b"_s, scanEnd + 1000);
          QCoreApplication::sendPostedEvents();
          EXPECT_FALSE(box.isVisible());
        }
      });
      if (goOn) {
        ExpectScanFor(u"Leon Nguyen"_s, GroupLendCode(320));
        ExpectScanFor(u"Luis Peters"_s, GroupLendCode(367));
        dialogs.ExpectMessage(GroupLendDistribution(2), 1);
      }
      ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
    });
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE GroupID=2"_s), goOn ? 2 : 0);
  }
}

// Copies are scanned into the actions' prompts: with Enter's walk on, the read-only leader and
// counts are no stops, so Enter leaves the keyboard where it is with a plain beep.
TEST_F(GroupLendDlgTest, TheWalkStopsInNoReadOnlyField) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    QWidget* groups = dlg.GetDlgItem(VMGroupLendDlg::kGroupCombo);
    groups->setFocus();
    // Records are cleared so that only the sound of this Enter is counted.
    platform.clearRecords();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(groups, &press);
    // With no editable field to move to, focus stays on the combo and a plain MB_OK sound plays.
    EXPECT_EQ(QApplication::focusWidget(), groups);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_OK});
  });
}

// A copy scanned while the group list is open, the pointer resting on another group, chooses no
// group: the list stays open until closed by hand, the group stays chosen, and the scan, which
// group lending takes only in the prompts of its actions, is dropped with the error sound.
TEST_F(GroupLendDlgTest, ACopyScannedWhileTheGroupListIsOpenChoosesNoGroup) {
  // A snapshot of the lending tables, to prove afterwards that the scan wrote nothing.
  const QString before = Tables();
  ScannerKeys keys;
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    QComboBox* groups = GroupList(dlg);
    groups->setFocus();
    groups->showPopup();
    // The pointer rests on another group in the open list.
    groups->view()->setCurrentIndex(groups->model()->index(groups->findText(u"Deutsch 6b"_s), 0));
    platform.clearRecords();
    const unsigned long long time = keys.Post(GroupLendCode(97) + u"\r"_s);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_TRUE(groups->view()->isVisible()) << "closed by a scan";
    // No sound while the list is open; the scan is not taken as a choice.
    EXPECT_TRUE(platform.beeps().empty());
    keys.Post(u"\x1b"_s, time + 1000);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_FALSE(groups->view()->isVisible());
    EXPECT_EQ(groups->currentText(), u"Bücherei-AG"_s);
    EXPECT_EQ(dlg.SelectedGroup(), kGLBuechereiAG);
    // Closing the list with Escape plays the error sound for the dropped scan.
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONHAND});
  });
  EXPECT_EQ(Tables(), before);
}

TEST_F(GroupLendDlgTest, TheBoxOfAnUnknownScannedCopyStaysUntilAKeyTypedLater) {
  // A code of no known copy.
  ScanWrongCodeIntoTheFirstPrompt(u"-000999\r"_s, u"Es gibt kein Medium mit diesem Code !"_s);
}

// A user card is refused at its first character: the rest of the scan still types into the box.
TEST_F(GroupLendDlgTest, TheBoxOfAUserCardScannedForACopyStaysUntilAKeyTypedLater) {
  ScanWrongCodeIntoTheFirstPrompt(u"+000090\r"_s, RefusalMessage(CODE_MEDIA));
}

TEST_F(GroupLendDlgTest, PrePrintedCodesAreCapturedAsCopiesOfTheLentTitle) {
  // Pre-printed codes are on, with counters for the next code and inventory number.
  SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{600}));
  SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{900}));
  std::vector<QString> captured;
  // Records each code the handler is called for and captures it as a copy of title 174.
  CodeEntryDialogs::InstallQuickEntry([&](const QString& code, QWidget*) {
    captured.push_back(code);
    QuickEntry(kGLTschick, code);
    g_lLastQuickEntryTitle = kGLTschick;
    return IDOK;
  });
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Bücherei-AG"_s);
    Mark(dlg, {kGLNguyen, kGLPeters});
    ExpectScan(u"-000550"_s);
    // The unknown first code goes to quick entry, then the note says later unknown copies belong
    // to the same title.
    dialogs.ExpectMessage(kGLFurtherCopies, 1);
    ExpectInput(QString(), u"15.01.2027"_s);
    // The second unknown code is captured without the handler, which saw only 550, and is lent to
    // participant 40.
    ExpectScanFor(u"Leon Nguyen"_s, u"-000551"_s);
    ExpectScanFor(u"Luis Peters"_s, GroupLendCode(114));
    dialogs.ExpectMessage(GroupLendDistribution(2), 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
  });
  EXPECT_EQ(captured, std::vector<QString>{u"-000550"_s});
  EXPECT_EQ(Scalar(u"SELECT BookID FROM InvsTab WHERE MCode='-000551'"_s), kGLTschick);
  EXPECT_EQ(Text(u"SELECT UserID FROM LendsTab JOIN InvsTab ON InvsTab.InvID=LendsTab.InvID "
                 u"WHERE MCode='-000551'"_s),
            u"40"_s);
  EXPECT_EQ(Loan(114), u"49|15.01.2027|0|2"_s);
  EXPECT_FALSE(g_bQuickEntrySameTitle);
  EXPECT_FALSE(g_bQuickEntryDone);
  // The last quick-entry title and its text stay set after the dialog.
  EXPECT_EQ(g_lLastQuickEntryTitle, kGLTschick);
  EXPECT_EQ(g_strLastQuickTitle, u"Tschick"_s);
}

TEST_F(GroupLendDlgTest, ExtendingGivesEveryLoanOfTheTitleTheNewDate) {
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Deutsch 6b"_s);
    // Without a chosen title, extending only shows the notice.
    dialogs.ExpectMessage(kGLChooseGroupAndTitle, 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kExtendButton);

    ChooseTitle(dlg, VMGroupLendDlg::kLoansList, kGLKlassenzimmer);
    // The prompt is empty because nothing is remembered; all eight loans get the new date.
    ExpectInput(QString(), u"15.01.2027"_s);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kExtendButton);
    // Extending clears the title choice.
    EXPECT_EQ(dlg.SelectedTitle(), -1);
    // Moving the date earlier than 29.01.2027 leaves Extensions at 0.
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE GroupID=3 AND \"Return\"=46402 AND "
                     u"Extensions=0"_s),
              8);

    ChooseTitle(dlg, VMGroupLendDlg::kLoansList, kGLKlassenzimmer);
    // The prompt offers the last date, and moving it later counts one extension.
    ExpectInput(u"15.01.2027"_s, u"05.02.2027"_s);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kExtendButton);
    EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE GroupID=3 AND \"Return\"=46423 AND "
                     u"Extensions=1"_s),
              8);
  });
}

TEST_F(GroupLendDlgTest, TakingBackAsksAboutSingleAndOtherGroupsLoans) {
  // Copies 487 and 488 of the class set stand at "Schnellerfassung" and are lent in the group.
  Exec(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (90, 'Schnellerfassung')"_s);
  // Location 90 is named 'Schnellerfassung'; copies stored there count as quick-captured.
  Exec(u"UPDATE InvsTab SET LocationID=90 WHERE InvID IN (487, 488)"_s);
  AddLoan(487, 9, OleDate(2027, 1, 29), kGLBuechereiAG);
  AddLoan(488, 10, OleDate(2027, 1, 29), kGLBuechereiAG);
  Lends lends(g_pDatabase);
  // Copy 74's single loan carries a fee, which becomes the return's penalty.
  lends.SelectAllLends();
  ASSERT_TRUE(lends.FindInv(74));
  const Currency fee = lends.GetFee();
  ASSERT_GT(fee, Currency());
  const int64_t account = Scalar(u"SELECT Account FROM UsersTab WHERE UserID=9"_s);
  const int64_t returnsBefore = Scalar(u"SELECT Count(*) FROM ReturnsTab"_s);

  Run([&](VMGroupLendDlg& dlg) {
    // Without a group: single loans ask, loans of any group do not.
    dialogs.ExpectMessage(kGLNoGroupReturn, 2);
    ExpectScan(GroupLendCode(259));
    // Copy 259 is not lent, which only shows the notice.
    dialogs.ExpectMessage(kGLNotLent, 1);
    ExpectScan(GroupLendCode(74));
    // Answer 1 refuses the single loan; the repeated scan answered 2 takes it back.
    dialogs.ExpectMessage(kGLSingleReturn, 1);
    ExpectScan(GroupLendCode(74));
    dialogs.ExpectMessage(kGLSingleReturn, 2);
    // Without a group, a group loan is taken back without asking.
    ExpectScan(GroupLendCode(479));
    // Cancelling the scan prompt ends the take-back action.
    ExpectCancelledScan();
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kTakeBackButton);
    EXPECT_EQ(Loan(74), u"none"_s);
    EXPECT_EQ(Loan(479), u"none"_s);

    // With a group: another group's loan asks; the note on quick-captured copies until
    // "keine Meldung mehr".
    dialogs.ExpectMessage(kGLNoGroupReturn, 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kTakeBackButton);
    Choose(dlg, u"Deutsch 6b"_s);
    ExpectScan(GroupLendCode(487));
    // Copy 487 is lent in group 2 while group 3 is chosen: answer 1 keeps it, answer 2 takes it
    // back.
    dialogs.ExpectMessage(kGLOtherGroupReturn, 1);
    ExpectScan(GroupLendCode(487));
    dialogs.ExpectMessage(kGLOtherGroupReturn, 2);
    // Answer 2 to the quick-capture note stops it, so copy 488 is taken back without it.
    dialogs.ExpectMessage(kGLQuickNote, 2);
    ExpectScan(GroupLendCode(488));
    dialogs.ExpectMessage(kGLOtherGroupReturn, 2);
    // Copy 480 belongs to the chosen group and is taken back silently.
    ExpectScan(GroupLendCode(480));
    ExpectCancelledScan();
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kTakeBackButton);
    EXPECT_EQ(Items(dlg, VMGroupLendDlg::kReturnsList), std::vector<int64_t>{kGLKlassenzimmer});
  });
  // Five returns: copies 74, 479, 487, 488 and 480.
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ReturnsTab"_s), returnsBefore + 5);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM LendsTab WHERE InvID IN (74, 479, 480, 487, 488)"_s), 0);
  EXPECT_EQ(
      Scalar(u"SELECT Penalty FROM ReturnsTab WHERE InvID=74 ORDER BY ReturnID DESC LIMIT 1"_s),
      fee.raw());
  // The penalty is recorded on the return, and the user's account is unchanged.
  EXPECT_EQ(Scalar(u"SELECT Account FROM UsersTab WHERE UserID=9"_s), account);
  // A return stores the name of the group the loan was booked to.
  EXPECT_EQ(Text(u"SELECT GroupName FROM ReturnsTab WHERE InvID=487"_s), u"Bücherei-AG"_s);
}

// While the question about a single loan waits, another workstation takes the copy back and lends
// it anew: "Ja" then takes back nothing, and the desk's message says what happened.
TEST_F(GroupLendDlgTest, TakingBackLeavesALoanChangedElsewhereWhileTheQuestionWaits) {
  Database other;
  // A second connection to the same database file acts as the other workstation.
  other.Open(library().dir().filePath(u"tavik.db"_s), false);
  Lends lends(g_pDatabase);
  lends.SelectAllLends();
  ASSERT_TRUE(lends.FindInv(74));
  const int32_t borrower = lends.GetUserID();
  const int64_t returnsBefore = Scalar(u"SELECT Count(*) FROM ReturnsTab"_s);

  Run([&](VMGroupLendDlg& dlg) {
    dialogs.ExpectMessage(kGLNoGroupReturn, 2);
    ExpectScan(GroupLendCode(74));
    dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& question) {
      EXPECT_EQ(question.DescriptiveText(), kGLSingleReturn);
      // While the question waits, the other connection takes the loan back and writes a new one
      // for user 10.
      other.Execute(u"DELETE FROM LendsTab WHERE InvID=74"_s);
      other.Execute(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
                    u"VALUES (74, 10, 46370, 46384, 0)"_s);
      ScriptedDialogs::Press(question, VMMessageDlg::kButton1 + 1); // "Ja"
    });
    // The desk's message is a plain box answered by this OK.
    platform.queueMessageAnswer(IDOK);
    ExpectCancelledScan();
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kTakeBackButton);
  });
  ASSERT_FALSE(platform.messages().empty());
  EXPECT_EQ(platform.messages().back().text,
            u"Dieses Medienexemplar ist inzwischen an einem anderen Arbeitsplatz zurückgenommen "
            u"und neu ausgeliehen worden. Die Aktion wurde nicht ausgeführt."_s);
  EXPECT_NE(borrower, 10);
  // The new loan stays as the other connection wrote it, and no return is recorded.
  EXPECT_EQ(Loan(74), u"10|28.12.2026|0|-1"_s);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM ReturnsTab"_s), returnsBefore);
}

TEST_F(GroupLendDlgTest, BorrowerInfoNamesTheBorrowerOrChoosesTheGroup) {
  // A group whose name begins like the loan's group sorts before it.
  Exec(u"INSERT INTO GroupsTab (Name, UserID) VALUES ('Deutsch 6', 4)"_s);
  Exec(u"INSERT INTO GroupUsersTab (GroupID, UserID) SELECT GroupID, 26 FROM GroupsTab WHERE "
       u"Name='Deutsch 6'"_s);
  Run([&](VMGroupLendDlg& dlg) {
    ExpectScan(GroupLendCode(259));
    // This text starts with "Das", unlike the take-back notice.
    dialogs.ExpectMessage(u"Das Medienexemplar ist zur Zeit von niemandem ausgeliehen."_s, 1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kBorrowerInfoButton);
    ExpectScan(GroupLendCode(74));
    dialogs.ExpectMessage(u"Das Medienexemplar ist von dem Benutzer 'Johanna Hoffmann' in einer "
                          u"Einzelausleihe ausgeliehen."_s,
                          1);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kBorrowerInfoButton);
    // A single loan chooses no group.
    EXPECT_EQ(dlg.SelectedGroup(), -1);

    // A group loan shows no message; it chooses the group and title and marks all eight holders.
    ExpectScan(GroupLendCode(481));
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kBorrowerInfoButton);
    EXPECT_EQ(GroupList(dlg)->currentText(), u"Deutsch 6b"_s);
    EXPECT_EQ(dlg.SelectedGroup(), kGLDeutsch6b);
    EXPECT_EQ(dlg.SelectedTitle(), kGLKlassenzimmer);
    EXPECT_EQ(Marked(dlg).size(), 8u);
  });
}

TEST_F(GroupLendDlgTest, TheDistributionListPrintsTheTitleJustLentWithItsBorrowers) {
  FakePrinters printers;
  TempDir dir;
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 6"_s);
  // Form 6 gets a layout with a heading, a title row and a list row of names and codes.
  AddListLayout(library(), 6, u"Verteilliste"_s, 5,
                {TextRow(0, 0, u"Verteilliste"_s), ListRow(7, 0, 20, u"3:Titel@1w120s0"_s),
                 ListRow(8, 10, 0, u"70:Name@1w40s0;_66:Code@2w30s0"_s)});
  const QString pdf = dir.filePath(u"verteilliste.pdf"_s);
  Run([&](VMGroupLendDlg& dlg) {
    // Nothing to print without a group.
    for (const int button :
         {VMGroupLendDlg::kLoanReceiptButton, VMGroupLendDlg::kReturnReceiptButton,
          VMGroupLendDlg::kDistributionListButton}) {
      platform.clearRecords();
      ScriptedDialogs::Press(dlg, button);
      // Without a group, each print button only plays the exclamation sound.
      EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << button;
    }
    // A group with neither loans nor returns: both lists are empty.
    Choose(dlg, u"Bücherei-AG"_s);
    for (const int button :
         {VMGroupLendDlg::kLoanReceiptButton, VMGroupLendDlg::kReturnReceiptButton}) {
      platform.clearRecords();
      ScriptedDialogs::Press(dlg, button);
      // A group with neither loans nor returns has empty lists, so both receipts only play the
      // sound.
      EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << button;
    }
    Mark(dlg, {kGLNguyen, kGLWolf});
    ExpectScan(GroupLendCode(97));
    ExpectInput(QString(), u"15.01.2027"_s);
    ExpectScanFor(u"Leon Nguyen"_s, GroupLendCode(114));
    ExpectScanFor(u"Luis Wolf"_s, GroupLendCode(133));
    // Answer 2 prints the distribution list.
    dialogs.ExpectMessage(GroupLendDistribution(2), 2);
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      // The print dialog offers marked rows.
      EXPECT_TRUE(print.m_MarkedAvailable);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    // The printout is saved as a PDF at this path.
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kLendButton);
    // Lending clears the title choice but keeps the marking.
    EXPECT_EQ(dlg.SelectedTitle(), -1);
    EXPECT_EQ(Marked(dlg).size(), 2u);
  });
  // The list shows the title just lent, with the borrowers and their copies.
  EXPECT_EQ(PdfOutput::Lines(pdf),
            (QStringList{u"Verteilliste"_s, u"Titel"_s, u"Name Code"_s, u"Tschick"_s,
                         u"Nguyen -000114"_s, u"Wolf -000133"_s}));
}

// Every field the group's lists offer, shown: a title row carries the title's texts, the number
// of its loans (or returns) and the first loan's dates; a return's due date stands in brackets.
TEST_F(GroupLendDlgTest, TheListsShowEveryFieldOfATitle) {
  // Every column the lists offer, each with width 0.
  SetConfig(u"List_GroupLend"_s, DbValue(u"1s0,2s0,3s0,4s0,5s0,6s0,7s0,8s0,11s0,14s0,103s0,109s0,"
                                         u"110s0,111s0,"_s));
  Run([&](VMGroupLendDlg& dlg) {
    Choose(dlg, u"Deutsch 6b"_s);
    // Fields of the loans row for title 51, ending with the loan count, the first loan's dates and
    // the extensions.
    EXPECT_EQ(RowText(*List(dlg, VMGroupLendDlg::kLoansList)->Model(), kGLKlassenzimmer),
              u"Buch||Das fliegende Klassenzimmer|||Kästner, Erich|||Dressler||8|23.11.2026|"
              u"29.01.2027|0"_s);
    Choose(dlg, u"Lese-AG"_s);
    ExpectInput(u"14.12.2026"_s, u"1.10.2026"_s);
    ScriptedDialogs::Press(dlg, VMGroupLendDlg::kReturnsSinceButton);
    // In the returns row, the due date is shown in brackets.
    EXPECT_EQ(RowText(*List(dlg, VMGroupLendDlg::kReturnsList)->Model(), 82),
              u"Buch|Die Schule der magischen Tiere|Die Schule der magischen Tiere||1|Auer, Margit|"
              u"||Carlsen||2|07.09.2026|(09.10.2026)|0"_s);
  });
}

} // namespace
