/*
 * Drives the VMMediaSearchDlg window through scripted dialogs against the demo library and three
 * added titles, "Zauberwald Eins", "Zwei" and "Drei". The fixture inserts these titles with their
 * copies and one loan, and three one-element print layouts. It also sets the global info and text
 * pointers that the destructor clears. Each test queues expectations with dialogs.Expect or
 * ExpectMessage before the press that opens that dialog or message, then checks the list, the
 * "found" counter, stored settings and database rows. Open wraps the modal run and always closes
 * with "Ende".
 */
#include "DemoLibrary.h"

#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMMediaSearchDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "data/engine/Database.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Keywords.h"
#include "data/tables/Text.h"
#include "print/VMPrintListDlg.h"
#include "support/ListLayouts.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/Screenshots.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMMessageDlg.h"
#include "ui/VMValueDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Dlg = VMMediaSearchDlg;

// The demo library with a few titles of its own, whose main titles hold "Zauberwald":
//   single   one copy in stock
//   pair     two copies in stock, one of them on loan
//   triple   three copies in stock
// and layouts of labels, catalogue cards and user cards, each printing one.
class MediaSearchDlgTest : public DemoLibraryTest {
protected:
  // Empty stored search fields make every row start without a field. The settings are written
  // before any dialog is built.
  MediaSearchDlgTest() {
    SetConfig(u"Misc_BBaseSearchFields"_s, DbValue(QString()));
    SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{1}));
    SetConfig(u"Misc_UseCardSets"_s, DbValue(false));
    // Info and Text are owned here and published through globals for the dialogs. The destructor
    // body nulls those globals before the unique_ptr members destroy the objects.
    info = std::make_unique<Info>(g_pDatabase, false);
    g_pInfo = info.get();
    g_pInfoSet = info->GetSet();
    texts = std::make_unique<::Text>(g_pDatabase);
    g_pText = texts.get();
    // The smallest existing MediaID and UserID from the demo data. Ids returns a set, and begin()
    // takes its first entry.
    medium = *Ids(u"SELECT min(MediumID) FROM MediaTab"_s).begin();
    user = *Ids(u"SELECT min(UserID) FROM UsersTab"_s).begin();
    // Inventory numbers start at 990001, so single holds 990001, pair 990002 and 990003, and
    // triple 990004 to 990006. The printing test expects these numbers.
    single = AddTitle(u"Zauberwald Eins"_s, 1);
    pair = AddTitle(u"Zauberwald Zwei"_s, 2);
    triple = AddTitle(u"Zauberwald Drei"_s, 3);
    // Only pair's first copy goes on loan, which the delete questions and the "on loan" row rely
    // on.
    Exec(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) VALUES (%1, %2, "
         u"45000, 45014, 0)"_s.arg(copiesOf[pair].front())
             .arg(user));
    // The print queue is emptied so Queued sees only orders the tests add.
    Exec(u"DELETE FROM PrintTab"_s);
    // Kinds 0, 1 and 2 are the label, catalogue card and user card layouts named above, each with
    // a single element.
    labelLayout = AddLayout(0);
    cardLayout = AddLayout(1);
    userCardLayout = AddLayout(2);
  }
  ~MediaSearchDlgTest() override {
    g_pText = nullptr;
    g_pInfo = nullptr;
    g_pInfoSet = nullptr;
  }

  // The title is put into the SQL text as it stands, which works only because these titles hold no
  // quote. The new BookID is read back with max() right after the insert.
  int32_t AddTitle(const QString& title, int copies) {
    Exec(u"INSERT INTO BooksTab (Title, SearchTitle, MediumID) VALUES ('%1', '%2', %3)"_s
             .arg(title, NormalizeSearchText(title, {}, {}))
             .arg(medium));
    const int32_t bookId = *Ids(u"SELECT max(BookID) FROM BooksTab"_s).begin();
    // Each copy's MCode is "-" plus its inventory number, which find-by-number searches for, e.g.
    // "-990006".
    for (int i = 0; i < copies; ++i) {
      Exec(u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status, LendTimes) VALUES "
           u"(%1, %2, '-%2', 1, 1, 0)"_s.arg(bookId)
               .arg(nextInvNumber++));
      copiesOf[bookId].push_back(*Ids(u"SELECT max(InvID) FROM InvsTab"_s).begin());
    }
    return bookId;
  }
  // Adds a layout of the given FormID with one element of field 3 and returns its LayoutID, read
  // back with max().
  int32_t AddLayout(int16_t kind) {
    Exec(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (%1, 'Test %1', 0)"_s.arg(kind));
    const int32_t layout = *Ids(u"SELECT max(LayoutID) FROM LayoutsTab"_s).begin();
    Exec(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
         u"FontSize, Flags) VALUES (%1, 3, 1, 0, 0, 0, '', 'Arial', 100, 0)"_s.arg(layout));
    return layout;
  }
  // Adds a print order for recordId in the given layout, so the delete tests can see which orders
  // survive.
  void Queue(int32_t layout, int32_t recordId) {
    Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (%1, %2)"_s.arg(recordId).arg(layout));
  }
  std::set<int32_t> Queued(int32_t layout) {
    return Ids(u"SELECT RecordID FROM PrintTab WHERE LayoutID="_s + QString::number(layout));
  }
  std::set<int32_t> Titles() { return Ids(u"SELECT BookID FROM BooksTab"_s); }
  std::set<int32_t> Copies() { return Ids(u"SELECT InvID FROM InvsTab"_s); }

  // Opens the media search, runs act in it and closes it with "Ende".
  void Open(const std::function<void(Dlg&)>& act) {
    // The expectation is registered before DoModal, so it runs once the window is shown. Pressing
    // Ende at the end lets DoModal return.
    dialogs.Expect<Dlg>([&](Dlg& dlg) {
      act(dlg);
      ScriptedDialogs::Press(dlg, IDCANCEL);
    });
    Dlg dlg(nullptr);
    dlg.DoModal();
  }
  // Selects by item data, i.e. the field number, so the test does not depend on a field's position
  // in the list.
  static void ChooseField(Dlg& dlg, int row, int16_t field) {
    auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(Dlg::kFieldCombos.at(size_t(row))));
    combo->setCurrentIndex(combo->findData(int(field)));
  }
  // Fills the rows with (field, criterion) and searches.
  static void Search(Dlg& dlg, const std::vector<std::pair<int16_t, QString>>& rows) {
    // Fills rows in order from row 0, then presses "Suchen" once for all of them.
    for (size_t row = 0; row < rows.size(); ++row) {
      ChooseField(dlg, int(row), rows[row].first);
      ScriptedDialogs::SetText(dlg, Dlg::kCriterionEdits.at(row), rows[row].second);
    }
    ScriptedDialogs::Press(dlg, Dlg::kSearchButton);
  }
  // ItemData holds each row's record id: a BookID in titles mode and an InvID in copies mode.
  static std::set<int32_t> Listed(Dlg& dlg) {
    std::set<int32_t> ids;
    for (int row = 0; row < dlg.List()->Model()->RowCount(); ++row)
      ids.insert(int32_t(dlg.List()->Model()->ItemData(row)));
    return ids;
  }
  // Adds each id's row to the selection without clearing rows already marked.
  static void Mark(Dlg& dlg, const std::vector<int32_t>& ids) {
    for (const int32_t id : ids)
      dlg.List()->selectionModel()->select(
          dlg.List()->Model()->index(dlg.List()->Model()->FindItemData(id), 0),
          QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  // The counter reads "titles / copies". A search for "Zauberwald" gives "3 / 6", from 1 + 2 + 3
  // copies.
  static QString Found(Dlg& dlg) {
    return qobject_cast<QLineEdit*>(dlg.GetDlgItem(Dlg::kFoundEdit))->text();
  }
  // Queues the number prompt: the value is typed, the choice button given by index is pressed,
  // then OK. Choice 0 is the one that searches by code, as the "kein Medium mit diesem Code"
  // message shows.
  void ExpectFindByNumber(const QString& value, int choice) {
    dialogs.Expect<VMValueDlg>([=](VMValueDlg& prompt) {
      ScriptedDialogs::SetText(prompt, VMValueDlg::kEdit, value);
      ScriptedDialogs::Press(prompt, VMValueDlg::kChoiceIds.at(size_t(choice)));
      ScriptedDialogs::Press(prompt, IDOK);
    });
  }

  std::unique_ptr<Info> info;
  std::unique_ptr<::Text> texts;
  int32_t medium = -1;
  int32_t user = -1;
  int32_t nextInvNumber = 990001;
  std::map<int32_t, std::vector<int32_t>> copiesOf;
  int32_t single = -1;
  int32_t pair = -1;
  int32_t triple = -1;
  int32_t labelLayout = -1;
  int32_t cardLayout = -1;
  int32_t userCardLayout = -1;
};

// --- The window ---------------------------------------------------------------------------------

// "Ende", Escape and the close box all store the rows' fields and the shown mode's columns.
TEST_F(MediaSearchDlgTest, EveryWayOutStoresTheFieldsAndTheShownColumns) {
  // Escape is sent to the first criterion edit, so it reaches the dialog through a child widget.
  const std::vector<std::pair<const char*, std::function<void(Dlg&)>>> ways = {
      {"Ende", [](Dlg& dlg) { ScriptedDialogs::Press(dlg, IDCANCEL); }},
      {"Escape",
       [](Dlg& dlg) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(dlg.GetDlgItem(Dlg::kCriterionEdits[0]), &escape);
       }},
      {"CloseBox", [](Dlg& dlg) { dlg.close(); }},
  };
  for (const auto& way : ways) {
    const char* name = way.first;
    const std::function<void(Dlg&)>& leave = way.second;
    // The settings are reset for each way, so a value stored by an earlier way cannot make this
    // one pass.
    SetConfig(u"Misc_BBaseSearchFields"_s, DbValue(QString()));
    SetConfig(u"List_BookBaseExemplars"_s, DbValue());
    SetConfig(u"List_BookBase"_s, DbValue(u"3s160,"_s));
    dialogs.Expect<Dlg>([&](Dlg& dlg) {
      for (int row = 0; row < Dlg::kRows; ++row) {
        EXPECT_EQ(dlg.RowField(row), -1) << name;
        EXPECT_EQ(qobject_cast<QComboBox*>(dlg.GetDlgItem(Dlg::kFieldCombos.at(size_t(row))))
                      ->currentIndex(),
                  -1);
      }
      // Focus starts in the first criterion edit.
      EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(Dlg::kCriterionEdits[0]));
      // Row 1 gets field 6 and copies mode is shown, so "-1,6,-1,-1,-1," and a filled copies
      // column list prove both were written on leaving.
      ChooseField(dlg, 1, 6);
      ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
      leave(dlg);
    });
    Dlg dlg(nullptr);
    dlg.DoModal();
    EXPECT_EQ(g_pConfigSet->m_Misc_BBaseSearchFields, u"-1,6,-1,-1,-1,"_s) << name;
    EXPECT_FALSE(g_pConfigSet->m_List_BookBaseExemplars.isEmpty()) << name;
  }
}

