/*
 * Checks how the Exec line of a desktop entry is split into arguments and where these lines are
 * read from. SplitExec is fed raw Exec values with quoting, escapes and field codes. ExecCommand
 * reads a .desktop file and keeps only the Exec key of its [Desktop Entry] group.
 * LinuxPlatform::ServerAutostartCommand looks for the server's entry in the autostart folder under
 * XDG_CONFIG_HOME; that test sets both XDG variables and restores them at its end.
 */
#include "platform/DesktopEntry.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DesktopEntryTest, SplitsExecLines) {
  const struct {
    const char16_t* exec;
    QStringList expected;
  } cases[] = {
      {u"/opt/tavik/tavikserver -port 4099", {u"/opt/tavik/tavikserver"_s, u"-port"_s, u"4099"_s}},
      {u"  \"/opt/tavik server/run\"   --ordner \"/srv/a \\\"b\\\"\" ",
       {u"/opt/tavik server/run"_s, u"--ordner"_s, u"/srv/a \"b\""_s}},
      {u"tavikserver %U --rate=100%% \"\"", {u"tavikserver"_s, u"--rate=100%"_s, QString()}},
      {u"tavikserver\\s--leise", {u"tavikserver"_s, u"--leise"_s}},
      {u"", {}},
  };
  // Per case: quotes group words and \" inside them keeps a quote, %U is dropped, %% becomes %, an
  // empty pair of quotes gives one null argument, \s reads as a separating space, and an empty
  // line gives no arguments.
  for (const auto& c : cases)
    EXPECT_EQ(DesktopEntry::SplitExec(QString::fromUtf16(c.exec)), c.expected)
        << QString::fromUtf16(c.exec).toStdString();
}

TEST(DesktopEntryTest, ReadsTheExecLineOfTheDesktopEntryGroup) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"tavikserver.desktop"_s, "[Desktop Entry]\n"
                                                      "Type=Application\n"
                                                      "Name=TAVIK-Server\n"
                                                      "Exec=\"/opt/tavik/tavikserver\" -p 4099\n"
                                                      "[Desktop Action x]\n"
                                                      "Exec=anderes\n"));
  // The Exec of the later [Desktop Action x] group is not taken, and the quoted program path loses
  // its quotes.
  EXPECT_EQ(DesktopEntry::ExecCommand(dir.filePath(u"tavikserver.desktop"_s)),
            QStringList({u"/opt/tavik/tavikserver"_s, u"-p"_s, u"4099"_s}));
  // A file that does not exist gives an empty list, not an error.
  EXPECT_EQ(DesktopEntry::ExecCommand(dir.filePath(u"fehlt.desktop"_s)), QStringList());
}

TEST(DesktopEntryTest, ServerAutostartCommandComesFromTheUsersAutostartFolder) {
  TempDir config;
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  const QByteArray beforeDirs = qgetenv("XDG_CONFIG_DIRS");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  // XDG_CONFIG_DIRS names a folder that does not exist, so no entry from the machine's own
  // configuration folders can answer, and the first call finds nothing.
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(config.filePath(u"leer"_s)));
  LinuxPlatform platform;
  EXPECT_EQ(platform.ServerAutostartCommand(), QStringList()); // no entry
  ASSERT_TRUE(QDir().mkpath(config.filePath(u"autostart"_s)));
  ASSERT_TRUE(config.writeFile(u"autostart/tavikserver.desktop"_s,
                               "[Desktop Entry]\nExec=tavikserver --port 4099\n"));
  EXPECT_EQ(platform.ServerAutostartCommand(),
            QStringList({u"tavikserver"_s, u"--port"_s, u"4099"_s}));
  qputenv("XDG_CONFIG_HOME", before);
  qputenv("XDG_CONFIG_DIRS", beforeDirs);
}
