#include "data/engine/Database.h"

#include "data/engine/BusyWait.h"
#include "data/engine/DbException.h"
#include "data/engine/JetFunctions.h"
#include "data/engine/Statement.h"
#include "data/engine/StatementCache.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include <unistd.h>

Database* g_pDatabase = nullptr;

Database::~Database() { Close(); }

void Database::Open(const QString& path, bool create) {
  // A connection is used by one thread only: no per-call locking.
  OpenWithFlags(path,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0));
}

void Database::OpenReadOnly(const QString& path) {
  OpenWithFlags(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
}

void Database::OpenOnThread(const QString& path) {
  OpenWithFlags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, true);
}

void Database::Interrupt() {
  m_interrupted.store(true);
  if (m_db) sqlite3_interrupt(m_db);
}

int Database::WaitOnThread(void* db, int count) {
  constexpr int kStepMs = 20;
  if (static_cast<Database*>(db)->m_interrupted.load() || count * kStepMs >= BusyWait::kLimitMs)
    return 0;
  sqlite3_sleep(kStepMs);
  return 1;
}

void Database::OpenWithFlags(const QString& path, int flags, bool onThread) {
  Close();
  m_onThread = onThread;
  m_interrupted.store(false);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    sqlite3_close_v2(db);
    throw DbException(message, rc, systemError);
  }
  m_db = db;
  m_cache = std::make_shared<StatementCache>(db);
  m_path = path;
  m_readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
  try {
    sqlite3_extended_result_codes(m_db, 1);
    // A double-quoted word is a name, never a text: a name that lost a letter is an error, not a
    // constant that an index indexes or a trigger compares. Schemas already stored still load.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (m_onThread)
      sqlite3_busy_handler(m_db, &Database::WaitOnThread, this);
    else
      BusyWait::Install(m_db);
    sqlite3_commit_hook(m_db, &Database::BeforeCommit, this);
    if (m_readOnly) {
      // A file from elsewhere: its schema may hold anything, so nothing in it is trusted.
      sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
      sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    JetFunctions::Register(m_db);
    // The journal mode is the writer's business; a reader leaves the file as it is.
    if (!m_readOnly) {
      Statement journal(*this, QStringLiteral("PRAGMA journal_mode=DELETE"),
                        Statement::Dialect::Native);
      journal.Step();
    }
    Execute(QStringLiteral("PRAGMA foreign_keys=ON"));
    // A search reads its titles' rows scattered over the file; SQLite's default 2 MB page cache
    // kept few of them between searches. 64 MB holds the pages of a large catalogue's usual
    // searches and is taken only as pages are read.
    Execute(QStringLiteral("PRAGMA cache_size=-65536"));
    // Temporary storage stays SQLite's default (a file, used only beyond the cache's size): with
    // temp_store=MEMORY the sorter allocates each row on its own and sorts all of them in one
    // list, which made sorting 200,000 titles nearly twice as slow. The merge, which needs its
    // savepoint journals in memory, asks for it while its source is open (MergeSource).
  } catch (...) {
    Close();
    throw;
  }
}

void Database::Close() {
  if (!m_db) return;
  // Statements still running finalize their own when they end.
  m_cache.reset();
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_path.clear();
  SetDepth(0);
  m_waitingWork.clear();
  m_readOnly = false;
  m_onThread = false;
  m_interrupted.store(false);
  m_watch = {};
  m_beforeFirstWrite = {};
  const std::lock_guard<std::mutex> lock(m_stopLock);
  m_writesStopped = false;
  m_stopReason.clear();
}

bool Database::TransactionLost() const {
  return m_depth > 0 && m_db != nullptr && sqlite3_get_autocommit(m_db);
}

DbException Database::LostTransactionError() const {
  if (m_lostCause) return *m_lostCause;
  return DbException(QStringLiteral("The transaction was rolled back by the database engine."),
                     DbException::kTransactionLost)
      .EndingTransaction();
}

