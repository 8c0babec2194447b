#pragma once

#include "data/engine/Database.h"

#include <QString>

#include <memory>
#include <thread>

// The rest of a large library's whole judgement (LibraryVerdict::BesideWork), which its open
// leaves out to keep the start short: it runs right after the open, on a thread and a connection
// of its own, beside staff's work, reading table by table, so that a commit of the program or of
// another workstation waits at most for one table. When it finds the library damaged, it stops
// every further write of the program's connection at once (Database::StopWrites), so that no
// more of the day goes into the damaged file, and tells staff in German on the program's thread:
// at the next turn of its event loop, or at Wait, whichever comes first, and never inside a
// transaction or read of the program's connection (a message waiting there would keep other
// workstations' commits waiting). The program's first write waits, with the wait cursor, until
// the check has ended (Database::WaitBeforeFirstWrite): nothing the program commits goes into a
// library the check then finds damaged, whose rows the next start's write-back would leave in the
// file it sets aside; a write the damage stopped is refused with the reason. The maintained close
// judges the library whole and deals with the damage as with any other (derived damage mended, or
// the hard-disk copy kept and its write-back promised).
class WholeCheckBesideWork {
public:
  enum class Outcome {
    NotDue, // no check was due: the open judged the library whole
    Sound,
    Damaged,    // damaged, or only derived damage, which the close mends: writes stopped
    Unfinished, // ended early (the close, an unreadable file): the close judges it whole
  };

  // Starts the check of the library at path, which the program's connection program holds open:
  // it must outlive the check.
  WholeCheckBesideWork(const QString& path, Database& program);
  // Ends the check where it is and waits for its thread.
  ~WholeCheckBesideWork();
  WholeCheckBesideWork(const WholeCheckBesideWork&) = delete;
  WholeCheckBesideWork& operator=(const WholeCheckBesideWork&) = delete;

  // Waits until the check has ended, and tells staff what it found unless they were told.
  Outcome Wait();
  // Whether the check has ended and found damage; never waits.
  bool FoundDamage() const;

  // What staff read when the check found damage; every later write is refused with it.
  static QString DamageText();

private:
  struct Shared;
  // Tells staff of the damage, once; on the program's thread.
  static void Tell(Shared& shared);

  std::shared_ptr<Shared> m_shared;
  Database m_db;
  std::thread m_thread;
};
