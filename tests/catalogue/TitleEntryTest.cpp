/*
 * Drives the title entry runs, editing one title or entering new ones, through scripted dialogs on
 * the demo library, then checks what reached the database. The fixture writes the settings, builds
 * one catalogue-card layout and one label layout, installs the global info and text objects the
 * dialogs read, and picks a title that has copies. Each test queues handlers with dialogs.Expect
 * in the order the forms open, plus the expected message boxes with their answers, then calls
 * TitleEntryRuns. Results are judged by snapshots of the info record, the recent texts and the
 * title row, and by what PrintTab queues for the test layouts.
 */
#include "DemoLibrary.h"

#include "catalogue/AbstractTextEdit.h"
#include "catalogue/TitleEntryRuns.h"
#include "catalogue/VMAbstractDlg.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMQuickEntryDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "common/CodeEntryState.h"
#include "data/tables/Books.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Text.h"
#include "support/gui/Screenshots.h"
#include "ui/CheckDuplicateTitle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Message texts the runs are expected to show; ExpectMessage compares them, so the blank before
// each question or exclamation mark is part of the text.
const QString kSaveQuestion = u"Möchten Sie die Änderungen speichern ?"_s;
const QString kAbortNew = u"Wollen Sie die Medien-Neuerfassung wirklich abbrechen ?"_s;
const QString kNoAutoNumber =
    u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den Grundeinstellungen einen "
    u"Wert für die erste automatische Inventarnummer eingeben !"_s;

// Only for items that are line edits; for any other widget qobject_cast gives null.
QString FormText(VMTitleDlg& dlg, int id) {
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id))->text();
}

