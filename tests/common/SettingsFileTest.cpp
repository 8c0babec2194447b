/*
 * Checks how ReadIniFile, WriteIniFile, WriteIniPassword and ReadOptionMarkers move the settings
 * between the settings files and the globals: database folder, server port, server computer and
 * database password. A program folder's file may name another folder, and ReadIniFile follows that
 * reference once when asked to; the file it finally reads must be complete unless defaults are
 * allowed. After reading, the files are written back. The program folder's file then keeps only
 * the reference when the database folder lies elsewhere. The tests run on a FakePlatform, and the
 * globals carry over from test to test, so SetUp clears them first.
 */
#include "common/SettingsFile.h"
#include "common/ConfigStrings.h"
#include "common/Scrambler.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Section under which every key of the settings file is written and read.
const QString kSection = u"TAVIK"_s;

// A program folder and a shared database folder, each with its own settings file.
class SettingsFileTest : public ::testing::Test {
protected:
  // The fake's computer name becomes the default server computer on a first run, and its program
  // folder is the folder every test starts from.
  void SetUp() override {
    fake.setComputerName(u"PC-BIBLIOTHEK"_s);
    program = fake.ProgramFolder();
    g_strProgramFolder = program;
    // Clearing these globals keeps values read by an earlier test from making a later read look
    // successful.
    g_strDatabaseFolder.clear();
    g_strServerComputer.clear();
    g_lServerPort = 0;
    g_strDatabasePassword.clear();
  }

  // Gives an empty string for a missing key, so a removed key and an empty value read alike here.
  static QString Read(const QString& folder, ConfigRole key) {
    return Platform::Instance().GetPrivateProfileString(kSection, ConfigString(key), QString(),
                                                        SettingsFilePath(folder));
  }
  static void Write(const QString& folder, ConfigRole key, const QString& value) {
    ASSERT_TRUE(Platform::Instance().WritePrivateProfileString(kSection, ConfigString(key), value,
                                                               SettingsFilePath(folder)));
  }
  // A complete file as WriteIniFile leaves it in a database folder, with the given folder value.
  static void WriteComplete(const QString& folder, const QString& folderValue, const QString& port,
                            const QString& computer, const QString& password) {
    Write(folder, ConfigRole::FolderKey, folderValue);
    Write(folder, ConfigRole::PortKey, port);
    Write(folder, ConfigRole::ComputerKey, computer);
    // Two DESCRAMBLE passes in brackets, the stored password form WriteIniFile produces and
    // ReadIniFile expects.
    Write(folder, ConfigRole::PasswordKey,
          u'[' + DescrambleString(DescrambleString(password, DESCRAMBLE), DESCRAMBLE) + u']');
  }

  FakePlatform fake;
  QString program;
  TempDir shared;
  TempDir third;
};

} // namespace

TEST_F(SettingsFileTest, FirstRunWritesTheDefaultsIntoTheProgramFolder) {
  // The first argument allows defaults: no settings file exists, so the folder, port 4099, the
  // fake's computer name and the default password are taken and written.
  ASSERT_TRUE(ReadIniFile(true, program, true));
  EXPECT_EQ(g_strDatabaseFolder, program);
  EXPECT_EQ(g_lServerPort, 4099);
  EXPECT_EQ(g_strServerComputer, u"PC-BIBLIOTHEK"_s);
  EXPECT_EQ(g_strDatabasePassword, ConfigString(ConfigRole::DefaultPassword));
  // The file holds "." for the folder itself, while the global holds the full path.
  EXPECT_EQ(Read(program, ConfigRole::FolderKey), u"."_s);
  EXPECT_EQ(Read(program, ConfigRole::PortKey), u"4099"_s);
  EXPECT_EQ(Read(program, ConfigRole::ComputerKey), u"PC-BIBLIOTHEK"_s);
  // Even the default password is stored in its bracket form.
  EXPECT_TRUE(Read(program, ConfigRole::PasswordKey).startsWith(u'['));
}

TEST_F(SettingsFileTest, IncompleteFileWithoutDefaultsFails) {
  Write(program, ConfigRole::FolderKey, u"."_s);
  Write(program, ConfigRole::PortKey, u"4100"_s);
  // Computer and password are missing and defaults are not allowed, so the read fails.
  EXPECT_FALSE(ReadIniFile(false, program, true));
}

