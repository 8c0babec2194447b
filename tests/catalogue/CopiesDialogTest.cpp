/*
 * Tests the copies dialog of one title in its browse, new, copy, edit, multi-edit and delete
 * modes, the per-copy entry dialog, and the title text helper. CopiesDialogTest builds a database
 * with one title, a dealer, pick lists for acquisition, lendable and status, and a shelf inside a
 * room. Run opens the dialog over a CopiesOwnerDlg standing on that title and hands it to a script
 * registered with ScriptedDialogs, which must end the dialog. CopiesStoringTest adds number and
 * code counters, a label layout and remembered methods in InfoTab, then checks what "OK" writes.
 * CopyEntryTest drives VMCopyEntryDlg alone, and scanner input is replayed by ScannerKeys with
 * timestamps.
 */
#include "catalogue/TitleTexts.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMCopyEntryDlg.h"
#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "common/SettingsFile.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "data/tables/Text.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScannerKeys.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/DialogSettings.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMMessageDlg.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The opener of the copies dialog: it owns the titles, standing on one.
class CopiesOwnerDlg : public VMDialog {
public:
  // NewBooks creates the Books set that GetBooks hands out; Run moves it onto the fixture's title
  // before the copies dialog reads it from its owner.
  CopiesOwnerDlg() : VMDialog(2, 200, nullptr) {
    SetTemplateSize(100, 60);
    NewBooks(false);
  }
  Books& GetBooks() { return *m_pBooks; }
};

QString FieldOf(VMCopiesDlg& dlg, int id) { return dlg.FieldText(id); }

// Whole rows are selected through the model's indexes after the old selection is cleared; the
// tests read the dialog's fields right after, so the selection change alone fills them.
void SelectRows(VMCopiesDlg& dlg, std::initializer_list<int> rows) {
  QItemSelectionModel* selection = dlg.CopyList()->selectionModel();
  selection->clearSelection();
  for (const int row : rows)
    selection->select(dlg.CopyList()->Model()->index(row, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Focus changes reach the fields only in the active window.
bool Activate(VMCopiesDlg& dlg) {
  // The window is activated and pending events are run before the focus is set; where the platform
  // still reports no focus widget, the callers skip their test.
  dlg.activateWindow();
  QCoreApplication::processEvents();
  dlg.GetDlgItem(VMCopiesDlg::kCopyList)->setFocus();
  return QApplication::focusWidget() != nullptr;
}

// The row of a copy in the list.
int RowOf(VMCopiesDlg& dlg, int32_t invId) { return dlg.CopyList()->Model()->FindItemData(invId); }

class CopiesDialogTest : public ::testing::Test {
protected:
  CopiesDialogTest() {
    // A positive counter lets the dialog open; the first test sets -1 to see it end at once.
    db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t(100)));
    // A stored column layout for the list; closing the dialog writes the column choice back, which
    // the opening test checks.
    db.SetConfig(u"List_Inventory"_s, DbValue(u"35s60,37s60,39s90,45s100,49s60,57s40,"_s));
    book = db.Insert(u"INSERT INTO BooksTab (Title, Author, Press, City, Year) "
                     u"VALUES ('Emil und die Detektive', 'Kästner, Erich', 'Atrium', 'Zürich', "
                     u"'1929')"_s,
                     {});
    dealer = db.Insert(u"INSERT INTO AddressTab (Name) VALUES ('Buchhandlung Lesezeichen')"_s, {});
    // The selection lists of acquisition, lendable and status, as a library has them.
    const struct {
      int16_t type;
      QStringList words;
    } lists[] = {{1, {u"Kauf"_s, u"Tausch"_s, u"Schenkung"_s, u"Altbestand"_s}},
                 {2, {u"nein"_s, u"ja"_s}},
                 {3, {u"bestellt"_s, u"im Bestand"_s, u"gelöscht"_s}}};
    for (const auto& list : lists) {
      for (int order = 0; order < list.words.size(); ++order)
        db.Insert(u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (?, ?, ?)"_s,
                  {DbValue(list.type), DbValue(int16_t(order)), DbValue(list.words[order])});
    }
    // Built after the lists are inserted and published through g_pText; the destructor clears that
    // pointer before m_text goes away.
    m_text = std::make_unique<Text>(&db.db());
    g_pText = m_text.get();
    room = AddLocation(u"Raum 1"_s, 1);
    // The shelf's father is the room, so a copy on the shelf shows the location "Raum 1/Regal A".
    shelf = AddLocation(u"Regal A"_s, room);
  }
  ~CopiesDialogTest() override {
    // Resets the multi-edit flag so a test that stops inside a multi-edit does not carry it into
    // the next one.
    g_bMultiEdit = false;
    g_pText = nullptr;
  }

  int32_t AddLocation(const QString& name, int32_t father) {
    const int32_t id = db.Insert(u"INSERT INTO LocationsTab (Name) VALUES (?)"_s, {DbValue(name)});
    db.Insert(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (?, ?)"_s,
              {DbValue(id), DbValue(father)});
    return id;
  }
  // Every copy is from 2024 with mark "Kä <number>" and a code made of "-" and the number padded
  // to six digits: number 3 gives "Kä 3" and "-000003". All copies are lendable and carry the
  // fixture's dealer.
  int32_t AddCopy(int32_t number, int16_t status, int32_t location, int16_t acquisition = 0) {
    return db.Insert(u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, Mark, MCode, Status, "
                     u"Lendable, LocationID, Acquisition, DealerID) "
                     u"VALUES (?, 2024, ?, ?, ?, ?, 1, ?, ?, ?)"_s,
                     {DbValue(book), DbValue(number), DbValue(u"Kä "_s + QString::number(number)),
                      DbValue(u"-"_s + QString::number(number).rightJustified(6, u'0')),
                      DbValue(status), DbValue(location), DbValue(acquisition), DbValue(dealer)});
  }

  // Runs the dialog on the title; act works on it and ends it.
  int Run(const std::function<void(VMCopiesDlg&)>& act, const QString& condition = {},
          bool startNew = false) {
    // The owner lives on the stack for the whole run and is the dialog's parent; the title must be
    // selected before the dialog is built.
    CopiesOwnerDlg owner;
    owner.GetBooks().SelectByID(book);
    dialogs.Expect<VMCopiesDlg>(act);
    // condition is appended to the dialog's copy query, as in " AND InvsTab.LocationID=...";
    // startNew opens the dialog directly in New mode.
    VMCopiesDlg dlg(condition, false, startNew, &owner);
    return dlg.DoModal();
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  // Today is 14.03.2025 for every test; a new copy shows that date and stores it as 45730.0,
  // without the time of day.
  FixedClock clock{OleDate(2025, 3, 14, 10, 0, 0)};
  int32_t book = 0;
  int32_t dealer = 0;
  int32_t room = 0;
  int32_t shelf = 0;
  std::unique_ptr<Text> m_text;
};

// With a negative counter the dialog answers its own message and ends while it opens, returning
// IDCANCEL before any script runs.
TEST_F(CopiesDialogTest, NegativeNextInventoryNumberEndsBeforeAnything) {
  db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t(-1)));
  dialogs.ExpectMessage(u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den "
                        u"Grundeinstellungen einen Wert für die erste automatische "
                        u"Inventarnummer eingeben !"_s,
                        1);
  // The dialog ended while it opened: there is nothing left to answer.
  EXPECT_EQ(Run([](VMCopiesDlg&) {}), IDCANCEL);
}

// Worked cases: an editor replaces the author ahead of the title; press, city and year are joined
// by ", "; a year alone still gives an empty publication line; an ISBN line ends without a line
// break.
TEST_F(CopiesDialogTest, TitleTextNamesTheEditorBeforeTheAuthorAndJoinsThePublication) {
  const struct {
    QString author, editor, press, city, year, isbn, expected;
  } cases[] = {
      {u"Kästner"_s, u"Trier"_s, {}, {}, {}, {}, u"Trier:\r\nEmil\r\n"_s},
      {u"Kästner"_s,
       {},
       u"Atrium"_s,
       u"Zürich"_s,
       u"1929"_s,
       {},
       u"Kästner:\r\nEmil\r\nAtrium, Zürich, 1929\r\n"_s},
      {{}, {}, u"Atrium"_s, {}, u"1929"_s, {}, u"Emil\r\nAtrium, 1929\r\n"_s},
      {{}, {}, {}, u"Zürich"_s, {}, {}, u"Emil\r\nZürich\r\n"_s},
      {{}, {}, {}, {}, u"1929"_s, {}, u"Emil\r\n\r\n"_s},
      {{}, {}, {}, {}, {}, u"3791530127"_s, u"Emil\r\nISBN 3791530127"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.toStdString());
    // The fixture has a single title, so updating every row changes just that one; Publisher holds
    // the editor.
    db.db().Execute(u"UPDATE BooksTab SET Title='Emil', Author=?, Publisher=?, Press=?, City=?, "
                    u"Year=?, ISBN=?"_s,
                    {DbValue(c.author), DbValue(c.editor), DbValue(c.press), DbValue(c.city),
                     DbValue(c.year), DbValue(c.isbn)});
    // A new Books for each case, so the row is read again after the update.
    Books books(&db.db());
    ASSERT_TRUE(books.SelectByID(book));
    EXPECT_EQ(CopiesTitleText(books), c.expected);
  }
}

TEST_F(CopiesDialogTest, MethodMemoriesNeverWrittenBecomeZeroAtOpening) {
  // -1 marks a method memory that was never written; opening turns it into 0 and writes that back,
  // while a real value such as 3 is kept.
  db.db().Execute(u"UPDATE InfoTab SET Last_InvNumOptionSingle=-1, Last_MarkOptionMulti=-1, "
                  u"Last_AuxInvCodeOptionMulti=3"_s);
  Info info(&db.db(), false);
  // The dialog reads the memories through these globals; they point at a local Info and are
  // cleared before it goes out of scope.
  g_pInfo = &info;
  g_pInfoSet = info.GetSet();
  Run([](VMCopiesDlg& dlg) {
    EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::InvNumber), 0);
    EXPECT_EQ(dlg.Model().MultiMethod(CopyMethodChoices::MCode), 3);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  g_pInfo = nullptr;
  g_pInfoSet = nullptr;
  EXPECT_EQ(db.Scalar(u"SELECT Last_InvNumOptionSingle FROM InfoTab"_s), 0);
  EXPECT_EQ(db.Scalar(u"SELECT Last_MarkOptionMulti FROM InfoTab"_s), 0);
  EXPECT_EQ(db.Scalar(u"SELECT Last_AuxInvCodeOptionMulti FROM InfoTab"_s), 3);
}