// Fixture shared by every test below; the constructor sets the database up before any form is
// built, and the destructor clears the globals it installed.
class TitleEntryTest : public DemoLibraryTest {
protected:
  // A first automatic inventory number of 1 lets copies be numbered; the test that sets it to -1
  // shows the notice otherwise. Card sets are on, cards in advance off, and every optional title
  // field is shown.
  TitleEntryTest() {
    SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{1}));
    SetConfig(u"Misc_UseCardSets"_s, DbValue(true));
    SetConfig(u"Misc_CardsInAdvance"_s, DbValue(false));
    for (const QString& field :
         {u"Book_Medium"_s, u"Book_Subtitle"_s, u"Book_Series"_s, u"Book_Author"_s,
          u"Book_Publisher"_s, u"Book_ISBN"_s, u"Book_Keywords"_s})
      SetConfig(field, DbValue(true));
    // One catalogue card in the standard catalogue-card set, one label in the label set.
    cardLayout = AddLayout(1);
    labelLayout = AddLayout(0);
    // Emptied first so that only the two test layouts belong to sets 2 and 1, and no layout from
    // the demo library adds orders.
    Exec(u"DELETE FROM CardSetLayoutsTab"_s);
    Exec(u"INSERT INTO CardSetLayoutsTab (CardSetID, LayoutID, Amount) VALUES (2, %1, 1), "
         u"(1, %2, 1)"_s.arg(cardLayout)
             .arg(labelLayout));
    // PrintTab starts empty, so every Queued result reflects only what the run itself ordered.
    Exec(u"DELETE FROM PrintTab"_s);
    // Info is read after the settings above are written; the dialogs reach it only through g_pInfo
    // and g_pInfoSet.
    info = std::make_unique<Info>(g_pDatabase, false);
    g_pInfo = info.get();
    g_pInfoSet = info->GetSet();
    texts = std::make_unique<::Text>(g_pDatabase);
    g_pText = texts.get();
    // The lowest BookID with at least one copy; the label test relies on the copies being there.
    book = *Ids(u"SELECT BookID FROM BooksTab WHERE BookID IN (SELECT BookID FROM InvsTab) "
                u"ORDER BY BookID LIMIT 1"_s)
                .begin();
  }
  // The globals are cleared before the members that own these objects are destroyed, and the
  // existing-title hook installed by one test is reset so it cannot reach the next.
  ~TitleEntryTest() override {
    g_pText = nullptr;
    g_pInfo = nullptr;
    g_pInfoSet = nullptr;
    InstallExistingTitleDialog({});
  }
  // kind becomes the FormID: the constructor passes 1 for the card layout and 0 for the label
  // layout. Returns the new id through max(LayoutID).
  int32_t AddLayout(int16_t kind) {
    Exec(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (%1, 'Test %1', 0)"_s.arg(kind));
    const int32_t layout = *Ids(u"SELECT max(LayoutID) FROM LayoutsTab"_s).begin();
    // Its count element: one print each.
    Exec(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
         u"FontSize, Flags) VALUES (%1, 3, 1, 0, 0, 0, '', 'Arial', 100, 0)"_s.arg(layout));
    return layout;
  }
  // Joins every column of every row as text with '|' and ends each row with a newline, so two
  // snapshots compare equal only if every value matches.
  QString Snapshot(const QString& sql) {
    QString all;
    Statement query(*g_pDatabase, sql, Statement::Dialect::Native);
    while (query.Step()) {
      for (int c = 0; c < query.ColumnCount(); ++c)
        all += query.ColumnText(c) + u'|';
      all += u'\n';
    }
    return all;
  }
  // The state that an unchanged or failed store must leave alone: the info record, all text rows
  // in rowid order, and the picked title's row.
  QString Unchanging() {
    return Snapshot(u"SELECT * FROM InfoTab"_s) +
           Snapshot(u"SELECT * FROM TextTab ORDER BY rowid"_s) +
           Snapshot(u"SELECT * FROM BooksTab WHERE BookID="_s + QString::number(book));
  }
  // A set, so a record queued twice shows once; the label test counts the rows separately for that
  // reason.
  std::set<int32_t> Queued(int32_t layout) {
    return Ids(u"SELECT RecordID FROM PrintTab WHERE LayoutID="_s + QString::number(layout));
  }
  // Returns what EditTitle returns; the tests see IDOK, IDCANCEL or kCopiesButton.
  int EditTitle(const std::function<void(VMTitleDlg&)>& handler) {
    dialogs.Expect<VMTitleDlg>(handler);
    return TitleEntryRuns::EditTitle(opener, book);
  }
  // One new title through handler (its copies dialog, when it is stored, is closed); the next
  // pass is cancelled.
  int32_t EnterTitle(const std::function<void(VMTitleDlg&)>& handler, bool stored = true) {
    dialogs.Expect<VMTitleDlg>(handler);
    if (stored) {
      // The copies dialog of a freshly stored title must open in new mode; cancelling input and
      // then the dialog hands control back to the title loop.
      dialogs.Expect<VMCopiesDlg>([](VMCopiesDlg& dlg) {
        EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kNew);
        ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
        ScriptedDialogs::Press(dlg, IDCANCEL);
      });
    }
    // This last form is cancelled, which ends the loop of passes.
    dialogs.Expect<VMTitleDlg>([](VMTitleDlg& dlg) { ScriptedDialogs::Press(dlg, IDCANCEL); });
    return TitleEntryRuns::EnterNewTitles(opener);
  }

  // Parent dialog handed to every run and to forms built directly.
  VMDialog opener{1, 1, nullptr};
  std::unique_ptr<Info> info;
  std::unique_ptr<::Text> texts;
  // -1 until the constructor has picked or created them.
  int32_t book = -1;
  int32_t cardLayout = -1;
  int32_t labelLayout = -1;
};

