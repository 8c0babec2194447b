#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class Database;
class Print;

// The queue side of a card print run: which pending prints of one layout the run printed, and
// taking off the queue only those the operator confirms as usable. A record the run did not
// print, or printed fewer times than it is confirmed, keeps its queue rows.
class PendingCardConfirmation {
public:
  // recordIds: the records of the queue rows printed, in print order; a record queued for two
  // cards appears twice.
  PendingCardConfirmation(Database* db, int32_t layoutId, std::vector<int32_t> recordIds);

  // The first count records of the queue selection in print (as Print::Select left it).
  static std::vector<int32_t> FirstRecords(Print& queue, int32_t count);

  // "Ja": one queue row of the layout per printed card leaves the queue, from the last printed
  // to the first. A row that cannot be deleted (the error is shown) stays queued and unconfirmed;
  // false then. A row already gone counts as deleted.
  bool ConfirmAll();
  // One card scanned as usable: false (the caller beeps and asks again) when this run did not
  // print the record, every card printed of it is confirmed already, or its row could not be
  // deleted.
  bool ConfirmScanned(int32_t recordId);

private:
  bool DeleteOneRow(int32_t recordId);

  Database* m_pDatabase;
  int32_t m_LayoutID;
  // Printed cards not yet confirmed.
  std::vector<int32_t> m_Unconfirmed;
};