// Every row offers the title fields in the order of the catalogue: place, publisher, year, language.
TEST_F(MediaSearchDlgTest, EveryRowOffersTheTitleFieldsInTheCataloguesOrder) {
  // Only the first eight entries of each row's list are compared.
  const QStringList first = {u"Medienart"_s,  u"Haupttitel"_s, u"Autoren"_s,
                             u"Ersch.ort"_s,  u"Verlag"_s,     u"Ersch.jahr"_s,
                             u"Sprache"_s,    u"Begleitmat."_s};
  Open([&](Dlg& dlg) {
    for (int row = 0; row < Dlg::kRows; ++row) {
      auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(Dlg::kFieldCombos.at(size_t(row))));
      QStringList offered;
      for (int i = 0; i < combo->count() && offered.size() < first.size(); ++i)
        offered.append(combo->itemText(i));
      EXPECT_EQ(offered, first) << "row " << row;
    }
  });
}

// Five rows are stored even when none has a field.
TEST_F(MediaSearchDlgTest, ANewDatabaseStoresFiveRowsWithoutAField) {
  Open([](Dlg&) {});
  EXPECT_EQ(g_pConfigSet->m_Misc_BBaseSearchFields, u"-1,-1,-1,-1,-1,"_s);
}

TEST_F(MediaSearchDlgTest, TheStoredFieldsComeBackAndTheLoansRowTakesARange) {
  // Only two fields are stored, so row 2 and the rows after it come back without a field.
  SetConfig(u"Misc_BBaseSearchFields"_s, DbValue(u"3,57,"_s));
  // Only triple's second copy has LendTimes 3, which lies in 2..5, so the search gives one title
  // with one matching copy: "1 / 1".
  Exec(u"UPDATE InvsTab SET LendTimes=3 WHERE InvID=%1"_s.arg(copiesOf[triple][1]));
  Open([&](Dlg& dlg) {
    EXPECT_EQ(dlg.RowField(0), 3);
    EXPECT_EQ(dlg.RowField(1), 57);
    EXPECT_EQ(dlg.RowField(2), -1);
    ScriptedDialogs::SetText(dlg, Dlg::kCriterionEdits[0], u"zauberwald"_s);
    ScriptedDialogs::SetText(dlg, Dlg::kCriterionEdits[1], u"2..5"_s);
    ScriptedDialogs::Press(dlg, Dlg::kSearchButton);
    EXPECT_EQ(Listed(dlg), std::set<int32_t>{triple});
    EXPECT_EQ(Found(dlg), u"1 / 1"_s);
  });
}