// OK on an edited title whose texts differ at most in blanks at either end ends at once.
struct UnchangedCase {
  const char* name;
  std::function<void(VMTitleDlg&)> touch;
};
class TitleUnchangedTest : public TitleEntryTest,
                           public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(TitleUnchangedTest, OkEndsAtOnceAndChangesNothing) {
  // The snapshot is taken before the form opens, so anything the form writes while opening also
  // counts as a change.
  const QString before = Unchanging();
  EXPECT_EQ(EditTitle([](VMTitleDlg& dlg) {
              GetParam().touch(dlg);
              ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
            }),
            IDOK);
  EXPECT_EQ(Unchanging(), before);
  EXPECT_TRUE(Queued(cardLayout).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleUnchangedTest,
    ::testing::Values(UnchangedCase{"NothingTyped", [](VMTitleDlg&) {}},
                      UnchangedCase{"BlanksAround",
                                    [](VMTitleDlg& dlg) {
                                      // Two blanks before and one after the title as loaded; the
                                      // rule under test treats blanks at either end as no change.
                                      ScriptedDialogs::SetText(
                                          dlg, VMTitleDlg::kTitleEdit,
                                          u"  "_s + FormText(dlg, VMTitleDlg::kTitleEdit) + u" "_s);
                                    }}),
    [](const ::testing::TestParamInfo<UnchangedCase>& info) { return info.param.name; });

// The abstract button opens the abstract dialog while the title handler is still running, so that
// dialog's handler is queued second and fills it before OK is pressed in the title form.
TEST_F(TitleEntryTest, AChangedAbstractAloneIsStored) {
  dialogs.Expect<VMTitleDlg>([](VMTitleDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMTitleDlg::kAbstractButton);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  dialogs.Expect<VMAbstractDlg>([](VMAbstractDlg& dlg) {
    qobject_cast<AbstractTextEdit*>(dlg.GetDlgItem(VMAbstractDlg::kTextEdit))
        ->setPlainText(u"Zwei Jungen reisen um die Welt."_s);
    ScriptedDialogs::Press(dlg, IDOK);
  });
  EXPECT_EQ(TitleEntryRuns::EditTitle(opener, book), IDOK);
  EXPECT_EQ(Text(u"SELECT Abstract FROM BooksTab WHERE BookID="_s + QString::number(book)),
            u"Zwei Jungen reisen um die Welt."_s);
}

// A new title form cancelled before anything is typed ends the run with -1, and no message is
// queued for it.
TEST_F(TitleEntryTest, CancelOnAnEmptyNewTitleAsksNothing) {
  const auto titles = Ids(u"SELECT BookID FROM BooksTab"_s);
  dialogs.Expect<VMTitleDlg>([](VMTitleDlg& dlg) { ScriptedDialogs::Press(dlg, IDCANCEL); });
  EXPECT_EQ(TitleEntryRuns::EnterNewTitles(opener), -1);
  EXPECT_EQ(Ids(u"SELECT BookID FROM BooksTab"_s), titles);
}

// With neither title nor ISBN there is nothing to search, so the duplicate check gives only the
// information beep and leaves the form open.
TEST_F(TitleEntryTest, DuplicateCheckWithoutTitleOrIsbnOnlyGivesTheInformationBeep) {
  const auto titles = Ids(u"SELECT BookID FROM BooksTab"_s);
  dialogs.Expect<VMTitleDlg>([&](VMTitleDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMTitleDlg::kDuplicateButton);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONASTERISK});
    EXPECT_TRUE(dlg.isVisible()) << "the form stays open";
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(TitleEntryRuns::EnterNewTitles(opener), -1);
  EXPECT_EQ(Ids(u"SELECT BookID FROM BooksTab"_s), titles);
}

// "Abbruch" after a change asks whether to store it: "Abbruch" stays in the form, "Ja" stores.
TEST_F(TitleEntryTest, CancelAfterAChangeStoresWhenAnsweredYes) {
  dialogs.Expect<VMTitleDlg>([](VMTitleDlg& dlg) {
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, u"Ganz anders"_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
    EXPECT_TRUE(dlg.isVisible()) << "the first answer keeps the form open";
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  // The answers are used in the order the question appears: the first Abbruch gets the first one
  // and stays in the form, the second gets the one that stores.
  dialogs.ExpectMessage(kSaveQuestion, 1);
  dialogs.ExpectMessage(kSaveQuestion, 3);
  EXPECT_EQ(TitleEntryRuns::EditTitle(opener, book), IDOK);
  EXPECT_EQ(Text(u"SELECT Title FROM BooksTab WHERE BookID="_s + QString::number(book)),
            u"Ganz anders"_s);
}

// After a change, the copies button asks the save question first. The answer given returns
// kCopiesButton with all three snapshots unchanged.
TEST_F(TitleEntryTest, CopiesAnsweredNoKeepTheStoredTexts) {
  const QString before = Unchanging();
  dialogs.Expect<VMTitleDlg>([](VMTitleDlg& dlg) {
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, u"Ganz anders"_s);
    ScriptedDialogs::Press(dlg, VMTitleDlg::kCopiesButton);
  });
  dialogs.ExpectMessage(kSaveQuestion, 2);
  EXPECT_EQ(TitleEntryRuns::EditTitle(opener, book), VMTitleDlg::kCopiesButton);
  EXPECT_EQ(Unchanging(), before);
}

// Worked example of the search columns as the expected string shows them: "Über's \"Meer\""
// becomes "ueber s Meer" (Ü to ue, the apostrophe to a blank, quotes dropped), and "O'Neill, Jörg"
// becomes "O Neill Joerg". Going by that string, items 421, 517, 124 and 576 feed subtitle,
// series, author and publisher. The form also records the medium as the last one used and the
// title among the recent texts.
TEST_F(TitleEntryTest, StoringWritesSearchColumnsLastMediumAndStandardCards) {
  const int32_t medium = *Ids(u"SELECT max(MediumID) FROM MediaTab"_s).begin();
  const QString mediumName =
      Text(u"SELECT Name FROM MediaTab WHERE MediumID="_s + QString::number(medium));
  const int32_t stored = EnterTitle([&](VMTitleDlg& dlg) {
    // Card sets in use: the standard catalogue-card set is chosen already.
    EXPECT_EQ(dlg.ChosenSet(dlg.m_nCardSetSlot), VMTitleDlg::kStandardCardSet);
    EXPECT_EQ(FormText(dlg, VMTitleDlg::kCardSetEdit), u"Standard"_s);
    // A new title has no copies yet, so it has no label-set slot and its copies button is
    // disabled.
    EXPECT_EQ(dlg.m_nLabelSetSlot, -1);
    EXPECT_FALSE(dlg.GetDlgItem(VMTitleDlg::kCopiesButton)->isEnabled());
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kMediumEdit, mediumName);
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, u"Über's \"Meer\""_s);
    ScriptedDialogs::SetText(dlg, 421, u"Fähren"_s);
    ScriptedDialogs::SetText(dlg, 517, u"Blaue Reihe"_s);
    ScriptedDialogs::SetText(dlg, 124, u"O'Neill, Jörg"_s);
    ScriptedDialogs::SetText(dlg, 576, u"Weiß, Anna"_s);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  ASSERT_GT(stored, 0);
  const QString id = QString::number(stored);
  EXPECT_EQ(Text(u"SELECT SearchTitle || '|' || SearchSubtitle || '|' || SearchSeries || '|' || "
                 u"SearchAuthor || '|' || SearchPublisher FROM BooksTab WHERE BookID="_s +
                 id),
            u"ueber s Meer|Faehren|Blaue Reihe|O Neill Joerg|Weiss Anna"_s);
  EXPECT_EQ(Text(u"SELECT MediumID FROM BooksTab WHERE BookID="_s + id), QString::number(medium));
  EXPECT_EQ(Text(u"SELECT Last_MediumID FROM InfoTab"_s), QString::number(medium));
  EXPECT_EQ(Text(u"SELECT Text FROM TextTab WHERE TypeID=10 AND \"Order\"=0"_s),
            u"Über's \"Meer\""_s);
  EXPECT_EQ(Queued(cardLayout), std::set<int32_t>{stored});
  // gtest evaluates the streamed message only when the check fails, so front() is reached only
  // when the list is not empty.
  EXPECT_TRUE(platform.messages().empty()) << platform.messages().front().text.toStdString();
}

// The card-set field is emptied and validated before OK, so the stored title has no set and no
// card is queued.
TEST_F(TitleEntryTest, NoCardSetChosenQueuesNoCards) {
  const int32_t stored = EnterTitle([](VMTitleDlg& dlg) {
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kCardSetEdit, QString());
    dlg.ValidateField(dlg.m_nCardSetSlot);
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, u"Ohne Karten"_s);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  ASSERT_GT(stored, 0);
  EXPECT_TRUE(Queued(cardLayout).empty());
}

// The title typed is an existing one, but the unknown media kind is refused first with the
// exclamation beep and the form stays open. Cancelling then asks kAbortNew, and the answer given
// ends the run with nothing added.
TEST_F(TitleEntryTest, AnUnknownMediaKindIsRefusedBeforeAnyQuestion) {
  const QString existing =
      Text(u"SELECT Title FROM BooksTab WHERE BookID="_s + QString::number(book));
  const auto titles = Ids(u"SELECT BookID FROM BooksTab"_s);
  dialogs.Expect<VMTitleDlg>([&](VMTitleDlg& dlg) {
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, existing);
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kMediumEdit, u"Schallplatte aus Gold"_s);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  dialogs.ExpectMessage(kAbortNew, 2);
  EXPECT_EQ(TitleEntryRuns::EnterNewTitles(opener), -1);
  EXPECT_EQ(Ids(u"SELECT BookID FROM BooksTab"_s), titles);
}

// Info is rebuilt after InfoTab changes, because the dialogs read the last medium through g_pInfo.
// With the medium field hidden, the new title gets that last medium.
TEST_F(TitleEntryTest, WithTheMediumHiddenTheOpeningKindIsStored) {
  SetConfig(u"Book_Medium"_s, DbValue(false));
  const int32_t medium = *Ids(u"SELECT max(MediumID) FROM MediaTab"_s).begin();
  Exec(u"UPDATE InfoTab SET Last_MediumID="_s + QString::number(medium));
  info = std::make_unique<Info>(g_pDatabase, false);
  g_pInfo = info.get();
  g_pInfoSet = info->GetSet();
  const int32_t stored = EnterTitle([](VMTitleDlg& dlg) {
    EXPECT_FALSE(dlg.GetDlgItem(VMTitleDlg::kMediumEdit)->isVisibleTo(&dlg));
    ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, u"Versteckt"_s);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  EXPECT_EQ(Text(u"SELECT MediumID FROM BooksTab WHERE BookID="_s + QString::number(stored)),
            QString::number(medium));
}

// The notice appears while the form opens. The handler does nothing, because the form has already
// ended the run with -1.
TEST_F(TitleEntryTest, ANegativeAutomaticNumberEndsTheFormAtOnce) {
  SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t{-1}));
  const auto titles = Ids(u"SELECT BookID FROM BooksTab"_s);
  // The notice comes while the form opens.
  dialogs.ExpectMessage(kNoAutoNumber, 1);
  dialogs.Expect<VMTitleDlg>([](VMTitleDlg&) {});
  EXPECT_EQ(TitleEntryRuns::EnterNewTitles(opener), -1);
  EXPECT_EQ(Ids(u"SELECT BookID FROM BooksTab"_s), titles);
}

// The hook replaces the existing-title dialog with one that always answers 6. That drops the
// record, so no copies dialog opens and the next pass starts and is cancelled.
TEST_F(TitleEntryTest, AnExistingTitleDropsTheRecordAndTheNextPassStarts) {
  const auto titles = Ids(u"SELECT BookID FROM BooksTab"_s);
  const QString existing =
      Text(u"SELECT Title FROM BooksTab WHERE BookID="_s + QString::number(book));
  InstallExistingTitleDialog([](Books&, BookRecords*, QWidget*) -> int16_t { return 6; });
  EXPECT_EQ(EnterTitle(
                [&](VMTitleDlg& dlg) {
                  ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, existing);
                  ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
                },
                false),
            -1);
  EXPECT_EQ(Ids(u"SELECT BookID FROM BooksTab"_s), titles);
  EXPECT_TRUE(Queued(cardLayout).empty());
}

