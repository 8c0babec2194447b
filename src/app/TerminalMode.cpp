/*
 * Two terminal-mode actions that do nothing outside terminal mode: handing the shell back to the
 * desktop, and starting the server from its autostart command. A failure of either is told in a
 * dialog, not returned.
 */
#include "app/TerminalMode.h"

#include "common/MessageQuestion.h"
#include "data/connection/DatabaseConnection.h"
#include "platform/Platform.h"

#include <QStringList>

using namespace Qt::StringLiterals;

void ReactivateWindows() {
  if (!g_bTerminalMode) return;
  if (SetWindowsShell(true)) {
    MessageQuestion::Ask(u"Die Arbeitsoberfläche (Desktop) wurde reaktiviert !"_s, u"OK"_s);
  } else {
    MessageQuestion::Ask(
        u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die Arbeitsoberfläche (Desktop) "
        u"wurde nicht reaktiviert !"_s,
        u"OK"_s);
  }
}

void StartServerAutostart() {
  if (!g_bTerminalMode) return;
  const QStringList command = Platform::Instance().ServerAutostartCommand();
  if (command.isEmpty()) return;
  // The command's first entry is the program; the rest are its arguments.
  if (!Platform::Instance().RunProgram(command.first(), command.mid(1))) {
    MessageQuestion::Ask(u"Der TAVIK-Server konnte nicht gestartet werden."_s, u"OK"_s);
  }
}
