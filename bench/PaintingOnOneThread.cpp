/*
 * While a PaintingOnOneThread object lives, work that Qt's GUI library hands to the thread pool
 * from the main thread runs at once on that thread. Every other call goes on to Qt's own
 * QThreadPool::start. The constructor and destructor set the flag that start reads, so the
 * override holds only for the object's lifetime.
 */
#include "PaintingOnOneThread.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

// Atomic because start may read it on any thread that queues work.
std::atomic<bool> g_active = false;

// Qt's own QThreadPool::start(std::function<void()>, int), found past this program's.
using Start = void (*)(QThreadPool*, std::function<void()>, int);
Start QtStart() {
  // Looked up once on first use; RTLD_NEXT skips this program's own definition, so the call below
  // cannot recurse into it.
  static const auto start =
      reinterpret_cast<Start>(dlsym(RTLD_NEXT, "_ZN11QThreadPool5startESt8functionIFvvEEi"));
  if (start == nullptr) {
    std::fprintf(stderr, "QThreadPool::start not found in Qt\n");
    std::abort();
  }
  return start;
}

} // namespace

PaintingOnOneThread::PaintingOnOneThread() { g_active = true; }
PaintingOnOneThread::~PaintingOnOneThread() { g_active = false; }

bool PaintingOnOneThread::Active() { return g_active; }

// Qt's GUI library reaches the pool through this symbol, which the program defines first.
void QThreadPool::start(std::function<void()> functionToRun, int priority) {
  // The application check comes first, so with no QCoreApplication the call still reaches Qt's
  // pool.
  if (PaintingOnOneThread::Active() && QCoreApplication::instance() != nullptr &&
      QThread::currentThread() == QCoreApplication::instance()->thread()) {
    functionToRun();
    return;
  }
  QtStart()(this, std::move(functionToRun), priority);
}
