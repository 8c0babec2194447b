#pragma once

#include "data/engine/DbException.h"
#include "data/engine/DbValue.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class StatementCache;
struct sqlite3;

// The program's connection to one SQLite database file: journal mode DELETE (works on network
// shares), foreign keys on, double-quoted words names only (never texts), waits for another
// holder's lock (BusyWait.h), and Jet's text comparison, LIKE and functions registered
// (JetFunctions.h). Engine errors are thrown as DbException. Statements are written in the Jet
// dialect the table classes use and translated on the way in (JetSql.h).
class Database {
public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the file (":memory:" for an in-memory database); create allows a new file.
  void Open(const QString& path, bool create = true);
  // Opens an existing file that the program only reads, another library's file among them: no
  // write reaches it, and its schema is not trusted (defensive mode, no functions or virtual
  // tables run from its views and triggers unless they are harmless).
  void OpenReadOnly(const QString& path);
  bool IsReadOnly() const { return m_readOnly; }
  // Opens an existing file for work on a thread of its own, beside the program's (the check of a
  // large library after the open): the connection then belongs to that thread. It waits for
  // another holder's lock without the wait cursor, which is the program's thread's, up to
  // BusyWait::kLimitMs, and no longer once Interrupt was called.
  void OpenOnThread(const QString& path);
  // From any thread, on a connection opened by OpenOnThread: the statement running on it fails
  // with SQLITE_INTERRUPT, and so does its wait for a lock. A statement that begins just after it
  // may still run: call it until the thread's work has ended.
  void Interrupt();
  // Closes the connection; statements still open keep it until they are finalized.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }
  const QString& Path() const { return m_path; }
  sqlite3* Handle() const { return m_db; }
  // The system's error number behind an engine error: for a file the engine could not open
  // beside the database (its journal), why the database's folder refuses new files (EROFS on a
  // file system mounted read-only, EACCES without write permission), as the engine's own number
  // is that of its last try; else the engine's.
  int SystemError(int code) const;
  // The prepared statements kept for reuse while the connection is open (null while closed).
  const std::shared_ptr<StatementCache>& Cache() const { return m_cache; }

  // Runs one statement with bound parameters (1-based, in order); returns the rows it changed.
  int Execute(const QString& sql, const std::vector<DbValue>& parameters = {});
  // The same for SQL of this layer, which skips the Jet translation.
  int ExecuteNative(const QString& sql, const std::vector<DbValue>& parameters = {});
  int64_t LastInsertRowId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int Changes() const;

  // Runs SQLite's quick check over the whole file; throws DbException (corrupt) when it finds
  // damage, as a read of a damaged page would.
  void CheckIntact();

  // Number of transactions open on this connection (0 outside any; see Transaction).
  int TransactionDepth() const { return m_depth; }
  // True when the engine has ended the transaction the program holds open by itself: an error (a
  // full disk, an I/O error, a damaged page, out of memory, a trigger's RAISE(ROLLBACK)) rolled it
  // back whole. Statements after it would run outside any transaction and commit one by one, so
  // until the program's outermost transaction has ended every statement fails at once with
  // LostTransactionError, and so does the commit: nothing after the rollback is written.
  bool TransactionLost() const;
  // The error after which the engine had left the transaction: the first real cause.
  DbException LostTransactionError() const;

  // Runs work once no transaction or read snapshot of this connection is open: at once when none
  // is, else right after the outermost one has ended, committed or rolled back (a repair that
  // must not be undone with the write that met the damage). work handles its own errors; work
  // still waiting when the connection closes is dropped.
  void RunOutsideTransactions(std::function<void()> work);

  // Stops every further write of this connection until it closes: a transaction begun from now
  // on fails at once, and so does every commit (a transaction under way is rolled back whole),
  // each with reason, a German sentence staff read as it stands (DbException::kWritesStopped).
  // Reads go on. For a connection whose file is no longer the library's, or a library found
  // damaged while it is used: the first reason stays. May be called from any thread.
  void StopWrites(const QString& reason);
  // The reason every write is refused with; nothing while writes go on.
  std::optional<QString> WritesStopped() const;

  // Runs wait once, on the connection's thread, just before the connection's next statement that
  // writes (a write transaction's BEGIN, or a write outside any) takes a lock: that write begins
  // only once wait has returned (the check of a large library beside the work has ended). An
  // empty function waits for nothing; the connection's close drops it.
  void WaitBeforeFirstWrite(std::function<void()> wait);

  // What watches the file of a connection while it is open (the program's own, OpenedLibrary).
  struct FileWatch {
    // Asked just before each commit that writes, on the connection's thread, which it must not
    // use: a reason refuses the commit and stops every further write with it.
    std::function<std::optional<QString>()> beforeCommit;
    // Asked once, when a write failed because the file is no longer at its name (moved, renamed
    // or deleted under the connection, which the engine refuses to write then), after the
    // engine's transaction has been rolled back, so that the connection can still read the whole
    // file: every further write stops with the reason it gives.
    std::function<QString()> fileGone;
  };
  void WatchFile(FileWatch watch);

private:
  friend class Statement;
  friend class Transaction;
  friend class ReadSnapshot;

  void OpenWithFlags(const QString& path, int flags, bool onThread = false);
  // The busy handler of a connection opened by OpenOnThread.
  static int WaitOnThread(void* db, int count);
  // What a statement that failed with error throws: when the error made the engine leave the
  // transaction, it is kept as the cause, marked as such (DbException::EndedTransaction).
  DbException StatementError(const DbException& error);
  // The program's transactions are back at depth; at 0 the engine's own rollback is over.
  void SetDepth(int depth);
  // Runs the work RunOutsideTransactions kept (the outermost transaction has ended).
  void RunWaitingWork();
  // The engine's commit hook: refuses a commit once writes are stopped or the watch says so.
  static int BeforeCommit(void* database);
  // The error a refused write throws once writes are stopped; nothing for other errors.
  std::optional<DbException> StoppedWriteError(const DbException& error);

  sqlite3* m_db = nullptr;
  std::shared_ptr<StatementCache> m_cache;
  QString m_path;
  int m_depth = 0;
  std::optional<DbException> m_lostCause;
  std::vector<std::function<void()>> m_waitingWork;
  bool m_readOnly = false;
  bool m_onThread = false;
  std::atomic<bool> m_interrupted = false;
  FileWatch m_watch;
  std::function<void()> m_beforeFirstWrite;
  mutable std::mutex m_stopLock;
  std::atomic<bool> m_writesStopped = false;
  QString m_stopReason;
};

// The program's open database; null while it is closed.
extern Database* g_pDatabase;
