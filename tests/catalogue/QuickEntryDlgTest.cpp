/*
 * Tests the quick-entry dialog against a program database by queuing a handler for each dialog
 * expected to open, calling RunForCode with a media code, and then checking the return code, the
 * rows in BooksTab and InvsTab, and the globals that hold the last quick-captured title. The
 * fixture seeds the auto inventory counter at 500, sets a 'Buch' medium as the standard medium,
 * and stores one title that the duplicate cases match against. Its destructor resets the shared
 * globals and the code-entry hook so they do not carry over into later tests.
 */
#include "catalogue/VMExistingTitleDlg.h"
#include "catalogue/VMQuickEntryDlg.h"
#include "common/CodeEntryState.h"
#include "data/engine/ConditionBuilders.h"
#include "services/CodeEntry.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/CodeEntryDialogs.h"
#include "ui/ReadCode.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMMessageDlg.h"

#include <QItemSelectionModel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Shown when exactly one stored title has the same main title as the typed one, just before the
// existing-title dialog opens.
const QString kOneFoundQuick =
    u"Es wurde ein Medientitel mit gleichem Haupttitel gefunden. Entscheiden Sie, ob die gerade "
    u"eingegebenen Titeldaten als neuer Titel aufgenommen werden sollen oder ob sie identisch mit "
    u"dem bereits vorhandenen Titel sind."_s;
// Expected when the excerpt search finds more titles than the list may show.
const QString kLimit = u"Die Anzahl angezeigter gefundener Medientitel wird auf 100 begrenzt. Sie "
                       u"sollten einen charakteristischeren Auszug aus dem Titel eingeben, um "
                       u"weniger Medientitel zu finden."_s;
// The media code for every capture unless a test passes another one; CopyTitle finds the new copy
// by this code.
const QString kCode = u"-000050"_s;

// Reads the text of the line edit with the given control id.
QString QuickField(VMQuickEntryDlg& dlg, int id) {
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id))->text();
}
ResultList& FoundList(VMQuickEntryDlg& dlg) {
  return *qobject_cast<ResultList*>(dlg.GetDlgItem(VMQuickEntryDlg::kFoundList));
}

class QuickEntryDlgTest : public ::testing::Test {
protected:
  // Constructor order matters here: the medium must exist before it becomes the standard medium,
  // and the counter starts at 500 so the failed-write test can prove it was not advanced.
  QuickEntryDlgTest() {
    db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{500}));
    const int32_t book = db.Insert(u"INSERT INTO MediaTab (Name) VALUES ('Buch')"_s, {});
    db.SetConfig(u"Misc_StdMediumID"_s, DbValue(book));
    stored = AddTitle(u"Über den Fluß!"_s, u"Ein Abenteuer"_s);
  }
  // These globals and the installed hook outlive the fixture, so each test would otherwise see the
  // previous test's last title or quick-entry hook.
  ~QuickEntryDlgTest() override {
    g_strLastQuickTitle.clear();
    g_strLastQuickSubtitle.clear();
    CodeEntryDialogs::InstallQuickEntry({});
    SetConjunctionAnd();
  }
  // Fills the Search columns through NormalizeSearchText, because the searches in these tests read
  // SearchTitle and SearchSubtitle rather than the display texts.
  int32_t AddTitle(const QString& title, const QString& subtitle) {
    return db.Insert(u"INSERT INTO BooksTab (Title, SearchTitle, Subtitle, SearchSubtitle) "
                     u"VALUES (?, ?, ?, ?)"_s,
                     {DbValue(title), DbValue(NormalizeSearchText(title, u"'\""_s, {})),
                      DbValue(subtitle), DbValue(NormalizeSearchText(subtitle, u"'\""_s, {}))});
  }
  // The table text is concatenated as given, so a caller can append a WHERE clause, as the
  // location check below does.
  int64_t Count(const QString& table) { return db.Scalar(u"SELECT Count(*) FROM "_s + table); }
  // Gives the BookID that the capture attached the kCode copy to.
  int64_t CopyTitle() {
    return db.Scalar(u"SELECT BookID FROM InvsTab WHERE MCode='"_s + kCode + u"'"_s);
  }
  // Runs the capture; handler acts on the dialog.
  int Run(const std::function<void(VMQuickEntryDlg&)>& handler, const QString& code = kCode) {
    // The handler must be queued before RunForCode, because the dialog opens inside that call.
    dialogs.Expect<VMQuickEntryDlg>(handler);
    return VMQuickEntryDlg::RunForCode(code, nullptr);
  }
  // Fills in a new title and subtitle and presses capture, which writes the title and then its
  // copy.
  static void Capture(VMQuickEntryDlg& dlg, const QString& title, const QString& subtitle) {
    ScriptedDialogs::SetText(dlg, VMQuickEntryDlg::kTitleEdit, title);
    ScriptedDialogs::SetText(dlg, VMQuickEntryDlg::kSubtitleEdit, subtitle);
    ScriptedDialogs::Press(dlg, VMQuickEntryDlg::kCaptureButton);
  }

  // Records messages and beeps that reach the platform; most tests expect its message list to stay
  // empty.
  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  // Holds the BookID of "Über den Fluß!" once the constructor has stored it.
  int32_t stored = -1;
};

