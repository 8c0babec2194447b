#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class ClientSocket;
class WaitClock;

// The program-wide link to the server program, which also holds the database. The program runs
// on without it: every failure here only means that the server cannot be reached.

// Connects to the server computer and port of the settings (g_strServerComputer, g_lServerPort)
// and signs on; true when connected and signed on. Once no
// socket could be created at all, every later call of the run gives up at once.
bool ConnectToServer();
// Closes and forgets the connection; nothing happens without one.
void DisconnectFromServer();
// Sends a command with up to four parameters ("" for none), connecting anew first when there is
// no connection or the server closed it; true when the command was sent.
bool SendServerCommand(int command, const QString& p1 = {}, const QString& p2 = {},
                       const QString& p3 = {}, const QString& p4 = {});
// true: asks the server to stop using the database and waits up to 20 seconds until this
// workstation is its only holder; false (after telling the operator) when it never is.
// false: lets the server resume; always true.
bool ReleaseDatabase(bool release);

// The connection, null while not connected.
ClientSocket* CurrentClientSocket();

// --- What the link takes from the rest of the program --------------------------------------------

// The number of holders of the database file, -1 when unknown. The database connection installs
// its count here; until then the count is unknown (-1) and the database is never released.
void SetDatabaseUserCounter(std::function<int16_t()> counter);
// The time base of the waits (not owned) for connections made from now on; nullptr restores
// the steady clock.
void SetServerWaitClock(WaitClock* clock);
// Disconnects and forgets that no socket could be created, as at the start of a run.
void ResetServerConnection();
