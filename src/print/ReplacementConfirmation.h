#pragma once

#include "print/CardScript.h"

#include <cstdint>
#include <vector>

class Database;

// The replacement side of a card print run: the entries of the replacement list that the run
// printed, and what the operator's confirmation changes. Only printed entries count: a confirmed
// replacement user card gives its user the next card copy digit, which makes the old card
// invalid; an entry that was not printed keeps its user's card.
class ReplacementConfirmation {
public:
  // printed: the record ids of the entries printed, in list order.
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
  // The user's card copy digit to the next copy (user cards; other kinds change nothing).
  bool AdvanceCard(int32_t recordId);

  Database* m_pDatabase;
  CardKind m_Kind;
  std::vector<int32_t> m_Unconfirmed;
  std::vector<int32_t> m_Confirmed;
};
