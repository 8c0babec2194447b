#include "support/FakePlatform.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The terminal session script reads the shell setting the program writes and starts what it names,
// or the desktop session.
class SessionScriptTest : public ::testing::Test {
protected:
  // What the session starts; the desktop session and the named program only say who they are.
  QString SessionStarts() {
    QProcess session;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TAVIK_DESKTOP_SESSION"_s, u"echo desktop"_s);
    session.setProcessEnvironment(environment);
    const QString script =
        QStringLiteral(TAVIK_SOURCE_DIR) + u"/resources/terminal/tavik-session"_s;
    session.start(u"/bin/sh"_s, {script, folder.path()});
    EXPECT_TRUE(session.waitForFinished(5000));
    return QString::fromUtf8(session.readAllStandardOutput()).trimmed();
  }
  void WriteShell(const QString& value) {
    ASSERT_TRUE(platform.WritePrivateProfileString(u"boot"_s, u"shell"_s, value,
                                                   folder.filePath(u"system.ini"_s)));
  }

  FakePlatform platform;
  QTemporaryDir folder;
};

TEST_F(SessionScriptTest, StartsTheProgramTheSettingNames) {
  const QString program = folder.filePath(u"tavik"_s);
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\necho tavik in \"$(pwd)\"\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  WriteShell(program);
  EXPECT_EQ(SessionStarts(), u"tavik in "_s + folder.path());
}

TEST_F(SessionScriptTest, StartsTheDesktopOtherwise) {
  EXPECT_EQ(SessionStarts(), u"desktop"_s); // no setting yet
  WriteShell(u"desktop"_s);
  EXPECT_EQ(SessionStarts(), u"desktop"_s);
  WriteShell(folder.filePath(u"nothing-here"_s));
  EXPECT_EQ(SessionStarts(), u"desktop"_s);
}

} // namespace