TEST_F(CopiesDialogTest, OpeningCountsTheCopiesAndListsTheLastFirst) {
  // Statuses 0, 1 and 2 put one copy into each of the ordered, in-stock and deleted counts.
  const int32_t first = AddCopy(1, 0, shelf);
  AddCopy(2, 1, shelf);
  const int32_t last = AddCopy(3, 2, room);
  // The first copy has no dealer at all, the last one a dealer id that does not exist.
  db.db().Execute(u"UPDATE InvsTab SET DealerID=NULL WHERE InvID=?"_s, {DbValue(first)});
  // A copy whose dealer was deleted from the addresses (a database of older days, without the
  // relation) shows no dealer.
  db.db().Execute(u"PRAGMA foreign_keys=OFF"_s);
  db.db().Execute(u"UPDATE InvsTab SET DealerID=999 WHERE InvID=?"_s, {DbValue(last)});
  db.db().Execute(u"PRAGMA foreign_keys=ON"_s);
  EXPECT_EQ(Run([&](VMCopiesDlg& dlg) {
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kOrderedCount), u"1"_s);
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInStockCount), u"1"_s);
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kDeletedCount), u"1"_s);
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kAllCount), u"3"_s);
              // Without a condition no copies are "found": the count is 0, its radio button is
              // disabled and "all" is checked.
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kFoundCount), u"0"_s);
              EXPECT_FALSE(dlg.GetDlgItem(VMCopiesDlg::kFoundRadio)->isEnabled());
              EXPECT_TRUE(
                  qobject_cast<QRadioButton*>(dlg.GetDlgItem(VMCopiesDlg::kAllRadio))->isChecked());
              // The dialog's title text uses plain line breaks, while CopiesTitleText uses CRLF.
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kTitleText),
                        u"Kästner, Erich:\nEmil und die Detektive\nAtrium, Zürich, 1929\n"_s);
              ResultListModel* model = dlg.CopyList()->Model();
              ASSERT_EQ(model->RowCount(), 3);
              // Ordered by shelf mark, the last record on top.
              EXPECT_EQ(model->ItemData(0), last);
              EXPECT_EQ(model->ItemData(2), first);
              // Nothing is selected at opening; the detail fields fill once a row is selected.
              EXPECT_TRUE(dlg.CopyList()->selectionModel()->selectedRows().isEmpty());
              SelectRows(dlg, {0});
              // The inventory number is shown as year/number.
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInvNumberText), u"2024/3"_s);
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kDealerEdit), QString());
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), u"Raum 1"_s);
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kStatusEdit), u"gelöscht"_s);
              SelectRows(dlg, {1});
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kDealerEdit), u"Buchhandlung Lesezeichen"_s);
              EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), u"Raum 1/Regal A"_s);
              // The slot keeps the location's id behind the shown path.
              EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kLocationEdit), shelf);
              ScriptedDialogs::Press(dlg, IDCANCEL);
            }),
            IDCANCEL);
  // "Ende" stores the column choice.
  EXPECT_FALSE(db.Text(u"SELECT List_Inventory FROM ConfigTab"_s).isEmpty());
}

// The condition limits the list to the copy in the room, while the counts still cover every copy
// of the title.
TEST_F(CopiesDialogTest, FoundCopiesAreListedWithACondition) {
  AddCopy(1, 1, shelf);
  const int32_t found = AddCopy(2, 1, room);
  EXPECT_EQ(
      Run(
          [&](VMCopiesDlg& dlg) {
            EXPECT_TRUE(
                qobject_cast<QRadioButton*>(dlg.GetDlgItem(VMCopiesDlg::kFoundRadio))->isChecked());
            EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kFoundCount), u"1"_s);
            EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kAllCount), u"2"_s);
            ASSERT_EQ(dlg.CopyList()->Model()->RowCount(), 1);
            EXPECT_EQ(dlg.CopyList()->Model()->ItemData(0), found);
            // This button ends the dialog, and its id becomes DoModal's result.
            ScriptedDialogs::Press(dlg, VMCopiesDlg::kTitleDataButton);
          },
          u" AND InvsTab.LocationID="_s + QString::number(room)),
      VMCopiesDlg::kTitleDataButton);
}

TEST_F(CopiesDialogTest, NewModeResetsOnlyRegisteredSlotsAndStartsWithOneCopyOfToday) {
  // With the lendable field switched off it gets no slot, and New mode neither resets nor shows
  // it.
  db.SetConfig(u"Inv_Lendable"_s, DbValue(false));
  AddCopy(1, 1, shelf);
  Run([&](VMCopiesDlg& dlg) {
    // A selected copy fills the fields first, so the test can see New mode clear them.
    SelectRows(dlg, {0});
    ASSERT_EQ(dlg.SlotOfField(VMCopiesDlg::kLendableEdit), -1);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kNewButton);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kNew);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kCountEdit), u"1"_s);
    EXPECT_EQ(dlg.Model().Count(), 1);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kCatalogizedEdit), u"14.03.2025"_s);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), QString());
    // A reset slot holds -1, here for both location and status.
    EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kLocationEdit), -1);
    EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kStatusEdit), -1);
    EXPECT_FALSE(dlg.GetDlgItem(VMCopiesDlg::kLendableEdit)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(VMCopiesDlg::kCopyList)->isVisible());
    // The second OK is shown only in input modes; it is the button that stores.
    EXPECT_TRUE(dlg.GetDlgItem(VMDialog::kSecondOK)->isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMCopiesDlg::kCountEdit));
    // The input mode is left first; only then does IDCANCEL end the dialog.
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
}

// With card sets in use, a new copy gets the first label set, "Standard" with id 1. With cards
// printed in advance the field is hidden, empty and its slot is -1.
TEST_F(CopiesDialogTest, NewCopiesPresetTheFirstLabelSetUnlessCardsArePrintedInAdvance) {
  db.Insert(u"INSERT INTO CardSetsTab (CardSetID, TypeID, Name) VALUES (1, 0, 'Standard')"_s, {});
  db.SetConfig(u"Misc_UseCardSets"_s, DbValue(true));
  for (const bool inAdvance : {false, true}) {
    SCOPED_TRACE(inAdvance);
    db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(inAdvance));
    Run(
        [&](VMCopiesDlg& dlg) {
          EXPECT_EQ(dlg.GetDlgItem(VMCopiesDlg::kLabelSetEdit)->isVisible(), !inAdvance);
          EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLabelSetEdit),
                    inAdvance ? QString() : u"Standard"_s);
          EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kLabelSetEdit), inAdvance ? -1 : 1);
          ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
          ScriptedDialogs::Press(dlg, IDCANCEL);
        },
        QString(), true);
  }
}

// Copy refuses with a beep when no row or two rows are selected and stays in browse mode. With one
// row it takes location and mark but no code, year or number, and the cataloguing date becomes
// today.
TEST_F(CopiesDialogTest, CopyNeedsExactlyOneRowAndNeverTakesTheCodes) {
  AddCopy(1, 1, shelf);
  AddCopy(2, 1, shelf);
  Run([&](VMCopiesDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCopyButton);
    SelectRows(dlg, {0, 1});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCopyButton);
    // Beeps collect through the run, so both refusals appear in order.
    EXPECT_EQ(platform.beeps(), (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}));
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    SelectRows(dlg, {1});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCopyButton);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kCopy);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), u"Raum 1/Regal A"_s);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMarkEdit), u"Kä 1"_s);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMCodeEdit), QString());
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInvYearEdit), QString());
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInvNumberEdit), QString());
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kCatalogizedEdit), u"14.03.2025"_s);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
}

TEST_F(CopiesDialogTest, EditOfOneCopyKeepsItsNumberAndOpensDismissalOnlyWhenDeleted) {
  // Status 2 makes this copy a deleted one.
  const int32_t deleted = AddCopy(1, 2, shelf);
  AddCopy(2, 1, shelf);
  Run([&](VMCopiesDlg& dlg) {
    for (const bool isDeleted : {true, false}) {
      SCOPED_TRACE(isDeleted);
      // The list decides the order, so the deleted copy's row is looked up; with two rows, 1 - row
      // is the other copy.
      const int row = RowOf(dlg, deleted);
      SelectRows(dlg, {isDeleted ? row : 1 - row});
      ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
      EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kEdit);
      // For one copy the inventory-number method is 1, against 4 in a multi-edit.
      EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::InvNumber), 1);
      // The dismissal field opens only for a deleted copy, and the lendable field only for one
      // that is not deleted.
      EXPECT_EQ(dlg.GetDlgItem(VMCopiesDlg::kDismissionEdit)->isEnabled(), isDeleted);
      EXPECT_EQ(dlg.GetDlgItem(VMCopiesDlg::kLendableEdit)->isEnabled(), !isDeleted);
      EXPECT_FALSE(dlg.GetDlgItem(VMCopiesDlg::kCountEdit)->isVisible());
      EXPECT_FALSE(g_bMultiEdit);
      ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    }
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
}

// Three copies share acquisition 2 and status 1 only partly: location and status differ and show
// "*". The loop traces the mark: all "Kä" gives method 1, one "Kä 1" among "Kä" gives 4 with a
// star, all empty gives 0.
TEST_F(CopiesDialogTest, EditOfThreeCopiesShowsWhatTheyShareAndStarsTheRest) {
  AddCopy(1, 1, shelf, 2);
  AddCopy(2, 1, shelf, 2);
  AddCopy(3, 2, room, 2);
  db.db().Execute(u"UPDATE InvsTab SET Mark='Kä'"_s);
  const struct {
    QString firstMark;
    int16_t markMethod;
  } marks[] = {{u"Kä"_s, 1}, {u"Kä 1"_s, 4}, {QString(), 0}};
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark.markMethod);
    db.db().Execute(u"UPDATE InvsTab SET Mark=? WHERE InvNumber=1"_s, {DbValue(mark.firstMark)});
    // Only the last case empties every mark; the case before left "Kä 1" and "Kä".
    if (mark.markMethod == 0) db.db().Execute(u"UPDATE InvsTab SET Mark=''"_s);
    Run([&](VMCopiesDlg& dlg) {
      SelectRows(dlg, {0, 1, 2});
      // The multi-edit question must be registered before Edit is pressed; answer 2 confirms it.
      dialogs.ExpectMessage(
          u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\n"
          u"Wenn ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
          u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
          2);
      ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
      EXPECT_TRUE(g_bMultiEdit);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), u"*"_s);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kAcquisitionEdit), u"Schenkung"_s);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kStatusEdit), u"*"_s);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLendableEdit), u"ja"_s);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kDealerEdit), u"Buchhandlung Lesezeichen"_s);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInvNumberText), u"*"_s);
      EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::InvNumber), 4);
      EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::Mark), mark.markMethod);
      // One of them is deleted, the others not: both kinds of fields are open.
      EXPECT_TRUE(dlg.GetDlgItem(VMCopiesDlg::kDismissionEdit)->isEnabled());
      EXPECT_TRUE(dlg.GetDlgItem(VMCopiesDlg::kLendableEdit)->isEnabled());
      ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
      // Leaving the input mode clears the multi-edit flag and puts the focus on New.
      EXPECT_FALSE(g_bMultiEdit);
      EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMCopiesDlg::kNewButton));
      ScriptedDialogs::Press(dlg, IDCANCEL);
    });
  }
}