TEST_F(MediaSearchDlgTest, SwitchingModesListsCopiesAtOnceOnlyWhenTheListHeldRows) {
  // Switching to copies mode with an empty list changes the columns and the Delete button's text
  // but lists nothing.
  Open([&](Dlg& dlg) {
    const int titleColumns = dlg.List()->Model()->ColumnCount();
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    EXPECT_EQ(dlg.Mode(), Dlg::kCopiesMode);
    EXPECT_EQ(qobject_cast<QPushButton*>(dlg.GetDlgItem(Dlg::kDeleteButton))->text(),
              u"Exemplar &löschen"_s);
    EXPECT_NE(dlg.List()->Model()->ColumnCount(), titleColumns);
    EXPECT_EQ(dlg.List()->Model()->RowCount(), 0);
    EXPECT_EQ(Found(dlg), u"0 / 0"_s);

    ScriptedDialogs::Press(dlg, Dlg::kTitlesRadio);
    Search(dlg, {{3, u"Zauberwald"_s}});
    EXPECT_EQ(Listed(dlg), (std::set<int32_t>{single, pair, triple}));
    EXPECT_EQ(Found(dlg), u"3 / 6"_s);
    // With rows in the list, the switch lists every copy of the listed titles at once.
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    std::set<int32_t> copies;
    for (const int32_t title : {single, pair, triple})
      copies.insert(copiesOf[title].begin(), copiesOf[title].end());
    EXPECT_EQ(Listed(dlg), copies);
  });
}

