#pragma once

#include "data/engine/Database.h"
#include "data/engine/Statement.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

// The schema of a library changed outside the program, as a damaged or tampered backup holds it:
// its indexes and triggers, the rows that hold them, its tables. Each is a list of statements run
// on a database of the current structure.
struct SchemaDamage {
  const char* name;
  QStringList statements;
  // Whether the open brings the library back to the schema's own tables, indexes and triggers;
  // if not, the open ends (and a restore refuses the backup).
  bool mendable;
};

inline std::vector<SchemaDamage> SchemaDamages() {
  using namespace Qt::StringLiterals;
  return {
      {"unique index of inventory numbers made plain",
       {u"DROP INDEX InvsTab_InvNumber"_s,
        u"CREATE INDEX \"InvsTab_InvNumber\" ON \"InvsTab\"(\"InvNumber\")"_s},
       true},
      {"index of user codes on another column under its own name",
       {u"DROP INDEX UsersTab_UserCode"_s,
        u"CREATE UNIQUE INDEX \"UsersTab_UserCode\" ON \"UsersTab\"(\"UserID\")"_s},
       true},
      {"triggers refusing empty codes dropped",
       {u"DROP TRIGGER InvsTab_MCode_required_insert"_s,
        u"DROP TRIGGER InvsTab_MCode_required_update"_s,
        u"DROP TRIGGER UsersTab_UserCode_required_insert"_s,
        u"DROP TRIGGER UsersTab_UserCode_required_update"_s},
       true},
      {"media-code index dropped, its triggers left", {u"DROP INDEX InvsTab_MCode"_s}, true},
      {"user-code index dropped, its triggers left", {u"DROP INDEX UsersTab_UserCode"_s}, true},
      {"foreign trigger deleting the return history at every loan",
       {u"CREATE TRIGGER LendsTab_Tidy AFTER INSERT ON LendsTab BEGIN DELETE FROM ReturnsTab; "
        u"END"_s},
       true},
      {"foreign index", {u"CREATE INDEX ReturnsTab_UserName ON ReturnsTab(UserName)"_s}, true},
      // The engine resolves the name only when the trigger fires: every new user fails then.
      {"trigger whose column lost a letter",
       {u"UPDATE sqlite_master SET sql=replace(sql, 'NEW.\"UserCode\"', 'NEW.\"UcerCode\"') "
        u"WHERE name='UsersTab_UserCode_required_insert'"_s},
       true},
      // A double-quoted name that no column has is a text to the engine: the index indexes a
      // constant.
      {"index on a quoted text that names no column",
       {u"DROP INDEX InvsTab_LocationID"_s,
        u"CREATE INDEX \"InvsTab_LocationID\" ON \"InvsTab\"(\"Locati?nID\")"_s},
       true},
      // The engine names an object by its statement and in any letter case, but its DROP
      // deletes the schema row whose kind and name equal the object's as texts: such a row stayed
      // behind, over the freed pages of an index or as a trigger read again at the next open.
      {"index whose statement names it in other letter case than its row",
       {u"UPDATE sqlite_master SET sql=replace(sql, '\"GroupsTab_UserID\"', "
        u"'\"groupsTab_UserID\"') WHERE name='GroupsTab_UserID'"_s},
       true},
      {"index whose row names it in other letter case than its statement",
       {u"UPDATE sqlite_master SET name='GroupsTab_UserId' WHERE name='GroupsTab_UserID'"_s},
       true},
      {"required trigger whose statement names it in other letter case",
       {u"UPDATE sqlite_master SET sql=replace(sql, '\"UsersTab_UserCode_required_insert\"', "
        u"'\"UsersTab_UserCode_Required_Insert\"') "
        u"WHERE name='UsersTab_UserCode_required_insert'"_s},
       true},
      {"foreign trigger deleting the return history, its row named in other letter case",
       {u"CREATE TRIGGER LendsTab_Tidy AFTER INSERT ON LendsTab BEGIN DELETE FROM ReturnsTab; "
        u"END"_s,
        u"UPDATE sqlite_master SET name='LendsTab_tidy' WHERE name='LendsTab_Tidy'"_s},
       true},
      {"foreign trigger deleting the return history, its row of kind Trigger",
       {u"CREATE TRIGGER LendsTab_Tidy AFTER INSERT ON LendsTab BEGIN DELETE FROM ReturnsTab; "
        u"END"_s,
        u"UPDATE sqlite_master SET type='Trigger' WHERE name='LendsTab_Tidy'"_s},
       true},
      // Three acquisition kinds: the data checks add the fourth, their first write.
      {"trigger that never ends at the checks' first write, its row of kind Trigger",
       {u"DELETE FROM TextTab WHERE TypeID=1"_s,
        u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (1, 0, 'Kauf'), "
        u"(1, 1, 'Geschenk'), (1, 2, 'Tausch')"_s,
        u"CREATE TRIGGER TextTab_Endless AFTER INSERT ON TextTab BEGIN SELECT count(*) FROM "
        u"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n); "
        u"END"_s,
        u"UPDATE sqlite_master SET type='Trigger' WHERE name='TextTab_Endless'"_s},
       true},
      {"index of the schema, its row of kind Index naming its table in other letter case",
       {u"UPDATE sqlite_master SET type='Index', tbl_name='invsTab' "
        u"WHERE name='InvsTab_LocationID'"_s},
       true},
      {"table whose row names it in other letter case",
       {u"UPDATE sqlite_master SET name='holidaysTab', tbl_name='HOLIDAYSTAB' "
        u"WHERE name='HolidaysTab'"_s},
       true},
      // A table stored otherwise than the schema creates it is rebuilt at every open, when each
      // value it holds has its column in the schema and its statement has each column of the
      // schema: the engine reads values by their places in the statement.
      {"table that lost a column", {u"ALTER TABLE HolidaysTab DROP COLUMN Comment"_s}, false},
      {"table whose length rule of a column was lost",
       {u"UPDATE sqlite_master SET sql=replace(sql, ' CHECK(length(\"Surname\") <= 255)', '') "
        u"WHERE name='UsersTab'"_s},
       true},
      // The values of a column renamed in the table's statement belong to no column of the
      // schema: every new title failed with "table BooksTab has no column named SearchTitle".
      {"column renamed by a lost letter",
       {u"UPDATE sqlite_master SET sql=replace(sql, '\"SearchTitle\"', '\"SearchTitl\"') "
        u"WHERE name='BooksTab'"_s},
       false},
      {"two copies sharing a media code, its unique index gone",
       {u"DROP INDEX InvsTab_MCode"_s, u"INSERT INTO BooksTab (BookID, Title) VALUES (1, 'Momo')"_s,
        u"INSERT INTO InvsTab (InvID, MCode, BookID, InvNumber) VALUES (1, '-000001', 1, 1), "
        u"(2, '-000001', 1, 2)"_s},
       false},
      // SQLite's DROP finds schema rows by their names as texts: the title index's rebuild leaves
      // the BLOB-named row behind and adds a second one of the same name.
      {"title index's settings table named by a BLOB, a title-index trigger changed",
       {u"UPDATE sqlite_master SET name=CAST(name AS BLOB), tbl_name=CAST(tbl_name AS BLOB) "
        u"WHERE name='BooksTitleIndex_config'"_s,
        u"UPDATE sqlite_master SET sql=replace(sql, 'new.BookID', 'new.BookId') "
        u"WHERE name='BooksTab_TitleIndexInsert'"_s},
       false},
  };
}