// Both copies are deleted: lendable stays disabled as in browse mode, and the shared location
// shows in full.
TEST_F(CopiesDialogTest, EditOfDeletedCopiesOnlyKeepsLendableAsItIs) {
  AddCopy(1, 2, shelf);
  AddCopy(2, 2, shelf);
  Run([&](VMCopiesDlg& dlg) {
    SelectRows(dlg, {0, 1});
    dialogs.ExpectMessage(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\n"
        u"Wenn ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        2);
    // Browse mode leaves "ausleihbar" disabled: it keeps that state.
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    EXPECT_FALSE(dlg.GetDlgItem(VMCopiesDlg::kLendableEdit)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(VMCopiesDlg::kDismissionEdit)->isEnabled());
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), u"Raum 1/Regal A"_s);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_FALSE(g_bMultiEdit);
}

// All 1200 selected copies are taken in: the count shows 1200, and their different marks show a
// star.
TEST_F(CopiesDialogTest, EditOf1200CopiesCountsThemAll) {
  for (int number = 1; number <= 1200; ++number)
    AddCopy(number, 1, shelf);
  Run([&](VMCopiesDlg& dlg) {
    dlg.CopyList()->selectAll();
    dialogs.ExpectMessage(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\n"
        u"Wenn ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        2);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kCountEdit), u"1200"_s);
    EXPECT_EQ(dlg.Model().Count(), 1200);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMarkEdit), u"*"_s);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
}

// Delete without a selection beeps. With two rows, one of them lent, the question names that loan
// and is answered yes. Loans and label orders of the deleted copies go, while the card order on
// the same record id and the kept copy's label order stay.
TEST_F(CopiesDialogTest, DeleteTakesCopiesWithLoansAndLabelOrdersButNotUserCardOrders) {
  const int32_t lent = AddCopy(1, 1, shelf);
  const int32_t other = AddCopy(2, 1, shelf);
  const int32_t kept = AddCopy(3, 1, shelf);
  const int32_t user = db.AddUser(1, u"Tischbein"_s, u"Emil"_s);
  db.Insert(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
            u"VALUES (?, ?, 45000, 45014, 0)"_s,
            {DbValue(lent), DbValue(user)});
  // A label layout whose count is 0 still has its orders withdrawn.
  const int32_t label =
      db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (0, 'Etikett', 0)"_s, {});
  const int32_t card =
      db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (2, 'Ausweis', 0)"_s, {});
  for (const int32_t layout : {label, card})
    db.Insert(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
              u"FontSize, Flags) VALUES (?, 3, 0, 0, 0, 0, '', 'Arial', 100, 0)"_s,
              {DbValue(layout)});
  // Three label orders plus one card order on the lent copy make four rows; two are left after the
  // delete.
  for (const int32_t record : {lent, other, kept})
    db.Insert(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?, ?)"_s,
              {DbValue(record), DbValue(label)});
  db.Insert(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?, ?)"_s,
            {DbValue(lent), DbValue(card)});
  Run([&](VMCopiesDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kDeleteButton);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    SelectRows(dlg, {RowOf(dlg, lent), RowOf(dlg, other)});
    dialogs.ExpectMessage(u"Wollen Sie wirklich 2 Exemplar(e) löschen ? 1 Exemplar(e) davon sind "
                          u"noch an Benutzer ausgeliehen. Die Ausleihen würden durch die "
                          u"Löschung der Exemplare ebenfalls gelöscht !"_s,
                          2);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kDeleteButton);
    // List and counts are refreshed after the delete, and the dialog is back in browse mode.
    EXPECT_EQ(dlg.CopyList()->Model()->RowCount(), 1);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInStockCount), u"1"_s);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 1);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM LendsTab"_s), 0);
  // The kept copy's label order and the user card order (same record number) stay.
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM PrintTab WHERE LayoutID="_s + QString::number(label) +
                      u" AND RecordID="_s + QString::number(kept)),
            1);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM PrintTab WHERE LayoutID="_s + QString::number(card)),
            1);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM PrintTab"_s), 2);
}

// A trigger makes deleting the failing copy abort; the error message is answered with IDOK.
TEST_F(CopiesDialogTest, AFailedDeleteKeepsThatCopyWithItsOrdersAndGoesOn) {
  const int32_t first = AddCopy(1, 1, shelf);
  const int32_t failing = AddCopy(2, 1, shelf);
  const int32_t label =
      db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (0, 'Etikett', 0)"_s, {});
  db.Insert(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
            u"FontSize, Flags) VALUES (?, 3, 0, 0, 0, 0, '', 'Arial', 100, 0)"_s,
            {DbValue(label)});
  for (const int32_t record : {first, failing})
    db.Insert(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?, ?)"_s,
              {DbValue(record), DbValue(label)});
  db.db().Execute(u"CREATE TRIGGER KeepCopy BEFORE DELETE ON InvsTab WHEN OLD.InvID="_s +
                  QString::number(failing) + u" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
  platform.queueMessageAnswer(IDOK);
  Run([&](VMCopiesDlg& dlg) {
    // The failing copy comes first in the list: the one after it is still deleted.
    SelectRows(dlg, {RowOf(dlg, failing), RowOf(dlg, first)});
    // The test depends on the failing copy being deleted first, so it stops if the selection order
    // is different.
    ASSERT_EQ(dlg.SelectedCopies().front(), failing);
    // No copy is lent, so the question carries no loan sentence.
    dialogs.ExpectMessage(u"Wollen Sie wirklich 2 Exemplar(e) löschen ?"_s, 2);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kDeleteButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  ASSERT_EQ(platform.messages().size(), 1u);
  // The one message carries the trigger's text.
  EXPECT_TRUE(platform.messages()[0].text.contains(u"gesperrt"_s));
  EXPECT_EQ(db.Scalar(u"SELECT InvID FROM InvsTab"_s), failing);
  // The failing copy keeps its label order, and the other copy's order went with it.
  EXPECT_EQ(db.Scalar(u"SELECT RecordID FROM PrintTab"_s), failing);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM PrintTab"_s), 1);
}

// The panel's date fields take a date with blanks beside its separators whole, up to the
// longest form, and show it read (the day of cataloguing is today's and not typed).
TEST_F(CopiesDialogTest, TheDateFieldsTakeTheLongestDateWhole) {
  const int32_t copy = AddCopy(1, 2, shelf);
  // Gives the deleted copy a dismissal value; in edit mode both date fields are then enabled,
  // which the loop asserts.
  db.db().Execute(u"UPDATE InvsTab SET Dismission=1 WHERE InvID=?"_s, {DbValue(copy)});
  Run([&](VMCopiesDlg& dlg) {
    if (!Activate(dlg)) GTEST_SKIP() << "no focus on this platform";
    SelectRows(dlg, {0});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    for (const int id : {VMCopiesDlg::kBillDateEdit, VMCopiesDlg::kDismissionDateEdit}) {
      SCOPED_TRACE(id);
      auto* field = qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
      ASSERT_TRUE(field->isEnabled());
      field->setFocus();
      field->selectAll();
      // Typed key by key, so the field's own input rules apply; moving the focus to the owner
      // field turns it into "13.04.2012".
      QTest::keyClicks(field, u"13 . 04 . 2012"_s);
      dlg.GetDlgItem(VMCopiesDlg::kOwnerEdit)->setFocus();
      EXPECT_EQ(field->text(), u"13.04.2012"_s);
    }
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
}

TEST_F(CopiesDialogTest, StatusDeletedClosesLendableAndOpensTheDismissalFields) {
  // Switches on the comments field, which serves as a focus target behind the dismissal fields.
  db.SetConfig(u"Inv_Comments"_s, DbValue(true));
  const int32_t copy = AddCopy(1, 1, shelf);
  db.db().Execute(u"UPDATE InvsTab SET Status=2, Dismission=1 WHERE InvID=?"_s, {DbValue(copy)});
  Run([&](VMCopiesDlg& dlg) {
    if (!Activate(dlg)) GTEST_SKIP() << "no focus on this platform";
    SelectRows(dlg, {0});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    QWidget* status = dlg.GetDlgItem(VMCopiesDlg::kStatusEdit);
    QWidget* dismission = dlg.GetDlgItem(VMCopiesDlg::kDismissionEdit);
    QWidget* lendable = dlg.GetDlgItem(VMCopiesDlg::kLendableEdit);
    // Focus in, set the text, focus out: the status is checked on the focus change.
    const auto leaveStatus = [&](const QString& text, QWidget* next) {
      status->setFocus();
      ScriptedDialogs::SetText(dlg, VMCopiesDlg::kStatusEdit, text);
      next->setFocus();
    };
    // Another status: the dismissal fields close and lose their values; the focus stays where
    // the operator put it in front of them.
    leaveStatus(u"im Bestand"_s, dlg.GetDlgItem(VMCopiesDlg::kOwnerEdit));
    EXPECT_FALSE(dismission->isEnabled());
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kDismissionEdit), QString());
    EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kDismissionEdit), -1);
    EXPECT_TRUE(lendable->isEnabled());
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMCopiesDlg::kOwnerEdit));
    // Status 2: not lendable, the dismissal fields open, and a focus behind them comes back.
    leaveStatus(u"gelöscht"_s, dlg.GetDlgItem(VMCopiesDlg::kCommentsEdit));
    // Slot values follow the list order: "gelöscht" is 2 and "nein" is 0.
    EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kStatusEdit), 2);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kLendableEdit), u"nein"_s);
    EXPECT_EQ(dlg.SlotValue(VMCopiesDlg::kLendableEdit), 0);
    EXPECT_FALSE(lendable->isEnabled());
    EXPECT_TRUE(dismission->isEnabled());
    // The focus was sent to the comments field but lands on the dismissal field that just opened.
    EXPECT_EQ(dlg.focusWidget(), dismission);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
}

// A leading zero, zero, 1001 and a non-digit are each refused: the model keeps a count of 1 and
// leaving the field shows "1" again. A count of 3 moves the mark method to its multi-copy memory.
TEST_F(CopiesDialogTest, CountTakesOnlyPlainNumbersAndSwitchesTheMethodMemories) {
  Run(
      [&](VMCopiesDlg& dlg) {
        if (!Activate(dlg)) GTEST_SKIP() << "no focus on this platform";
        auto* count = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMCopiesDlg::kCountEdit));
        const auto type = [&](const QString& text) {
          count->setFocus();
          count->setText(text);
          // setText alone does not emit textEdited, and the dialog reacts to textEdited, so it is
          // emitted by hand as typing would.
          emit count->textEdited(text);
        };
        for (const QString& refused : {u"05"_s, u"0"_s, u"1001"_s, u"5x"_s}) {
          SCOPED_TRACE(refused.toStdString());
          type(refused);
          EXPECT_EQ(dlg.Model().Count(), 1);
          dlg.GetDlgItem(VMCopiesDlg::kMarkEdit)->setFocus();
          EXPECT_EQ(count->text(), u"1"_s);
        }
        type(u"3"_s);
        EXPECT_EQ(dlg.Model().Count(), 3);
        EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::Mark),
                  dlg.Model().MultiMethod(CopyMethodChoices::Mark));
        type(u"1"_s);
        EXPECT_EQ(dlg.Model().Count(), 1);
        ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
        ScriptedDialogs::Press(dlg, IDCANCEL);
      },
      QString(), true);
}

// With cards printed in advance the multi-copy code memory reads 0, yet four copies get method 2,
// one code per copy through the per-copy entry.
TEST_F(CopiesDialogTest, CardsInAdvanceMakeAnAutomaticMediaCodePerCopyForSeveral) {
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  Run(
      [&](VMCopiesDlg& dlg) {
        EXPECT_EQ(dlg.Model().MultiMethod(CopyMethodChoices::MCode), 0);
        ScriptedDialogs::SetText(dlg, VMCopiesDlg::kCountEdit, u"4"_s);
        emit qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMCopiesDlg::kCountEdit))->textEdited(u"4"_s);
        EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::MCode), 2);
        ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
        ScriptedDialogs::Press(dlg, IDCANCEL);
      },
      QString(), true);
}