TEST_F(SettingsFileTest, PasswordIsStoredScrambledInBracketsAndReadBack) {
  WriteComplete(program, u"."_s, u"5000"_s, u"server"_s, u"Geheim-42_x!"_s);
  ASSERT_TRUE(ReadIniFile(false, program, true));
  EXPECT_EQ(g_strDatabasePassword, u"Geheim-42_x!"_s);
  const QString stored = Read(program, ConfigRole::PasswordKey);
  EXPECT_TRUE(stored.startsWith(u'[') && stored.endsWith(u']'));
  // Only the scrambled form is stored, never the readable password.
  EXPECT_FALSE(stored.contains(u"Geheim"_s));
  // An empty password is still a complete value.
  g_strDatabasePassword.clear();
  ASSERT_TRUE(WriteIniFile());
  // The brackets keep an empty password apart from a missing key, which would make the file
  // incomplete.
  EXPECT_EQ(Read(program, ConfigRole::PasswordKey), u"[]"_s);
  ASSERT_TRUE(ReadIniFile(false, program, true));
  EXPECT_EQ(g_strDatabasePassword, u""_s);
}

TEST_F(SettingsFileTest, FolderValueDotOrTheFolderItselfIsNoReference) {
  // Both spellings of the folder itself count as no reference, and either is written back as ".".
  for (const QString& folderValue : {u"."_s, program}) {
    SCOPED_TRACE(folderValue.toStdString());
    WriteComplete(program, folderValue, u"4200"_s, u"srv"_s, u"pw"_s);
    ASSERT_TRUE(ReadIniFile(true, program, true));
    EXPECT_EQ(g_strDatabaseFolder, program);
    EXPECT_EQ(g_lServerPort, 4200);
    EXPECT_EQ(g_strServerComputer, u"srv"_s);
    EXPECT_EQ(Read(program, ConfigRole::FolderKey), u"."_s); // rewritten
  }
}

// The program folder's file holds only a reference; the referenced file is complete and supplies
// every value.
TEST_F(SettingsFileTest, ReferenceIsFollowedOnceAndBothFilesRewritten) {
  Write(program, ConfigRole::FolderKey, shared.path());
  WriteComplete(shared.path(), u"."_s, u"4300"_s, u"server"_s, u"pw"_s);
  ASSERT_TRUE(ReadIniFile(true, program, true));
  EXPECT_EQ(g_strDatabaseFolder, shared.path());
  EXPECT_EQ(g_lServerPort, 4300);
  EXPECT_EQ(g_strServerComputer, u"server"_s);
  EXPECT_EQ(g_strDatabasePassword, u"pw"_s);
  // The program folder's file keeps only the reference.
  EXPECT_EQ(Read(program, ConfigRole::FolderKey), shared.path());
  // Port and password are blanked out of the program folder's file, leaving the reference its only
  // content.
  EXPECT_EQ(Read(program, ConfigRole::PortKey), u""_s);
  EXPECT_EQ(Read(program, ConfigRole::PasswordKey), u""_s);
  EXPECT_EQ(Read(shared.path(), ConfigRole::FolderKey), u"."_s);
}

TEST_F(SettingsFileTest, SecondReferenceIsNotFollowed) {
  Write(program, ConfigRole::FolderKey, shared.path());
  // The shared file is complete but points on to a third folder, whose different values must not
  // be taken.
  WriteComplete(shared.path(), third.path(), u"4400"_s, u"shared-srv"_s, u"pw"_s);
  WriteComplete(third.path(), u"."_s, u"4500"_s, u"third-srv"_s, u"pw3"_s);
  ASSERT_TRUE(ReadIniFile(true, program, true));
  EXPECT_EQ(g_strDatabaseFolder, shared.path());
  EXPECT_EQ(g_lServerPort, 4400);
  EXPECT_EQ(g_strServerComputer, u"shared-srv"_s);
  // The onward reference is dropped when the shared file is written back as its own database
  // folder.
  EXPECT_EQ(Read(shared.path(), ConfigRole::FolderKey), u"."_s);

  // The referenced file must itself be complete; its reference does not help.
  QFile::remove(SettingsFilePath(shared.path()));
  Write(shared.path(), ConfigRole::FolderKey, third.path());
  // The shared file now has only a reference, and a followed file without its own values makes the
  // read fail.
  EXPECT_FALSE(ReadIniFile(true, program, true));
}

TEST_F(SettingsFileTest, CompleteFileMakesItsFolderTheDatabaseFolder) {
  // As the database open reads it: no defaults, no following.
  WriteComplete(shared.path(), third.path(), u"4600"_s, u"srv"_s, u"pw"_s);
  // With the third argument false the folder value is not followed, so the folder that was read
  // becomes the database folder.
  ASSERT_TRUE(ReadIniFile(false, shared.path(), false));
  EXPECT_EQ(g_strDatabaseFolder, shared.path());
  EXPECT_EQ(g_lServerPort, 4600);
}

TEST_F(SettingsFileTest, FolderTextsAreComparedExactly) {
  // The program folder spelt with another case is another folder, whose file does not exist.
  WriteComplete(program, program.toUpper(), u"4700"_s, u"srv"_s, u"pw"_s);
  // The upper-case path is taken as a reference; its folder has no settings file, so the read
  // fails.
  EXPECT_FALSE(ReadIniFile(true, program, true));
}

