#pragma once

#include "data/engine/DbValue.h"

#include <QString>

#include <cstdint>
#include <memory>

class Database;
class RecordSet;

// The base of every table class, and alone (made with an empty table name) the query object for
// ad-hoc queries whose result column is called "Data":
//
//   TableBase query(QString(), g_pDatabase);
//   const int32_t n = query.OpenQuery(sql, false);
//   for (int32_t i = 0; i < n; ++i) { query.SetQueryPos(i); ... query.GetDataLong() ... }
//
// OpenQuery, Count and the fixed queries are guarded (ErrorGuard.h): they give -1 after an engine
// error. The constructor, positioning and the readers are not: their errors reach the caller.
class TableBase {
public:
  // A non-empty name must name a table of the database.
  TableBase(const QString& table, Database* db);
  ~TableBase();
  TableBase(const TableBase&) = delete;
  TableBase& operator=(const TableBase&) = delete;

  // Runs sql as the new query result; the number of rows, -1 after an error.
  int32_t OpenQuery(const QString& sql, bool quiet = false);
  int32_t GetQueryCount() const;
  // 0-based.
  void SetQueryPos(int32_t position);
  // Finds the query row whose Data equals n.
  bool FindData(int32_t n);
  DbValue GetData() const;
  DbValue GetValue(const QString& column) const;
  int32_t GetDataLong() const;

  // Rows of the object's table; -1 after an error.
  int32_t Count();
  // Distinct non-empty class or group texts of the users.
  int32_t GetGroups();
  // Distinct days on which user data were last changed.
  int32_t GetUpdates();
  int32_t GetLocationIds();

  const QString& GetTableName() const { return m_strTable; }
  Database* GetDatabase() const { return m_pDatabase; }
  // The query object's record set (its statement text, bookmarks).
  RecordSet* GetQuery() const { return m_pQuery.get(); }

protected:
  // Opening a selection: closes the set when open, opens it on sql, makes its last row current
  // when it has rows; returns the count. Not guarded.
  static int32_t OpenSelection(RecordSet& set, const QString& sql, const QString& keys = {});

  Database* m_pDatabase;
  QString m_strTable;
  std::unique_ptr<RecordSet> m_pQuery;
};
