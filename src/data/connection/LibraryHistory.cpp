#include "data/connection/LibraryHistory.h"

#include "data/connection/LibraryStamp.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString kCreate = u"CREATE TABLE IF NOT EXISTS LibraryStates (State INTEGER NOT NULL, "
                        u"FromState INTEGER NOT NULL, FromChanges INTEGER NOT NULL)"_s;

// Which of the program's tables the file holds: its information table (a library of the
// program) and its history.
struct Tables {
  bool info = false;
  bool states = false;
};

Tables TablesOf(Database& db) {
  Tables tables;
  Statement names(db,
                  u"SELECT name FROM sqlite_master WHERE type='table' AND name IN ('InfoTab', "
                  u"'LibraryStates')"_s,
                  Statement::Dialect::Native);
  while (names.Step())
    (names.ColumnText(0) == u"InfoTab"_s ? tables.info : tables.states) = true;
  return tables;
}

// The change counter runs round after 2^32 commits: later is less than half the round ahead.
bool AtOrAfter(uint32_t count, uint32_t earlier) { return int32_t(count - earlier) >= 0; }

} // namespace

std::optional<LibraryHistory> LibraryHistory::Of(const QString& path) {
  LibraryHistory history;
  try {
    Database db;
    db.OpenReadOnly(path);
    const Tables tables = TablesOf(db);
    // The header through the file the engine has open: one look at the file by its name.
    const std::optional<LibraryStamp> stamp =
        LibraryStamp::OfOpenFile(LibraryStamp::OpenFileOf(db));
    if (!stamp) return std::nullopt;
    history.m_changes = stamp->changes;
    history.m_isLibrary = tables.info;
    if (!tables.states) return history;
    Statement read(db, u"SELECT State, FromState, FromChanges FROM LibraryStates ORDER BY rowid"_s,
                   Statement::Dialect::Native);
    while (read.Step())
      history.m_states.append(
          {read.ColumnInt64(0), read.ColumnInt64(1), uint32_t(read.ColumnInt64(2))});
  } catch (const DbException&) {
    return std::nullopt;
  }
  return history;
}

void LibraryHistory::Begin(Database& db) {
  Transaction begin(db);
  // The count the state is left at, as the disk holds it under the write lock, before this
  // transaction's own pages.
  const std::optional<LibraryStamp> now = LibraryStamp::OfOpenFile(LibraryStamp::OpenFileOf(db));
  db.ExecuteNative(kCreate);
  int64_t from = 0;
  {
    Statement last(db, u"SELECT State FROM LibraryStates ORDER BY rowid DESC LIMIT 1"_s,
                   Statement::Dialect::Native);
    if (last.Step()) from = last.ColumnInt64(0);
  }
  int64_t mark = 0;
  while (mark == 0)
    mark = int64_t(QRandomGenerator::global()->generate64() &
                   uint64_t(std::numeric_limits<int64_t>::max()));
  // The program's own numbers, written as literals: a bound value of 64 bits would pass as a
  // floating-point one.
  db.ExecuteNative(u"INSERT INTO LibraryStates (State, FromState, FromChanges) VALUES ("_s +
                   QString::number(mark) + u", "_s + QString::number(from) + u", "_s +
                   QString::number(now ? now->changes : 0) + u')');
  begin.Commit();
}

bool LibraryHistory::Begin(const QString& path) {
  try {
    Database db;
    db.Open(path, false);
    Begin(db);
    return true;
  } catch (const DbException&) {
    return false;
  }
}

LibraryHistory::Point LibraryHistory::Last() const {
  return {Recorded() ? m_states.back().mark : 0, m_changes};
}

bool LibraryHistory::Passes(const Point& point) const {
  if (!Recorded() || point.mark == 0) return false;
  if (m_states.back().mark == point.mark) return AtOrAfter(m_changes, point.changes);
  // One file's states follow each other: the one after that state left it at its count.
  const auto next = std::find_if(m_states.begin(), m_states.end(),
                                 [&point](const State& state) { return state.from == point.mark; });
  return next != m_states.end() && AtOrAfter(next->fromChanges, point.changes);
}

bool LibraryHistory::Continues(const LibraryHistory& earlier) const {
  return Passes(earlier.Last());
}

bool LibraryHistory::SharesAState(const LibraryHistory& other) const {
  return std::any_of(m_states.begin(), m_states.end(), [&other](const State& state) {
    return std::any_of(other.m_states.begin(), other.m_states.end(),
                       [&state](const State& theirs) { return theirs.mark == state.mark; });
  });
}
