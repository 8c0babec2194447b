/*
 * Tests the dialog that previews a text file and writes that file's section into schema.ini in the
 * same folder. Run registers the test's handler, builds the dialog for a file in the temporary
 * folder and returns the result of DoModal. Choose selects combo entries by their data value, and
 * Content reads the preview. The cases cover the preview limit and defaults, the section written
 * for each separator, character set and date format, keeping other files' sections, unreadable
 * files, a schema that cannot be written, and a screenshot.
 */
#include "import/VMTextImportDlg.h"
#include "platform/Windows1252.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Expected when the chosen file cannot be opened as a file.
const QString kOpenError = u"Fehler beim Öffnen der Importdatei."_s;
// Expected when schema.ini cannot be written.
const QString kWriteError = u"Fehler beim Erstellen der Importschema-Datei."_s;

class TextImportDialogTest : public ::testing::Test {
protected:
  // Runs the dialog on file name in the folder; handler acts on it (and ends it when it is shown).
  int Run(const QString& name, std::function<void(VMTextImportDlg&)> handler) {
    dialogs.Expect<VMTextImportDlg>(std::move(handler));
    VMTextImportDlg dialog(m_dir.path(), name, nullptr);
    return dialog.DoModal();
  }

  // Matches by item data, not position; a value no item carries gives index -1, and that clears
  // the selection.
  static void Choose(VMTextImportDlg& dialog, int boxId, int value) {
    auto* box = qobject_cast<QComboBox*>(dialog.GetDlgItem(boxId));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findData(value));
  }

  // The cast is not checked, so the content field must be a QPlainTextEdit.
  static QString Content(VMTextImportDlg& dialog) {
    return qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(VMTextImportDlg::kContentField))
        ->toPlainText();
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  TempDir m_dir;
};

TEST_F(TextImportDialogTest, ShowsTheFirstHundredLinesAndTheDefaults) {
  // 150 CRLF lines, of which the preview must show only the first 100.
  QByteArray file;
  for (int i = 1; i <= 150; ++i)
    file += "Zeile " + QByteArray::number(i) + "\r\n";
  ASSERT_TRUE(m_dir.writeFile(u"lang.txt"_s, file));
  const int result = Run(u"lang.txt"_s, [](VMTextImportDlg& dialog) {
    const QStringList lines = Content(dialog).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 100);
    EXPECT_EQ(lines.value(99), u"Zeile 100"_s);
    EXPECT_EQ(
        qobject_cast<QComboBox*>(dialog.GetDlgItem(VMTextImportDlg::kSeparatorBox))->currentText(),
        u"Tabulator"_s);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(VMTextImportDlg::kDateFormatEdit))->text(),
              u"dd.mm.yy hh:nn:ss"_s);
    // The default section has no DecimalSymbol line.
    EXPECT_EQ(dialog.SchemaSection(),
              (QStringList{u"[lang.txt]"_s, u"ColNameHeader=False"_s, u"Format=TabDelimited"_s,
                           u"CharacterSet=ANSI"_s, u"MaxScanRows=0"_s,
                           u"DateTimeFormat=dd.mm.yy hh:nn:ss"_s}));
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  // Cancel writes no schema.ini.
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"schema.ini"_s)));
}

TEST_F(TextImportDialogTest, WritesTheSectionForEachSeparator) {
  ASSERT_TRUE(m_dir.writeFile(u"schüler.csv"_s, "Name;Klasse\r\nMüller;5a\r\n"));
  // From the expected sections: separator 0 writes CSVDelimited plus DecimalSymbol=., 1 writes
  // Delimited(;) and 2 writes TabDelimited; character set 0 is ANSI and 1 is OEM; firstLine 1 sets
  // ColNameHeader=True; an empty date format leaves out DateTimeFormat.
  const struct {
    int firstLine;
    int separator;
    int characterSet;
    const char* dateFormat;
    const char* schema;
  } cases[] = {
      {1, 0, 0, "d.m.yyyy",
       "[schüler.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\nCharacterSet=ANSI\r\n"
       "MaxScanRows=0\r\nDateTimeFormat=d.m.yyyy\r\nDecimalSymbol=.\r\n"},
      {0, 0, 1, "",
       "[schüler.csv]\r\nColNameHeader=False\r\nFormat=CSVDelimited\r\nCharacterSet=OEM\r\n"
       "MaxScanRows=0\r\nDecimalSymbol=.\r\n"},
      {1, 1, 0, "dd.mm.yy",
       "[schüler.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\nCharacterSet=ANSI\r\n"
       "MaxScanRows=0\r\nDateTimeFormat=dd.mm.yy\r\n"},
      {0, 2, 1, "",
       "[schüler.csv]\r\nColNameHeader=False\r\nFormat=TabDelimited\r\nCharacterSet=OEM\r\n"
       "MaxScanRows=0\r\n"},
  };
  for (const auto& c : cases) {
    // Removed before each case, so the file holds only that case's section.
    QFile::remove(m_dir.filePath(u"schema.ini"_s));
    const int result = Run(u"schüler.csv"_s, [&](VMTextImportDlg& dialog) {
      Choose(dialog, VMTextImportDlg::kFirstLineBox, c.firstLine);
      Choose(dialog, VMTextImportDlg::kSeparatorBox, c.separator);
      Choose(dialog, VMTextImportDlg::kCharacterSetBox, c.characterSet);
      ScriptedDialogs::SetText(dialog, VMTextImportDlg::kDateFormatEdit,
                               QString::fromUtf8(c.dateFormat));
      // kSecondOK confirms the dialog and writes the section.
      ScriptedDialogs::Press(dialog, VMDialog::kSecondOK);
    });
    EXPECT_EQ(result, IDOK);
    // Written in the Windows code page, which the text driver reads.
    EXPECT_EQ(m_dir.readFile(u"schema.ini"_s), ToWindows1252(QString::fromUtf8(c.schema)))
        << c.schema;
  }
}

