#pragma once

#include <QString>

// The text conditions of the title searches that the title index can answer: that a title's
// search title, subtitle or series contains an extract, that its author or editor holds words,
// that an indexed column contains a text. A text of three characters or more whose characters
// the index folds exactly as the collation does is answered by the index alone: its phrase of
// trigrams finds a column exactly when the scan's test would. Shorter texts and any other
// character keep the scan's test.
class TitleIndexConditions {
public:
  // Title, subtitle or series contains the extract (already in search form, any case as the
  // collation compares; typed wildcards match only themselves): "(...)" without a conjunction.
  static QString TitleContains(const QString& extract);
  // The LIKE test alone, which scans every title.
  static QString TitleScan(const QString& extract);
  // The index's statement of the ids of the titles TitleContains selects, in id order; "" when
  // the extract scans.
  static QString TitleKeys(const QString& extract);

  // The contains test of the condition builders (code 6) on column, without a conjunction:
  // "" when value is empty.
  static QString Contains(const QString& column, const QString& value);
  // Every word of value (the condition builders' code 8) in the author, or every one in the
  // editor: "((...) OR (...))" without a conjunction, "" when value gives no word.
  static QString AuthorOrEditor(const QString& value);

  // Whether the index answers for the text.
  static bool UsesIndex(const QString& text);
  // Whether the index's trigrams fold the character exactly as the collation's equality does:
  // they find every character the collation takes for equal to it, and no other.
  static bool FoldsAlike(char32_t c);
};
