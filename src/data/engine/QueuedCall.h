#pragma once

#include "data/engine/BusyWait.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

// A call that runs after the current handler, on receiver's thread, as Qt's queued invoke does:
// the program's posted messages and the work it leaves for later. While a wait for another
// workstation's lock lets the windows paint (BusyWait::Pumping) no such work may run: a call due
// then posts itself again, behind the events of that pass, and so runs once after the wait. Dropped
// with receiver.
class QueuedCall {
public:
  template <class Function> static void Post(QObject* receiver, Function function) {
    QMetaObject::invokeMethod(
        receiver,
        [receiver, function = std::move(function)]() mutable {
          if (BusyWait::Pumping()) {
            Post(receiver, std::move(function));
            return;
          }
          function();
        },
        Qt::QueuedConnection);
  }
};
