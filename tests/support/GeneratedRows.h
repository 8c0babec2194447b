#pragma once

#include "data/engine/Database.h"

#include <QString>

// A few thousand generated rows added to a library with users, groups, addresses and locations
// (the demo): titles whose texts mix case, umlauts, ß and accents (some fields empty), two copies
// each with shelf marks of the same kinds, prices, dates, addresses and locations (some missing),
// and a loan of every second copy, some of them group loans, some overdue. The lists read them as
// they read any library's rows.
inline void AddGeneratedRows(Database& db, int titles) {
  const QString count = QString::number(titles);
  db.ExecuteNative(
      u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "_s + count +
      u"), word(k, w) AS (VALUES (0, 'Äpfel'), (1, 'apfel'), (2, 'Über'), (3, 'ufer'), "
      u"(4, 'Straße'), (5, 'STRASSE'), (6, 'Öl'), (7, 'Oliven'), (8, 'élan'), (9, 'Ähre')) "
      u"INSERT INTO BooksTab (Title, SearchTitle, Subtitle, Author, Series, Year, Press, "
      u"Language, ISBN) SELECT a.w || ' ' || b.w || ' ' || i, lower(a.w || ' ' || b.w), "
      u"CASE WHEN i % 4 = 0 THEN NULL ELSE b.w || ' für alle' END, "
      u"CASE WHEN i % 7 = 0 THEN NULL ELSE 'Müller-' || b.w || ', Jörg' END, "
      u"CASE WHEN i % 3 = 0 THEN 'Reihe ' || a.w END, CAST(1950 + i % 70 AS TEXT), "
      u"'Verlag ' || b.w, 'deutsch', '3' || (100000000 + i) FROM n "
      u"JOIN word a ON a.k = i % 10 JOIN word b ON b.k = (i / 10) % 10"_s);
  // Existing rows are picked by number: LIMIT and OFFSET take no column of the outer row.
  const QString numbered =
      u"loc(r, id) AS (SELECT row_number() OVER (ORDER BY LocationID) - 1, LocationID FROM "
      u"LocationsTab), adr(r, id) AS (SELECT row_number() OVER (ORDER BY AddressID) - 1, "
      u"AddressID FROM AddressTab), usr(r, id) AS (SELECT row_number() OVER (ORDER BY UserID) - "
      u"1, UserID FROM UsersTab), grp(r, id) AS (SELECT row_number() OVER (ORDER BY GroupID) - 1, "
      u"GroupID FROM GroupsTab) "_s;
  db.ExecuteNative(
      u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2 * "_s + count +
      u" - 1), first(id) AS (SELECT max(BookID) - "_s + count + u" FROM BooksTab), "_s + numbered +
      u"INSERT INTO InvsTab (BookID, MCode, InvYear, InvNumber, Mark, Status, Lendable, "
      u"LocationID, DealerID, OwnerID, Acquisition, Price, BillNumber, Catalogized, Comments, "
      u"LendTimes) SELECT (SELECT id FROM first) + 1 + i / 2, 'G' || (700000 + i), 2010 + i % 12, "
      u"800000 + i, CASE i % 5 WHEN 0 THEN 'Öko ' || i % 37 WHEN 1 THEN 'oeko ' || i % 37 WHEN 2 "
      u"THEN 'Maß ' || i % 11 WHEN 3 THEN NULL ELSE 'MASS ' || i % 11 END, i % 3, i % 4 <> 0, "
      u"CASE WHEN i % 6 <> 0 THEN (SELECT id FROM loc WHERE r = i % (SELECT count(*) FROM loc)) "
      u"END, CASE WHEN i % 5 <> 0 THEN (SELECT id FROM adr WHERE r = i % (SELECT count(*) FROM "
      u"adr)) END, CASE WHEN i % 3 = 0 THEN (SELECT min(id) FROM adr) END, i % 3, (i % 40) * 5000, "
      u"CASE WHEN i % 2 = 0 THEN 'R-' || i END, 40000 + i % 3000, CASE WHEN i % 9 = 0 THEN "
      u"'beschädigt' END, i % 30 FROM n"_s);
  db.ExecuteNative(
      u"WITH first(id) AS (SELECT max(InvID) - 2 * "_s + count + u" FROM InvsTab), "_s + numbered +
      u"INSERT INTO LendsTab (InvID, UserID, Lent, Return, Extensions, GroupID) SELECT InvID, "
      u"(SELECT id FROM usr WHERE r = (InvID * 7) % (SELECT count(*) FROM usr)), 46200 + InvID % "
      u"60, 46214 + InvID % 60 + (InvID % 3) * 7, InvID % 3, CASE WHEN InvID % 5 = 0 THEN (SELECT "
      u"id FROM grp WHERE r = InvID % (SELECT count(*) FROM grp)) END FROM InvsTab WHERE InvID > "
      u"(SELECT id FROM first) AND InvID % 2 = 0"_s);
}
