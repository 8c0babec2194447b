// The import benchmarks' goals (they need no generated library): each time goal a ratio to a twin
// measured in turns in the same run, the times themselves shown; the counts of the engine's steps
// and of the instructions.

#include "GoalReporter.h"
#include "InstructionCount.h"

#include "support/SqliteFileShim.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

int main(int argc, char** argv) {
  // Every connection of the program goes through the file layer that counts its commits, syncs
  // and reads (FileCounts.h).
  SqliteFileShim::Hold();
  return GoalReporter::Main(argc, argv, InstructionCount::Pass(), [] {
    std::vector<GoalReporter::Goal> goals = {
        {"the user import's rules: 17 rules on 10,000 records vs the same values computed plainly",
         "EvaluateSchemaOnAllPupils", "ratio", 20},
        GoalReporter::Shown("the user import's rules: 17 rules on 10,000 records, ms",
                            "EvaluateSchemaOnAllPupils", "ms"),
        {"the user import's rules on 10,000 records: instructions", "EvaluateSchemaOnAllPupils",
         GoalReporter::kInstructions, 1'810'000'000},
        {"reading a 100,000-record text file vs splitting its lines", "BM_ReadCsvSource", "ratio",
         10},
        GoalReporter::Shown("reading a 100,000-record text file, ms", "BM_ReadCsvSource", "ms"),
        {"reading a 100,000-record text file: instructions", "BM_ReadCsvSource",
         GoalReporter::kInstructions, 3'520'000'000},
        {"reading a 100,000-record dBASE table with memos vs plain reading",
         "BM_ReadDbfSourceWithMemos", "ratio", 3.5},
        GoalReporter::Shown("reading a 100,000-record dBASE table with memos, ms",
                            "BM_ReadDbfSourceWithMemos", "ms"),
        {"reading a 100,000-record dBASE table with memos: instructions",
         "BM_ReadDbfSourceWithMemos", GoalReporter::kInstructions, 1'050'000'000},
        {"the user import's test and run, 10,000 records, vs plain writes of the same users",
         "BM_UserImportTestAndRun", "ratio", 15},
        GoalReporter::Shown("the user import's test and run, 10,000 records, ms",
                            "BM_UserImportTestAndRun", "ms"),
        {"the user import's test and run, 10,000 records: the engine's steps",
         "BM_UserImportTestAndRun", "engine_steps", 4'850'000},
        {"the user import's test and run, 10,000 records: statements", "BM_UserImportTestAndRun",
         "statements", 268'000},
        {"the user import's test and run, 10,000 records: instructions", "BM_UserImportTestAndRun",
         GoalReporter::kInstructions, 5'900'000'000},
        {"the user import's write lock, 20,000 records, vs the plain writes' lock",
         "BM_UserImportLockTime", "lock_ratio", 15},
        GoalReporter::Shown("the user import's write lock, 20,000 records: longest blocked, ms",
                            "BM_UserImportLockTime", "lock_ms"),
        {"the user import's run, 20,000 records: the engine's steps", "BM_UserImportLockTime",
         "engine_steps", 9'700'000},
        {"the user import's run, 20,000 records: statements", "BM_UserImportLockTime", "statements",
         535'000},
        GoalReporter::Shown("rules nested 64,000 brackets deep, ms", "EvaluateDeepBrackets/64000"),
        GoalReporter::Shown("rules nested 64,000 calls deep, ms", "EvaluateDeepCalls/64000"),
    };
    // The import's commits and syncs, each at today's figure: all its users in one transaction.
    for (const std::vector<GoalReporter::Goal>& writes :
         {GoalReporter::Writes("the user import's test and run, 10,000 records",
                               "BM_UserImportTestAndRun", {1, 3, 1, 0, 0, 9}),
          GoalReporter::Writes("the user import's run, 20,000 records", "BM_UserImportLockTime",
                               {1, 3, 1, 0, 0, 9})})
      goals.insert(goals.end(), writes.begin(), writes.end());
    return std::optional<std::vector<GoalReporter::Goal>>(goals);
  });
}
