#pragma once

#include "common/CodeEntryState.h"
#include "common/FieldDictionary.h"
#include "common/SettingsFile.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/Config.h"
#include "data/tables/Help.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A database in a temporary folder (which is also the database folder) opened as the program's
// database: g_pDatabase, the settings row (g_pConfig, g_pConfigSet) and the help table (g_pHelp).
// Rows are written straight into it. Everything goes back to closed when it is gone; the
// code-entry state goes back to its start after each test (support/guard/StartStateGuard.cpp).
class ProgramDatabase {
public:
  // A new, empty database.
  ProgramDatabase() {
    m_db.Open(m_dir.filePath(QStringLiteral("library.db")));
    m_db.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
    CreateSchema(m_db);
    Attach();
  }
  // The given database file (a bundled one), written into the folder first.
  explicit ProgramDatabase(const QByteArray& file) {
    const QString name = QStringLiteral("tavik.db");
    EXPECT_TRUE(m_dir.writeFile(name, file));
    m_db.Open(m_dir.filePath(name), false);
    Attach();
  }
  ~ProgramDatabase() {
    g_pHelp = nullptr;
    g_pConfig = nullptr;
    g_pConfigSet = nullptr;
    g_pDatabase = nullptr;
    g_strDatabaseFolder.clear();
  }
  ProgramDatabase(const ProgramDatabase&) = delete;
  ProgramDatabase& operator=(const ProgramDatabase&) = delete;

  // Writes a settings column and reads the settings row again.
  void SetConfig(const QString& column, const DbValue& value) {
    m_db.Execute(QStringLiteral("UPDATE ConfigTab SET ") + column + QStringLiteral("=?"), {value});
    ReloadConfig();
  }

  int32_t Insert(const QString& sql, const std::vector<DbValue>& values) {
    m_db.Execute(sql, values);
    return static_cast<int32_t>(m_db.LastInsertRowId());
  }
  int32_t AddTitle(const QString& title) {
    return Insert(QStringLiteral("INSERT INTO BooksTab (Title) VALUES (?)"), {DbValue(title)});
  }
  int32_t AddCopy(int32_t bookId, int32_t invNumber, const QString& mcode) {
    return Insert(QStringLiteral("INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status) "
                                 "VALUES (?, ?, ?, 1, 1)"),
                  {DbValue(bookId), DbValue(invNumber), DbValue(mcode)});
  }
  int32_t AddUser(int32_t userCode, const QString& surname, const QString& name, int16_t status = 1,
                  int16_t cardExemplar = 0, const QString& identifier = {}) {
    return Insert(QStringLiteral("INSERT INTO UsersTab (UserCode, Surname, Name, Identifier, "
                                 "CardExemplar, Status, Permission, Teacher) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 1, 0)"),
                  {DbValue(userCode), DbValue(surname), DbValue(name),
                   identifier.isEmpty() ? DbValue() : DbValue(identifier), DbValue(cardExemplar),
                   DbValue(status)});
  }
  int64_t Scalar(const QString& sql) {
    Statement query(m_db, sql);
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnInt64(0);
  }
  QString Text(const QString& sql) {
    Statement query(m_db, sql);
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnText(0);
  }

  Database& db() { return m_db; }
  const TempDir& dir() const { return m_dir; }

private:
  void Attach() {
    g_pDatabase = &m_db;
    ReloadConfig();
    m_help = std::make_unique<Help>(&m_db);
    g_pHelp = m_help.get();
    g_strDatabaseFolder = m_dir.path();
  }
  void ReloadConfig() {
    g_pConfig = nullptr;
    g_pConfigSet = nullptr;
    m_config = std::make_unique<Config>(&m_db);
    g_pConfig = m_config.get();
    g_pConfigSet = m_config->GetSet();
  }

  TempDir m_dir;
  Database m_db;
  std::unique_ptr<Config> m_config;
  std::unique_ptr<Help> m_help;
};
