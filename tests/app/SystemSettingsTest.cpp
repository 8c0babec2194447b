#include "AppTest.h"

#include "app/ProgramExit.h"
#include "app/RunStartup.h"
#include "app/SystemSettings.h"
#include "support/BackupDatabases.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

QString Key(ConfigRole role) { return ConfigString(role); }

// One computer, several accounts: the library lies in a shared folder, which the settings file
// for all accounts in the system's configuration folder names. The account under test starts
// for the first time: its data folder (the fixture's program folder) is empty.
class SystemSettingsTest : public AppTest {
protected:
  SystemSettingsTest() {
    platform.setScreenSize({800, 600});
    platform.setSystemConfigFolders({config.filePath(u"erster"_s), config.filePath(u"zweiter"_s)});
    {
      Database db;
      db.Open(shared.filePath(ConfigString(ConfigRole::DatabaseFile)));
      CreateSchema(db);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution = 'Gemeinsame Schule'"_s);
    }
    // The shared folder's own settings file, as the account that moved the library there wrote
    // it.
    g_strProgramFolder = g_strDatabaseFolder = shared.path();
    g_strServerComputer = u"127.0.0.1"_s;
    g_lServerPort = 4100;
    g_strDatabasePassword = ConfigString(ConfigRole::DefaultPassword);
    EXPECT_TRUE(WriteIniFile());
    g_strProgramFolder.clear();
    g_strDatabaseFolder.clear();
    g_lServerPort = kDefaultServerPort;
    sharedFiles = Files(shared.path());
  }
  ~SystemSettingsTest() override { g_strDatabaseFolder.clear(); }

  // The settings file for all accounts, in the second configuration folder.
  QString SystemFile() { return config.filePath(u"zweiter/tavik/tavik.ini"_s); }
  void WriteSystemFile(const QByteArray& text) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SystemFile()).path()));
    ASSERT_TRUE(config.writeFile(u"zweiter/tavik/tavik.ini"_s, text));
  }
  QByteArray FolderLine(const QString& folder) {
    return (Key(ConfigRole::FolderKey) + u'=' + folder + u'\n').toUtf8();
  }
  QString OwnValue(ConfigRole key) {
    return platform.GetPrivateProfileString(u"TAVIK"_s, Key(key), u"(fehlt)"_s,
                                            SettingsFilePath(Folder()));
  }
  static QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // The account's data folder holds nothing of a library and no settings; the shared folder
  // holds what it held.
  void ExpectNothingWritten() {
    EXPECT_EQ(Files(Folder()), QStringList());
    EXPECT_EQ(Files(shared.path()), sharedFiles);
    EXPECT_EQ(InstitutionOf(shared.filePath(ConfigString(ConfigRole::DatabaseFile))),
              u"Gemeinsame Schule"_s);
  }

  TempDir config;
  TempDir shared;
  QStringList sharedFiles;
};

} // namespace

TEST_F(SystemSettingsTest, TheFirstStartOpensTheSharedLibraryWithoutADemo) {
  // The shared folder's values are those of every account: the file's own port gives way.
  WriteSystemFile("[TAVIK]\n" + FolderLine(shared.path() + u'/') +
                  (Key(ConfigRole::PortKey) + u"=4711\n").toUtf8());
  ASSERT_TRUE(RunStartup());
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_EQ(g_strDatabaseFolder, shared.path());
  EXPECT_EQ(ReadText(u"SELECT Per_Institution FROM InfoTab"_s), u"Gemeinsame Schule"_s);
  EXPECT_EQ(g_lServerPort, 4100);
  // The account's own file refers to the shared folder, as a workstation's does.
  EXPECT_EQ(OwnValue(ConfigRole::FolderKey), shared.path());
  for (const ConfigRole key :
       {ConfigRole::PortKey, ConfigRole::ComputerKey, ConfigRole::PasswordKey})
    EXPECT_EQ(OwnValue(key), u"(fehlt)"_s);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFile()));

  // The next start is no first start: the account keeps to its own file.
  ExitProgram(false, false, false);
  QFile::remove(SystemFile());
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, shared.path());
}

