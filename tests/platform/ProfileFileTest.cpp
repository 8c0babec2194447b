#include "platform/IniFile.h"
#include "platform/LinuxPlatform.h"
#include "platform/Platform.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/WriteProtectedFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class ProfileFileTest : public ::testing::Test {
protected:
  QString Get(const QString& section, const QString& key, const QString& def = u"-"_s) {
    return fake.GetPrivateProfileString(section, key, def, file);
  }
  bool Set(const QString& section, const QString& key, const QString& value) {
    return fake.WritePrivateProfileString(section, key, value, file);
  }

  FakePlatform fake;
  TempDir dir;
  QString file = dir.filePath(u"tavik.ini"_s);
};

TEST_F(ProfileFileTest, WritesAndReadsBackWithoutRegardToCase) {
  EXPECT_EQ(Get(u"TAVIK"_s, u"Serverport"_s), u"-"_s); // no file yet
  ASSERT_TRUE(Set(u"TAVIK"_s, u"Serverport"_s, u"4099"_s));
  ASSERT_TRUE(Set(u"TAVIK"_s, u"Datenbankordner"_s, u"/srv/bücherei daten"_s));
  ASSERT_TRUE(Set(u"boot"_s, u"shell"_s, u"tavik"_s));
  EXPECT_EQ(dir.readFile(u"tavik.ini"_s),
            "[TAVIK]\nServerport=4099\nDatenbankordner=/srv/bücherei daten\n[boot]\nshell=tavik\n");

  EXPECT_EQ(Get(u"tavik"_s, u"SERVERPORT"_s), u"4099"_s);
  EXPECT_EQ(Get(u" Tavik "_s, u"datenbankordner"_s), u"/srv/bücherei daten"_s);
  ASSERT_TRUE(Set(u"tavik"_s, u"serverPORT"_s, u"5000"_s)); // replaces, keeps the stored names
  EXPECT_EQ(dir.readFile(u"tavik.ini"_s),
            "[TAVIK]\nServerport=5000\nDatenbankordner=/srv/bücherei daten\n[boot]\nshell=tavik\n");
  EXPECT_EQ(Get(u"boot"_s, u"serverport"_s), u"-"_s); // keys belong to their section
}

TEST_F(ProfileFileTest, KeepsCommentsAndOtherEntriesAndRemovesANullValue) {
  ASSERT_TRUE(dir.writeFile(u"tavik.ini"_s, "; Einstellungen\r\n"
                                            "[Andere]\r\n"
                                            "Wert = \"in Anführungszeichen\" \r\n"
                                            "\r\n"
                                            "[TAVIK]\r\n"
                                            ";Serverport=1\r\n"
                                            "Serverport=4099\r\n"
                                            "Passwort=[x]\r\n"
                                            "\r\n"
                                            "[Letzte]\r\n"
                                            "a=b\r\n"));
  EXPECT_EQ(Get(u"andere"_s, u"wert"_s), u"in Anführungszeichen"_s); // quotes are dropped
  EXPECT_EQ(Get(u"TAVIK"_s, u"Passwort"_s), u"[x]"_s);
  ASSERT_TRUE(Set(u"TAVIK"_s, u"Serverport"_s, QString()));
  ASSERT_TRUE(Set(u"TAVIK"_s, u"Servercomputer"_s, u"bib1"_s));
  ASSERT_TRUE(Set(u"TAVIK"_s, u"Fehlt"_s, QString())); // removing a missing key is no error
  EXPECT_EQ(Get(u"TAVIK"_s, u"Serverport"_s), u"-"_s);
  EXPECT_EQ(dir.readFile(u"tavik.ini"_s), "; Einstellungen\n"
                                          "[Andere]\n"
                                          "Wert = \"in Anführungszeichen\" \n"
                                          "\n"
                                          "[TAVIK]\n"
                                          ";Serverport=1\n"
                                          "Passwort=[x]\n"
                                          "Servercomputer=bib1\n"
                                          "\n"
                                          "[Letzte]\n"
                                          "a=b\n");
}

TEST_F(ProfileFileTest, ReadsWindows1252Files) {
  ASSERT_TRUE(dir.writeFile(u"tavik.ini"_s, "[TAVIK]\nOrdner=C:\\B\xfc"
                                            "cher \x80\n"));
  EXPECT_EQ(Get(u"TAVIK"_s, u"Ordner"_s), u"C:\\Bücher €"_s);
}

