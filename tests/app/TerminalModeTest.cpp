/*
 * Tests the terminal-mode helpers against the fixture's fake platform: which shell setting names
 * the desktop, writing the shell entry, giving the desktop back, and starting the server autostart
 * command. Each test sets g_bTerminalMode or the platform's failure switches itself, then checks
 * what the platform recorded: shell writes, programs run and messages shown.
 */
#include "AppTest.h"

#include "app/TerminalMode.h"

using namespace Qt::StringLiterals;

namespace {

using TerminalModeTest = AppTest;

TEST_F(TerminalModeTest, ShellSettingNamesTheProgramOrTheDesktop) {
  EXPECT_TRUE(IsDesktopShell(QString()));
  EXPECT_TRUE(IsDesktopShell(u"desktop"_s));
  EXPECT_FALSE(IsDesktopShell(ProgramShellEntry()));
  EXPECT_FALSE(IsDesktopShell(u"Desktop"_s)); // only the exact value names the desktop
  EXPECT_TRUE(ProgramShellEntry().endsWith(u"/tavik"_s));

  EXPECT_TRUE(SetWindowsShell(false));
  EXPECT_TRUE(SetWindowsShell(true));
  // SetWindowsShell(false) writes the program's own entry and SetWindowsShell(true) writes
  // "desktop", recorded in call order.
  EXPECT_EQ(platform.shellWrites(), (QStringList{ProgramShellEntry(), u"desktop"_s}));
  platform.setProfileWritesFail(true);
  EXPECT_FALSE(SetWindowsShell(true));
}

TEST_F(TerminalModeTest, ReactivateWindowsOnlyInTerminalMode) {
  ReactivateWindows();
  EXPECT_TRUE(platform.shellWrites().isEmpty());

  // Only in terminal mode does ReactivateWindows write the desktop entry and confirm it in a
  // message.
  g_bTerminalMode = true;
  dialogs.ExpectMessage(u"Die Arbeitsoberfläche (Desktop) wurde reaktiviert !"_s, 1);
  ReactivateWindows();
  EXPECT_EQ(platform.shellWrites(), QStringList{u"desktop"_s});
  EXPECT_TRUE(g_bTerminalMode);
}

TEST_F(TerminalModeTest, ReactivateWindowsSaysWhenTheSettingCannotBeWritten) {
  g_bTerminalMode = true;
  platform.setProfileWritesFail(true);
  dialogs.ExpectMessage(u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die "
                        u"Arbeitsoberfläche (Desktop) wurde nicht reaktiviert !"_s,
                        1);
  ReactivateWindows();
}

TEST_F(TerminalModeTest, ServerAutostartRunsTheCommandWithoutAShell) {
  const QStringList command{u"/opt/tavik/tavikserver"_s, u"--port"_s, u"4099"_s};
  platform.setServerAutostartCommand(command);
  StartServerAutostart(); // not in terminal mode: never read
  EXPECT_TRUE(platform.ranPrograms().empty());

  g_bTerminalMode = true;
  StartServerAutostart();
  ASSERT_EQ(platform.ranPrograms().size(), 1u);
  EXPECT_EQ(platform.ranPrograms()[0].program, command[0]);
  EXPECT_EQ(platform.ranPrograms()[0].arguments, command.mid(1));

  platform.setRunProgramResult(false);
  dialogs.ExpectMessage(u"Der TAVIK-Server konnte nicht gestartet werden."_s, 1);
  StartServerAutostart();

  platform.setServerAutostartCommand({});
  StartServerAutostart(); // none configured: silent
  // The count is two because the failed start is recorded as a run too, while an empty command
  // runs nothing.
  EXPECT_EQ(platform.ranPrograms().size(), 2u);
}

} // namespace