// A shared folder without a settings file of its own (the library copied there by hand) takes
// the values of the file for all accounts, the password among them, where every account finds
// them.
TEST_F(SystemSettingsTest, ASharedFolderWithoutSettingsTakesTheValuesOfTheFileForAllAccounts) {
  ASSERT_TRUE(QFile::remove(SettingsFilePath(shared.path())));
  WriteSystemFile(
      "[TAVIK]\n" + FolderLine(shared.path()) +
      (Key(ConfigRole::PortKey) + u"=4711\n" + Key(ConfigRole::ComputerKey) + u"=127.0.0.1\n")
          .toUtf8());
  ASSERT_TRUE(RunStartup());
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_EQ(g_strDatabaseFolder, shared.path());
  EXPECT_EQ(g_lServerPort, 4711);
  EXPECT_EQ(g_strServerComputer, u"127.0.0.1"_s);
  const QString sharedFile = SettingsFilePath(shared.path());
  EXPECT_EQ(platform.GetPrivateProfileString(u"TAVIK"_s, Key(ConfigRole::PortKey), {}, sharedFile),
            u"4711"_s);
  EXPECT_FALSE(
      platform.GetPrivateProfileString(u"TAVIK"_s, Key(ConfigRole::PasswordKey), {}, sharedFile)
          .isEmpty());
  EXPECT_EQ(OwnValue(ConfigRole::FolderKey), shared.path());
  EXPECT_EQ(OwnValue(ConfigRole::PasswordKey), u"(fehlt)"_s);
}

// A file for all accounts that cannot be used ends the start, naming the file and the folder;
// nothing is written, so the next start, once the file is mended, takes it. No demo hides the
// shared library (a network folder not connected yet).
TEST_F(SystemSettingsTest, AFileThatCannotBeUsedEndsTheStartAndWritesNothing) {
  const QString intro = u"Die Einstellungsdatei für alle Benutzerkonten '"_s + SystemFile();
  const QString nothingHere =
      u"TAVIK hat deshalb im Datenordner '"_s + Folder() + u"' nichts eingerichtet."_s;
  TempDir empty;
  const auto noLibrary = [&](const QString& folder) -> QString {
    return intro + u"' nennt das Datenbankverzeichnis '"_s + folder +
           u"', doch dort liegt keine Datenbank von TAVIK. Bitte prüfen Sie, ob das Verzeichnis "
           u"erreichbar ist, oder verschieben Sie die Datenbank mit 'Datenbank verschieben' "
           u"dorthin. TAVIK wird beendet."_s;
  };
  const QString noFolder = intro +
                           u"' nennt kein Datenbankverzeichnis (als vollständigen Pfad). "_s +
                           nothingHere + u" TAVIK wird beendet."_s;
  const struct {
    const char* name;
    QByteArray text; // empty: a folder in the file's place, which nobody can read as a file
    QString message;
  } cases[] = {
      {"unreadable",
       {},
       intro + u"' konnte nicht gelesen werden. "_s + nothingHere +
           u" Bitte lassen Sie die Datei für alle Benutzerkonten lesbar machen. TAVIK wird "
           u"beendet."_s},
      {"no folder", "[TAVIK]\n" + (Key(ConfigRole::PortKey) + u"=4711\n").toUtf8(), noFolder},
      {"relative folder", "[TAVIK]\n" + FolderLine(u"bibliothek"_s), noFolder},
      {"folder without a library", "[TAVIK]\n" + FolderLine(empty.path()), noLibrary(empty.path())},
      {"missing folder", "[TAVIK]\n" + FolderLine(empty.filePath(u"fehlt"_s)),
       noLibrary(empty.filePath(u"fehlt"_s))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(QFileInfo(SystemFile()).path()).removeRecursively();
    if (c.text.isEmpty())
      ASSERT_TRUE(QDir().mkpath(SystemFile()));
    else
      WriteSystemFile(c.text);
    dialogs.ExpectMessage(c.message, 1);
    EXPECT_FALSE(RunStartup());
    EXPECT_FALSE(IsDatabaseOpen(false));
    ExpectNothingWritten();
    EXPECT_EQ(Files(empty.path()), QStringList());
  }
}

// An account with settings or a library of its own keeps them.
TEST_F(SystemSettingsTest, AnAccountWithItsOwnSettingsOrLibraryKeepsThem) {
  WriteSystemFile("[TAVIK]\n" + FolderLine(shared.path()));
  MakeDatabase({u"UPDATE InfoTab SET Per_Institution = 'Eigene Bibliothek'"_s});
  // First a library without settings, then the settings the first start wrote beside it.
  for (const bool ownSettings : {false, true}) {
    SCOPED_TRACE(ownSettings);
    EXPECT_EQ(QFileInfo::exists(SettingsFilePath(Folder())), ownSettings);
    EXPECT_FALSE(SystemSettings::IsFirstStart(Folder()));
    ASSERT_TRUE(RunStartup());
    EXPECT_EQ(g_strDatabaseFolder, Folder());
    EXPECT_EQ(ReadText(u"SELECT Per_Institution FROM InfoTab"_s), u"Eigene Bibliothek"_s);
    ExitProgram(false, false, false);
  }
  EXPECT_EQ(Files(shared.path()), sharedFiles);
}
