#include "platform/LinuxPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The terminal session script reads the shell setting the program writes and starts what it names,
// or the desktop session. The user's home and data folder are the test's own; the program lies
// outside them, as a program in a build folder or under /opt does.
class SessionScriptTest : public ::testing::Test {
protected:
  SessionScriptTest()
      : m_previousDataHome(qgetenv("XDG_DATA_HOME")),
        m_hadDataHome(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(DataHome()));
    qunsetenv(LinuxPlatform::kDataFolderVariable);
  }
  ~SessionScriptTest() override {
    if (m_hadDataHome)
      qputenv("XDG_DATA_HOME", m_previousDataHome);
    else
      qunsetenv("XDG_DATA_HOME");
    qunsetenv(LinuxPlatform::kDataFolderVariable);
  }

  QString DataHome() const { return home.filePath(u".local/share"_s); }

  // What the session starts; the desktop session and the program only say who they are.
  QString SessionStarts() {
    QProcess session;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    environment.remove(u"XDG_DATA_HOME"_s);
    environment.insert(u"TAVIK_DESKTOP_SESSION"_s, u"echo desktop"_s);
    session.setProcessEnvironment(environment);
    const QString script =
        QStringLiteral(TAVIK_SOURCE_DIR) + u"/resources/terminal/tavik-session"_s;
    session.start(u"/bin/sh"_s, {script});
    // No time limit: a script that never ends is the test run's time-out.
    EXPECT_TRUE(session.waitForFinished(-1));
    return QString::fromUtf8(session.readAllStandardOutput()).trimmed();
  }
  // A program in the program folder that says where it runs.
  QString MakeProgram() {
    const QString path = programFolder.filePath(u"tavik"_s);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho tavik in \"$(pwd)\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  QTemporaryDir home;
  QTemporaryDir programFolder;
  LinuxPlatform realPlatform;

private:
  QByteArray m_previousDataHome;
  bool m_hadDataHome;
};

TEST_F(SessionScriptTest, StartsTheProgramTheSettingNames) {
  const QString program = MakeProgram();
  // The program's answer "bei Computerstart", written by the real platform.
  ASSERT_TRUE(realPlatform.WriteShellSetting(program));
  EXPECT_FALSE(QFileInfo::exists(programFolder.filePath(u"system.ini"_s)));
  EXPECT_EQ(SessionStarts(), u"tavik in "_s + programFolder.path());
}

TEST_F(SessionScriptTest, StartsTheDesktopOtherwise) {
  EXPECT_EQ(SessionStarts(), u"desktop"_s); // no setting yet
  ASSERT_TRUE(realPlatform.WriteShellSetting(u"desktop"_s));
  EXPECT_EQ(SessionStarts(), u"desktop"_s);
  ASSERT_TRUE(realPlatform.WriteShellSetting(programFolder.filePath(u"nothing-here"_s)));
  EXPECT_EQ(SessionStarts(), u"desktop"_s);
}

// The program folder is the user's data folder, never the executable's; TAVIK_DATA_DIR points
// the program and the session script elsewhere alike. The user's data folder is made when it is
// missing; the one the variable names is not (the start asks first: it may be a stick not plugged
// in).
TEST_F(SessionScriptTest, ProgramFolderIsTheDataFolderOrTheOneTheVariableNames) {
  EXPECT_EQ(realPlatform.ProgramFolder(), DataHome() + u"/tavik"_s);
  EXPECT_TRUE(QFileInfo(DataHome() + u"/tavik"_s).isDir());
  EXPECT_FALSE(realPlatform.IsProgramFolderNamed());
  EXPECT_EQ(realPlatform.EarlierProgramFolder(), QFileInfo(u"/proc/self/exe"_s).canonicalPath());

  QTemporaryDir portable;
  const QString folder = portable.filePath(u"daten"_s);
  qputenv(LinuxPlatform::kDataFolderVariable, QFile::encodeName(folder));
  LinuxPlatform pointed;
  EXPECT_EQ(pointed.ProgramFolder(), folder);
  EXPECT_TRUE(pointed.IsProgramFolderNamed());
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_EQ(pointed.EarlierProgramFolder(), QString());
  const QString program = MakeProgram();
  ASSERT_TRUE(pointed.WriteShellSetting(program));
  EXPECT_TRUE(QFileInfo::exists(folder + u"/system.ini"_s));
  EXPECT_EQ(SessionStarts(), u"tavik in "_s + programFolder.path());
}

} // namespace