// An edited title starts with no card set chosen. The focus event is sent directly and posted
// events are flushed, so the hint field shows the card-set text before it is read.
TEST_F(TitleEntryTest, TheCardSetFieldExplainsTheReprintWhileEditing) {
  EXPECT_EQ(
      EditTitle([](VMTitleDlg& dlg) {
        EXPECT_EQ(dlg.ChosenSet(dlg.m_nCardSetSlot), -1);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(dlg.GetDlgItem(VMTitleDlg::kCardSetEdit), &in);
        QCoreApplication::sendPostedEvents();
        const QString hint =
            qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(EntryFields::kHintField))->toPlainText();
        EXPECT_TRUE(hint.startsWith(u"Hinweise zur Eingabe von 'Karteikarten-Set':"_s));
        EXPECT_TRUE(hint.contains(u"Wählen Sie nur dann ein Karteikarten-Set aus"_s));
        ScriptedDialogs::Press(dlg, IDCANCEL);
      }),
      IDCANCEL);
}

TEST_F(TitleEntryTest, AFailedStoreLeavesNoPendingEditAndNoOrders) {
  // A temporary trigger aborts every update of BooksTab, so storing the edited title fails with
  // the engine's message.
  Exec(u"CREATE TEMP TRIGGER title_store_fails BEFORE UPDATE ON BooksTab "
       u"BEGIN SELECT RAISE(ABORT, 'Datenträger schreibgeschützt'); END"_s);
  const QString row = u"SELECT * FROM BooksTab WHERE BookID="_s + QString::number(book);
  const QString before = Snapshot(row);
  // Answers the one error message the failed store shows.
  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(EditTitle([](VMTitleDlg& dlg) {
              ScriptedDialogs::SetText(dlg, VMTitleDlg::kCardSetEdit, u"Standard"_s);
              dlg.ValidateField(dlg.m_nCardSetSlot);
              ScriptedDialogs::SetText(dlg, 421, u"Neu gesetzt"_s);
              ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
            }),
            IDCANCEL);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"schreibgeschützt"_s));
  EXPECT_TRUE(Queued(cardLayout).empty());
  // The opener's record is no longer being edited: a new title can start on it.
  VMTitleDlg next(VMTitleDlg::kNewTitle, &opener);
  EXPECT_EQ(next.GetBooks()->GetSet()->GetEditMode(), RecordSet::EditMode::None);
  EXPECT_EQ(Snapshot(row), before);
}

