#pragma once

#include <QString>

// The condition that a title's search title, subtitle or series contains an extract (already
// in search form, any case as the collation compares; typed wildcards match only themselves).
// Extracts of three characters or more whose characters the title index folds exactly as the
// collation does are answered by the index alone: its phrase of trigrams finds a text exactly
// when the LIKE test would. Shorter extracts and any other character scan every title.
class TitleExtractCondition {
public:
  // "(...)" without a conjunction.
  static QString Build(const QString& extract);
  // The LIKE test alone, which scans every title.
  static QString Scan(const QString& extract);
  // The index's statement of the ids of the titles Build selects, in id order; "" when the
  // extract scans.
  static QString IndexKeys(const QString& extract);
  // Whether Build looks the extract up in the index.
  static bool UsesIndex(const QString& extract);
  // Whether the index's trigrams fold the character exactly as the collation's equality does:
  // they find every character the collation takes for equal to it, and no other.
  static bool FoldsAlike(char32_t c);
};
