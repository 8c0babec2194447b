#include "app/ProgramStartState.h"
#include "print/PrintSurface.h"
#include "print/PrinterChoice.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/SuffixedFileDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The file dialog of a PDF opens in the folder the last PDF of this run went to, whichever print
// dialog asks; before the first one, and in a new run, in the home folder.
TEST(PdfFolderTest, ThePdfDialogOpensWhereTheLastPdfOfTheRunWent) {
  FakePlatform platform;
  FakePrinters printers;
  ScriptedDialogs dialogs;
  TempDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(u"listen"_s));
  const QString home = QDir::homePath();
  const QString folder = dir.filePath(u"listen"_s);
  const auto ask = [&dialogs](const QString& answer) {
    PrinterChoice printer;
    EXPECT_TRUE(printer.SetUpDefault());
    EXPECT_TRUE(printer.IsPdf());
    dialogs.ExpectSaveFile(answer);
    EXPECT_EQ(printer.ReadyToPrint(nullptr, u"Liste"_s), !answer.isEmpty());
    // Nothing printed: no file is written and nothing is said.
    printer.Finish();
  };
  ask(QString()); // a cancelled dialog leaves no folder behind
  ask(folder + u"/ausleihen.pdf"_s);
  ask(QString());
  ask(folder + u"/mahnungen.pdf"_s);
  SetProgramStartState();
  ask(QString());
  EXPECT_EQ(dialogs.ChooserFolders(), (QStringList{home, home, folder, folder, home}));
}

// The dialog proposes a file named after what is printed; characters a file name cannot hold give
// way to "-".
TEST(PdfFolderTest, ThePdfDialogProposesTheNameOfWhatIsPrinted) {
  FakePlatform platform;
  FakePrinters printers;
  ScriptedDialogs dialogs;
  const QStringList printed{u"Benutzerliste"_s, u" Klasse 5a/5b: Ausleihen "_s, u"..."_s,
                            QString()};
  for (const QString& name : printed) {
    PrinterChoice printer;
    EXPECT_TRUE(printer.SetUpDefault());
    dialogs.ExpectSaveFile(QString());
    EXPECT_FALSE(printer.ReadyToPrint(nullptr, name));
  }
  EXPECT_EQ(dialogs.ProposedFileNames(),
            (QStringList{u"Benutzerliste.pdf"_s, u"Klasse 5a-5b- Ausleihen.pdf"_s, QString(),
                         QString()}));
}

// Names typed for a PDF and the files they are saved as: a name without ".pdf" gets it, a name with
// dots of its own too (a date's, "quittung.winkler", to which Qt's dialog adds none); a name that
// ends with it in any case keeps its own.
struct TypedName {
  QString typed;
  QString saved;
};
const TypedName kTypedNames[] = {
    {u"quittung"_s, u"quittung.pdf"_s},
    {u"Quittung 14.12.2026"_s, u"Quittung 14.12.2026.pdf"_s},
    {u"quittung.winkler"_s, u"quittung.winkler.pdf"_s},
    {u"Winkler 17.12"_s, u"Winkler 17.12.pdf"_s},
    {u"liste.PDF"_s, u"liste.PDF"_s},
};

// A PDF's name typed into the file dialog the print asks gets its suffix (kTypedNames).
TEST(PdfFolderTest, APdfNameTypedWithoutItsSuffixGetsIt) {
  FakePlatform platform;
  FakePrinters printers;
  ScriptedDialogs dialogs;
  TempDir dir;
  for (const TypedName& c : kTypedNames) {
    SCOPED_TRACE(c.typed.toStdString());
    {
      PrinterChoice printer;
      EXPECT_TRUE(printer.SetUpDefault());
      dialogs.ExpectSaveFile(dir.filePath(c.typed));
      ASSERT_TRUE(printer.ReadyToPrint(nullptr, u"Quittung"_s));
      PrintSurface& surface = printer.Surface();
      ASSERT_TRUE(surface.Begin(u"Quittung"_s));
      surface.Painter().drawText(100, 100, u"Ausleihen"_s);
      ASSERT_TRUE(surface.End());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.saved});
    QFile::remove(dir.filePath(c.saved));
  }
}

// The program's file dialog itself, shown and answered by hand: the name typed into its field and
// ended with Enter gets the suffix as the scripted answer does (kTypedNames).
TEST(PdfFolderTest, TheFileDialogGivesANameTypedWithADotTheSuffix) {
  for (const TypedName& c : kTypedNames) {
    SCOPED_TRACE(c.typed.toStdString());
    TempDir dir;
    SuffixedFileDialog files(nullptr, u"Drucken in eine PDF-Datei"_s, dir.path(),
                             u"PDF-Dateien (*.pdf)"_s);
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    files.setDefaultSuffix(u"pdf"_s);
    files.show();
    files.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&files));
    auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(name, nullptr);
    // The operator types into the name field, which has the keyboard.
    name->setFocus();
    ASSERT_TRUE(name->hasFocus());
    name->clear();
    QTest::keyClicks(name, c.typed);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(files.result(), QDialog::Accepted);
    EXPECT_EQ(files.selectedFiles(), QStringList{dir.filePath(c.saved)});
  }
}

} // namespace