// A title is stored in one transaction with its card orders, its keyword links, the last media
// kind and the recent values: a write that fails anywhere leaves all of them as they were, also
// the card pending for a title whose card was to be printed anew, and the engine's message comes
// once, after the rollback.
TEST_F(TitleEntryTest, AFailedWriteAnywhereLeavesTheTitleAndItsOrdersAsTheyWere) {
  // refused is placed as-is into CREATE TRIGGER, naming the event and the table to fail. Both
  // kinds of run go through each failure the cases cover.
  const struct {
    const char* name;
    QString refused; // the table whose change fails
    bool newTitle;
  } cases[] = {
      {"card order of a new title", u"INSERT ON PrintTab"_s, true},
      {"last media kind of a new title", u"UPDATE ON InfoTab"_s, true},
      {"renewed card of an edited title", u"INSERT ON PrintTab"_s, false},
  };
  // A card already pending for the picked title; after every case it must still be the only one
  // queued.
  Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (%1, %2)"_s.arg(book).arg(cardLayout));
  // A media kind other than the last one, so that the information record is written.
  const QString otherMedium =
      Text(u"SELECT Name FROM MediaTab WHERE MediumID<>(SELECT Last_MediumID FROM InfoTab) "
           u"ORDER BY MediumID DESC LIMIT 1"_s);
  // Records the transaction depth at each message. Expecting exactly {0} shows the message came
  // once and only after the rollback.
  std::vector<int> depths;
  platform.setMessageObserver(
      [&](const QString&) { depths.push_back(g_pDatabase->TransactionDepth()); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = Unchanging();
    const auto titles = Ids(u"SELECT BookID FROM BooksTab"_s);
    Exec(u"CREATE TEMP TRIGGER store_fails BEFORE "_s + c.refused +
         u" BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"_s);
    platform.queueMessageAnswer(IDOK);
    // Choosing a medium other than the last one makes the store write InfoTab, which the InfoTab
    // case needs; the Standard set makes it write a card order.
    const auto fill = [&](VMTitleDlg& dlg) {
      ScriptedDialogs::SetText(dlg, VMTitleDlg::kMediumEdit, otherMedium);
      ScriptedDialogs::SetText(dlg, VMTitleDlg::kCardSetEdit, u"Standard"_s);
      dlg.ValidateField(dlg.m_nCardSetSlot);
      ScriptedDialogs::SetText(dlg, VMTitleDlg::kTitleEdit, u"Neu gesetzt"_s);
      ScriptedDialogs::SetText(dlg, 124, u"Neuer Autor"_s);
      ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
    };
    // A failed new title ends the run with -1 without a further pass, so only one form is queued.
    if (c.newTitle) {
      dialogs.Expect<VMTitleDlg>(fill);
      EXPECT_EQ(TitleEntryRuns::EnterNewTitles(opener), -1);
    } else {
      EXPECT_EQ(EditTitle(fill), IDCANCEL);
    }
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.contains(u"Datenträger voll"_s));
    EXPECT_EQ(depths, std::vector<int>{0});
    EXPECT_EQ(Unchanging(), before);
    EXPECT_EQ(Ids(u"SELECT BookID FROM BooksTab"_s), titles);
    EXPECT_EQ(Queued(cardLayout), std::set<int32_t>{book});
    // The trigger, the recorded messages and the depths are reset, so the next case sees only its
    // own failure.
    Exec(u"DROP TRIGGER store_fails"_s);
    platform.clearRecords();
    depths.clear();
  }
}

