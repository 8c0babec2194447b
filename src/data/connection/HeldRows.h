#pragma once

#include <QString>

#include <optional>

// Whether one library file holds every row of another: each table of the schema compared row by
// row, every value as it is stored (letter case too), leaving out only what every start writes by
// itself (the count of starts since the last compaction). A file kept aside whose every row the
// library holds has nothing the library lacks, whatever its note says; one the library does not
// hold whole may be the only place of some change.
class HeldRows {
public:
  // Whether holder holds every row of held; nothing when it cannot tell (a file that cannot be
  // read, or not of the program's structure).
  static std::optional<bool> EveryRowOf(const QString& held, const QString& holder);
};