// Storing: the fixture numbers automatically from 500 and codes from 13; fields that need a pick
// list are switched on where a test needs them.
class CopiesStoringTest : public CopiesDialogTest {
protected:
  // Location, status and lendable fields are off and the mark field on; the label layout gets one
  // element so new copies queue labels. Single copies start with inventory-number method 0,
  // "[Automatisch]".
  CopiesStoringTest() {
    db.SetConfig(u"Misc_FirstAutoInvNumber"_s, DbValue(int32_t(10000)));
    db.SetConfig(u"Misc_NextAutoInvNumber"_s, DbValue(int32_t(500)));
    db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t(13)));
    for (const QString& column : {u"Inv_Location"_s, u"Inv_Status"_s, u"Inv_Lendable"_s})
      db.SetConfig(column, DbValue(false));
    db.SetConfig(u"Inv_Mark"_s, DbValue(true));
    label = db.Insert(
        u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (0, 'Etikett', 0)"_s, {});
    db.Insert(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
              u"FontSize, Flags) VALUES (?, 3, 1, 0, 0, 0, '', 'Arial', 100, 0)"_s,
              {DbValue(label)});
    UseMethods(u"Last_InvNumOptionSingle=0"_s);
  }
  // Runs before the members are destroyed, so the globals are cleared while m_info still exists.
  ~CopiesStoringTest() override {
    g_pInfo = nullptr;
    g_pInfoSet = nullptr;
  }
  // The remembered methods the dialog starts with.
  void UseMethods(const QString& assignments) {
    // The globals are cleared and the old Info freed before InfoTab is changed; the new Info then
    // reads the assignments, and the dialog starts with them.
    g_pInfo = nullptr;
    g_pInfoSet = nullptr;
    m_info.reset();
    db.db().Execute(u"UPDATE InfoTab SET "_s + assignments);
    m_info = std::make_unique<Info>(&db.db(), false);
    g_pInfo = m_info.get();
    g_pInfoSet = m_info->GetSet();
  }
  // Types into a field; a pick-list field is checked as when it is left.
  static void Type(VMCopiesDlg& dlg, int id, const QString& text) {
    ScriptedDialogs::SetText(dlg, id, text);
    // Only a field with a slot is validated as on leaving; a plain field just takes the text.
    if (const int16_t slot = dlg.SlotOfField(id); slot >= 0) dlg.ValidateField(slot);
  }
  static void SetCount(VMCopiesDlg& dlg, int count) {
    auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMCopiesDlg::kCountEdit));
    edit->setText(QString::number(count));
    // Emitted by hand because setText does not emit textEdited.
    emit edit->textEdited(edit->text());
  }
  static void Ok(VMCopiesDlg& dlg) { ScriptedDialogs::Press(dlg, VMDialog::kSecondOK); }
  // New copies: act works in New mode; whatever mode it leaves is ended.
  void RunNew(const std::function<void(VMCopiesDlg&)>& act) {
    // act may store, fail or do nothing: an input mode still open is cancelled before IDCANCEL
    // ends the dialog.
    Run(
        [&](VMCopiesDlg& dlg) {
          act(dlg);
          if (dlg.Mode() != VMCopiesDlg::kBrowse)
            ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
          ScriptedDialogs::Press(dlg, IDCANCEL);
        },
        QString(), true);
  }
  // The per-copy entry answers with the values given (a null text leaves the field).
  void ExpectEntry(const QString& year, const QString& number, const QString& mark,
                   int button = VMDialog::kSecondOK) {
    // Captured by value because the script runs later, when the entry opens, after ExpectEntry has
    // returned.
    dialogs.Expect<VMCopyEntryDlg>([=](VMCopyEntryDlg& dlg) {
      if (!year.isNull()) ScriptedDialogs::SetText(dlg, VMCopyEntryDlg::kInvYearEdit, year);
      if (!number.isNull()) ScriptedDialogs::SetText(dlg, VMCopyEntryDlg::kInvNumberEdit, number);
      if (!mark.isNull()) ScriptedDialogs::SetText(dlg, VMCopyEntryDlg::kMarkEdit, mark);
      ScriptedDialogs::Press(dlg, button);
    });
  }
  QString Copies() {
    QStringList rows;
    // Each row reads "year/number mark code" in number order and the rows are joined by "|"; an
    // empty mark leaves two blanks, as in "2025/500  -000013".
    Statement query(db.db(),
                    u"SELECT InvYear, InvNumber, Mark, MCode FROM InvsTab ORDER BY InvNumber"_s,
                    Statement::Dialect::Native);
    while (query.Step())
      rows.append(query.ColumnText(0) + u'/' + query.ColumnText(1) + u' ' + query.ColumnText(2) +
                  u' ' + query.ColumnText(3));
    return rows.join(u'|');
  }
  int64_t NextNumber() { return db.Scalar(u"SELECT Misc_NextAutoInvNumber FROM ConfigTab"_s); }
  int64_t NextCode() { return db.Scalar(u"SELECT Misc_NextMCode FROM ConfigTab"_s); }
  int64_t Orders() { return db.Scalar(u"SELECT Count(*) FROM PrintTab"_s); }

  int32_t label = 0;
  std::unique_ptr<Info> m_info;
};

// One copy takes number 500 and code -000013 from the counters, which move to 501 and 14, and
// queues one label for itself.
TEST_F(CopiesStoringTest, OneNewCopyWithoutAMarkDrawsBothCountersAndQueuesItsLabel) {
  RunNew([&](VMCopiesDlg& dlg) {
    // Method 0 shows the number as automatic.
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kInvNumberText), u"[Automatisch]"_s);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    EXPECT_EQ(dlg.CopyList()->Model()->RowCount(), 1);
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMCopiesDlg::kNewButton));
  });
  EXPECT_EQ(Copies(), u"2025/500  -000013"_s);
  EXPECT_EQ(NextNumber(), 501);
  EXPECT_EQ(NextCode(), 14);
  EXPECT_EQ(
      db.Scalar(u"SELECT Count(*) FROM PrintTab WHERE RecordID=(SELECT InvID FROM InvsTab)"_s), 1);
  EXPECT_EQ(db.Scalar(u"SELECT Status FROM InvsTab"_s), 1);
  // Catalogued today without the time of day: 45730.0.
  EXPECT_EQ(db.Text(u"SELECT Catalogized FROM InvsTab"_s), db.Text(u"SELECT 45730.0"_s));
}

// The mark's multi-copy method 2 opens an entry for each of five copies, and the third is
// cancelled. Answer 1 writes nothing and stays in New with five copies; answer 2 stores the two
// accepted ones. The counters then trace as numbers 500 to 502, codes 13 to 15 (502 - 487) and
// orders 0 to 2 (502 - 500).
TEST_F(CopiesStoringTest, CancellingThePerCopyEntryWritesTheAcceptedCopiesOnlyOnYes) {
  UseMethods(u"Last_MarkOptionMulti=2"_s);
  const struct {
    int answer;
    QString copies;
    int64_t nextNumber;
  } cases[] = {{1, QString(), 500}, {2, u"2025/500 M1 -000013|2025/501 M2 -000014"_s, 502}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    RunNew([&](VMCopiesDlg& dlg) {
      SetCount(dlg, 5);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMarkEdit), u"[Einzelwerte]"_s);
      ExpectEntry({}, {}, u"M1"_s);
      ExpectEntry({}, {}, u"M2"_s);
      ExpectEntry({}, {}, u"M3"_s, IDCANCEL);
      dialogs.ExpectMessage(u"Sollen die Exemplare, für die die Eingaben bereits akzeptiert "
                            u"wurden, eingetragen werden ?"_s,
                            c.answer);
      Ok(dlg);
      EXPECT_EQ(dlg.Mode(), c.answer == 2 ? VMCopiesDlg::kBrowse : VMCopiesDlg::kNew);
      if (c.answer == 1) {
        EXPECT_EQ(dlg.Model().Count(), 5);
      }
    });
    EXPECT_EQ(Copies(), c.copies);
    EXPECT_EQ(NextNumber(), c.nextNumber);
    EXPECT_EQ(NextCode(), c.nextNumber - 487);
    EXPECT_EQ(Orders(), c.nextNumber - 500);
  }
  // Storing and refusing both leave the remembered method at 2.
  EXPECT_EQ(db.Scalar(u"SELECT Last_MarkOptionMulti FROM InfoTab"_s), 2);
}

// A class set with its media codes scanned, one per-copy entry each: every entry ends by itself on
// its code, and the scanner's Enter behind the code confirms no next entry. Every copy is stored
// with its own code. With Enter's walk on and off.
TEST_F(CopiesStoringTest, ScannedCodesOfAClassSetGiveEveryCopyItsOwnCode) {
  // Labels printed in advance: the codes below the counter are the program's own.
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  // The entry ends by itself once a complete code is in its field.
  db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(true));
  // Several copies take codes through one per-copy entry each.
  UseMethods(u"Last_AuxInvCodeOptionMulti=2"_s);
  for (const bool walk : {true, false}) {
    SCOPED_TRACE(walk ? "walk on" : "walk off");
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    // Each pass starts from an empty table, so -000003 to -000005 are free again for the second
    // pass.
    db.db().Execute(u"DELETE FROM InvsTab"_s);
    ScannerKeys keys;
    // Post returns the time after its last key; each scan starts 1000 later, so scans are not
    // taken as one.
    unsigned long long time = ScannerKeys::kScanStart;
    RunNew([&](VMCopiesDlg& dlg) {
      SetCount(dlg, 3);
      EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMCodeEdit), u"[Einzelwerte]"_s);
      for (const QString& code : {u"-000003"_s, u"-000004"_s, u"-000005"_s}) {
        // keys and time are shared by all entries, while code is copied because the loop variable
        // is gone by the time the script runs.
        dialogs.Expect<VMCopyEntryDlg>([&keys, &time, code](VMCopyEntryDlg& entry) {
          entry.activateWindow();
          // The focus goes into the code field as a click would put it.
          entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit)->setFocus(Qt::MouseFocusReason);
          time = keys.Post(code + u"\r"_s, time + 1000);
        });
      }
      Ok(dlg);
      EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    });
    // Each copy in insert order carries its own scanned code.
    EXPECT_EQ(db.Text(u"SELECT group_concat(MCode, ' ') FROM (SELECT MCode FROM InvsTab ORDER "
                      u"BY InvID)"_s),
              u"-000003 -000004 -000005"_s);
  }
}

// With Enter's walk on and the entry's auto-end box unticked, a shelf mark typed at 25 ms a key
// stays in "Signatur", and two labels scanned one after the other leave one whole code in
// "Mediencode": the second replaces the first, which waited for "OK". Each copy is stored so.
TEST_F(CopiesStoringTest, APerCopyEntryKeepsAFastTypedShelfMarkAndTakesEachScanWhole) {
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(false));
  // Both the mark and the code are asked per copy.
  UseMethods(u"Last_AuxInvCodeOptionMulti=2, Last_MarkOptionMulti=2"_s);
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  ScannerKeys keys;
  unsigned long long time = ScannerKeys::kScanStart;
  const auto text = [](VMCopyEntryDlg& entry, int id) {
    return qobject_cast<QLineEdit*>(entry.GetDlgItem(id))->text();
  };
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 2);
    const struct {
      QString mark;
      QString first;
      QString second;
    } entries[] = {{u"kpre 2027"_s, u"-000003"_s, u"-000004"_s},
                   {u"kpre 2028"_s, u"-000005"_s, u"-000006"_s}};
    for (const auto& e : entries) {
      dialogs.Expect<VMCopyEntryDlg>([&, e](VMCopyEntryDlg& entry) {
        entry.activateWindow();
        entry.GetDlgItem(VMCopyEntryDlg::kMarkEdit)->setFocus(Qt::MouseFocusReason);
        // The mark is typed at 25 ms a key; the scans come at the default speed.
        time = keys.Post(e.mark, time + 1000, 25);
        time = keys.Post(e.first + u"\r"_s, time + 1000);
        time = keys.Post(e.second + u"\r"_s, time + 1000);
        // Posted keys are processed here; the test stops unless this reports success.
        ASSERT_TRUE(ScannerKeys::Deliver());
        EXPECT_EQ(text(entry, VMCopyEntryDlg::kMarkEdit), e.mark);
        // The second scan replaced the first in the code field.
        EXPECT_EQ(text(entry, VMCopyEntryDlg::kMCodeEdit), e.second);
        ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
      });
    }
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  // Each copy is stored with its typed mark and its second code.
  EXPECT_EQ(Copies(), u"2025/500 kpre 2027 -000004|2025/501 kpre 2028 -000006"_s);
}