// Choosing the Standard label set queues one label per copy. The label already pending for the
// first copy is replaced: the set must equal the copies, and the row count must equal their
// number.
TEST_F(TitleEntryTest, AChosenLabelSetRenewsTheLabelsOfEveryCopy) {
  const auto copies = Ids(u"SELECT InvID FROM InvsTab WHERE BookID="_s + QString::number(book));
  ASSERT_FALSE(copies.empty());
  // A pending label of the first copy is replaced, not doubled.
  Exec(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (%1, %2)"_s.arg(*copies.begin())
           .arg(labelLayout));
  EXPECT_EQ(EditTitle([](VMTitleDlg& dlg) {
              ASSERT_GE(dlg.m_nLabelSetSlot, 0);
              ScriptedDialogs::SetText(dlg, VMTitleDlg::kLabelSetEdit, u"Standard"_s);
              dlg.ValidateField(dlg.m_nLabelSetSlot);
              ScriptedDialogs::SetText(dlg, 421, u"Neu gesetzt"_s);
              ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
            }),
            IDOK);
  EXPECT_EQ(Queued(labelLayout), copies);
  EXPECT_EQ(*Ids(u"SELECT Count(*) FROM PrintTab WHERE LayoutID="_s + QString::number(labelLayout))
                 .begin(),
            static_cast<int32_t>(copies.size()));
  EXPECT_TRUE(Queued(cardLayout).empty());
  EXPECT_TRUE(platform.messages().empty());
}

} // namespace

