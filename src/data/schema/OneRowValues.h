#pragma once

#include "data/engine/DbValue.h"

#include <QString>

#include <vector>

class Database;

// The one row of the settings (ConfigTab) and of the information table (InfoTab) holds in each
// column a value of the column's kind. A value of another kind (a text in a yes/no setting, a
// fraction in a whole number) costs the library nothing: the program has always read it as a value
// of its column's kind (the text as "nein", the fraction cut to its whole part). So it is derived
// damage: written as the program reads it, and said, never the library's damage, which would
// refuse the library or put an older copy in its place. An older structure's columns are judged
// as the current structure's, since its upgrade carries their values over as they are. The
// counters and the first automatic inventory number are judged by rules of their own
// (UserCodeCounter, CopyCounters). A mend's line names the value as staff know it (SettingNames).
class OneRowValues {
public:
  // A value written as the program reads it, and the line staff read.
  struct Mend {
    QString table;
    QString column;
    DbValue value;
    QString line;
  };
  // Whether every judged value is of its column's kind: one read a table.
  static bool OfTheirKinds(Database& db);
  // Each value of another kind with its mend.
  static std::vector<Mend> Mends(Database& db);
};
