/*
 * Tests the start-time import of help texts into HelpTab from files in the database directory. A
 * standard file fills the table only while it is empty. A file of new texts overwrites entries by
 * DialogID, is confirmed with one message and then becomes the standard file. The built-in
 * standard file is installed beside the database, but never over one already there. FakePlatform
 * records the messages and gives the queued answers.
 */
#include "services/HelpImport.h"

#include "common/ConfigStrings.h"
#include "common/HelpTextFile.h"
#include "support/FakePlatform.h"
#include "support/FileOwnership.h"
#include "support/ProgramDatabase.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kNewTexts = u"tavikhilfstexte.txt"_s;
const QString kStandard = u"tavikstdht.txt"_s;

class HelpImportTest : public ::testing::Test {
protected:
  QString Stored(int16_t helpId) {
    return db.Text(u"SELECT Help FROM HelpTab WHERE DialogID="_s + QString::number(helpId));
  }
  int64_t Rows() { return db.Scalar(u"SELECT Count(*) FROM HelpTab"_s); }
  bool Exists(const QString& name) const { return QFile::exists(db.dir().filePath(name)); }

  FakePlatform platform;
  ProgramDatabase db;
};

TEST_F(HelpImportTest, TheStandardFileFillsAnEmptyTableOnly) {
  // Text before the first @HTID marker belongs to no entry, a marker followed directly by another
  // gives an empty text, and a bare LF ends a line too.
  ASSERT_TRUE(db.dir().writeFile(kStandard, "vorab\r\n@HTID5\r\nErste Zeile\r\nZweite Zeile\r\n"
                                            "Dritte Zeile\r\n@HTID12\r\n@HTID31\nEinstellungen\n"));
  ImportHelpTexts();
  EXPECT_EQ(Rows(), 3);
  // An entry's lines are joined with CRLF, with no line end after the last one.
  EXPECT_EQ(Stored(5), u"Erste Zeile\r\nZweite Zeile\r\nDritte Zeile"_s);
  EXPECT_EQ(Stored(12), QString());
  EXPECT_EQ(Stored(31), u"Einstellungen"_s);
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_TRUE(Exists(kStandard));

  // A filled table: the standard file is not read again.
  ASSERT_TRUE(db.dir().writeFile(kStandard, "@HTID5\r\nanders\r\n@HTID7\r\nneu\r\n"));
  ImportHelpTexts();
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Stored(5), u"Erste Zeile\r\nZweite Zeile\r\nDritte Zeile"_s);
}

TEST_F(HelpImportTest, NewTextsReplaceChangedOnesAndBecomeTheStandardFile) {
  ASSERT_TRUE(db.dir().writeFile(kStandard, "@HTID5\r\nalt\r\n@HTID31\r\nbleibt\r\n"));
  ImportHelpTexts();
  // Windows-1252, as editors on other computers write it.
  const QByteArray newTexts = "@HTID5\r\nF\xFCr Sch\xFCler: \xE4\xF6\xDF\r\n@HTID22\r\nSuche\r\n";
  ASSERT_TRUE(db.dir().writeFile(kNewTexts, newTexts));
  // The message that confirms the import needs an answer, so one is queued.
  platform.queueMessageAnswer(IDOK);
  ImportHelpTexts();

  EXPECT_EQ(Stored(5), u"Für Schüler: äöß"_s);
  EXPECT_EQ(Stored(22), u"Suche"_s);
  // Entry 31 is not in the new file, so it keeps its text.
  EXPECT_EQ(Stored(31), u"bleibt"_s);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"Hilfstexte wurden importiert."_s);
  // The new-texts file is removed, and its bytes, unchanged, are now the standard file.
  EXPECT_FALSE(Exists(kNewTexts));
  EXPECT_EQ(db.dir().readFile(kStandard), newTexts);

  // Nothing new at the next start.
  ImportHelpTexts();
  EXPECT_EQ(platform.messages().size(), 1u);
}

TEST_F(HelpImportTest, TheBuiltInFileNeverReplacesTheLibrarysOwn) {
  ASSERT_TRUE(InstallStandardHelpTextFile(db.dir().path()));
  EXPECT_EQ(db.dir().readFile(kStandard), StandardHelpTextFile());
  ImportHelpTexts();
  EXPECT_EQ(Rows(), HelpTextFile(StandardHelpTextFile()).Entries().size());

  ASSERT_TRUE(db.dir().writeFile(kStandard, "@HTID5\r\nunsere Texte\r\n"));
  // An existing standard file is kept, and the install reports false.
  EXPECT_FALSE(InstallStandardHelpTextFile(db.dir().path()));
  EXPECT_EQ(db.dir().readFile(kStandard), QByteArray("@HTID5\r\nunsere Texte\r\n"));
}

} // namespace

// The built-in file lies beside the database: it takes the database's group and permissions, so
// that the other accounts that share the database read it too.
TEST(HelpImportFileTest, TheBuiltInFileTakesTheDatabasesGroupAndPermissions) {
  FakePlatform platform;
  TempDir dir;
  const QString database = dir.filePath(ConfigString(ConfigRole::DatabaseFile));
  ASSERT_TRUE(dir.writeFile(ConfigString(ConfigRole::DatabaseFile), "Datenbank"));
  ASSERT_TRUE(GiveOwnership(database, OtherOwnership(0660)));
  {
    // Under umask 077 a new file would get no group permissions, so the group and permissions
    // cannot come from the process defaults and must be taken from the database file.
    const ScopedUmask umask(077);
    ASSERT_TRUE(InstallStandardHelpTextFile(dir.path()));
  }
  EXPECT_EQ(OwnershipOf(dir.filePath(kStandard)), OwnershipOf(database));
}