namespace {

// Pictures of the title form and the quick capture on the demo library for review, written to
// TAVIK_SCREENSHOT_DIR or the temporary folder's "tavik-screenshots".
void SaveTitlePicture(QWidget& widget, const QString& name) {
  // The pixel at (8, 8) must have the header color, which checks that the panel header was drawn
  // before the image is saved.
  const QString folder = ScreenshotFolder();
  const QImage image = widget.grab().toImage();
  EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
  EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << qPrintable(name);
}

TEST_F(TitleEntryTest, ScreenshotOfANewTitleWithTheKeywordTreeOpen) {
  opener.NewCardSetLayouts(true);
  opener.NewLayouts(true);
  opener.NewCardSets(true);
  opener.NewElements(true);
  opener.CheckCardSets();
  // The form is built directly rather than through a run, so no handler is queued. AddNew gives it
  // a record to show.
  VMTitleDlg form(VMTitleDlg::kNewTitle, &opener);
  ASSERT_TRUE(form.GetBooks()->AddNew());
  form.show();
  form.activateWindow();
  QWidget* keywords = form.GetDlgItem(VMTitleDlg::kKeywordEdit);
  // Focusing the keyword field is what fills the pick tree; events are processed so it has items
  // before the first is expanded.
  keywords->setFocus();
  QCoreApplication::processEvents();
  auto* tree = qobject_cast<QTreeWidget*>(form.GetDlgItem(VMTitleDlg::kPickTree));
  ASSERT_GT(tree->topLevelItemCount(), 0);
  tree->expandItem(tree->topLevelItem(0));
  QCoreApplication::processEvents();
  SaveTitlePicture(form, u"title-form-new.png"_s);
  // The new record is dropped so nothing from the screenshot is stored.
  form.GetBooks()->CancelUpdate();
}

TEST_F(TitleEntryTest, ScreenshotOfTheQuickCapture) {
  // These globals feed the quick capture and outlive the test, so both strings are cleared at the
  // end.
  g_lLastQuickEntryTitle = book;
  g_strLastQuickTitle = u"Emil und die Detektive"_s;
  g_strLastQuickSubtitle = u"Ein Roman für Kinder"_s;
  VMQuickEntryDlg capture(u"-000050"_s, nullptr);
  capture.show();
  ScriptedDialogs::SetText(capture, VMQuickEntryDlg::kExcerptEdit, u"Detektiv"_s);
  ScriptedDialogs::Press(capture, VMQuickEntryDlg::kSearchButton);
  QCoreApplication::processEvents();
  SaveTitlePicture(capture, u"quick-capture.png"_s);
  g_strLastQuickTitle.clear();
  g_strLastQuickSubtitle.clear();
}

} // namespace

