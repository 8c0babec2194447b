/*
 * Tracks which printed replacement cards the operator has confirmed and, for user cards, writes
 * each user's new card copy digit. The constructor reads the digits from the Users table before
 * anything prints. ConfirmAll and ConfirmScanned move record ids from m_Unconfirmed to m_Confirmed
 * through AdvanceCard, which writes a user only on their first confirmation.
 */
#include "print/ReplacementConfirmation.h"

#include "data/tables/Users.h"

#include <algorithm>

ReplacementConfirmation::ReplacementConfirmation(Database* db, CardKind kind,
                                                 std::vector<int32_t> printed)
    : m_pDatabase(db), m_Kind(kind), m_Unconfirmed(std::move(printed)) {
  if (m_Kind != CardKind::UserCards) return;
  Users users(m_pDatabase);
  // A user listed twice is read once, because the map already holds their digit; a user not found
  // gets no digit, and AdvanceCard then refuses them.
  for (const int32_t userId : m_Unconfirmed)
    if (!m_NewDigits.contains(userId) && users.SelectByID(userId))
      m_NewDigits[userId] = static_cast<int16_t>((users.GetCardExemplar() + 1) % 10);
}

bool ReplacementConfirmation::AdvanceCard(int32_t recordId) {
  if (m_Kind != CardKind::UserCards) return true;
  // The user was written on an earlier confirmation, so this card counts without a second write.
  if (std::find(m_Confirmed.begin(), m_Confirmed.end(), recordId) != m_Confirmed.end()) return true;
  const auto digit = m_NewDigits.find(recordId);
  if (digit == m_NewDigits.end()) return false;
  Users users(m_pDatabase);
  if (!users.SelectByID(recordId)) return false;
  if (!users.Edit()) return false;
  users.SetCardExemplar(digit->second);
  return users.Update();
}

bool ReplacementConfirmation::ConfirmAll() {
  bool allWritten = true;
  std::vector<int32_t> failed;
  // Popping from the back confirms from the last entry to the first. Inserting failures at the
  // front keeps them in list order for the next try.
  while (!m_Unconfirmed.empty()) {
    const int32_t recordId = m_Unconfirmed.back();
    m_Unconfirmed.pop_back();
    if (AdvanceCard(recordId)) {
      m_Confirmed.push_back(recordId);
    } else {
      allWritten = false;
      failed.insert(failed.begin(), recordId);
    }
  }
  m_Unconfirmed = std::move(failed);
  return allWritten;
}

bool ReplacementConfirmation::ConfirmScanned(int32_t recordId) {
  // Searched from the end, so the last printed entry of the record is the one removed.
  const auto printed = std::find(m_Unconfirmed.rbegin(), m_Unconfirmed.rend(), recordId);
  if (printed == m_Unconfirmed.rend()) return false;
  if (!AdvanceCard(recordId)) return false;
  m_Unconfirmed.erase(std::next(printed).base());
  m_Confirmed.push_back(recordId);
  return true;
}
