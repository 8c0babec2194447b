/*
 * Tracks the printed cards of one layout whose queue rows still await confirmation, and deletes
 * one queue row for each confirmed card. FirstRecords gathers the record IDs of the leading queue
 * rows, which is the list the constructor takes. ConfirmAll and ConfirmScanned both delete through
 * DeleteOneRow, which selects the record's rows afresh and deletes the first one. An entry leaves
 * m_Unconfirmed only when its row was deleted or already gone, so a failed entry can be confirmed
 * later.
 */
#include "print/PendingCardConfirmation.h"

#include "data/tables/Print.h"

#include <algorithm>

PendingCardConfirmation::PendingCardConfirmation(Database* db, int32_t layoutId,
                                                 std::vector<int32_t> recordIds)
    : m_pDatabase(db), m_LayoutID(layoutId), m_Unconfirmed(std::move(recordIds)) {}

std::vector<int32_t> PendingCardConfirmation::FirstRecords(Print& queue, int32_t count) {
  std::vector<int32_t> records;
  // A count above the queue size is cut to it, and a negative count gives no rows; the reserve
  // clamps that case to 0.
  const int32_t rows = std::min(count, queue.GetCount());
  records.reserve(static_cast<size_t>(std::max(rows, 0)));
  for (int32_t i = 0; i < rows; ++i) {
    queue.SetPos(i);
    records.push_back(queue.GetRecordID());
  }
  return records;
}

bool PendingCardConfirmation::DeleteOneRow(int32_t recordId) {
  // A queue object of its own, so the dialog's selection stays as it is until it reads it again.
  Print row(m_pDatabase);
  // A negative result is a failed select; a record queued twice gives two rows, and each call
  // deletes only the first.
  const int32_t rows = row.Select(recordId, m_LayoutID, -1, QString(), QString());
  if (rows < 0) return false;
  if (rows == 0) return true; // another workstation printed it meanwhile
  row.SetPos(0);
  return row.Delete();
}

bool PendingCardConfirmation::ConfirmAll() {
  bool allDeleted = true;
  std::vector<int32_t> failed;
  // Popping from the back confirms from the last printed card to the first. Failures are collected
  // apart and become the new list; e.g. with [4, 7, 4] and 7 failing, [7] remains.
  while (!m_Unconfirmed.empty()) {
    const int32_t recordId = m_Unconfirmed.back();
    m_Unconfirmed.pop_back();
    if (!DeleteOneRow(recordId)) {
      allDeleted = false;
      failed.push_back(recordId);
    }
  }
  m_Unconfirmed = std::move(failed);
  return allDeleted;
}

bool PendingCardConfirmation::ConfirmScanned(int32_t recordId) {
  // find takes the first occurrence, so a record printed twice needs two scans, each deleting one
  // row.
  const auto printed = std::find(m_Unconfirmed.begin(), m_Unconfirmed.end(), recordId);
  if (printed == m_Unconfirmed.end()) return false;
  if (!DeleteOneRow(recordId)) return false;
  m_Unconfirmed.erase(printed);
  return true;
}
