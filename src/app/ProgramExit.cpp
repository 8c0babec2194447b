#include "app/ProgramExit.h"

#include "app/DayTimer.h"
#include "data/connection/DatabaseConnection.h"
#include "net/ServerConnection.h"
#include "platform/Platform.h"

void ExitProgram(bool endWindows, bool restart, bool maintain) {
  KillDayTimer();
  if (IsDatabaseOpen(false)) CloseDatabase(maintain);
  DisconnectFromServer();
  // Whether the platform took the request does not matter: the program ends either way.
  if (endWindows) Platform::Instance().ShutdownComputer(restart);
}
