/*
 * Tests printing the user search's result list. The fixture narrows the list to surname and first
 * name and installs a matching list layout. WithVogels searches for the surname "Vogel" and hands
 * the open dialog to a test, and PrintWith answers the print dialog and the save prompt.
 * PrintedNames reads the first names back from the PDF, and NamesOf gives the expected names from
 * the database in name order.
 */
#include "LendingTest.h"

#include "lending/VMUserResearchDlg.h"
#include "print/VMPrintListDlg.h"
#include "support/ListLayouts.h"
#include "support/PdfOutput.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QFileInfo>
#include <QItemSelectionModel>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The user search's list printed on a plain user list of surname and first name.
class UserListPrintTest : public LendingTest {
protected:
  UserListPrintTest() {
    // The list shows surname and first name only.
    SetConfig(u"List_UserBase"_s, DbValue(u"70s90,71s80,"_s));
    // Existing layouts of form 4 are removed so the print uses only the layout added below.
    Exec(u"DELETE FROM LayoutsTab WHERE FormID = 4"_s);
    AddListLayout(library(), 4, u"Namen"_s, -1,
                  {ListRow(7, 0, 20, u"70:Nachname@1w60s0;_71:Vorname@2w60s0"_s)});
  }

  // Lists the users named "Vogel" and hands the dialog to act.
  void WithVogels(const std::function<void(VMUserResearchDlg&)>& act) {
    VMUserResearchDlg dlg(&caller);
    dialogs.Expect<VMUserResearchDlg>([&](VMUserResearchDlg& research) {
      ScriptedDialogs::SetText(research, VMUserResearchDlg::kSurnameEdit, u"Vogel"_s);
      ScriptedDialogs::Press(research, VMUserResearchDlg::kSearchButton);
      act(research);
      ScriptedDialogs::Press(research, IDCANCEL);
    });
    dlg.DoModal();
  }
  // A choice of 0 presses nothing, so the dialog's default selection prints.
  void PrintWith(VMUserResearchDlg& dlg, int choice) {
    dialogs.Expect<VMPrintListDlg>([choice](VMPrintListDlg& print) {
      if (choice != 0) ScriptedDialogs::Press(print, choice);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kPrintButton);
  }
  // The printed first names, top to bottom.
  QStringList PrintedNames() {
    QStringList names;
    for (const PdfOutput::Word& w : PdfOutput::Words(pdf)) {
      // Words starting right of 50 belong to the first-name column; dropping the column heading
      // leaves only names.
      if (w.left > 50.0 && w.text != u"Vorname"_s) names.append(w.text);
    }
    return names;
  }
  QStringList NamesOf(const QString& condition) {
    QStringList names;
    Statement query(library().db(),
                    u"SELECT Name FROM UsersTab WHERE "_s + condition + u" ORDER BY Name"_s,
                    Statement::Dialect::Native);
    while (query.Step())
      names.append(query.ColumnText(0));
    return names;
  }

  FakePrinters printers;
  TempDir dir;
  QString pdf = dir.filePath(u"benutzer.pdf"_s);
  // The UserID marked in the second run, compared after the dialog has closed.
  int32_t marked = -1;
};

TEST_F(UserListPrintTest, EveryRowOrTheMarkedOnesPrint) {
  WithVogels([this](VMUserResearchDlg& dlg) {
    // At least two rows are needed so that marking row 1 later selects a real subset.
    ASSERT_GE(dlg.List()->Model()->RowCount(), 2);
    PrintWith(dlg, VMPrintListDlg::kAllButton);
  });
  QStringList printed = PrintedNames();
  printed.sort();
  // The printed names are sorted to match NamesOf, whose query orders by Name.
  EXPECT_EQ(printed, NamesOf(u"Surname='Vogel'"_s));

  // The PDF is removed so the second check cannot read the first print.
  QFile::remove(pdf);
  WithVogels([this](VMUserResearchDlg& dlg) {
    dlg.List()->selectionModel()->select(dlg.List()->Model()->index(1, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(dlg.MarkedUserIds().size(), 1);
    marked = dlg.MarkedUserIds().front();
    // With a row marked, the print dialog offers the marked rows, and pressing Print straight away
    // prints only them.
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      EXPECT_TRUE(print.m_MarkedAvailable);
      ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
    });
    dialogs.ExpectSaveFile(pdf);
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kPrintButton);
  });
  EXPECT_EQ(PrintedNames(), NamesOf(u"UserID="_s + QString::number(marked)));
  // The file dialog proposed the list's name.
  EXPECT_EQ(dialogs.ProposedFileNames(),
            (QStringList{u"Benutzerliste.pdf"_s, u"Benutzerliste.pdf"_s}));
}

TEST_F(UserListPrintTest, AnEmptyListBeepsAndACancelledPrintWritesNothing) {
  WithVogels([this](VMUserResearchDlg& dlg) {
    dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
      // With no row marked the dialog offers no marked choice. Cancelling it writes no file, and
      // Pending 0 confirms the dialog was shown.
      EXPECT_FALSE(print.m_MarkedAvailable);
      ScriptedDialogs::Press(print, IDCANCEL);
    });
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kPrintButton);
    EXPECT_EQ(dialogs.Pending(), 0u);

    dlg.List()->Model()->Clear();
    const size_t beeps = platform.beeps().size();
    // After the list is cleared, the print button only beeps, once.
    ScriptedDialogs::Press(dlg, VMUserResearchDlg::kPrintButton);
    EXPECT_EQ(platform.beeps().size(), beeps + 1);
  });
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
