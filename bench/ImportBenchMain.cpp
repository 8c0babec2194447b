// The import benchmarks' goals: absolute times, as they need no generated library.

#include "GoalReporter.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter({
      {"the user import's rules: 17 rules on 10,000 records, absolute",
       "EvaluateSchemaOnAllPupils", "", "", 1000},
      {"reading a 100,000-record text file, absolute", "BM_ReadCsvSource", "", "", 2000},
      {"reading a 100,000-record dBASE table with memos, absolute", "BM_ReadDbfSourceWithMemos",
       "", "", 2000},
      {"the user import's test and run, 10,000 records, absolute", "BM_UserImportTestAndRun", "",
       "", 20000},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool met = reporter.PrintGoals();
  benchmark::Shutdown();
  return met ? 0 : 1;
}
