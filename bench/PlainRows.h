#pragma once

#include "InstructionCount.h"
#include "PairedRuns.h"

#include "ui/ResultListModel.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The yardstick of the list benchmarks: the same rows read with a plain statement, the first
// column as the row's id and the others as texts, as a list would hold them. Returns how many.
inline int ReadPlainRows(sqlite3* db, const char* sql,
                         std::optional<sqlite3_int64> firstParameter = std::nullopt) {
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
  benchmark::DoNotOptimize(read.data());
  return static_cast<int>(read.size());
}

// A list the program fills beside the same rows read plainly, in turns (PairedRuns.h): single
// runs of each, one benchmark after the other, swung by half with the machine's slow spells.
// fill returns the list's rows, which must be the rows the statement reads and moreRows more.
// Counters: "ratio", the median fill over the median plain reading ("ms", "twin_ms"); in the
// counted pass (InstructionCount.h), where times mean nothing and a single pair runs,
// "instructions", those of a fill.
inline void BenchBesidePlainRows(benchmark::State& state, const std::function<int()>& fill,
                                 sqlite3* db, const char* sql,
                                 std::optional<sqlite3_int64> firstParameter = std::nullopt,
                                 int pairs = 7, int moreRows = 0) {
  int rows = 0;
  int plainRows = 0;
  PairedMedians runs;
  InstructionCount count;
  for (auto _ : state) {
    runs = MedianPairs(
        [&] { return ElapsedMs([&] { count.Measure([&] { rows = fill(); }); }); },
        [&] { return ElapsedMs([&] { plainRows = ReadPlainRows(db, sql, firstParameter); }); },
        pairs);
  }
  count.Report(state);
  if (rows != plainRows + moreRows) {
    const std::string error = "the list holds " + std::to_string(rows) +
                              " rows, the plain statement read " + std::to_string(plainRows);
    state.SkipWithError(error.c_str());
  }
  state.counters["rows"] = rows;
  ReportPairs(state, runs);
}
