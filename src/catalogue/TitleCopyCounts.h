#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class Database;

// The copy counts of many titles read at once (two statements for a whole list instead of one per
// title and count): the columns 104 "bestellt", 105 "im Bestand", 106 "gelöscht", 107
// "verliehen", 108 "gefunden" (the copies meeting a copy condition), 135 "ausleihbar" and 140
// "verfügbar", as Books::GetExemplars and Books::GetAvailableExemplars count them.
class TitleCopyCounts {
public:
  // Counts the copies of the titles (replacing what was loaded for them); copyCondition (empty or
  // beginning with a conjunction) selects those of column 108. An engine error reaches the caller
  // and loads nothing.
  void Load(Database& db, std::span<const int32_t> bookIds, const QString& copyCondition);
  void Clear() { m_counts.clear(); }
  // The count of the field for the title; nothing for a field that is no count column or a title
  // that was not loaded.
  std::optional<int32_t> Count(int32_t bookId, int16_t field) const;

private:
  enum Column { kAll, kOrdered, kInStock, kDeleted, kLent, kLendable, kFound, kColumns };
  QHash<int32_t, std::array<int32_t, kColumns>> m_counts;
};
