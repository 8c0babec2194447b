#pragma once

#include <QString>

// The condition that a title's search title, subtitle or series contains an extract (already
// in search form, any case as the collation compares; typed wildcards match only themselves).
// Extracts of three characters or more that the title index folds as the collation does are
// looked up in the index first; the LIKE test then runs on those titles only, so the result is
// always the scan's.
class TitleExtractCondition {
public:
  // "(...)" without a conjunction.
  static QString Build(const QString& extract);
  // The LIKE test alone, which scans every title.
  static QString Scan(const QString& extract);
  // Whether Build looks the extract up in the index.
  static bool UsesIndex(const QString& extract);
  // Whether the index's trigrams fold the character as the collation's equality does: every
  // character the collation takes for equal to it is found by its trigrams.
  static bool FoldsAlike(char32_t c);
};
