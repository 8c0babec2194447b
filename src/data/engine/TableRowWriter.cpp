/*
 * Writes rows of one table through the shared connection, each row found by its rowid.
 * ReserveAutoNumber reads the next number in a Transaction of its own and stores it in
 * sqlite_sequence only for an AUTOINCREMENT table; otherwise nothing is kept, so two reservations
 * before an insert get the same number. Insert, Update and Delete each build one statement whose
 * parameters are numbered in the order of the values.
 */
#include "data/engine/TableRowWriter.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include <cstdint>
#include <limits>

using SqlLiterals::QuoteName;
using namespace Qt::StringLiterals;

TableRowWriter::TableRowWriter(Database& db, const QString& table, bool autoIncrement)
    : m_db(db), m_table(table), m_autoIncrement(autoIncrement) {}

// Taking the larger of the stored sequence and the largest rowid also covers rows whose numbers
// were written directly: seq 7 and a largest rowid of 9 give 10, and an empty table without a
// sequence row gives 1.
int64_t TableRowWriter::ReserveAutoNumber() {
  Transaction transaction(m_db);
  Statement next(
      m_db,
      QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name=?1), 0), "
                     "coalesce((SELECT max(rowid) FROM ") +
          QuoteName(m_table) + QStringLiteral("), 0)) + 1"),
      Statement::Dialect::Native);
  next.Bind(1, DbValue(m_table));
  next.Step();
  const int64_t key = next.ColumnInt64(0);
  next.Reset();
  // This check runs before anything is written, and the throw leaves the Transaction uncommitted,
  // so its destructor rolls it back. A largest rowid of 2147483647 gives 2147483648, and the
  // reservation stops here.
  if (key > std::numeric_limits<int32_t>::max())
    throw DbException(u"Der neue Eintrag kann nicht angelegt werden: In der Tabelle '"_s + m_table +
                          u"' ist die größte mögliche Nummer (2147483647) schon vergeben. Bitte "
                          u"senden Sie Ihre Datenbank an Velmor zur Korrektur eines "
                          u"Datenfehlers."_s,
                      DbException::kKeysExhausted);
  if (m_autoIncrement) {
    // The sequence remembers the number, so no other connection is given it.
    const std::vector<DbValue> values{DbValue(m_table), DbValue::FromInt64(key)};
    Statement update(m_db, QStringLiteral("UPDATE sqlite_sequence SET seq=?2 WHERE name=?1"),
                     Statement::Dialect::Native);
    update.BindAll(values);
    update.Step();
    // No row was updated when the table has no sqlite_sequence entry yet, so one is added with the
    // same two values.
    if (m_db.Changes() == 0) {
      Statement insert(m_db,
                       QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(?1, ?2)"),
                       Statement::Dialect::Native);
      insert.BindAll(values);
      insert.Step();
    }
  }
  transaction.Commit();
  return key;
}

int64_t TableRowWriter::Insert(const QStringList& columns, const std::vector<DbValue>& values) {
  QString sql = QStringLiteral("INSERT INTO ") + QuoteName(m_table);
  if (columns.isEmpty()) {
    sql += QStringLiteral(" DEFAULT VALUES");
  } else {
    QStringList marks;
    // Parameters run from ?1 to ?n in column order, so values[i] goes to columns[i]: {A, B} gives
    // INSERT INTO t (A, B) VALUES (?1, ?2).
    for (int i = 1; i <= columns.size(); ++i)
      marks << u'?' + QString::number(i);
    sql += QStringLiteral(" (") + columns.join(u", ") + QStringLiteral(") VALUES (") +
           marks.join(u", ") + u')';
  }
  Statement insert(m_db, sql, Statement::Dialect::Native);
  insert.BindAll(values);
  insert.Step();
  return m_db.LastInsertRowId();
}

void TableRowWriter::Update(int64_t key, const QStringList& columns,
                            const std::vector<DbValue>& values) {
  if (columns.isEmpty()) return;
  QStringList sets;
  // {A, B} gives SET A=?1, B=?2 WHERE rowid=?3, so the key takes the parameter after the last
  // value.
  for (int i = 0; i < columns.size(); ++i)
    sets << columns[i] + QStringLiteral("=?") + QString::number(i + 1);
  Statement update(m_db,
                   QStringLiteral("UPDATE ") + QuoteName(m_table) + QStringLiteral(" SET ") +
                       sets.join(u", ") + QStringLiteral(" WHERE rowid=?") +
                       QString::number(columns.size() + 1),
                   Statement::Dialect::Native);
  update.BindAll(values);
  update.BindInt64(columns.size() + 1, key);
  update.Step();
  if (m_db.Changes() == 0) throw DbException::RecordDeleted();
}

void TableRowWriter::Delete(int64_t key) {
  Statement remove(
      m_db, QStringLiteral("DELETE FROM ") + QuoteName(m_table) + QStringLiteral(" WHERE rowid=?1"),
      Statement::Dialect::Native);
  remove.BindInt64(1, key);
  remove.Step();
  if (m_db.Changes() == 0) throw DbException::RecordDeleted();
}

void TableRowWriter::RequireRow(int64_t key) {
  Statement row(m_db,
                QStringLiteral("SELECT 1 FROM ") + QuoteName(m_table) +
                    QStringLiteral(" WHERE rowid=?1"),
                Statement::Dialect::Native);
  row.BindInt64(1, key);
  if (!row.Step()) throw DbException::RecordDeleted();
}
