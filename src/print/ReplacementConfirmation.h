#pragma once

#include "print/CardScript.h"

#include <cstdint>
#include <map>
#include <vector>

class Database;

// The replacement side of a card print run: the entries of the replacement list that the run
// printed, and what the operator's confirmation changes. Only printed entries count: a confirmed
// replacement user card gives its user the card copy digit the new card carries, which makes the
// old card invalid; an entry that was not printed keeps its user's card. A user entered twice
// gets two cards with the same digit: confirming both sets it once.
class ReplacementConfirmation {
public:
  // printed: the record ids of the entries to be printed, in list order. Made before the cards
  // print: it reads the digit each user's new card carries.
  ReplacementConfirmation(Database* db, CardKind kind, std::vector<int32_t> printed);

  // "Ja": every printed entry is confirmed, from the last to the first. False when a user could
  // not be written (shown); that entry stays unconfirmed.
  bool ConfirmAll();
  // One card scanned as usable: false when this run printed no unconfirmed card of the record
  // (nothing changes) or its user could not be written.
  bool ConfirmScanned(int32_t recordId);
  // The records confirmed so far, one per confirmed card: the entries that leave the list.
  const std::vector<int32_t>& Confirmed() const { return m_Confirmed; }

private:
  // The user's card copy digit to the one the new card carries (user cards; other kinds and a
  // user confirmed before change nothing).
  bool AdvanceCard(int32_t recordId);

  Database* m_pDatabase;
  CardKind m_Kind;
  // User -> the card copy digit the printed cards carry.
  std::map<int32_t, int16_t> m_NewDigits;
  std::vector<int32_t> m_Unconfirmed;
  std::vector<int32_t> m_Confirmed;
};