TEST_F(QuickEntryDlgTest, FirstCaptureOffersNoLastTitle) {
  EXPECT_EQ(Run([](VMQuickEntryDlg& dlg) {
              EXPECT_EQ(QuickField(dlg, VMQuickEntryDlg::kLastTitleEdit),
                        u"(es wurde noch kein Titel schnellerfaßt)"_s);
              EXPECT_FALSE(dlg.GetDlgItem(VMQuickEntryDlg::kTakeLastButton)->isEnabled());
              EXPECT_FALSE(dlg.GetDlgItem(VMQuickEntryDlg::kLastTitleEdit)->isEnabled());
              EXPECT_FALSE(dlg.GetDlgItem(VMQuickEntryDlg::kTakeFoundButton)->isEnabled());
              ScriptedDialogs::Press(dlg, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(Count(u"InvsTab"_s), 0);
}

TEST_F(QuickEntryDlgTest, SearchListsAtMostAHundredTitlesAndTakesTheChosenOne) {
  // 250 matching titles make sure the search goes past the 100-row limit.
  for (int i = 0; i < 250; ++i)
    AddTitle(u"Zauberei "_s + QString::number(i), QString());
  dialogs.Expect<VMQuickEntryDlg>([](VMQuickEntryDlg& dlg) {
    // Surrounding blanks and capital letters still match the stored titles.
    ScriptedDialogs::SetText(dlg, VMQuickEntryDlg::kExcerptEdit, u"  ZAUBEREI "_s);
    ScriptedDialogs::Press(dlg, VMQuickEntryDlg::kSearchButton);
    ResultList& list = FoundList(dlg);
    ASSERT_EQ(list.Model()->RowCount(), 100);
    // Selects the fourth row; the title taken then has to be the copy's title and the new last
    // title.
    list.selectionModel()->select(list.Model()->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ScriptedDialogs::Press(dlg, VMQuickEntryDlg::kTakeFoundButton);
  });
  dialogs.ExpectMessage(kLimit, 1);
  EXPECT_EQ(VMQuickEntryDlg::RunForCode(kCode, nullptr), IDOK);
  const int64_t taken = CopyTitle();
  EXPECT_EQ(g_lLastQuickEntryTitle, taken);
  EXPECT_EQ(g_strLastQuickTitle,
            db.Text(u"SELECT Title FROM BooksTab WHERE BookID="_s + QString::number(taken)));
}

// Way 3 with a main title that differs from the stored one only in case, umlauts and punctuation.
struct DuplicateAnswer {
  const char* name;
  int answer; // of the duplicate-title dialog
  // What RunForCode must return for this answer.
  int result;
  // How many rows the run must add to BooksTab.
  int64_t newTitles;
  // Whether the copy must end up on the fixture's stored title.
  bool attachedToStored;
};

class QuickEntryDuplicateTest : public QuickEntryDlgTest,
                                public ::testing::WithParamInterface<DuplicateAnswer> {};

TEST_P(QuickEntryDuplicateTest, TheDuplicateDialogDecides) {
  const DuplicateAnswer& c = GetParam();
  const int64_t titles = Count(u"BooksTab"_s);
  dialogs.Expect<VMQuickEntryDlg>(
      [](VMQuickEntryDlg& dlg) { Capture(dlg, u" ueber den FLUSS "_s, u"Teil 2"_s); });
  dialogs.ExpectMessage(kOneFoundQuick, 1);
  dialogs.Expect<VMExistingTitleDlg>([&](VMExistingTitleDlg& dlg) {
    // Any answer other than same title or take title presses IDCANCEL.
    ScriptedDialogs::Press(
        dlg, c.answer == VMExistingTitleDlg::kSameTitle   ? VMExistingTitleDlg::kSameTitleButton
             : c.answer == VMExistingTitleDlg::kTakeTitle ? VMExistingTitleDlg::kTakeTitleButton
                                                          : IDCANCEL);
  });
  EXPECT_EQ(VMQuickEntryDlg::RunForCode(kCode, nullptr), c.result);
  EXPECT_EQ(Count(u"BooksTab"_s), titles + c.newTitles);
  EXPECT_EQ(Count(u"InvsTab"_s), c.result == IDOK ? 1 : 0);
  EXPECT_TRUE(platform.messages().empty());
  if (c.result != IDOK) {
    EXPECT_EQ(g_lLastQuickEntryTitle, -1);
    return;
  }
  EXPECT_EQ(CopyTitle() == stored, c.attachedToStored);
  EXPECT_EQ(g_lLastQuickEntryTitle, CopyTitle());
  // The typed texts are shown as the last title, also for the existing title chosen.
  EXPECT_EQ(g_strLastQuickTitle, u"ueber den FLUSS"_s);
  EXPECT_EQ(g_strLastQuickSubtitle, u"Teil 2"_s);
  if (c.newTitles == 1) {
    // A newly created title gets the typed text in its Search columns as it was typed, capitals
    // included.
    EXPECT_EQ(db.Text(u"SELECT SearchTitle || '|' || SearchSubtitle FROM BooksTab WHERE BookID="_s +
                      QString::number(CopyTitle())),
              u"ueber den FLUSS|Teil 2"_s);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuickEntryDuplicateTest,
    ::testing::Values(DuplicateAnswer{"CancelWritesNothing", IDCANCEL, IDCANCEL, 0, false},
                      DuplicateAnswer{"TakeTitleCreatesOne", 1, IDOK, 1, false},
                      DuplicateAnswer{"ThisTitleAttachesTheCopy", 6, IDOK, 0, true}),
    [](const ::testing::TestParamInfo<DuplicateAnswer>& info) { return info.param.name; });

TEST_F(QuickEntryDlgTest, TheLastTitleFollowsTheCaptureButNotItsReuse) {
  // The second run uses a different code and takes the last title, so Momo must end up with two
  // copies and stay the last title.
  EXPECT_EQ(Run([](VMQuickEntryDlg& dlg) { Capture(dlg, u"Momo"_s, u"Zeitdiebe"_s); }), IDOK);
  const int32_t momo = g_lLastQuickEntryTitle;
  ASSERT_GE(momo, 0);
  EXPECT_EQ(Run(
                [](VMQuickEntryDlg& dlg) {
                  EXPECT_EQ(QuickField(dlg, VMQuickEntryDlg::kLastTitleEdit), u"Momo"_s);
                  EXPECT_EQ(QuickField(dlg, VMQuickEntryDlg::kLastSubtitleEdit), u"Zeitdiebe"_s);
                  ScriptedDialogs::Press(dlg, VMQuickEntryDlg::kTakeLastButton);
                },
                u"-000051"_s),
            IDOK);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE BookID="_s + QString::number(momo)), 2);
  EXPECT_EQ(g_lLastQuickEntryTitle, momo);
  EXPECT_EQ(g_strLastQuickTitle, u"Momo"_s);
  EXPECT_TRUE(platform.messages().empty());
}

TEST_F(QuickEntryDlgTest, AFailedCopyWriteLeavesNoTitle) {
  // The globals are preset so the test can show that a failed capture leaves them unchanged.
  g_lLastQuickEntryTitle = stored;
  g_strLastQuickTitle = u"Über den Fluß!"_s;
  // The temporary trigger aborts every copy insert after the title insert, so an unchanged
  // BooksTab count shows the whole capture was rolled back.
  db.db().ExecuteNative(u"CREATE TEMP TRIGGER quick_copy_fails BEFORE INSERT ON InvsTab "
                        u"BEGIN SELECT RAISE(ABORT, 'Festplatte voll'); END"_s);
  const int64_t titles = Count(u"BooksTab"_s);
  // Answers the engine's error message box.
  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(Run([](VMQuickEntryDlg& dlg) { Capture(dlg, u"Momo"_s, QString()); }), IDCANCEL);
  // The engine's message once, after the rollback.
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"Festplatte voll"_s));
  EXPECT_EQ(Count(u"BooksTab"_s), titles);
  EXPECT_EQ(Count(u"InvsTab"_s), 0);
  // The inventory number drawn for the failed copy is given back by the rollback.
  EXPECT_EQ(db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s), 500);
  EXPECT_EQ(g_lLastQuickEntryTitle, stored);
  EXPECT_EQ(g_strLastQuickTitle, u"Über den Fluß!"_s);
}

// When the inventory counter hands out no number, the capture writes nothing and says what is
// wrong with the counter, after its transaction has ended.
TEST_F(QuickEntryDlgTest, ACounterThatGivesNoNumberIsNamedAfterTheRollback) {
  // INT32_MAX leaves the counter with no further number to give, while -1 means no first number
  // has been set.
  const struct {
    const char* name;
    int32_t stored; // the counter as another workstation left it
    QString message;
  } cases[] = {
      {"used up", std::numeric_limits<int32_t>::max(),
       u"Es können keine weiteren automatischen Inventarnummern vergeben werden. Prüfen Sie "
       u"die nächste automatische Inventarnummer in den Grundeinstellungen !"_s},
      {"not fixed", -1,
       u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den Grundeinstellungen "
       u"einen Wert für die erste automatische Inventarnummer eingeben !"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db.db().ExecuteNative(u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=?"_s, {DbValue(c.stored)});
    const int64_t titles = Count(u"BooksTab"_s);
    // Stays -1 unless the message dialog opens; expecting 0 shows the message appeared after the
    // transaction had ended.
    int depth = -1;
    EXPECT_EQ(Run([&](VMQuickEntryDlg& dlg) {
                // Queued inside the capture handler because the message opens while Capture is
                // running.
                dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& message) {
                  depth = g_pDatabase->TransactionDepth();
                  EXPECT_EQ(message.DescriptiveText(), c.message);
                  ScriptedDialogs::Press(message, VMMessageDlg::kButton1);
                });
                Capture(dlg, u"Momo"_s, QString());
              }),
              IDCANCEL);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(Count(u"BooksTab"_s), titles);
    EXPECT_EQ(Count(u"InvsTab"_s), 0);
    // No quick-entry location may be left behind either.
    EXPECT_EQ(Count(u"LocationsTab WHERE Name='Schnellerfassung'"_s), 0);
    EXPECT_TRUE(platform.messages().empty());
  }
}

TEST_F(QuickEntryDlgTest, CodeEntryCataloguesThroughTheCaptureAtStaffPromptsOnly) {
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{100}));
  // Lets ReadCode open the capture for an unknown code; the fixture's destructor removes this hook
  // again.
  CodeEntryDialogs::InstallQuickEntry(&VMQuickEntryDlg::RunForCode);
  const auto read = [](CodeEntryMode mode, QString& text) {
    QString input = kCode;
    int32_t id = 0;
    int16_t kinds = CODE_MEDIA;
    const bool done = ReadCode(&input, &text, &id, &kinds, mode);
    return done ? id : -1;
  };
  QString text;
  // At a public prompt an unknown code only gives this message and never opens the capture.
  dialogs.ExpectMessage(u"Es gibt kein Medium mit diesem Code !"_s, 1);
  EXPECT_EQ(read(CodeEntryMode::Public, text), -1);
  // At a staff prompt the capture opens, and ReadCode returns the new copy's InvID with its title
  // in text.
  dialogs.Expect<VMQuickEntryDlg>([](VMQuickEntryDlg& dlg) { Capture(dlg, u"Momo"_s, {}); });
  const int32_t invId = read(CodeEntryMode::StaffWithQuickEntry, text);
  EXPECT_EQ(invId, db.Scalar(u"SELECT InvID FROM InvsTab WHERE MCode='"_s + kCode + u"'"_s));
  EXPECT_EQ(text, u"Momo"_s);
  EXPECT_TRUE(g_bQuickEntryDone);
}

} // namespace
