/*
 * Gives each test a fresh library database: SetUp opens library.db in a temporary folder and
 * creates the schema, and the Add helpers write rows with plain SQL. Each helper returns the new
 * row's id so later rows can point at it: AddTitle's id feeds AddCopy, and AddCopy's and AddUser's
 * ids feed AddLoan. LendingRows turns the lending tables into one text, so a test can compare them
 * before and after an action, and Scalar reads back a single number.
 */
#pragma once

#include "common/OleDate.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>

// Every row of the tables a lend, an extension or a return writes, as text.
inline QString LendingRows(Database& db) {
  // Tables come in the fixed order below and rows in rowid order, so equal contents always give
  // equal text; a NULL cell prints as "NULL", so it differs from an empty string.
  QStringList rows;
  for (const char* table : {"LendsTab", "InvsTab", "UsersTab", "ReturnsTab"}) {
    Statement all(db, QStringLiteral("SELECT * FROM ") + QLatin1String(table) +
                          QStringLiteral(" ORDER BY rowid"),
                  Statement::Dialect::Native);
    while (all.Step()) {
      QStringList cells{QLatin1String(table)};
      for (int c = 0; c < all.ColumnCount(); ++c)
        cells.append(all.IsNull(c) ? QStringLiteral("NULL") : all.ColumnText(c));
      rows.append(cells.join(QLatin1Char('|')));
    }
  }
  return rows.join(QLatin1Char('\n'));
}

// A library database with the schema in a temporary folder, and rows written straight into it,
// for the tests of the title, copy, loan, return and user tables.
class LibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Open must run before Execute and CreateSchema, which work on this connection.
    m_db.Open(m_dir.filePath(QStringLiteral("library.db")));
    // A file (two connections can share it), but without waiting for the disk.
    m_db.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    CreateSchema(m_db);
  }

  int32_t Insert(const QString& sql, const std::vector<DbValue>& values) {
    m_db.Execute(sql, values);
    // The rowid is narrowed to 32 bits to match the tables' ID columns.
    return static_cast<int32_t>(m_db.LastInsertRowId());
  }
  int32_t AddTitle(const QString& title) {
    return Insert(QStringLiteral("INSERT INTO BooksTab (Title) VALUES (?)"), {DbValue(title)});
  }
  // A copy in stock; location -1 for none.
  int32_t AddCopy(int32_t bookId, int32_t invNumber, bool lendable = true, int16_t status = 1,
                  int32_t locationId = -1) {
    // MCode is "-" plus the inventory number padded to six digits, so 42 gives "-000042"; a
    // negative locationId stores NULL.
    return Insert(QStringLiteral("INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status, "
                                 "LocationID) VALUES (?, ?, ?, ?, ?, ?)"),
                  {DbValue(bookId), DbValue(invNumber),
                   DbValue(QStringLiteral("-%1").arg(invNumber, 6, 10, QLatin1Char('0'))),
                   DbValue(lendable), DbValue(status),
                   locationId < 0 ? DbValue() : DbValue(locationId)});
  }
  int32_t AddLocation(const QString& name) {
    return Insert(QStringLiteral("INSERT INTO LocationsTab (Name) VALUES (?)"), {DbValue(name)});
  }
  int32_t AddUser(int32_t userCode, const QString& surname, int16_t cardExemplar = 0) {
    // Status, Permission and Teacher are fixed at 1, 1 and 0, and every user gets the first name
    // "Eva".
    return Insert(QStringLiteral("INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, "
                                 "Status, Permission, Teacher) VALUES (?, ?, ?, ?, 1, 1, 0)"),
                  {DbValue(userCode), DbValue(surname), DbValue(QStringLiteral("Eva")),
                   DbValue(cardExemplar)});
  }
  int32_t AddGroup(const QString& name, int32_t leaderId) {
    return Insert(QStringLiteral("INSERT INTO GroupsTab (Name, UserID) VALUES (?, ?)"),
                  {DbValue(name), DbValue(leaderId)});
  }
  // groupId -1 for a single loan.
  int32_t AddLoan(int32_t invId, int32_t userId, const OleDate& due, int32_t groupId = -1) {
    // The loan is dated 14 days before its due date: due 45000.0 gives Lent 44986.0; Extensions
    // starts at 0.
    return Insert(QStringLiteral("INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", "
                                 "Extensions, GroupID) VALUES (?, ?, ?, ?, 0, ?)"),
                  {DbValue(invId), DbValue(userId), DbValue(due - 14.0), DbValue(due),
                   groupId < 0 ? DbValue() : DbValue(groupId)});
  }
  void AddHoliday(const OleDate& from, const OleDate& until) {
    Insert(QStringLiteral("INSERT INTO HolidaysTab (\"From\", Until) VALUES (?, ?)"),
           {DbValue(from), DbValue(until)});
  }
  void SetConfig(const QString& column, const DbValue& value) {
    // column is pasted into the SQL text and every ConfigTab row is updated.
    m_db.Execute(QStringLiteral("UPDATE ConfigTab SET ") + column + QStringLiteral("=?"), {value});
  }
  int64_t Scalar(const QString& sql) {
    Statement query(m_db, sql);
    // A query that yields no row fails the test, with the SQL as the message.
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnInt64(0);
  }

  // Members are destroyed in reverse order, so m_db goes before m_dir and m_platform.
  FakePlatform m_platform;
  TempDir m_dir;
  Database m_db;
};
