#pragma once

#include "ui/ResultListModel.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <optional>
#include <vector>

// The yardstick of the list benchmarks: the same rows read with a plain statement, the first
// column as the row's id and the others as texts, as a list would hold them.
inline void BenchPlainRows(benchmark::State& state, sqlite3* db, const char* sql,
                           std::optional<sqlite3_int64> firstParameter = std::nullopt) {
  int rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (firstParameter) sqlite3_bind_int64(stmt, 1, *firstParameter);
    std::vector<ResultListModel::Row> read;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      ResultListModel::Row row{sqlite3_column_int64(stmt, 0), {}};
      for (int c = 1; c < sqlite3_column_count(stmt); ++c)
        row.texts.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                              sqlite3_column_bytes(stmt, c)));
      read.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    rows = static_cast<int>(read.size());
    benchmark::DoNotOptimize(read.data());
  }
  state.counters["rows"] = rows;
}
