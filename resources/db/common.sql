-- Rows that the demo and the start database both bring beyond those of the structure itself
-- (settings, information, tree roots): media kinds, the fixed value lists of the pick lists,
-- the stop words, the two standard card sets and the currency of the stored amounts.

-- Media kinds; 1 is the standard kind of new titles (Misc_StdMediumID).
INSERT INTO "MediaTab" ("MediumID", "Name") VALUES (1, 'Buch'), (2, 'CD'), (3, 'DVD'), (4, 'Zeitschrift');

-- Fixed value lists: Order is the stored code, Text its label.
-- 1 acquisition kinds
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES
  (1, 0, 'Kauf'), (1, 1, 'Tausch'), (1, 2, 'Schenkung'), (1, 3, 'Altbestand');
-- 2 lendable
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES (2, 0, 'nein'), (2, 1, 'ja');
-- 3 copy status
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES
  (3, 0, 'bestellt'), (3, 1, 'im Bestand'), (3, 2, 'gelöscht');
-- 4 dismissal kinds
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES
  (4, 0, 'Verkauf'), (4, 1, 'Tausch'), (4, 2, 'Schenkung'), (4, 3, 'Vernichtung'), (4, 4, 'Verlust');
-- 36 yes and no
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES (36, 0, 'nein'), (36, 1, 'ja');

-- Lists that staff maintain, with a useful start.
-- 0 stop words, passed over when titles are shortened for sorting
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES
  (0, 0, 'der'), (0, 1, 'die'), (0, 2, 'das'), (0, 3, 'des'), (0, 4, 'dem'), (0, 5, 'den'),
  (0, 6, 'ein'), (0, 7, 'eine'), (0, 8, 'einer'), (0, 9, 'eines'), (0, 10, 'einem'),
  (0, 11, 'einen'), (0, 12, 'the');
-- 7 languages
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES
  (7, 0, 'Deutsch'), (7, 1, 'Englisch'), (7, 2, 'Französisch'), (7, 3, 'Spanisch'),
  (7, 4, 'Italienisch'), (7, 5, 'Latein'), (7, 6, 'Türkisch'), (7, 7, 'Polnisch'),
  (7, 8, 'Russisch'), (7, 9, 'Arabisch');
-- 8 accompanying material
INSERT INTO "TextTab" ("TypeID", "Order", "Text") VALUES
  (8, 0, 'CD'), (8, 1, 'DVD'), (8, 2, 'Arbeitsheft'), (8, 3, 'Lösungsheft'), (8, 4, 'Poster'),
  (8, 5, 'Landkarte');

-- The standard label set (type 0) and catalogue-card set (type 1).
INSERT INTO "CardSetsTab" ("CardSetID", "TypeID", "Name") VALUES (1, 0, 'Standard'), (2, 1, 'Standard');

-- The amounts of these databases are in euros, whatever the locale of the computer that built
-- them; a computer with another currency offers to convert them at its first start.
UPDATE "InfoTab" SET "Misc_CurSymbol" = '€';