// No field and no keyword give an empty list without any message.
TEST_F(MediaSearchDlgTest, NoRowAndNoKeywordFindNothing) {
  Open([&](Dlg& dlg) {
    ScriptedDialogs::Press(dlg, Dlg::kSearchButton);
    EXPECT_EQ(dlg.List()->Model()->RowCount(), 0);
    EXPECT_EQ(Found(dlg), u"0 / 0"_s);
  });
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(MediaSearchDlgTest, CopiesBeyondTheLimitStopAfterTheTitleThatPassedIt) {
  // With a limit of 2, single adds 1 copy and pair brings the total to 3. The listing stops after
  // pair, so triple's copies are never added and the message names 3.
  SetConfig(u"Misc_BBaseMaxItems"_s, DbValue(int16_t{2}));
  Open([&](Dlg& dlg) {
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    ChooseField(dlg, 0, 3);
    ScriptedDialogs::SetText(dlg, Dlg::kCriterionEdits[0], u"Zauberwald"_s);
    // The titles come in the order of the database: single, pair (the total is then 3).
    dialogs.ExpectMessage(
        u"Es wurden mehr als 3 Medienexemplare gefunden. Die restlichen werden nicht angezeigt."_s,
        1);
    ScriptedDialogs::Press(dlg, Dlg::kSearchButton);
    EXPECT_EQ(dlg.List()->Model()->RowCount(), 3);
  });
}

// --- Find by number -----------------------------------------------------------------------------

TEST_F(MediaSearchDlgTest, FindByNumber) {
  Open([&](Dlg& dlg) {
    // "ja" on field 141 keeps only pair, the title with a copy on loan, and sets a copy condition.
    Search(dlg, {{3, u"Zauberwald"_s}, {141, u"ja"_s}});
    const QString condition = dlg.CopyCondition();
    ASSERT_FALSE(condition.isEmpty());
    // An unknown code leaves everything as it was.
    ExpectFindByNumber(u"-999999"_s, 0);
    dialogs.ExpectMessage(u"Es gibt kein Medium mit diesem Code !"_s, 1);
    ScriptedDialogs::Press(dlg, Dlg::kFindByNumberButton);
    EXPECT_EQ(Listed(dlg), std::set<int32_t>{pair});
    EXPECT_EQ(dlg.CopyCondition(), condition);
    EXPECT_EQ(Found(dlg), u"1 / 1"_s);

    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    const int32_t copy = copiesOf[triple][2];
    // nextInvNumber - 1 is 990006, the code of triple's third copy, which is found in copies mode.
    ExpectFindByNumber(u"-"_s + QString::number(nextInvNumber - 1), 0);
    ScriptedDialogs::Press(dlg, Dlg::kFindByNumberButton);
    EXPECT_EQ(Listed(dlg), std::set<int32_t>{copy});
    EXPECT_EQ(Found(dlg), u"1 / 1"_s);

    // Choice 2 with "12a" finds nothing, and the list is emptied.
    ExpectFindByNumber(u"12a"_s, 2);
    dialogs.ExpectMessage(u"Keine Medientitel gefunden !"_s, 1);
    ScriptedDialogs::Press(dlg, Dlg::kFindByNumberButton);
    EXPECT_EQ(dlg.List()->Model()->RowCount(), 0);
  });
}

// --- Deleting -----------------------------------------------------------------------------------

TEST_F(MediaSearchDlgTest, DeletingTitles) {
  // Orders: labels for triple's three copies, cards for triple and pair, and a user card for
  // triple.
  for (const int32_t copy : copiesOf[triple])
    Queue(labelLayout, copy);
  Queue(cardLayout, triple);
  Queue(cardLayout, pair);
  Queue(userCardLayout, triple);
  const int32_t pairCopy = copiesOf[pair].front();
  Open([&](Dlg& dlg) {
    // Records are cleared so the check sees only the beep from pressing Delete with nothing
    // marked.
    platform.clearRecords();
    ScriptedDialogs::Press(dlg, Dlg::kDeleteButton);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << "nothing marked";

    Search(dlg, {{3, u"Zauberwald"_s}});
    Mark(dlg, {single, pair, triple});
    // Answering 2 confirms deleting all three. Then "Drei" is declined with 1 and "Zwei" confirmed
    // with 2. Single has one copy and gets no second question.
    dialogs.ExpectMessage(u"Wollen Sie wirklich 3 Medientitel löschen ?"_s, 2);
    // The rows come sorted: "Zauberwald Drei", "Eins", "Zwei". One copy in stock asks nothing
    // more; two in stock with one on loan name both.
    dialogs.ExpectMessage(u"Bitte beachten Sie: Von dem Medientitel 'Zauberwald Drei' sind:\n"
                          u"3 Exemplare im Bestand\n"
                          u"Wollen Sie den Titeldatensatz und damit alle Exemplare wirklich "
                          u"löschen ?"_s,
                          1);
    dialogs.ExpectMessage(u"Bitte beachten Sie: Von dem Medientitel 'Zauberwald Zwei' sind:\n"
                          u"2 Exemplare im Bestand\n1 Exemplare ausgeliehen\n"
                          u"Wollen Sie den Titeldatensatz und damit alle Exemplare wirklich "
                          u"löschen ?"_s,
                          2);
    ScriptedDialogs::Press(dlg, Dlg::kDeleteButton);
    // Triple was declined, so it stays listed and marked. The counter becomes "1 / 3", one title
    // with three copies.
    EXPECT_EQ(Listed(dlg), std::set<int32_t>{triple});
    EXPECT_TRUE(dlg.HasMarkedRows()) << "the skipped row stays marked";
    EXPECT_EQ(Found(dlg), u"1 / 3"_s);
  });
  EXPECT_FALSE(Titles().contains(single));
  EXPECT_FALSE(Titles().contains(pair));
  EXPECT_FALSE(Copies().contains(pairCopy));
  EXPECT_TRUE(
      Ids(u"SELECT InvID FROM LendsTab WHERE InvID="_s + QString::number(pairCopy)).empty());
  // Pair's card order goes with its title, while triple's orders all stay.
  EXPECT_EQ(Queued(cardLayout), std::set<int32_t>{triple});
  EXPECT_EQ(Queued(labelLayout).size(), 3u);
  EXPECT_EQ(Queued(userCardLayout), std::set<int32_t>{triple});
}

TEST_F(MediaSearchDlgTest, DeletingTheLastCopiesAsksAboutTheirTitles) {
  // In copies mode all three copies of single and pair are marked. The first question counts the
  // one on loan.
  const int32_t only = copiesOf[single].front();
  const int32_t lent = copiesOf[pair].front();
  const int32_t other = copiesOf[pair].back();
  Queue(labelLayout, only);
  Queue(cardLayout, single);
  Queue(cardLayout, pair);
  Queue(userCardLayout, single);
  Open([&](Dlg& dlg) {
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    Search(dlg, {{3, u"Zauberwald"_s}});
    Mark(dlg, {only, lent, other});
    dialogs.ExpectMessage(u"Wollen Sie wirklich 3 Medienexemplare löschen ? 1 Exemplar(e) davon "
                          u"sind noch an Benutzer ausgeliehen. Die Ausleihen würden durch die "
                          u"Löschung der Exemplare ebenfalls gelöscht !"_s,
                          2);
    // While the question about the title is open, no write transaction holds the database.
    dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
      EXPECT_EQ(box.DescriptiveText(),
                u"Von dem Medientitel 'Zauberwald Eins' wurde das letzte Exemplar gelöscht. Soll "
                u"der Titeldatensatz ebenfalls gelöscht werden?"_s);
      // A second connection writes while the question is open. This succeeds only if the delete
      // has not kept a write transaction open across the dialog.
      Database second;
      second.Open(g_pDatabase->Path(), false);
      EXPECT_NO_THROW(second.Execute(u"UPDATE InfoTab SET Per_Library='Nebenan'"_s));
      // The second button deletes single's title. Pair's question is then declined with 1, so pair
      // is kept without copies.
      ScriptedDialogs::Press(box, VMMessageDlg::kButton1 + 1);
    });
    dialogs.ExpectMessage(u"Von dem Medientitel 'Zauberwald Zwei' wurde das letzte Exemplar "
                          u"gelöscht. Soll der Titeldatensatz ebenfalls gelöscht werden?"_s,
                          1);
    const QString before = Found(dlg);
    ASSERT_EQ(before, u"3 / 6"_s);
    ScriptedDialogs::Press(dlg, Dlg::kDeleteButton);
    // Triple's three copies remain listed. The counter is "2 / 3", with pair still counted as a
    // title.
    EXPECT_EQ(Found(dlg), u"2 / 3"_s);
    EXPECT_EQ(dlg.List()->Model()->RowCount(), 3);
  });
  EXPECT_FALSE(Titles().contains(single));
  EXPECT_TRUE(Titles().contains(pair)) << "kept without copies";
  EXPECT_TRUE(Ids(u"SELECT InvID FROM InvsTab WHERE BookID="_s + QString::number(pair)).empty());
  // The label order of the deleted copy goes. Pair's card stays. The user card order for single's
  // id stays, since deleting a title does not touch user card orders.
  EXPECT_TRUE(Queued(labelLayout).empty());
  EXPECT_EQ(Queued(cardLayout), std::set<int32_t>{pair});
  EXPECT_EQ(Queued(userCardLayout), std::set<int32_t>{single});
  // The write from the second connection was kept.
  EXPECT_EQ(Text(u"SELECT Per_Library FROM InfoTab"_s), u"Nebenan"_s);
}

