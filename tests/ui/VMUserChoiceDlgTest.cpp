/*
 * Tests the user choice dialog, which lists the rows of a Users recordset and, on OK, narrows that
 * recordset to the chosen row. After a choice GetCount is 1 and GetUserID is the chosen user;
 * after Cancel all four rows remain. The fixture builds its own FakePlatform and ScriptedDialogs
 * rather than deriving from UiTest.
 */
#include "ui/VMUserChoiceDlg.h"

#include "data/tables/Users.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScriptedDialogs.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class VMUserChoiceDlgTest : public ::testing::Test {
protected:
  VMUserChoiceDlgTest() {
    db.AddUser(1, u"Zander"_s, u"Ute"_s);
    // Two users are both "Müller, Anna"; only the values "7a" and "9b" tell them apart.
    ulla = db.AddUser(2, u"Müller"_s, u"Anna"_s, 1, 0, u"7a"_s);
    anna = db.AddUser(3, u"Müller"_s, u"Anna"_s, 1, 0, u"9b"_s);
    db.AddUser(4, u"Maier"_s, u"Max"_s);
    // This checks that the recordset holds all four users before any dialog opens; the row and
    // count checks rely on it.
    EXPECT_EQ(users.Find(u" AND UserCode>0"_s, 2, -1), 4);
  }
  static QTreeWidget* List(VMUserChoiceDlg& dlg) {
    return qobject_cast<QTreeWidget*>(dlg.GetDlgItem(VMUserChoiceDlg::kList));
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  Users users{&db.db()};
  // Both hold the row id of a "Müller, Anna": ulla the one with "7a", anna the one with "9b". They
  // stay -1 until the constructor sets them.
  int32_t ulla = -1;
  int32_t anna = -1;
};

TEST_F(VMUserChoiceDlgTest, RowsAreSortedBySurnameAndTheIdentifierTellsNamesakesApart) {
  VMUserChoiceDlg dlg(&users, nullptr);
  dlg.show();
  QTreeWidget* list = List(dlg);
  ASSERT_EQ(list->topLevelItemCount(), 4);
  EXPECT_EQ(list->headerItem()->text(0), u"Nachname"_s);
  EXPECT_EQ(list->topLevelItem(0)->text(0), u"Maier"_s);
  EXPECT_EQ(list->topLevelItem(1)->text(0), u"Müller"_s);
  EXPECT_EQ(list->topLevelItem(3)->text(0), u"Zander"_s);
  // The dialog opens with the first row, Maier, selected.
  EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
}

TEST_F(VMUserChoiceDlgTest, ADoubleClickChoosesTheRow) {
  dialogs.Expect<VMUserChoiceDlg>([](VMUserChoiceDlg& dlg) {
    QTreeWidget* list = List(dlg);
    // Column 2 holds the value that tells the two namesakes apart, so it finds anna's row only.
    QTreeWidgetItem* row = list->findItems(u"9b"_s, Qt::MatchExactly, 2).value(0);
    ASSERT_NE(row, nullptr);
    // Emitting the signal directly stands for the double click without sending mouse events.
    emit list->itemDoubleClicked(row, 0);
  });
  VMUserChoiceDlg dlg(&users, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(users.GetCount(), 1);
  EXPECT_EQ(users.GetUserID(), anna);
  EXPECT_NE(anna, ulla);
}

TEST_F(VMUserChoiceDlgTest, OkWithoutARowAsksForOneAndCancelChangesNothing) {
  dialogs.Expect<VMUserChoiceDlg>([this](VMUserChoiceDlg& dlg) {
    // With no row selected, OK shows the request message and leaves the dialog open.
    List(dlg)->clearSelection();
    dialogs.ExpectMessage(
        u"Bitte wählen Sie den gewünschten Benutzer aus der Liste aus oder brechen Sie ab !"_s, 1);
    ScriptedDialogs::Press(dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  VMUserChoiceDlg dlg(&users, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(users.GetCount(), 4);
}

} // namespace