DbException Database::StatementError(const DbException& error) {
  if (std::optional<DbException> stopped = StoppedWriteError(error)) return *stopped;
  if (m_lostCause || !TransactionLost()) return error;
  m_lostCause = error.EndingTransaction();
  return *m_lostCause;
}

void Database::SetDepth(int depth) {
  m_depth = depth;
  if (m_depth == 0) m_lostCause.reset();
}

void Database::StopWrites(const QString& reason) {
  const std::lock_guard<std::mutex> lock(m_stopLock);
  if (m_writesStopped) return;
  m_stopReason = reason;
  m_writesStopped = true;
}

std::optional<QString> Database::WritesStopped() const {
  if (!m_writesStopped) return std::nullopt;
  const std::lock_guard<std::mutex> lock(m_stopLock);
  return m_stopReason;
}

void Database::WatchFile(FileWatch watch) { m_watch = std::move(watch); }

void Database::WaitBeforeFirstWrite(std::function<void()> wait) {
  m_beforeFirstWrite = std::move(wait);
}

int Database::BeforeCommit(void* database) {
  Database& db = *static_cast<Database*>(database);
  if (db.m_writesStopped) return 1;
  if (!db.m_watch.beforeCommit) return 0;
  const std::optional<QString> reason = db.m_watch.beforeCommit();
  if (!reason) return 0;
  db.StopWrites(*reason);
  return 1;
}

std::optional<DbException> Database::StoppedWriteError(const DbException& error) {
  const bool fileGone = error.Code() == SQLITE_READONLY_DBMOVED;
  if (!fileGone && error.Code() != SQLITE_CONSTRAINT_COMMITHOOK) return std::nullopt;
  if (fileGone && !m_writesStopped && m_watch.fileGone) {
    // The engine keeps its transaction open over the refused write, and a connection in a write
    // transaction cannot be read whole: the transaction is rolled back here, as the engine rolls
    // back after a full disk, so nothing of it is written anywhere.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    StopWrites(m_watch.fileGone());
  }
  const std::optional<QString> reason = WritesStopped();
  if (!reason) return std::nullopt;
  const DbException stopped(*reason, DbException::kWritesStopped);
  if (!TransactionLost()) return stopped;
  if (!m_lostCause) m_lostCause = stopped.EndingTransaction();
  return *m_lostCause;
}

void Database::RunOutsideTransactions(std::function<void()> work) {
  if (m_depth > 0) {
    m_waitingWork.push_back(std::move(work));
    return;
  }
  work();
}

void Database::RunWaitingWork() {
  if (m_depth > 0) return;
  for (const std::function<void()>& work : std::exchange(m_waitingWork, {}))
    work();
}

namespace {
int Run(Database& db, const QString& sql, Statement::Dialect dialect,
        const std::vector<DbValue>& parameters) {
  Statement statement(db, sql, dialect);
  statement.BindAll(parameters);
  while (statement.Step()) {
  }
  return db.Changes();
}
} // namespace

int Database::Execute(const QString& sql, const std::vector<DbValue>& parameters) {
  return Run(*this, sql, Statement::Dialect::Jet, parameters);
}

int Database::ExecuteNative(const QString& sql, const std::vector<DbValue>& parameters) {
  return Run(*this, sql, Statement::Dialect::Native, parameters);
}

void Database::CheckIntact() {
  Statement check(*this, QStringLiteral("PRAGMA quick_check"), Statement::Dialect::Native);
  if (check.Step() && check.ColumnText(0) == QStringLiteral("ok")) return;
  throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT);
}

int Database::SystemError(int code) const {
  if (!m_db) return 0;
  if ((code & 0xFF) == SQLITE_CANTOPEN && !m_path.isEmpty()) {
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0) return errno;
  }
  return sqlite3_system_errno(m_db);
}

int64_t Database::LastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int Database::Changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