TEST_F(MediaSearchDlgTest, AFailedDeleteKeepsItsRecordOrdersAndRowAndTheOthersGo) {
  // The trigger makes deleting single fail with the text "gesperrt", while triple can still be
  // deleted.
  Exec(u"CREATE TRIGGER KeepSingle BEFORE DELETE ON BooksTab WHEN OLD.BookID=%1 "
       u"BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s.arg(single));
  Queue(cardLayout, single);
  Queue(labelLayout, copiesOf[single].front());
  Open([&](Dlg& dlg) {
    Search(dlg, {{3, u"Zauberwald"_s}});
    Mark(dlg, {single, triple});
    dialogs.ExpectMessage(u"Wollen Sie wirklich 2 Medientitel löschen ?"_s, 2);
    dialogs.ExpectMessage(u"Bitte beachten Sie: Von dem Medientitel 'Zauberwald Drei' sind:\n"
                          u"3 Exemplare im Bestand\n"
                          u"Wollen Sie den Titeldatensatz und damit alle Exemplare wirklich "
                          u"löschen ?"_s,
                          2);
    platform.clearRecords();
    // The failure report is answered with IDOK so the run goes on.
    platform.queueMessageAnswer(IDOK);
    ScriptedDialogs::Press(dlg, Dlg::kDeleteButton);
    // Single's row stays after the failure and triple's goes. Pair was never marked.
    EXPECT_EQ(Listed(dlg), (std::set<int32_t>{single, pair}));
    ASSERT_EQ(platform.messages().size(), 1u) << "the failure is reported";
    EXPECT_TRUE(platform.messages()[0].text.contains(u"gesperrt"_s));
  });
  EXPECT_TRUE(Titles().contains(single));
  EXPECT_FALSE(Titles().contains(triple));
  // Single's card and label orders survive because its delete failed.
  EXPECT_EQ(Queued(cardLayout), std::set<int32_t>{single});
  EXPECT_EQ(Queued(labelLayout), std::set<int32_t>{copiesOf[single].front()});
}

// --- New titles and editing ---------------------------------------------------------------------

TEST_F(MediaSearchDlgTest, ANewTitleIsFollowedByItsCopiesAndTheNextEmptyForm) {
  // Second OK saves the title and opens its copies in new mode. Cancelling there leads to a fresh
  // empty title form, which is then cancelled too.
  const auto before = Titles();
  Open([&](Dlg& dlg) {
    Search(dlg, {{3, u"Zauberwald"_s}});
    dialogs.Expect<VMTitleDlg>([](VMTitleDlg& form) {
      ScriptedDialogs::SetText(form, VMTitleDlg::kTitleEdit, u"Neu im Regal"_s);
      ScriptedDialogs::Press(form, VMDialog::kSecondOK);
    });
    dialogs.Expect<VMCopiesDlg>([](VMCopiesDlg& copies) {
      EXPECT_EQ(copies.Mode(), VMCopiesDlg::kNew);
      ScriptedDialogs::Press(copies, VMCopiesDlg::kCancelInputButton);
      ScriptedDialogs::Press(copies, IDCANCEL);
    });
    dialogs.Expect<VMTitleDlg>([](VMTitleDlg& form) {
      EXPECT_TRUE(
          qobject_cast<QLineEdit*>(form.GetDlgItem(VMTitleDlg::kTitleEdit))->text().isEmpty());
      ScriptedDialogs::Press(form, IDCANCEL);
    });
    ScriptedDialogs::Press(dlg, Dlg::kNewTitleButton);
    // The new title does not match "Zauberwald", so the list shows the same three titles.
    EXPECT_EQ(Listed(dlg), (std::set<int32_t>{single, pair, triple})) << "the list is unchanged";
  });
  EXPECT_EQ(Titles().size(), before.size() + 1);
}

TEST_F(MediaSearchDlgTest, MarkedTitlesAreEditedInListOrderAndRewritten) {
  // A keyword choice of the search outlives the edits.
  const int32_t keyword = *Ids(u"SELECT max(KeywordID) FROM KeywordsTab"_s).begin();
  // All three titles get the newest keyword so it can be chosen in the search's keyword list.
  Exec(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) SELECT BookID, %1 FROM BooksTab WHERE "
       u"Title LIKE 'Zauberwald%'"_s.arg(keyword));
  Open([&](Dlg& dlg) {
    Search(dlg, {{3, u"Zauberwald"_s}});
    const QString found = Found(dlg);
    Mark(dlg, {single, pair, triple});
    ASSERT_TRUE(dlg.GetKeywords()->ToggleSelected(keyword));
    const QString chosen = dlg.GetKeywords()->GetIdList();
    std::vector<QString> order;
    // The form, then the card reprint question and the label reprint question are queued once per
    // title, each question answered with 1.
    for (int i = 0; i < 3; ++i) {
      dialogs.Expect<VMTitleDlg>([&order](VMTitleDlg& form) {
        auto* title = qobject_cast<QLineEdit*>(form.GetDlgItem(VMTitleDlg::kTitleEdit));
        order.push_back(title->text());
        ScriptedDialogs::SetText(form, VMTitleDlg::kTitleEdit, u"A "_s + title->text());
        ScriptedDialogs::Press(form, VMDialog::kSecondOK);
      });
      // A changed main title offers to print its cards and labels again.
      dialogs.ExpectMessage(u"Wollen Sie die Karteikarte(n) des Medientitels neu ausdrucken ?"_s,
                            1);
      dialogs.ExpectMessage(
          u"Wollen Sie für alle Exemplare des Medientitels die Etiketten neu ausdrucken ?"_s, 1);
    }
    ScriptedDialogs::Press(dlg, Dlg::kEditTitleButton);
    // Titles open in list order, which is sorted by title, not by BookID.
    EXPECT_EQ(order, (std::vector<QString>{u"Zauberwald Drei"_s, u"Zauberwald Eins"_s,
                                           u"Zauberwald Zwei"_s}));
    // After the edits, the marks are cleared, the counter is kept, the rewritten title "A ..."
    // shows in the list, and the keyword choice is unchanged.
    EXPECT_FALSE(dlg.HasMarkedRows());
    EXPECT_EQ(Found(dlg), found);
    const int titleColumn = 0;
    EXPECT_EQ(dlg.List()->Model()->ItemText(0, titleColumn).left(2), u"A "_s);
    EXPECT_EQ(dlg.GetKeywords()->GetIdList(), chosen);
  });
}

