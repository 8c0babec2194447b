#pragma once

#include "print/CardScript.h"

#include <QString>

#include <cstdint>
#include <vector>

class Database;
class Print;

// One entry of the sort or the user filter choice of the card printing, with the clause it adds
// to the queue query.
struct CardQueueChoice {
  QString name;
  QString clause;
};

// The pending prints of a card layout as the card printing offers them: sorted by a choice of
// the kind, user cards also filtered by status, group leadership or class.
class CardQueueSelection {
public:
  // The sort choices of the kind in their fixed order (the item data is the index); the clause
  // is appended to the queue query (" ORDER BY ...", empty for the queue's own order).
  static std::vector<CardQueueChoice> SortChoices(CardKind kind);
  // "Alle", the five fixed filters and "Klasse: " + each class of the users, without the entries
  // that find no pending print of the layout ("Alle" always stays). The clause is the condition
  // on the users; a class name enters it as a quoted literal.
  static std::vector<CardQueueChoice> UserFilters(Database* db, int32_t layoutId);
  // Selects the queue rows of the layout for the kind on queue; the count, -1 after an error
  // (shown).
  static int32_t Select(Print& queue, CardKind kind, int32_t layoutId, const QString& condition,
                        const QString& order);
};
