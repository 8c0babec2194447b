/*
 * Scripts the user import dialog on the demo database and saves two pictures of it. The first
 * shows it as opened; the second shows it after a Paradox table is chosen, four rules are typed
 * and the test is run. ScriptedDialogs answers the file dialog with a copied fixture and drives
 * the modal dialog from inside its Expect callback.
 */
#include "data/connection/BundledDatabases.h"
#include "import/SourceFixtures.h"
#include "import/VMUserImportDlg.h"
#include "platform/Platform.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/PanelColors.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the user import on the demo library for review, written to TAVIK_SCREENSHOT_DIR or
// the temporary folder's "tavik-screenshots".
void SaveUserImportPicture(QWidget& widget, const QString& name) {
  const QString folder = ScreenshotFolder();
  // Pending events are processed first, so the grab shows the finished layout.
  QCoreApplication::processEvents();
  const QImage image = widget.grab().toImage();
  // The pixel near the top-left corner must have the header colour, showing the grab caught the
  // dialog's header panel.
  EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
  EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << qPrintable(name);
}

TEST(UserImportScreenshotTest, OpenedAndAfterATestOfAParadoxTable) {
  FakePlatform platform;
  ProgramDatabase db(BundledDatabase(BundledKind::Demo));
  TempDir dir;
  // The table's .MB file is copied alongside it.
  CopyImportFixtures(dir, {u"paradox/CUSTOMER.DB"_s, u"paradox/CUSTOMER.MB"_s});
  ScriptedDialogs dialogs;
  dialogs.Expect<VMUserImportDlg>([&](VMUserImportDlg& dialog) {
    SaveUserImportPicture(dialog, u"user-import-opened.png"_s);
    EXPECT_EQ(QApplication::focusWidget(), dialog.GetDlgItem(VMUserImportDlg::kChooseButton));
    // The next file dialog is expected with filter 4 of FileFilters and is answered with the
    // copied table.
    dialogs.ExpectOpenFile(dir.filePath(u"CUSTOMER.DB"_s), VMUserImportDlg::FileFilters()[4]);
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kChooseButton);
    auto* field = qobject_cast<QComboBox*>(dialog.GetDlgItem(VMUserImportDlg::kFieldCombo));
    auto* rule = qobject_cast<QLineEdit*>(dialog.GetDlgItem(VMUserImportDlg::kRuleEdit));
    for (const auto& [entry, text] :
         {std::pair{1, u"X2"_s}, {2, u"X1"_s}, {3, u"STR(X0)"_s}, {7, u"X5"_s}}) {
      // Selects the target entry by its item data, not by its position in the list.
      field->setCurrentIndex(field->findData(entry));
      rule->setText(text);
      // setText does not emit textEdited, so the signal is sent by hand for the dialog to take the
      // rule as typed.
      Q_EMIT rule->textEdited(text);
    }
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kTestButton);
    SaveUserImportPicture(dialog, u"user-import-tested.png"_s);
    // After the test, the focus stands on the rule edit.
    EXPECT_EQ(QApplication::focusWidget(), rule);
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  VMUserImportDlg dialog(nullptr);
  // DoModal returns only once the callback has pressed Cancel.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
