#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/ConfigRecords.h"

#include <cstdint>

class Database;

// The counters of the settings row from which new numbers are handed out.
enum class ConfigCounter { NextUserCode, NextMCode, NextAutoInvNumber };

// The one-row settings table, opened once when the database opens and kept until it closes.
// None of its operations catches an engine error: DbException reaches the caller, which shows
// it, cancels its edit and treats the write as failed.
//
// Two ways to write: Edit, assign members of GetSet(), Update (re-applies the field switches) or
// CancelUpdate; or Edit/Update straight on the record object (the switches stay as they are).
// Either way only the members that changed since Edit are written, so a save never undoes a
// column that another workstation changed meanwhile. Numbers are never taken by assigning a
// counter: TakeNumbers does that against the stored row.
class Config : public RecordTable<ConfigRecords> {
public:
  // Opens the row and derives the field dictionary's in-use flags from its switches.
  explicit Config(Database* db);

  void Edit();
  // Writes the changed members, then applies the field switches again.
  void Update();
  // Every member back to its stored value; the in-use flags stay as they are.
  void CancelUpdate();
  // Copies the field switches into FieldInUse; entry 57 ("Ausleihungen") is always in use.
  void ApplyFieldSwitches();

  // Hands out count numbers of the counter: reads it from the stored row and advances it by count
  // in one write transaction (a part of the one already open, if any), so two workstations never
  // get the same number. Returns the first number handed out and keeps the record's member in
  // step. Returns -1 and writes nothing when count is below 1, when the counter is not set yet
  // (negative or NULL; Misc_NextAutoInvNumber is negative until the first automatic inventory
  // number is fixed) or when the numbers would run past the counter's range (the 32-bit numbers;
  // for user codes, the codes a card carries).
  // Not while an edit of the record is pending (throws DbException).
  int32_t TakeNumbers(ConfigCounter counter, int32_t count);
  // The counter's value in the stored row (-1 when NULL), which may be ahead of the record when
  // another workstation moved it; the record's member takes it. Not while an edit is pending.
  int32_t ReadCounter(ConfigCounter counter);
  // Raises the counter in the stored row to at least value in one write transaction; a counter
  // already at or past value (another workstation moved it) stays. Returns the stored value
  // afterwards, which the record's member takes. Not while an edit is pending.
  int32_t RaiseCounter(ConfigCounter counter, int32_t value);

private:
  void RefuseWhileEditing(const char* operation) const;
  // The stored value, -1 when NULL.
  int64_t StoredCounter(const QString& column);
  void WriteCounter(int32_t ConfigRecords::*member, int32_t value);

  // The row is never deleted.
  using RecordTable::Delete;
};

// The program's settings table object and its record; null while the database is closed.
extern Config* g_pConfig;
extern ConfigRecords* g_pConfigSet;
