#include "data/connection/LibraryReopen.h"

#include "common/MessageQuestion.h"
#include "data/connection/DatabaseConnection.h"
#include "net/ServerUi.h"

using namespace Qt::StringLiterals;

bool LibraryReopen::OrEnd() {
  bool opened = false;
  {
    const ServerUi::WaitCursor waitCursor;
    opened = OpenDatabaseChecked() == 0;
  }
  if (!opened) SayTheEnd();
  return opened;
}

void LibraryReopen::SayTheEnd() {
  MessageQuestion::Ask(u"Die Datenbank konnte nicht wieder geöffnet werden. TAVIK wird beendet."_s,
                       u"OK"_s);
}