TEST_F(TitleEntryTest, KeywordsChosenWhileEditingAreStoredWithTheTitle) {
  const QString bookKeywords =
      u"SELECT KeywordID FROM BookKeywordsTab WHERE BookID="_s + QString::number(book);
  // The title's keyword links are removed first, so after the store the link to Comic must be its
  // only one.
  Exec(u"DELETE FROM BookKeywordsTab WHERE BookID="_s + QString::number(book));
  EXPECT_EQ(EditTitle([](VMTitleDlg& dlg) {
              dlg.activateWindow();
              dlg.GetDlgItem(VMTitleDlg::kKeywordEdit)->setFocus();
              QCoreApplication::processEvents();
              auto* tree = qobject_cast<QTreeWidget*>(dlg.GetDlgItem(VMTitleDlg::kPickTree));
              const QList<QTreeWidgetItem*> found =
                  tree->findItems(u"Comic"_s, Qt::MatchExactly | Qt::MatchRecursive);
              ASSERT_EQ(found.size(), 1);
              // The only match is made current, and the user message sent after it must add it to
              // the title before OK.
              tree->setCurrentItem(found.first());
              dlg.SendMessage(WM_USER + 1);
              ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
            }),
            IDOK);
  EXPECT_EQ(Ids(bookKeywords), Ids(u"SELECT KeywordID FROM KeywordsTab WHERE Name='Comic'"_s));
}