TEST_F(MediaSearchDlgTest, MarkedCopiesOpenTheirTitlesCopiesAndSearchAgain) {
  // Triple's three copies are marked. The first copies dialog deletes the third one through SQL.
  const int32_t first = copiesOf[triple][0];
  const int32_t second = copiesOf[triple][1];
  const int32_t gone = copiesOf[triple][2];
  Open([&](Dlg& dlg) {
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    Search(dlg, {{3, u"Zauberwald Drei"_s}});
    Mark(dlg, {first, second, gone});
    // The first run deletes the third copy through SQL; its row is then passed over.
    dialogs.Expect<VMCopiesDlg>([&](VMCopiesDlg& copies) {
      EXPECT_EQ(copies.Mode(), VMCopiesDlg::kBrowse);
      Exec(u"DELETE FROM InvsTab WHERE InvID="_s + QString::number(gone));
      ScriptedDialogs::Press(copies, IDCANCEL);
    });
    // Only two copies dialogs are queued, because the deleted copy's row is passed over. The
    // second one opens the title data, whose form is cancelled.
    dialogs.Expect<VMCopiesDlg>([&](VMCopiesDlg& copies) {
      ScriptedDialogs::Press(copies, VMCopiesDlg::kTitleDataButton);
    });
    dialogs.Expect<VMTitleDlg>([](VMTitleDlg& form) { ScriptedDialogs::Press(form, IDCANCEL); });
    ScriptedDialogs::Press(dlg, Dlg::kEditCopiesButton);
    // The list is searched again, so the deleted copy no longer appears.
    EXPECT_EQ(Listed(dlg), (std::set<int32_t>{first, second})) << "searched again";
  });
}