// A label refused by the per-copy entry (a code the counter has not reached) is shown again in
// the entry opened after the message; the next label scanned replaces it: the field then holds
// exactly that label, which is stored with the next copy's.
TEST_F(CopiesStoringTest, ALabelScannedAfterARefusedCodeReplacesIt) {
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(false));
  // With the counter at 10, -000901 lies beyond it and is refused, while -000003 and -000004 lie
  // below it and are taken.
  db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{10}));
  UseMethods(u"Last_AuxInvCodeOptionMulti=2"_s);
  db.db().Execute(u"DELETE FROM InvsTab"_s);
  ScannerKeys keys;
  unsigned long long time = ScannerKeys::kScanStart;
  const auto code = [](VMCopyEntryDlg& entry) {
    return qobject_cast<QLineEdit*>(entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit))->text();
  };
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 2);
    dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& entry) {
      entry.activateWindow();
      // No focus is set: the scan has to reach the code field from where the entry opens.
      time = keys.Post(u"-000901\r"_s, time + 1000);
      ASSERT_TRUE(ScannerKeys::Deliver());
      ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
    });
    // Answered with 1; the entry then opens again with the refused code in its field.
    dialogs.ExpectMessage(u"-000901 ist kein gültiger Mediencode. Geben bzw. scannen Sie hier nur "
                          u"Codes von im voraus gedruckten Etiketten ein."_s,
                          1);
    dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& entry) {
      entry.activateWindow();
      EXPECT_EQ(code(entry), u"-000901"_s);
      time = keys.Post(u"-000003\r"_s, time + 1000);
      ASSERT_TRUE(ScannerKeys::Deliver());
      // The new scan replaced the refused code whole.
      EXPECT_EQ(code(entry), u"-000003"_s);
      ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
    });
    dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& entry) {
      entry.activateWindow();
      time = keys.Post(u"-000004\r"_s, time + 1000);
      ASSERT_TRUE(ScannerKeys::Deliver());
      ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
    });
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  EXPECT_EQ(db.Text(u"SELECT group_concat(MCode, ' ') FROM (SELECT MCode FROM InvsTab ORDER BY "
                    u"InvID)"_s),
            u"-000003 -000004"_s);
}

// Every field that takes a media code takes no more characters than a stored code has: a code
// scanned too long is cut while it is typed, never refused by the database when it is stored.
TEST_F(CopiesStoringTest, MediaCodeFieldsTakeAtMostTheStoredLength) {
  const QString tooLong = u"4006381333123456789012345"_s;
  // 25 characters typed, 20 kept: both code fields cut at that length.
  const QString stored = tooLong.left(20);
  dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& entry) {
    QTest::keyClicks(entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit), tooLong);
    EXPECT_EQ(qobject_cast<QLineEdit*>(entry.GetDlgItem(VMCopyEntryDlg::kMCodeEdit))->text(),
              stored);
    ScriptedDialogs::Press(entry, IDCANCEL);
  });
  // Switches the code field on, so the entry shows it.
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  // The first argument is the zero-based copy index and the second the total, as "Exemplar 2 von
  // 3" for (1, 3) shows further down.
  VMCopyEntryDlg entry(0, 2, {}, {}, {}, {}, true, true, true, -1, nullptr);
  entry.DoModal();

  RunNew([&](VMCopiesDlg& dlg) {
    QTest::keyClicks(dlg.GetDlgItem(VMCopiesDlg::kMCodeEdit), tooLong);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMCodeEdit), stored);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  // The cut code is stored as it stands.
  EXPECT_EQ(db.Text(u"SELECT MCode FROM InvsTab"_s), stored);
}

// Numbers are typed per copy. A second 7 names copy 1, answered 1, and the entry comes back with
// 7, which becomes 8. No automatic number is taken, so the counter stays 500, while codes 13 and
// 14 are still drawn.
TEST_F(CopiesStoringTest, TheSameInventoryNumberTwiceNamesTheFirstCopyAndAsksAgain) {
  UseMethods(u"Last_InvNumOptionMulti=2"_s);
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 2);
    ExpectEntry(u"2020"_s, u"7"_s, {});
    ExpectEntry(u"2020"_s, u"7"_s, {});
    dialogs.ExpectMessage(
        u"Sie haben die Inventarnummer 7 bereits dem einzutragenden Exemplar 1 zugewiesen !"_s, 1);
    dialogs.Expect<VMCopyEntryDlg>([](VMCopyEntryDlg& entry) {
      // It comes again with the values entered.
      EXPECT_EQ(qobject_cast<QLineEdit*>(entry.GetDlgItem(VMCopyEntryDlg::kInvNumberEdit))->text(),
                u"7"_s);
      ScriptedDialogs::SetText(entry, VMCopyEntryDlg::kInvNumberEdit, u"8"_s);
      ScriptedDialogs::Press(entry, VMDialog::kSecondOK);
    });
    Ok(dlg);
  });
  EXPECT_EQ(Copies(), u"2020/7  -000013|2020/8  -000014"_s);
  EXPECT_EQ(NextNumber(), 500);
  EXPECT_EQ(db.Scalar(u"SELECT Last_InvNumOptionMulti FROM InfoTab"_s), 2);
}

// The same check for marks: the second "M1" is refused, naming copy 1, and the entry asked again
// takes "M2".
TEST_F(CopiesStoringTest, TheSameShelfMarkTwiceNamesTheFirstCopyAndAsksAgain) {
  UseMethods(u"Last_MarkOptionMulti=2"_s);
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 2);
    ExpectEntry({}, {}, u"M1"_s);
    ExpectEntry({}, {}, u"M1"_s);
    dialogs.ExpectMessage(
        u"Sie haben die Signatur 'M1' bereits dem einzutragenden Exemplar 1 zugewiesen !"_s, 1);
    ExpectEntry({}, {}, u"M2"_s);
    Ok(dlg);
  });
  EXPECT_EQ(Copies(), u"2025/500 M1 -000013|2025/501 M2 -000014"_s);
}