TEST_F(SettingsFileTest, PortThatIsNoNumberGivesZero) {
  WriteComplete(program, u"."_s, u"abc"_s, u"srv"_s, u"pw"_s);
  ASSERT_TRUE(ReadIniFile(true, program, true));
  // The file is still complete, and a port that is no number reads as 0 without making the read
  // fail.
  EXPECT_EQ(g_lServerPort, 0);
}

TEST_F(SettingsFileTest, ReadFailsWhenTheRewriteFails) {
  WriteComplete(program, u"."_s, u"4800"_s, u"srv"_s, u"pw"_s);
  fake.setProfileWritesFail(true);
  // The values were read, but the failing rewrite makes ReadIniFile report failure.
  EXPECT_FALSE(ReadIniFile(true, program, true));
  EXPECT_EQ(g_lServerPort, 4800); // it could be read
  // With no file in the shared folder the defaults must be written, and writing fails.
  EXPECT_FALSE(
      ReadIniFile(true, shared.path(), true)); // first run in a folder that cannot be written
}

TEST_F(SettingsFileTest, WriteIniPasswordWritesOnlyTheDatabaseFolder) {
  g_strDatabaseFolder = shared.path();
  g_strDatabasePassword = u"neu"_s;
  // WriteIniPassword writes only the password key, and only into the database folder's file.
  ASSERT_TRUE(WriteIniPassword());
  EXPECT_EQ(Read(program, ConfigRole::PasswordKey), u""_s);
  ASSERT_FALSE(Read(shared.path(), ConfigRole::PasswordKey).isEmpty());
  g_strDatabasePassword.clear();
  // Adding the other keys makes the file complete, so the stored password can be read back through
  // ReadIniFile.
  Write(shared.path(), ConfigRole::FolderKey, u"."_s);
  Write(shared.path(), ConfigRole::PortKey, u"1"_s);
  Write(shared.path(), ConfigRole::ComputerKey, u"srv"_s);
  ASSERT_TRUE(ReadIniFile(false, shared.path(), false));
  EXPECT_EQ(g_strDatabasePassword, u"neu"_s);
}

TEST_F(SettingsFileTest, MarkersAreLookedForInTheDatabaseFolder) {
  g_strDatabaseFolder = shared.path();
  ASSERT_TRUE(shared.writeFile(u"nobackupprompt.tavoption"_s, {}));
  ASSERT_TRUE(QFile(program + u"/terminatingspace.tavoption"_s).open(QIODevice::WriteOnly));
  // Each marker is a file whose mere presence sets its flag; here only the backup marker lies in
  // the database folder.
  ReadOptionMarkers();
  EXPECT_FALSE(g_bNoSameTitleWarning);
  EXPECT_TRUE(g_bNoBackupPrompt);
  EXPECT_FALSE(g_bTerminatingSpace); // in the program folder only

  g_strDatabaseFolder = program; // one folder for both
  // Each call sets every flag afresh, so the backup marker found before no longer counts.
  ReadOptionMarkers();
  EXPECT_TRUE(g_bTerminatingSpace);
  EXPECT_FALSE(g_bNoBackupPrompt);

  g_strDatabaseFolder = shared.filePath(u"missing"_s);
  // A missing database folder leaves all three flags false.
  ReadOptionMarkers();
  EXPECT_FALSE(g_bTerminatingSpace || g_bNoBackupPrompt || g_bNoSameTitleWarning);
}

TEST_F(SettingsFileTest, MovingTheDatabaseFolderAwayLeavesOnlyTheReferenceInTheProgramFolder) {
  // Both folders were one, so the program folder's file held the password.
  WriteComplete(program, u"."_s, u"4900"_s, u"srv"_s, u"geheim"_s);
  ASSERT_TRUE(ReadIniFile(true, program, true));
  ASSERT_FALSE(Read(program, ConfigRole::PasswordKey).isEmpty());

  g_strDatabaseFolder = shared.path();
  // The database folder now differs from the program folder, so WriteIniFile splits the settings
  // between the two files.
  ASSERT_TRUE(WriteIniFile());
  EXPECT_EQ(Read(program, ConfigRole::FolderKey), shared.path());
  for (const ConfigRole key :
       {ConfigRole::PortKey, ConfigRole::ComputerKey, ConfigRole::PasswordKey})
    EXPECT_EQ(Read(program, key), u""_s) << ConfigString(key).toStdString();
  // The shared file receives the values the program folder's file held before.
  EXPECT_EQ(Read(shared.path(), ConfigRole::PortKey), u"4900"_s);
  EXPECT_EQ(Read(shared.path(), ConfigRole::ComputerKey), u"srv"_s);
  EXPECT_FALSE(Read(shared.path(), ConfigRole::PasswordKey).isEmpty());
}
