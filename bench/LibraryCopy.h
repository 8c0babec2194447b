#pragma once

#include "LibraryGenerator.h"
#include "ProgramDatabaseSwitch.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/tables/Config.h"

#include <QString>

#include <memory>
#include <vector>

#include <sqlite3.h>

// A copy of the generated library kept for one use (LibraryGenerator::EnsureCopy), with the
// settings its benchmarks' windows read (one UPDATE of ConfigTab), the program's engine and
// settings on it, and a plain read-only connection for the twins.
class LibraryCopy {
public:
  LibraryCopy(const QString& use, const QString& settings, const std::vector<DbValue>& values) {
    const QString path =
        LibraryGenerator().EnsureCopy(QStringLiteral(TAVIK_BENCH_DATA_DIR), use, false);
    m_engine.Open(path, false);
    m_engine.Execute(settings, values);
    m_config = std::make_unique<Config>(&m_engine);
    sqlite3_open_v2(path.toUtf8().constData(), &m_plain, SQLITE_OPEN_READONLY, nullptr);
  }
  ~LibraryCopy() { sqlite3_close(m_plain); }
  LibraryCopy(const LibraryCopy&) = delete;
  LibraryCopy& operator=(const LibraryCopy&) = delete;

  // The program's database while the result lives.
  ProgramDatabaseSwitch Use() { return {m_engine, *m_config}; }
  Database& Engine() { return m_engine; }
  sqlite3* Plain() { return m_plain; }

private:
  Database m_engine;
  std::unique_ptr<Config> m_config;
  sqlite3* m_plain = nullptr;
};
