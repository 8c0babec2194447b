#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class Database;

// The settings' counters of the copies' automatic values, the next automatic inventory number and
// the next of TAVIK's own media codes, hand out numbers no copy holds yet: a counter at a number a
// copy holds (an import, a copy of the settings from another library) refused every automatic
// copy at every start. The library's verdict judges them at every open and moves such a counter
// past the numbers stored from it on; numbers below it are never handed out again.
class CopyCounters {
public:
  // A counter moved one beyond the largest number stored from it on, and the line staff read.
  struct Move {
    QString column; // of ConfigTab
    int64_t value;
    QString line;
  };
  // The counters that a copy's number stands in the way of, each with its move; none where they
  // fit. A counter not set yet (negative or empty) and a file without the counters or the copies'
  // columns (an older structure, whose upgrade sets them) fit.
  static std::vector<Move> Moves(Database& db);
};