TEST_F(TextImportDialogTest, KeepsTheSectionsOfOtherFiles) {
  ASSERT_TRUE(m_dir.writeFile(u"b.txt"_s, "x\n"));
  // Three sections; only the one for b.txt may change, and the blank lines between sections must
  // stay.
  const QByteArray before = "[a.txt]\r\nFormat=FixedLength\r\nCol1=X Text Width 3\r\n\r\n"
                            "[b.txt]\r\nFormat=CSVDelimited\r\nCol1=Alt Text\r\n\r\n"
                            "[c.txt]\r\nColNameHeader=True\r\n";
  ASSERT_TRUE(m_dir.writeFile(u"schema.ini"_s, before));
  EXPECT_EQ(Run(u"b.txt"_s,
                [](VMTextImportDlg& dialog) {
                  // Clearing the date format drops the DateTimeFormat line from the new section.
                  ScriptedDialogs::SetText(dialog, VMTextImportDlg::kDateFormatEdit, QString());
                  ScriptedDialogs::Press(dialog, VMDialog::kSecondOK);
                }),
            IDOK);
  EXPECT_EQ(m_dir.readFile(u"schema.ini"_s),
            QByteArray("[a.txt]\r\nFormat=FixedLength\r\nCol1=X Text Width 3\r\n\r\n"
                       "[b.txt]\r\nColNameHeader=False\r\nFormat=TabDelimited\r\n"
                       "CharacterSet=ANSI\r\nMaxScanRows=0\r\n\r\n"
                       "[c.txt]\r\nColNameHeader=True\r\n"));

  // Cancel leaves the file byte for byte.
  const QByteArray written = m_dir.readFile(u"schema.ini"_s);
  EXPECT_EQ(Run(u"b.txt"_s,
                [](VMTextImportDlg& dialog) {
                  // A changed separator followed by Cancel must not reach the file.
                  Choose(dialog, VMTextImportDlg::kSeparatorBox, 0);
                  ScriptedDialogs::Press(dialog, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(m_dir.readFile(u"schema.ini"_s), written);
}

TEST_F(TextImportDialogTest, UnreadableFileEndsWithCancel) {
  // A folder named like a text file cannot be read as one.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"ordner.txt"_s));
  for (const QString& name : {u"fehlt.txt"_s, u"ordner.txt"_s}) {
    // Queued before each run, because the error comes before the dialog is shown and the handler
    // never runs.
    dialogs.ExpectMessage(kOpenError, 1);
    EXPECT_EQ(Run(name, [](VMTextImportDlg&) {}), IDCANCEL) << name.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(u"schema.ini"_s)));
}

TEST_F(TextImportDialogTest, SchemaThatCannotBeWrittenKeepsTheDialogOpen) {
  ASSERT_TRUE(m_dir.writeFile(u"a.txt"_s, "x\n"));
  // A folder in place of schema.ini makes writing fail.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"schema.ini"_s));
  EXPECT_EQ(Run(u"a.txt"_s,
                [this](VMTextImportDlg& dialog) {
                  dialogs.ExpectMessage(kWriteError, 1);
                  ScriptedDialogs::Press(dialog, VMDialog::kSecondOK);
                  // After the write error the dialog stays open so the user can try again or
                  // cancel.
                  EXPECT_TRUE(dialog.isVisible());
                  ScriptedDialogs::Press(dialog, IDCANCEL);
                }),
            IDCANCEL);
  // The failed write leaves the folder in place.
  EXPECT_TRUE(QFileInfo(m_dir.filePath(u"schema.ini"_s)).isDir());
}

TEST_F(TextImportDialogTest, Screenshot) {
  ASSERT_TRUE(m_dir.writeFile(u"schueler.csv"_s,
                              "Name;Vorname;Klasse;Geburtstag\r\nMüller;Anna;5a;03.04.2014\r\n"
                              "Özdemir;Can;5b;21.11.2013\r\n"));
  Run(u"schueler.csv"_s, [](VMTextImportDlg& dialog) {
    const QString folder = ScreenshotFolder();
    EXPECT_TRUE(dialog.grab().toImage().save(QDir(folder).filePath(u"text-import.png"_s)));
    ScriptedDialogs::Press(dialog, IDCANCEL);
  });
}

} // namespace
