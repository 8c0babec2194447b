#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/PrintRecords.h"

#include <QString>

#include <cstdint>

class Database;

// The queue of pending prints, selected together with the records they refer to so that the
// card printing can filter and sort by those records' columns.
class Print : public RecordTable<PrintRecords> {
public:
  // The kinds of queued records Select can join (layout kinds).
  static constexpr int16_t kKindUsers = 4;
  static constexpr int16_t kKindCopies = 8;
  static constexpr int16_t kKindTitles = 14;

  explicit Print(Database* db);

  // Selects the queue rows of recordId and layoutId (each when 0 or above), joined by kind with
  // the users (4), copies (8) or titles (14) they queue, restricted by condition (written in the
  // joined table's columns, without a leading conjunction) and sorted by order (" ORDER BY ...").
  // Copies sorted by a location name keep those without a location. With another kind the
  // caller gives a recordId, a layoutId or a condition. The count, -1 after an error (shown).
  int32_t Select(int32_t recordId, int32_t layoutId, int16_t kind, const QString& condition,
                 const QString& order);

  // -1 while no selection is open (after a failed Select).
  int32_t GetRecordID() const;

  // Queues one print; an error is shown.
  void Add(int32_t recordId, int32_t layoutId);
  // Removes the current row from the queue.
  using RecordTable::Delete;
};