TEST_F(ProfileFileTest, FailedWritesAreReportedAndLeaveTheFileAsItWas) {
  ASSERT_TRUE(Set(u"TAVIK"_s, u"Serverport"_s, u"4099"_s));
  const QByteArray before = dir.readFile(u"tavik.ini"_s);

  fake.setProfileWritesFail(true);
  EXPECT_FALSE(Set(u"TAVIK"_s, u"Serverport"_s, u"1"_s));
  fake.setProfileWritesFail(false);
  EXPECT_EQ(dir.readFile(u"tavik.ini"_s), before);

  // The real writer fails where no file can be made: below a plain file, or on a folder.
  EXPECT_FALSE(fake.WritePrivateProfileString(u"TAVIK"_s, u"a"_s, u"b"_s,
                                              dir.filePath(u"tavik.ini/unter.ini"_s)));
  EXPECT_FALSE(fake.WritePrivateProfileString(u"TAVIK"_s, u"a"_s, u"b"_s, dir.path()));
  EXPECT_EQ(fake.GetPrivateProfileString(u"TAVIK"_s, u"a"_s, u"def"_s, dir.path()), u"def"_s);
}

// A file is written only when what it says would change (its sections, keys and values as they
// are read), not when only its spelling would: a file nobody may write (an administrator pinned
// it) stays usable while it says what the program would write.
TEST_F(ProfileFileTest, AFileIsLeftAloneWhileItSaysWhatWouldBeWritten) {
  const QByteArray byHand = "; festgelegt\r\n"
                            "[ tavik ]\r\n"
                            "  Datenbankordner = /srv/tavik \r\n"
                            "\r\n"
                            "[boot]\r\n"
                            "shell=desktop\r\n"
                            "[TAVIK]\r\n"
                            "Serverport=4099\r\n";
  struct Case {
    const char* name;
    QString section;
    QString key;
    QString value; // null: removed
    bool written;
  };
  const Case cases[] = {
      {"the same value", u"TAVIK"_s, u"DATENBANKORDNER"_s, u"/srv/tavik"_s, false},
      {"a missing key removed", u"TAVIK"_s, u"Servercomputer"_s, QString(), false},
      {"another value", u"TAVIK"_s, u"Datenbankordner"_s, u"/srv/andere"_s, true},
      // The repeated section is not read: the key is missing there.
      {"a key only the repeated section holds", u"TAVIK"_s, u"Serverport"_s, u"4099"_s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(file);
    ASSERT_TRUE(dir.writeFile(u"tavik.ini"_s, byHand));
    const WriteProtectedFile pinned(file);
    ASSERT_TRUE(pinned.IsProtected());
    EXPECT_EQ(Set(c.section, c.key, c.value), !c.written);
    EXPECT_EQ(pinned.Now(), byHand);
  }
}

TEST_F(ProfileFileTest, ShellSettingLivesInTheUsersDataFolderWhateverTheProgramFolder) {
  // The Linux platform's own shell setting, with the data folder of a test.
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
  LinuxPlatform platform;
  EXPECT_EQ(platform.ReadShellSetting(), QString()); // no system.ini
  ASSERT_TRUE(platform.WriteShellSetting(u"tavik"_s));
  EXPECT_EQ(dir.readFile(u"tavik/system.ini"_s), "[boot]\nshell=tavik\n");
  EXPECT_EQ(platform.ReadShellSetting(), u"tavik"_s);
  // Something there that cannot be read (here a folder, which even root cannot read as a file) is
  // not "no setting".
  ASSERT_TRUE(QFile::remove(dir.filePath(u"tavik/system.ini"_s)));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(u"tavik/system.ini"_s)));
  EXPECT_EQ(platform.ReadShellSetting(), std::nullopt);
  if (hadDataHome)
    qputenv("XDG_DATA_HOME", previous);
  else
    qunsetenv("XDG_DATA_HOME");

  // The fake only records.
  EXPECT_TRUE(fake.WriteShellSetting(u"tavik"_s));
  EXPECT_EQ(fake.shellWrites(), QStringList{u"tavik"_s});
  EXPECT_EQ(fake.ReadShellSetting(), u"tavik"_s);
  fake.setShellSettingUnreadable(true);
  EXPECT_EQ(fake.ReadShellSetting(), std::nullopt);
}