// Runs statements on db with the engine's guards of the schema lifted: the schema table writable,
// and a double-quoted name that no column has taken for a text, as SQLite's default allows. The
// connection reads its schema afresh afterwards and keeps its own settings.
inline void DamageSchema(Database& db, const QStringList& statements) {
  sqlite3* handle = db.Handle();
  int ddl = 0;
  int dml = 0;
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, -1, &ddl);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, -1, &dml);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
  db.ExecuteNative(QStringLiteral("PRAGMA writable_schema=ON"));
  for (const QString& statement : statements)
    db.ExecuteNative(statement);
  db.ExecuteNative(QStringLiteral("PRAGMA writable_schema=RESET"));
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, ddl, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, dml, nullptr);
}

// Every table, index and trigger as the engine stores it, one line each (the engine's own
// sequence table left out).
inline QStringList StoredSchema(Database& db) {
  Statement statement(db,
                      QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE "
                                     "sql IS NOT NULL AND name <> 'sqlite_sequence' "
                                     "ORDER BY type, name"),
                      Statement::Dialect::Native);
  QStringList rows;
  while (statement.Step())
    rows << statement.ColumnText(0) + u' ' + statement.ColumnText(1) + u' ' +
                statement.ColumnText(2) + u' ' + statement.ColumnText(3);
  return rows;
}

// Whether the file db holds passes SQLite's full integrity check with its schema read afresh, as
// the next open reads it.
inline bool PassesIntegrityCheck(Database& db) {
  db.ExecuteNative(QStringLiteral("PRAGMA writable_schema=RESET"));
  Statement check(db, QStringLiteral("PRAGMA integrity_check"), Statement::Dialect::Native);
  return check.Step() && check.ColumnText(0) == QStringLiteral("ok");
}

// Whether the schema db stores loads as the next open of the file loads it.
inline bool SchemaLoadsAgain(Database& db) {
  try {
    db.ExecuteNative(QStringLiteral("PRAGMA writable_schema=RESET"));
    Statement count(db, QStringLiteral("SELECT count(*) FROM sqlite_master"),
                    Statement::Dialect::Native);
    return count.Step();
  } catch (const DbException&) {
    return false;
  }
}
