#include "data/connection/LibraryReopen.h"

#include "common/MessageQuestion.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/HeldLibrary.h"
#include "net/ServerUi.h"

using namespace Qt::StringLiterals;

bool LibraryReopen::OrEnd() {
  // What lies under the name now is not the library the program had open: staff check first.
  if (HeldLibrary::LeftItsName()) {
    SayTheEnd();
    return false;
  }
  bool opened = false;
  {
    const ServerUi::WaitCursor waitCursor;
    opened = OpenDatabaseChecked() == 0;
  }
  if (!opened) SayTheEnd();
  return opened;
}

void LibraryReopen::SayTheEnd() {
  MessageQuestion::Ask(HeldLibrary::LeftItsName()
                           ? u"TAVIK wird beendet."_s
                           : u"Die Datenbank konnte nicht wieder geöffnet werden. TAVIK wird "
                             u"beendet."_s,
                       u"OK"_s);
}