// With the status field on, setting a lent copy to "gelöscht" asks about its loan. Answer 1 stores
// nothing and stays in Edit; answer 2 deletes the loan and stores status 2, and the label reprint
// is declined, so no order is queued.
TEST_F(CopiesStoringTest, StatusDeletedOnALentCopyAsksWhetherTheLoanGoes) {
  db.SetConfig(u"Inv_Status"_s, DbValue(true));
  const int32_t copy = AddCopy(1, 1, shelf);
  const int32_t user = db.AddUser(1, u"Tischbein"_s, u"Emil"_s);
  db.Insert(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
            u"VALUES (?, ?, 45000, 45014, 0)"_s,
            {DbValue(copy), DbValue(user)});
  const QString loanQuestion =
      u"Das Exemplar ist noch an einen Benutzer ausgeliehen. Wenn Sie den Status auf 'gelöscht' "
      u"setzen, wird die Ausleihe ebenfalls gelöscht."_s;
  Run([&](VMCopiesDlg& dlg) {
    SelectRows(dlg, {0});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    Type(dlg, VMCopiesDlg::kStatusEdit, u"gelöscht"_s);
    dialogs.ExpectMessage(loanQuestion, 1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kEdit);
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM LendsTab"_s), 1);
    EXPECT_EQ(db.Scalar(u"SELECT Status FROM InvsTab"_s), 1);
    dialogs.ExpectMessage(loanQuestion, 2);
    dialogs.ExpectMessage(u"Wollen Sie das Etikett für dieses Medienexemplar neu ausdrucken ?"_s,
                          1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM LendsTab"_s), 0);
  EXPECT_EQ(db.Scalar(u"SELECT Status FROM InvsTab"_s), 2);
  // The edit kept the copy's number, mark and code.
  EXPECT_EQ(Copies(), u"2024/1 Kä 1 -000001"_s);
  EXPECT_EQ(Orders(), 0);
}

// A card set holds the label layout with amount 2, so storing through it queues two orders.
TEST_F(CopiesStoringTest, LabelOrdersFollowTheCardSettings) {
  db.Insert(u"INSERT INTO CardSetsTab (CardSetID, TypeID, Name) VALUES (1, 0, 'Standard')"_s, {});
  db.Insert(u"INSERT INTO CardSetLayoutsTab (CardSetID, LayoutID, Amount) VALUES (1, ?, 2)"_s,
            {DbValue(label)});
  const QString noLabelSet = u"Sie müssen ein Karten-Set zum Drucken der Etiketten auswählen !"_s;
  // Cards printed in advance: the pre-printed code is typed and no label is queued.
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  RunNew([&](VMCopiesDlg& dlg) {
    // With cards printed in advance a typed code is used as it is: the counter stays 13 and no
    // label is queued.
    Type(dlg, VMCopiesDlg::kMCodeEdit, u"-000005"_s);
    Ok(dlg);
  });
  EXPECT_EQ(Copies(), u"2025/500  -000005"_s);
  EXPECT_EQ(NextCode(), 13);
  EXPECT_EQ(Orders(), 0);
  db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(false));

  // Card sets: New mode needs a label set, Copy mode writes without labels.
  db.SetConfig(u"Misc_UseCardSets"_s, DbValue(true));
  RunNew([&](VMCopiesDlg& dlg) {
    // New mode refuses an empty label set and stays in New; once "Standard" is typed, storing goes
    // through.
    Type(dlg, VMCopiesDlg::kLabelSetEdit, QString());
    dialogs.ExpectMessage(noLabelSet, 1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kNew);
    Type(dlg, VMCopiesDlg::kLabelSetEdit, u"Standard"_s);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  EXPECT_EQ(Orders(), 2);
  Run([&](VMCopiesDlg& dlg) {
    SelectRows(dlg, {0});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCopyButton);
    // Copy mode stores with an empty label set and queues nothing: three copies, still two orders.
    Type(dlg, VMCopiesDlg::kLabelSetEdit, QString());
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 3);
  EXPECT_EQ(Orders(), 2);
}

// "0" and "abc" are refused and keep the dialog in New mode. An empty text stores NULL, "7" stores
// 7.0, and "-5" is stored as NULL without a refusal.
TEST_F(CopiesStoringTest, TaxTextsAreCheckedAndStored) {
  db.SetConfig(u"Inv_Tax"_s, DbValue(true));
  const QString refusal =
      u"Geben Sie einen gültigen Wert für die enthaltene Mehrwertsteuer ein !"_s;
  const struct {
    QString text;
    bool refused;
    QString stored; // "" for NULL
  } cases[] = {{u"0"_s, true, {}},
               {u"abc"_s, true, {}},
               {QString(), false, {}},
               {u"7"_s, false, u"7.0"_s},
               {u"-5"_s, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    db.db().Execute(u"DELETE FROM InvsTab"_s);
    RunNew([&](VMCopiesDlg& dlg) {
      ScriptedDialogs::SetText(dlg, VMCopiesDlg::kTaxEdit, c.text);
      if (c.refused) dialogs.ExpectMessage(refusal, 1);
      Ok(dlg);
      EXPECT_EQ(dlg.Mode(), c.refused ? VMCopiesDlg::kNew : VMCopiesDlg::kBrowse);
    });
    // A refused case writes no copy.
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), c.refused ? 0 : 1);
    if (!c.refused) {
      EXPECT_EQ(db.Text(u"SELECT CAST(Tax AS TEXT) FROM InvsTab"_s), c.stored);
    }
  }
}

TEST_F(CopiesStoringTest, TaxRatesAreShownAndTypedInTheGermanForm) {
  db.SetConfig(u"Inv_Tax"_s, DbValue(true));
  // This column layout puts the tax into list column 1, which cell reads.
  db.SetConfig(u"List_Inventory"_s, DbValue(u"35s60,56s60,"_s));
  const int32_t half = AddCopy(1, 1, shelf);
  const int32_t whole = AddCopy(2, 1, shelf);
  db.db().Execute(u"UPDATE InvsTab SET Tax=7.5 WHERE InvID=?"_s, {DbValue(half)});
  db.db().Execute(u"UPDATE InvsTab SET Tax=16 WHERE InvID=?"_s, {DbValue(whole)});
  Run([&](VMCopiesDlg& dlg) {
    const auto cell = [&dlg](int32_t invId) {
      return dlg.CopyList()->Model()->ItemText(RowOf(dlg, invId), 1);
    };
    // A decimal comma and a percent sign; 16 shows without decimals.
    EXPECT_EQ(cell(half), u"7,5 %"_s);
    EXPECT_EQ(cell(whole), u"16 %"_s);
    SelectRows(dlg, {RowOf(dlg, half)});
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kTaxEdit), u"7,5 %"_s);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    // "6,5" typed with a comma shows as "6,5 %" and is stored as 6.5.
    Type(dlg, VMCopiesDlg::kTaxEdit, u"6,5"_s);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kTaxEdit), u"6,5 %"_s);
    dialogs.ExpectMessage(u"Wollen Sie das Etikett für dieses Medienexemplar neu ausdrucken ?"_s,
                          1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    EXPECT_EQ(cell(half), u"6,5 %"_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(
      db.Text(u"SELECT CAST(Tax AS TEXT) FROM InvsTab WHERE InvID="_s + QString::number(half)),
      u"6.5"_s);
}

// A multi-edit writes only the field typed into: starred location and status stay as they were,
// and each copy keeps its own Catalogized value, with time of day or NULL. Answer 2 to the reprint
// question queues both labels again.
TEST_F(CopiesStoringTest, AMultiEditKeepsWhatShowsAStarAndEachCaptureDate) {
  db.SetConfig(u"Inv_Location"_s, DbValue(true));
  db.SetConfig(u"Inv_Status"_s, DbValue(true));
  db.SetConfig(u"Inv_Var1"_s, DbValue(true));
  const int32_t first = AddCopy(1, 1, shelf);
  const int32_t second = AddCopy(2, 2, room);
  // Quick capture stores the time of day; an old copy has no date.
  db.db().Execute(u"UPDATE InvsTab SET Catalogized=45000.5 WHERE InvID=?"_s, {DbValue(first)});
  db.db().Execute(u"UPDATE InvsTab SET Catalogized=NULL WHERE InvID=?"_s, {DbValue(second)});
  Run([&](VMCopiesDlg& dlg) {
    SelectRows(dlg, {0, 1});
    dialogs.ExpectMessage(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\nWenn "
        u"ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        2);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    // The different locations and statuses show a star before the write.
    ASSERT_EQ(FieldOf(dlg, VMCopiesDlg::kLocationEdit), u"*"_s);
    ASSERT_EQ(FieldOf(dlg, VMCopiesDlg::kStatusEdit), u"*"_s);
    Type(dlg, VMCopiesDlg::kVariable1Edit, u"Spende"_s);
    dialogs.ExpectMessage(u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s,
                          2);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    EXPECT_FALSE(g_bMultiEdit);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(db.Scalar(u"SELECT LocationID FROM InvsTab WHERE InvID="_s + QString::number(first)),
            shelf);
  EXPECT_EQ(db.Scalar(u"SELECT LocationID FROM InvsTab WHERE InvID="_s + QString::number(second)),
            room);
  EXPECT_EQ(db.Scalar(u"SELECT Status FROM InvsTab WHERE InvID="_s + QString::number(second)), 2);
  EXPECT_EQ(db.Text(u"SELECT Catalogized FROM InvsTab WHERE InvID="_s + QString::number(first)),
            db.Text(u"SELECT 45000.5"_s));
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE Catalogized IS NULL"_s), 1);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE Variable1='Spende'"_s), 2);
  EXPECT_EQ(Copies(), u"2024/1 Kä 1 -000001|2024/2 Kä 2 -000002"_s);
  // Both copies' labels were queued again; "keep" is never remembered.
  EXPECT_EQ(Orders(), 2);
  EXPECT_EQ(db.Scalar(u"SELECT Last_InvNumOptionMulti FROM InfoTab"_s), 0);
}

TEST_F(CopiesStoringTest, AnEditedCopyKeepsItsCodeWhenTheFieldIsEmptied) {
  // Switches the code field on; emptying it in an edit keeps the stored code and takes nothing
  // from the counter.
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  AddCopy(1, 1, shelf);
  Run([&](VMCopiesDlg& dlg) {
    SelectRows(dlg, {0});
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    Type(dlg, VMCopiesDlg::kMCodeEdit, QString());
    dialogs.ExpectMessage(u"Wollen Sie das Etikett für dieses Medienexemplar neu ausdrucken ?"_s,
                          1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(Copies(), u"2024/1 Kä 1 -000001"_s);
  EXPECT_EQ(NextCode(), 13);
}

// In a multi-edit the code field starts with method 4; picking "automatisch" in the tree switches
// it to 0 and marks that item with ">>". Storing still keeps every code and the counter.
TEST_F(CopiesStoringTest, AutomaticCodesChosenInAMultiEditChangeNoCode) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  AddCopy(1, 1, shelf);
  AddCopy(2, 1, shelf);
  Run([&](VMCopiesDlg& dlg) {
    if (!Activate(dlg)) GTEST_SKIP() << "no focus on this platform";
    SelectRows(dlg, {0, 1});
    dialogs.ExpectMessage(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\nWenn "
        u"ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        2);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    ASSERT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMCopiesDlg::kMCodeEdit));
    ASSERT_EQ(dlg.Model().Method(CopyMethodChoices::MCode), 4);
    auto* tree = qobject_cast<QTreeWidget*>(dlg.GetDlgItem(VMCopiesDlg::kPickTree));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // The pick tree has one top-level item whose first child is the automatic choice.
    QTreeWidgetItem* automatic = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(automatic->text(0), u"     automatisch"_s);
    tree->setCurrentItem(automatic);
    dlg.SendMessage(WM_USER + 1);
    EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::MCode), 0);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMCodeEdit), u"[Automatisch]"_s);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), u">> automatisch"_s);
    dialogs.ExpectMessage(u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s,
                          1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(Copies(), u"2024/1 Kä 1 -000001|2024/2 Kä 2 -000002"_s);
  EXPECT_EQ(NextCode(), 13);
}

// One foreign code of 8 characters is already stored. A 9-character code is refused with a message
// and the length stays 8, unless codes end with a blank, which gives length -1 and stores it. Only
// the second pass stores, so one copy carries the new code.
TEST_F(CopiesStoringTest, ForeignCodesKeepTheStoredLengthUnlessCodesEndWithABlank) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  AddCopy(1, 1, shelf);
  db.db().Execute(u"UPDATE InvsTab SET MCode='40063813'"_s);
  for (const bool terminatingSpace : {false, true}) {
    SCOPED_TRACE(terminatingSpace);
    // A global, reset after the loop so later tests see it off.
    g_bTerminatingSpace = terminatingSpace;
    RunNew([&](VMCopiesDlg& dlg) {
      Type(dlg, VMCopiesDlg::kMCodeEdit, u"400638133"_s);
      if (!terminatingSpace)
        dialogs.ExpectMessage(u"Es dürfen nur 8-stellige Fremd-Mediencodes eingegeben werden, da "
                              u"bereits ein oder mehrere solche eingegeben wurden."_s,
                              1);
      Ok(dlg);
      EXPECT_EQ(dlg.Mode(), terminatingSpace ? VMCopiesDlg::kBrowse : VMCopiesDlg::kNew);
      EXPECT_EQ(dlg.Model().AuxCodeLength(), terminatingSpace ? -1 : 8);
    });
  }
  g_bTerminatingSpace = false;
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE MCode='400638133'"_s), 1);
}

TEST_F(CopiesStoringTest, AMultiEditOfCopiesWithoutCodesLeavesThemOpen) {
  // A database of older days whose copies may lack a code.
  db.db().Execute(u"DROP INDEX InvsTab_MCode"_s);
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  AddCopy(1, 1, shelf);
  AddCopy(2, 1, shelf);
  db.db().Execute(u"UPDATE InvsTab SET MCode=''"_s);
  Run([&](VMCopiesDlg& dlg) {
    SelectRows(dlg, {0, 1});
    dialogs.ExpectMessage(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\nWenn "
        u"ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        2);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    // Copies without codes start the code field at method 0; storing leaves the codes empty and
    // the counter at 13.
    EXPECT_EQ(dlg.Model().Method(CopyMethodChoices::MCode), 0);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMCodeEdit), u"[Automatisch]"_s);
    dialogs.ExpectMessage(u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s,
                          1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE MCode=''"_s), 2);
  EXPECT_EQ(NextCode(), 13);
}

TEST_F(CopiesStoringTest, AFailedWriteLeavesNothingAndKeepsTheInput) {
  db.SetConfig(u"Inv_Comments"_s, DbValue(true));
  // Aborts the insert of the third of five copies (number 502); the error message is answered with
  // IDOK.
  db.db().Execute(u"CREATE TRIGGER NoThird BEFORE INSERT ON InvsTab WHEN NEW.InvNumber=502 "
                  u"BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"_s);
  platform.queueMessageAnswer(IDOK);
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 5);
    Type(dlg, VMCopiesDlg::kCommentsEdit, u"Geschenk"_s);
    Ok(dlg);
    // The dialog stays in New with the count and the comment kept, so the input can be stored
    // again.
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kNew);
    EXPECT_EQ(dlg.Model().Count(), 5);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kCommentsEdit), u"Geschenk"_s);
  });
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"gesperrt"_s));
  // Nothing is left behind: no copies, no orders, both counters as before, the in-memory counter
  // too, and no recent comment in TextTab type 20.
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
  EXPECT_EQ(Orders(), 0);
  EXPECT_EQ(NextNumber(), 500);
  EXPECT_EQ(NextCode(), 13);
  EXPECT_EQ(g_pConfigSet->m_Misc_NextAutoInvNumber, 500);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM TextTab WHERE TypeID=20"_s), 0);
}

// Counters changed while the dialog is open are checked at "OK". From 2147483646, three numbers
// would need 2147483646 to 2147483648, past the int32 maximum 2147483647, so they are refused. -1
// names the missing first number. In both cases nothing is stored and the counter is unchanged.
TEST_F(CopiesStoringTest, AnInventoryCounterThatGivesNoNumbersIsNamed) {
  const struct {
    int32_t counter; // stored while the dialog is open
    int copies;
    QString message;
  } cases[] = {
      {2147483646, 3,
       u"Es können keine weiteren automatischen Inventarnummern vergeben werden. Prüfen Sie die "
       u"nächste automatische Inventarnummer in den Grundeinstellungen !"_s},
      {-1, 1,
       u"Bevor Sie Exemplare inventarisieren können, müssen Sie in den Grundeinstellungen einen "
       u"Wert für die erste automatische Inventarnummer eingeben !"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    RunNew([&](VMCopiesDlg& dlg) {
      db.db().Execute(u"UPDATE ConfigTab SET Misc_NextAutoInvNumber=?"_s, {DbValue(c.counter)});
      SetCount(dlg, c.copies);
      dialogs.ExpectMessage(c.message, 1);
      Ok(dlg);
      EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kNew);
    });
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
    EXPECT_EQ(NextNumber(), c.counter);
  }
}