// --- Printing -----------------------------------------------------------------------------------

TEST_F(MediaSearchDlgTest, TheMarkedRowsAreTheRowsToPrint) {
  Open([&](Dlg& dlg) {
    Search(dlg, {{3, u"Zauberwald"_s}});
    // Without marks, all rows print in list order (Drei, Eins, Zwei). With true, only the marked
    // rows print, still in list order.
    EXPECT_EQ(dlg.PrintListKind(), 3);
    EXPECT_EQ(dlg.RowsToPrint(false), (std::vector<int32_t>{triple, single, pair}));
    Mark(dlg, {pair, triple});
    EXPECT_EQ(dlg.RowsToPrint(true), (std::vector<int32_t>{triple, pair}));
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    EXPECT_EQ(dlg.PrintListKind(), 10);
  });
}

TEST_F(MediaSearchDlgTest, TheMarkedTitlesPrintWithTheirCopiesAndAnEmptyListBeeps) {
  FakePrinters printers;
  TempDir dir;
  const QString pdf = dir.filePath(u"medien.pdf"_s);
  // The test's copies get year 2025 so their numbers print as "2025/9900xx".
  Exec(u"UPDATE InvsTab SET InvYear=2025 WHERE InvNumber>=990001"_s);
  // The list layouts of FormID 3 are replaced by one layout that prints field 3 (title) and, one
  // level down, field 132 (number).
  Exec(u"DELETE FROM LayoutsTab WHERE FormID = 3"_s);
  AddListLayout(library(), 3, u"Titel mit Exemplaren"_s, -1,
                {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s), ListRow(8, 10, 0, u"132:Nr.@1w30s0"_s)});
  Open([&](Dlg& dlg) {
    // Printing an empty list only beeps.
    ASSERT_EQ(dlg.List()->Model()->RowCount(), 0);
    ScriptedDialogs::Press(dlg, Dlg::kPrintButton);
    ASSERT_FALSE(platform.beeps().empty());
    EXPECT_EQ(platform.beeps().back(), MB_ICONEXCLAMATION);

    Search(dlg, {{3, u"Zauberwald"_s}});
    Mark(dlg, {pair, triple});
    // With marked rows the print dialog offers "marked", and printing writes to the PDF chosen by
    // the save expectation.
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      EXPECT_TRUE(print.m_MarkedAvailable);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(dlg, Dlg::kPrintButton);
  });
  // Only marked pair and triple are printed, in list order, each followed by its copies' numbers.
  const QStringList lines = PdfOutput::Lines(pdf, {u"Titel"_s, u"Nr."_s});
  EXPECT_EQ(lines,
            (QStringList{u"Zauberwald Drei"_s, u"2025/990004"_s, u"2025/990005"_s, u"2025/990006"_s,
                         u"Zauberwald Zwei"_s, u"2025/990002"_s, u"2025/990003"_s}));
}

// --- Screenshots --------------------------------------------------------------------------------

TEST_F(MediaSearchDlgTest, ScreenshotsOfBothModes) {
  const QString folder = ScreenshotFolder();
  Open([&](Dlg& dlg) {
    // Each mode's window is saved as an image in the screenshot folder after the same search.
    Search(dlg, {{3, u"a"_s}, {6, u"Astrid Lindgren"_s}});
    EXPECT_TRUE(dlg.grab().toImage().save(QDir(folder).filePath(u"media-search-titles.png"_s)));
    ScriptedDialogs::Press(dlg, Dlg::kCopiesRadio);
    EXPECT_TRUE(dlg.grab().toImage().save(QDir(folder).filePath(u"media-search-copies.png"_s)));
  });
}

} // namespace
