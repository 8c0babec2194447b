/*
 * Builds the sort and filter choices of card printing and runs the queue query for a card kind.
 * SortChoices returns fixed name and clause pairs. UserFilters adds one filter per class to the
 * fixed user filters, then drops every filter whose query finds no pending print, running Select
 * against a Print queue.
 */
#include "print/CardQueueSelection.h"

#include "data/engine/SqlLiterals.h"
#include "data/engine/TableBase.h"
#include "data/tables/Print.h"

using namespace Qt::StringLiterals;

std::vector<CardQueueChoice> CardQueueSelection::SortChoices(CardKind kind) {
  switch (kind) {
    case CardKind::Labels:
      return {{u"Druckauftrag-Folge"_s, QString()},
              {u"Inventar-Nr."_s, u" ORDER BY InvYear, InvNumber"_s},
              {u"Signatur"_s, u" ORDER BY Mark"_s},
              {u"Standort, Inventar-Nr."_s, u" ORDER BY LocationsTab.Name, InvYear, InvNumber"_s},
              {u"Standort, Signatur"_s, u" ORDER BY LocationsTab.Name, Mark"_s},
              {u"Katalogisierungs-Folge"_s, u" ORDER BY Catalogized"_s}};
    case CardKind::CatalogueCards:
      return {{u"Titel"_s, u" ORDER BY SearchTitle"_s},
              {u"Autor, Titel"_s, u" ORDER BY SearchAuthor, SearchTitle"_s}};
    case CardKind::UserCards:
      // User cards, and any value outside the enum, fall through to the user sort choices below.
      break;
  }
  return {{u"Name"_s, u" ORDER BY Surname, UsersTab.Name"_s},
          {u"Klasse, Name"_s, u" ORDER BY UsersTab.[Group], Surname, UsersTab.Name"_s}};
}

std::vector<CardQueueChoice> CardQueueSelection::UserFilters(Database* db, int32_t layoutId) {
  std::vector<CardQueueChoice> filters = {
      {u"Alle"_s, QString()},
      {u"Status: Leser"_s, u"UsersTab.Status=1"_s},
      {u"Status: Verleiher"_s, u"UsersTab.Status=2"_s},
      {u"Status: Systembetreuer"_s, u"UsersTab.Status=4"_s},
      {u"Eigenschaft: Gruppenleiter"_s, u"UsersTab.Teacher=True"_s},
      {u"Eigenschaft: kein Gruppenleiter"_s, u"UsersTab.Teacher=False"_s}};
  TableBase classes(QString(), db);
  // The value returned by GetGroups bounds the query positions, and each position yields one class
  // name.
  const int32_t classCount = classes.GetGroups();
  for (int32_t i = 0; i < classCount; ++i) {
    classes.SetQueryPos(i);
    const QString name = classes.GetData().ToText();
    // Class names are typed or imported: quoted, never pasted.
    filters.push_back({u"Klasse: "_s + name, u"UsersTab.[Group]="_s + SqlLiterals::Quote(name)});
  }
  Print queue(db);
  // Each non-empty clause runs a full Select. A count of 0, or -1 after an error, drops the
  // filter, while "Alle" stays because its clause is empty.
  std::erase_if(filters, [&](const CardQueueChoice& filter) {
    return !filter.clause.isEmpty() &&
           Select(queue, CardKind::UserCards, layoutId, filter.clause, QString()) <= 0;
  });
  return filters;
}

int32_t CardQueueSelection::Select(Print& queue, CardKind kind, int32_t layoutId,
                                   const QString& condition, const QString& order) {
  // Users is the default table, so only labels and catalogue cards choose another.
  int16_t table = Print::kKindUsers;
  if (kind == CardKind::Labels) table = Print::kKindCopies;
  if (kind == CardKind::CatalogueCards) table = Print::kKindTitles;
  return queue.Select(-1, layoutId, table, condition, order);
}
