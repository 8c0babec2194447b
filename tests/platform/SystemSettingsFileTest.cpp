#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// $XDG_CONFIG_DIRS as a test sets it (nullopt: unset), put back as it was afterwards.
class ConfigDirsVariable {
public:
  ConfigDirsVariable() {
    if (qEnvironmentVariableIsSet(kName)) m_before = qgetenv(kName);
  }
  ~ConfigDirsVariable() { Set(m_before); }
  ConfigDirsVariable(const ConfigDirsVariable&) = delete;
  ConfigDirsVariable& operator=(const ConfigDirsVariable&) = delete;

  static void Set(const std::optional<QByteArray>& value) {
    if (value)
      qputenv(kName, *value);
    else
      qunsetenv(kName);
  }

private:
  static constexpr const char* kName = "XDG_CONFIG_DIRS";
  std::optional<QByteArray> m_before;
};

// Configuration folders a, b and c; each gets "tavik/tavik.ini" when a test says so.
class SystemSettingsFileTest : public ::testing::Test {
protected:
  QString Folder(const QString& name) { return dir.filePath(name); }
  QString SettingsIn(const QString& name) { return Folder(name) + u"/tavik/tavik.ini"_s; }
  void GiveSettings(const QString& name) {
    ASSERT_TRUE(QDir().mkpath(Folder(name) + u"/tavik"_s));
    ASSERT_TRUE(dir.writeFile(name + u"/tavik/tavik.ini"_s, "[TAVIK]\n"));
  }
  void Search(const QString& folders) { ConfigDirsVariable::Set(QFile::encodeName(folders)); }

  ConfigDirsVariable variable;
  TempDir dir;
  LinuxPlatform platform;
};

} // namespace

TEST_F(SystemSettingsFileTest, TheFirstFolderThatHoldsOneWins) {
  const QString a = Folder(u"a"_s), b = Folder(u"b"_s), c = Folder(u"c"_s);
  Search(a + u':' + b + u':' + c);
  EXPECT_EQ(platform.SystemSettingsFile(), QString()); // none holds one
  EXPECT_EQ(platform.SystemSettingsPlace(), SettingsIn(u"a"_s));
  GiveSettings(u"c"_s);
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"c"_s));
  GiveSettings(u"b"_s);
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"b"_s));
  // Empty and relative entries are passed over; a closing "/" changes nothing.
  Search(u"::tavik-relativ:"_s + b + u"/:"_s + c);
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"b"_s));
  EXPECT_EQ(platform.SystemSettingsPlace(), SettingsIn(u"b"_s));
  Search(c + u':' + b);
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"c"_s));
}

TEST_F(SystemSettingsFileTest, UnsetOrEmptyMeansTheSystemsOwnFolder) {
  const QString system = u"/etc/xdg/tavik/tavik.ini"_s;
  // The computer's own file is only looked at, never made: found exactly when it is there.
  const QString expected = QFileInfo::exists(system) ? system : QString();
  for (const std::optional<QByteArray>& value :
       {std::optional<QByteArray>(), std::optional<QByteArray>(""), std::optional<QByteArray>(":"),
        std::optional<QByteArray>("nur/relativ")}) {
    SCOPED_TRACE(value ? value->constData() : "unset");
    ConfigDirsVariable::Set(value);
    EXPECT_EQ(platform.SystemSettingsPlace(), system);
    EXPECT_EQ(platform.SystemSettingsFile(), expected);
  }
}

// A file meant for every account that this one cannot read is the one found: taking the next
// folder's instead would give this account another library than the others.
TEST_F(SystemSettingsFileTest, AFileThatCannotBeReadIsStillTheOneFound) {
  Search(Folder(u"a"_s) + u':' + Folder(u"b"_s));
  GiveSettings(u"b"_s);
  ASSERT_TRUE(QDir().mkpath(Folder(u"a"_s) + u"/tavik"_s));
  // Unreadable also for root, who may read any plain file: a link to nowhere, a folder.
  ASSERT_TRUE(QFile::link(Folder(u"a"_s) + u"/tavik/fehlt.ini"_s, SettingsIn(u"a"_s)));
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"a"_s));
  EXPECT_FALSE(QFile(SettingsIn(u"a"_s)).open(QIODevice::ReadOnly));
  ASSERT_TRUE(QFile::remove(SettingsIn(u"a"_s)));
  ASSERT_TRUE(QDir().mkpath(SettingsIn(u"a"_s)));
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"a"_s));
  EXPECT_FALSE(QFile(SettingsIn(u"a"_s)).open(QIODevice::ReadOnly));
  // A plain file named "tavik" holds no settings file: the search goes on.
  ASSERT_TRUE(QDir(Folder(u"a"_s)).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(Folder(u"a"_s)));
  ASSERT_TRUE(dir.writeFile(u"a/tavik"_s, "kein Ordner"));
  EXPECT_EQ(platform.SystemSettingsFile(), SettingsIn(u"b"_s));
}

TEST(AccountNameTest, IsTheNameTheSystemsOwnToolsGive) {
  QProcess id;
  id.start(u"id"_s, {u"-un"_s});
  ASSERT_TRUE(id.waitForFinished(-1));
  ASSERT_EQ(id.exitCode(), 0);
  EXPECT_EQ(LinuxPlatform().AccountName(),
            QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
}
