// The import benchmarks' goals (they need no generated library): absolute times, and the source
// readers' times beside a plain reading of the same file.

#include "GoalReporter.h"
#include "InstructionCount.h"

#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<GoalReporter::Goal> goals{
      {"the user import's rules: 17 rules on 10,000 records, absolute", "EvaluateSchemaOnAllPupils",
       "", "", 400},
      {"the user import's rules on 10,000 records: instructions", "EvaluateSchemaOnAllPupils", "",
       GoalReporter::kInstructions, 1'810'000'000},
      {"reading a 100,000-record text file vs splitting its lines (ratio)", "BM_ReadCsvSource", "",
       "ratio", 10},
      {"reading a 100,000-record text file: instructions", "BM_ReadCsvSource", "",
       GoalReporter::kInstructions, 3'520'000'000},
      {"reading a 100,000-record dBASE table with memos vs plain reading (ratio)",
       "BM_ReadDbfSourceWithMemos", "", "ratio", 3.5},
      {"reading a 100,000-record dBASE table with memos: instructions",
       "BM_ReadDbfSourceWithMemos", "", GoalReporter::kInstructions, 1'050'000'000},
      {"the user import's test and run, 10,000 records, absolute", "BM_UserImportTestAndRun", "",
       "", 2000},
      {"the user import's write lock, 20,000 records: longest blocked, ms", "BM_UserImportLockTime",
       "", "lock_ms", 4000},
      {"the user import's test and run, 10,000 records: the engine's steps",
       "BM_UserImportTestAndRun", "", "engine_steps", 4'850'000},
      {"the user import's run, 20,000 records: the engine's steps", "BM_UserImportLockTime", "",
       "engine_steps", 9'700'000},
  };
  GoalReporter reporter(goals, InstructionCount::Pass());
  reporter.RunBenchmarks();
  const bool met = reporter.PrintGoals();
  benchmark::Shutdown();
  return met ? 0 : 1;
}