// A card layout (FormID 1) makes storing ask about catalogue cards. While that question waits, the
// other connection takes numbers 500 to 504 and codes 13 to 17. This side then stores 505 to 507
// with codes 18 to 20, so eight distinct numbers and codes result, with counters at 508 and 21.
TEST_F(CopiesStoringTest, AnotherWorkstationStoringMeanwhileGetsOtherNumbersAndCodes) {
  // The catalogue-card question is open while the other workstation stores five copies.
  const int32_t card =
      db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (1, 'Karte', 0)"_s, {});
  db.Insert(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
            u"FontSize, Flags) VALUES (?, 3, 1, 0, 0, 0, '', 'Arial', 100, 0)"_s,
            {DbValue(card)});
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 3);
    dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& question) {
      EXPECT_EQ(question.DescriptiveText(),
                u"Wollen Sie die Karteikarte(n) für diesen Medientitel neu ausdrucken ?"_s);
      Database other;
      other.Open(db.dir().filePath(u"library.db"_s), false);
      Config otherConfig(&other);
      // Returns the first number of a block of the given size and moves the counter past it.
      const int32_t number = otherConfig.TakeNumbers(ConfigCounter::NextAutoInvNumber, 5);
      const int32_t code = otherConfig.TakeNumbers(ConfigCounter::NextMCode, 5);
      for (int32_t k = 0; k < 5; ++k)
        other.Execute(u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, MCode, Lendable, Status) "
                      u"VALUES (?, 2025, ?, ?, 1, 1)"_s,
                      {DbValue(book), DbValue(number + k),
                       DbValue(u"-"_s + QString::number(code + k).rightJustified(6, u'0'))});
      ScriptedDialogs::Press(question, VMMessageDlg::kButton1);
    });
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  EXPECT_EQ(db.Scalar(u"SELECT Count(DISTINCT InvNumber) FROM InvsTab"_s), 8);
  EXPECT_EQ(db.Scalar(u"SELECT Count(DISTINCT MCode) FROM InvsTab"_s), 8);
  EXPECT_EQ(NextNumber(), 508);
  EXPECT_EQ(NextCode(), 21);
}

// Method 3 generates numbers, marks and codes from start values. Four copies from 2001/10 preview
// up to 2001/13. A mark counter from "x" would run past "z" (x, y, z, then one more), so four
// copies are refused before anything is written. Three from "A" give Q-A/1 to Q-C/1, and codes
// A0099 to A0101.
TEST_F(CopiesStoringTest, GeneratorsNumberMarkAndCodeThreeNewCopies) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  UseMethods(u"Last_InvNumOptionMulti=3, Last_MarkOptionMulti=3, Last_AuxInvCodeOptionMulti=3"_s);
  const auto hint = [](VMCopiesDlg& dlg) {
    return qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(VMDialog::kHintField))->toPlainText();
  };
  RunNew([&](VMCopiesDlg& dlg) {
    SetCount(dlg, 4);
    EXPECT_TRUE(dlg.GetDlgItem(VMCopiesDlg::kMarkPrefixEdit)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(VMCopiesDlg::kMarkEdit)->isVisible());
    EXPECT_TRUE(dlg.GetDlgItem(VMCopiesDlg::kInvYearEdit)->isVisible());
    Type(dlg, VMCopiesDlg::kInvYearEdit, u"2001"_s);
    Type(dlg, VMCopiesDlg::kInvNumberEdit, u"10"_s);
    EXPECT_TRUE(hint(dlg).endsWith(u"Vorschau:   2001/10   bis   2001/13"_s));
    Type(dlg, VMCopiesDlg::kMarkPrefixEdit, u"Q-"_s);
    Type(dlg, VMCopiesDlg::kMarkCounterEdit, u"x"_s);
    Type(dlg, VMCopiesDlg::kMarkPostfixEdit, u"/1"_s);
    EXPECT_TRUE(hint(dlg).endsWith(u"Vorschau:   Q-x/1   bis   Q-#?/1"_s));
    Type(dlg, VMCopiesDlg::kMCodeEdit, u"A0099"_s);
    // Four copies cannot count from x: refused before anything is written.
    dialogs.ExpectMessage(u"Der Zählerstartwert für den Signatur-Generator ist ungültig, da der "
                          u"letzte Wert über das 'z' hinaus geht."_s,
                          1);
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kNew);
    SetCount(dlg, 3);
    Type(dlg, VMCopiesDlg::kMarkCounterEdit, u"A"_s);
    EXPECT_TRUE(hint(dlg).endsWith(u"Vorschau:   Q-A/1   bis   Q-C/1"_s));
    // Emptying and retyping the code redraws its preview for the new count.
    Type(dlg, VMCopiesDlg::kMCodeEdit, QString());
    Type(dlg, VMCopiesDlg::kMCodeEdit, u"A0099"_s);
    EXPECT_TRUE(hint(dlg).endsWith(u"Vorschau:   A0099   bis   A0101"_s));
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  EXPECT_EQ(Copies(), u"2001/10 Q-A/1 A0099|2001/11 Q-B/1 A0100|2001/12 Q-C/1 A0101"_s);
  // Everything came from the generators, so neither counter moved.
  EXPECT_EQ(NextNumber(), 500);
  EXPECT_EQ(NextCode(), 13);
  EXPECT_EQ(db.Scalar(u"SELECT Last_MarkOptionMulti FROM InfoTab"_s), 3);
}

// The recent comments in TextTab type 20 take the new text first, then the old one, and are filled
// with "---" to five entries. Storing one copy also remembers single-copy method 0.
TEST_F(CopiesStoringTest, StoringRemembersTheRecentValuesAndTheSingleCopyMethods) {
  db.SetConfig(u"Inv_Comments"_s, DbValue(true));
  db.Insert(u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (20, 0, 'Alt')"_s, {});
  RunNew([&](VMCopiesDlg& dlg) {
    Type(dlg, VMCopiesDlg::kCommentsEdit, u"Geschenk"_s);
    Ok(dlg);
  });
  QStringList texts;
  Statement query(db.db(), u"SELECT Text FROM TextTab WHERE TypeID=20 ORDER BY \"Order\""_s,
                  Statement::Dialect::Native);
  while (query.Step())
    texts.append(query.ColumnText(0));
  EXPECT_EQ(texts, (QStringList{u"Geschenk"_s, u"Alt"_s, u"---"_s, u"---"_s, u"---"_s}));
  EXPECT_EQ(db.Scalar(u"SELECT Last_InvNumOptionSingle FROM InfoTab"_s), 0);
  EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE Comments='Geschenk'"_s), 1);
}

// The other workstation, with a connection of its own, stores its copies after this dialog
// showed its next numbers and before "OK" stores them: the two never share a number or a code.
TEST_F(CopiesStoringTest, TwoConnectionsStoringAtOnceNeverShareANumberOrCode) {
  Database other;
  other.Open(db.dir().filePath(u"library.db"_s), false);
  Config otherConfig(&other);
  constexpr int kOtherCopies = 40;
  RunNew([&](VMCopiesDlg& dlg) {
    // 200 copies are shown; the other connection takes 40 numbers and codes one at a time before
    // "OK". Totals: 240 distinct numbers and codes, with counters at 740 and 253.
    SetCount(dlg, 200);
    for (int k = 0; k < kOtherCopies; ++k) {
      const int32_t number = otherConfig.TakeNumbers(ConfigCounter::NextAutoInvNumber, 1);
      const int32_t code = otherConfig.TakeNumbers(ConfigCounter::NextMCode, 1);
      other.Execute(u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, MCode, Lendable, Status) "
                    u"VALUES (?, 2025, ?, ?, 1, 1)"_s,
                    {DbValue(book), DbValue(number),
                     DbValue(u"-"_s + QString::number(code).rightJustified(6, u'0'))});
    }
    Ok(dlg);
    EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
  });
  EXPECT_EQ(db.Scalar(u"SELECT Count(DISTINCT InvNumber) FROM InvsTab"_s), 200 + kOtherCopies);
  EXPECT_EQ(db.Scalar(u"SELECT Count(DISTINCT MCode) FROM InvsTab"_s), 200 + kOtherCopies);
  EXPECT_EQ(NextNumber(), 500 + 200 + kOtherCopies);
  EXPECT_EQ(NextCode(), 13 + 200 + kOtherCopies);
}

// Another workstation deletes copies being edited here, before "OK" or while it asks about the
// labels (between this side's look at the copies and its write): "OK" says so, stores the
// others, and the list shows what stands.
TEST_F(CopiesStoringTest, CopiesDeletedAtAnotherWorkstationWhileEditedAreNamedAndLeftOut) {
  db.SetConfig(u"Inv_Var1"_s, DbValue(true));
  const QString single = u"Das Exemplar wurde inzwischen an einem anderen Arbeitsplatz gelöscht. "
                         u"Ihre Änderungen wurden nicht gespeichert."_s;
  const QString oneOfThree =
      u"1 der 3 Exemplare wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Die "
      u"Änderungen der übrigen Exemplare wurden gespeichert."_s;
  const struct {
    const char* what;
    bool all;         // all three copies edited, else the last one alone
    bool whileAsked;  // deleted while the label question waits, else before "OK"
    QString question; // the label question, asked when something is left to store
    QString message;
    int64_t stored; // copies with the typed value
  } cases[] = {
      {"one copy, before OK", false, false, {}, single, 0},
      {"one copy, while asked", false, true,
       u"Wollen Sie das Etikett für dieses Medienexemplar neu ausdrucken ?"_s, single, 0},
      {"one of three, before OK", true, false,
       u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s, oneOfThree, 2},
      {"one of three, while asked", true, true,
       u"Wollen Sie die Etiketten für diese Medienexemplare neu ausdrucken ?"_s, oneOfThree, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db.db().Execute(u"DELETE FROM InvsTab"_s);
    AddCopy(1, 1, shelf);
    AddCopy(2, 1, shelf);
    const int32_t last = AddCopy(3, 1, shelf);
    // A connection of its own, closed when the lambda ends.
    const auto deleteElsewhere = [&] {
      Database other;
      other.Open(db.dir().filePath(u"library.db"_s), false);
      other.Execute(u"DELETE FROM InvsTab WHERE InvID=?"_s, {DbValue(last)});
    };
    Run([&](VMCopiesDlg& dlg) {
      if (c.all) {
        SelectRows(dlg, {0, 1, 2});
        dialogs.ExpectMessage(
            u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\n"
            u"Wenn ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
            u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
            2);
      } else {
        SelectRows(dlg, {RowOf(dlg, last)});
      }
      ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
      Type(dlg, VMCopiesDlg::kVariable1Edit, u"Spende"_s);
      // Case "before OK": the copy goes while the edited fields are still open.
      if (!c.whileAsked) deleteElsewhere();
      if (!c.question.isEmpty()) {
        dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& question) {
          EXPECT_EQ(question.DescriptiveText(), c.question);
          // Case "while asked": the copy goes while the label question waits.
          if (c.whileAsked) deleteElsewhere();
          ScriptedDialogs::Press(question, VMMessageDlg::kButton1);
        });
      }
      dialogs.ExpectMessage(c.message, 1);
      Ok(dlg);
      EXPECT_EQ(dlg.Mode(), VMCopiesDlg::kBrowse);
      // Either way the list is refreshed to the two copies that still exist.
      EXPECT_EQ(dlg.CopyList()->Model()->RowCount(), 2);
      EXPECT_EQ(RowOf(dlg, last), -1);
      ScriptedDialogs::Press(dlg, IDCANCEL);
    });
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab"_s), 2);
    EXPECT_EQ(db.Scalar(u"SELECT Count(*) FROM InvsTab WHERE Variable1='Spende'"_s), c.stored);
  }
}

