#include "app/ProgramStartState.h"
#include "print/PrinterChoice.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/ScriptedDialogs.h"

#include <QDir>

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

} // namespace
