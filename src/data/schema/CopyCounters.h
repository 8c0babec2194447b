#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class Database;

// The settings' counters of the copies' automatic values, the next automatic inventory number and
// the next of TAVIK's own media codes, hand out numbers no copy holds yet. A counter no copy can
// take its number from (none stored, negative, of another kind, at or beyond the last 32-bit
// number) or at a number a copy holds (an import, a copy of the settings from another library)
// refused every automatic copy at every start. The library's verdict judges them at every open:
// a counter no copy can take a number from is derived anew from the copies' numbers, one at a
// number a copy holds is moved past the numbers stored from it on; each is said. Numbers below a
// counter are never handed out again, and a lone number far beyond those it handed out
// (HandedOutNumbers) never decides where it goes on. The first automatic inventory number, which
// the settings fix once and which no number typed by hand may reach, is judged with its counter:
// one the settings cannot hold (below 1 but the unset -1, empty, of another kind, or one no
// number can be handed out from) refused every automatic copy too, and the settings let nobody
// fix it; it is fixed again at the number the counter hands out next, or set back to unset where
// nothing says the numbering had begun, and said.
class CopyCounters {
public:
  // A counter set to a number it can hand out, and the line staff read.
  struct Mend {
    QString column; // of ConfigTab
    int64_t value;
    QString line;
  };
  // The counters (and the first automatic inventory number) that need a mend, each with it; none
  // where they fit. The inventory counter is left unset (negative or empty) until the first
  // automatic inventory number is fixed. A file without the counters or the copies' columns (an
  // older structure, whose upgrade sets them) fits.
  static std::vector<Mend> Mends(Database& db);
};