// For several copies the mark field takes the multi-copy method 0. A mark typed beforehand is
// turned back to "[Keine]" silently when the count changes. A mark typed later and left goes back
// with one exclamation beep.
TEST_F(CopiesStoringTest, ATypedMarkInAFieldWithoutMarksGoesBackWithABeep) {
  RunNew([&](VMCopiesDlg& dlg) {
    if (!Activate(dlg)) GTEST_SKIP() << "no focus on this platform";
    QWidget* mark = dlg.GetDlgItem(VMCopiesDlg::kMarkEdit);
    // Several copies take the multi-copy method 0: "[Keine]", put back without a beep.
    ScriptedDialogs::SetText(dlg, VMCopiesDlg::kMarkEdit, u"Kä"_s);
    SetCount(dlg, 3);
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMarkEdit), u"[Keine]"_s);
    EXPECT_TRUE(platform.beeps().empty());
    mark->setFocus();
    ScriptedDialogs::SetText(dlg, VMCopiesDlg::kMarkEdit, u"Kä"_s);
    dlg.GetDlgItem(VMCopiesDlg::kCountEdit)->setFocus();
    EXPECT_EQ(FieldOf(dlg, VMCopiesDlg::kMarkEdit), u"[Keine]"_s);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
  });
}

class CopyEntryTest : public ::testing::Test {
protected:
  // The code field is on in every entry test.
  CopyEntryTest() { db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true)); }
  bool StoredAutoAccept() {
    return db.Scalar(u"SELECT Misc_AuxInvCodeAutoAccept FROM ConfigTab"_s) != 0;
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
};

// With the box ticked the entry ends on a complete code. Codes starting with "-" end after 7
// characters whatever the foreign length ("-123456789" and "-12345678X" alike). A foreign code
// ends when it reaches the configured length, 10. Unticked, or with length 12 and only 10 digits,
// nothing ends.
TEST_F(CopyEntryTest, ACompleteCodeEndsTheDialogWhileTheBoxIsTicked) {
  const struct {
    bool box;
    int16_t foreignLength;
    QString code;
    int endsAfter; // characters typed when it ended; 0: it did not end
  } cases[] = {
      {true, -1, u"-000123"_s, 7},     {true, 10, u"4006381333"_s, 10},
      {true, 10, u"-123456789"_s, 7},  {true, 10, u"-12345678X"_s, 7},
      {false, 10, u"4006381333"_s, 0}, {false, -1, u"-000123"_s, 0},
      {true, 12, u"4006381333"_s, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(c.box));
    int ended = 0;
    dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
      auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMCopyEntryDlg::kMCodeEdit));
      // One character more each step; the loop stops once the dialog has hidden itself.
      for (int typed = 1; typed <= c.code.size() && dlg.isVisible(); ++typed) {
        edit->setText(c.code.left(typed));
        if (!dlg.isVisible()) ended = typed;
      }
      if (dlg.isVisible()) ScriptedDialogs::Press(dlg, IDCANCEL);
    });
    // The tenth argument is the foreign code length; -1 leaves only the own "-" codes.
    VMCopyEntryDlg dlg(0, 1, u"2025"_s, u"7"_s, QString(), QString(), true, true, true,
                       c.foreignLength, nullptr);
    EXPECT_EQ(dlg.DoModal(), c.endsAfter > 0 ? IDOK : IDCANCEL);
    EXPECT_EQ(ended, c.endsAfter);
  }
}

// A label's code is scanned into the per-copy entry wherever a stray click or Tab left the
// keyboard: after a click on its check box (which unticks it), one Tab (onto the check box), two
// Tabs (onto "OK"), or in the inventory number it opens in. The code reaches its field, the
// field passed through keeps its text, and no scan's Enter presses "OK" with the code missing.
// With Enter's walk on and off.
TEST_F(CopyEntryTest, AScanReachesTheCodeFieldWhereverTheKeyboardStands) {
  // No mark field, so a stray Tab passes only through the check box and "OK".
  db.SetConfig(u"Inv_Mark"_s, DbValue(false));
  const QString code = u"4006381333"_s;
  struct Case {
    const char* name;
    bool inventoryAsked;
    // Returns the time from which the scan starts.
    std::function<unsigned long long(VMCopyEntryDlg&, ScannerKeys&)> stray;
  };
  const Case cases[] = {
      {"a click on the check box", false,
       [](VMCopyEntryDlg& dlg, ScannerKeys&) {
         QTest::mouseClick(dlg.GetDlgItem(VMCopyEntryDlg::kAutoAcceptCheck), Qt::LeftButton);
         return ScannerKeys::kScanStart;
       }},
      {"one Tab", false, [](VMCopyEntryDlg&, ScannerKeys& keys) { return keys.Post(u"\t"_s); }},
      {"two Tabs", false,
       [](VMCopyEntryDlg&, ScannerKeys& keys) {
         // The two Tabs come 600 ms apart, far slower than a scan.
         return keys.Post(u"\t\t"_s, ScannerKeys::kScanStart, 600);
       }},
      {"the inventory number", true,
       [](VMCopyEntryDlg&, ScannerKeys&) { return ScannerKeys::kScanStart; }},
  };
  for (const bool walk : {true, false}) {
    DialogSettings::Set({.recordOpen = true, .returnLikeTab = walk, .minimizeButtons = true});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (walk ? ", walk on" : ", walk off"));
      // Ticked again each case, because the click case unticks it.
      db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(true));
      ScannerKeys keys;
      dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
        dlg.activateWindow();
        QCoreApplication::processEvents();
        const unsigned long long time = c.stray(dlg, keys);
        // Posted events run before the scan and again after it, so the stray step and the scan are
        // each handled in full.
        QCoreApplication::sendPostedEvents();
        keys.Post(code + u"\r"_s, time + 1000);
        QCoreApplication::sendPostedEvents();
        // Unticked, the box leaves the end to "OK" where Enter walks on.
        if (dlg.isVisible()) ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
      });
      VMCopyEntryDlg dlg(0, 1, u"2025"_s, u"7"_s, {}, {}, c.inventoryAsked, false, true, 10,
                         nullptr);
      EXPECT_EQ(dlg.DoModal(), IDOK);
      EXPECT_EQ(dlg.MCode(), code);
      EXPECT_EQ(dlg.InvYear(), u"2025"_s);
      EXPECT_EQ(dlg.InvNumber(), u"7"_s);
    }
  }
}

// The box's state is stored by OK but not by Cancel: Cancel leaves the false from before.
TEST_F(CopyEntryTest, TheBoxIsStoredByOkAndTheAutomaticEndButNotByCancel) {
  const struct {
    int button;
    bool stored;
  } cases[] = {{VMDialog::kSecondOK, true}, {IDCANCEL, false}};
  for (const auto& c : cases) {
    db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(false));
    dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
      // Pressing the check box toggles it, here from unticked to ticked.
      ScriptedDialogs::Press(dlg, VMCopyEntryDlg::kAutoAcceptCheck);
      ScriptedDialogs::Press(dlg, c.button);
    });
    VMCopyEntryDlg dlg(0, 1, {}, {}, {}, {}, true, true, true, -1, nullptr);
    dlg.DoModal();
    EXPECT_EQ(StoredAutoAccept(), c.stored) << c.button;
  }
  // Ticked before, unticked now: the automatic end cannot happen without the box, so the stored
  // state goes through the automatic end with the box ticked from before.
  db.SetConfig(u"Misc_AuxInvCodeAutoAccept"_s, DbValue(false));
  dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMCopyEntryDlg::kAutoAcceptCheck);
    // A complete own code with the box ticked ends the entry by itself, and that end stores the
    // box.
    ScriptedDialogs::SetText(dlg, VMCopyEntryDlg::kMCodeEdit, u"-000001"_s);
  });
  VMCopyEntryDlg automatic(0, 1, {}, {}, {}, {}, true, true, true, -1, nullptr);
  EXPECT_EQ(automatic.DoModal(), IDOK);
  EXPECT_TRUE(StoredAutoAccept());
}

TEST_F(CopyEntryTest, AFailedSettingsWriteIsShownAndTheValuesStillCount) {
  // Every update of ConfigTab aborts, so storing the box fails.
  db.db().Execute(u"CREATE TRIGGER NoSettings BEFORE UPDATE ON ConfigTab BEGIN "
                  u"SELECT RAISE(ABORT, 'schreibgeschützt'); END"_s);
  dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMCopyEntryDlg::kAutoAcceptCheck);
    ScriptedDialogs::SetText(dlg, VMCopyEntryDlg::kMCodeEdit, u"4006381333"_s);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  platform.queueMessageAnswer(IDOK);
  VMCopyEntryDlg dlg(1, 3, {}, {}, {}, {}, true, true, true, -1, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"schreibgeschützt"_s));
  // The failure is shown once, the box stays stored as unticked, and the entry still ends with
  // IDOK and its code.
  EXPECT_FALSE(StoredAutoAccept());
  EXPECT_EQ(dlg.MCode(), u"4006381333"_s);
}

TEST_F(CopyEntryTest, PromptAndFieldsFollowWhatIsEditableAndShown) {
  const auto prompt = [](VMCopyEntryDlg& dlg) {
    return qobject_cast<QLabel*>(dlg.GetDlgItem(VMCopyEntryDlg::kPrompt))->text();
  };
  dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
    // Copy index 1 of 3 is shown counting from one.
    EXPECT_EQ(qobject_cast<QLabel*>(dlg.GetDlgItem(VMCopyEntryDlg::kCopyOfText))->text(),
              u"Exemplar 2 von 3"_s);
    // The prompt names each field that can be edited, here all three.
    EXPECT_EQ(prompt(dlg), u"Bitte geben Sie ein: Inventarnummer, Signatur, Mediencode"_s);
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  VMCopyEntryDlg all(1, 3, u"2025"_s, u"7"_s, u"Kä"_s, u"-000001"_s, true, true, true, -1, nullptr);
  all.DoModal();

  // Nothing editable, the shelf mark and the media code hidden.
  db.SetConfig(u"Inv_Mark"_s, DbValue(false));
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(false));
  dialogs.Expect<VMCopyEntryDlg>([&](VMCopyEntryDlg& dlg) {
    // With nothing editable the prompt ends after its opening words.
    EXPECT_EQ(prompt(dlg), u"Bitte geben Sie ein"_s);
    EXPECT_FALSE(dlg.GetDlgItem(VMCopyEntryDlg::kInvYearEdit)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(VMCopyEntryDlg::kMarkEdit)->isVisible());
    ScriptedDialogs::Press(dlg, VMDialog::kSecondOK);
  });
  VMCopyEntryDlg none(0, 1, u"2025"_s, u"7"_s, u"Kä"_s, u"-000001"_s, false, false, false, -1,
                      nullptr);
  EXPECT_EQ(none.DoModal(), IDOK);
  // A disabled field gives back its proposal, a hidden one an empty text.
  EXPECT_EQ(none.InvYear(), u"2025"_s);
  EXPECT_EQ(none.InvNumber(), u"7"_s);
  EXPECT_EQ(none.Mark(), QString());
  EXPECT_EQ(none.MCode(), QString());
}

} // namespace
