#include "data/connection/WholeCheckBesideWork.h"

#include "common/MessageQuestion.h"
#include "data/engine/DbException.h"
#include "data/engine/QueuedCall.h"
#include "data/schema/LibraryVerdict.h"
#include "net/ServerUi.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

// What the check's thread and the program's thread share.
struct WholeCheckBesideWork::Shared {
  std::mutex mutex;
  std::condition_variable ended;
  std::optional<Outcome> outcome;
  std::atomic<bool> cancelled = false;
  // The program's connection, whose writes the check's thread stops (from any thread) and on
  // whose thread staff are told.
  Database* program = nullptr;
  // The program's thread's alone.
  bool told = false;
};

namespace {

using Outcome = WholeCheckBesideWork::Outcome;

Outcome JudgeBesideWork(Database& db, const std::atomic<bool>& cancelled) {
  for (;;) {
    try {
      return LibraryVerdict::BesideWork(db) == LibraryVerdict::State::Sound ? Outcome::Sound
                                                                            : Outcome::Damaged;
    } catch (const DbException& error) {
      // Another holder's write that outlasted the wait: the check begins again after it.
      const int primary = error.Code() & 0xFF;
      if (cancelled || (primary != SQLITE_BUSY && primary != SQLITE_LOCKED))
        return Outcome::Unfinished;
    } catch (const std::bad_alloc&) {
      return Outcome::Unfinished;
    }
  }
}

} // namespace

WholeCheckBesideWork::WholeCheckBesideWork(const QString& path, Database& program)
    : m_shared(std::make_shared<Shared>()) {
  m_shared->program = &program;
  try {
    m_db.OpenOnThread(path);
  } catch (const DbException&) {
    // The close judges the library whole.
    m_shared->outcome = Outcome::Unfinished;
    return;
  }
  // A write before the check has ended would go into a library that may be damaged, and a
  // write-back would then lose it: the program's first write waits, with the wait cursor other
  // waits show, and a library found damaged refuses it with the reason.
  program.WaitBeforeFirstWrite([shared = m_shared] {
    const ServerUi::WaitCursor busy;
    std::unique_lock lock(shared->mutex);
    shared->ended.wait(lock, [&shared] { return shared->outcome.has_value(); });
    // The refused write says why.
    if (*shared->outcome == Outcome::Damaged) shared->told = true;
  });
  m_thread = std::thread([this, shared = m_shared] {
    const Outcome outcome = JudgeBesideWork(m_db, shared->cancelled);
    if (outcome == Outcome::Damaged) shared->program->StopWrites(DamageText());
    {
      const std::lock_guard lock(shared->mutex);
      shared->outcome = outcome;
    }
    shared->ended.notify_all();
    if (outcome != Outcome::Damaged) return;
    // Told on the program's thread; not at all once the check has gone with its library.
    if (QCoreApplication* application = QCoreApplication::instance())
      QueuedCall::Post(application, [weak = std::weak_ptr<Shared>(shared)] {
        if (const std::shared_ptr<Shared> shared = weak.lock()) Tell(*shared);
      });
  });
}

WholeCheckBesideWork::~WholeCheckBesideWork() {
  if (!m_thread.joinable()) return;
  m_shared->program->WaitBeforeFirstWrite({});
  m_shared->cancelled = true;
  std::unique_lock lock(m_shared->mutex);
  // A statement that begins just after an interrupt still runs: interrupted again until the
  // thread has ended.
  while (!m_shared->outcome) {
    m_db.Interrupt();
    m_shared->ended.wait_for(lock, std::chrono::milliseconds(10));
  }
  lock.unlock();
  m_thread.join();
}

WholeCheckBesideWork::Outcome WholeCheckBesideWork::Wait() {
  Outcome outcome = Outcome::Unfinished;
  {
    std::unique_lock lock(m_shared->mutex);
    m_shared->ended.wait(lock, [this] { return m_shared->outcome.has_value(); });
    outcome = *m_shared->outcome;
  }
  if (outcome == Outcome::Damaged) Tell(*m_shared);
  return outcome;
}

bool WholeCheckBesideWork::FoundDamage() const {
  const std::lock_guard lock(m_shared->mutex);
  return m_shared->outcome == Outcome::Damaged;
}

void WholeCheckBesideWork::Tell(Shared& shared) {
  if (std::exchange(shared.told, true)) return;
  // Work kept for later goes with the connection's close, as the check does.
  shared.program->RunOutsideTransactions([] { MessageQuestion::Ask(DamageText(), u"OK"_s); });
}

QString WholeCheckBesideWork::DamageText() {
  return u"Die Prüfung der Datenbank nach dem Start hat einen Schaden gefunden. Damit nichts mehr "
         u"in die beschädigte Datenbank geschrieben wird, speichert TAVIK ab jetzt keine "
         u"Änderungen mehr. Bitte beenden Sie TAVIK: Beim Beenden wird die Festplattensicherung "
         u"nicht mit der beschädigten Datenbank überschrieben, und beim nächsten Start wird die "
         u"Datenbank geprüft und wenn nötig die Festplattensicherung zurückgeschrieben. Sie "
         u"können auch eine gesicherte Datenbank einlesen."_s;
}
