-- The standard layouts of a new library: one of every form kind (two labels, the letters of
-- single and group loans by their letter kind), so that it can print from the first day. Their
-- names begin with "Standard", which the list printing replaces by the kind's own name.
-- Elements: FieldID is the kind (0 paper, 1 form margin, 2 card, 3 count, 4 text, 7 list,
-- 8 detail list), lengths in millimetres, FontSize in tenths of a point, Flags 1 bold, 2 italic,
-- 16 a list in columns. A list's Text holds its columns as field:heading@nwWIDTHsGAP;_.
-- Barcodes use the font 'TAV 3of9'; the placeholders are those of the field dictionary.

-- Standard-Etikett (form kind 0, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (1, 0, 'Standard-Etikett', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (1, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (1, 1, 0.0, 4.4, 0.0, 4.4, '', '', 0, 0),
  (1, 2, 70.0, 36.0, 0.0, 0.0, '', '', 0, 0),
  (1, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (1, 4, 5.0, 3.0, 60.0, 2.0, '[%HAUPTTITEL]', 'Arial', 100, 1),
  (1, 4, 5.0, 11.0, 60.0, 1.0, '[%SIGNATUR]', 'Arial', 100, 0),
  (1, 4, 5.0, 16.0, 60.0, 1.0, '[%MEDIUMBARCODE]', 'TAV 3of9', 280, 0),
  (1, 4, 5.0, 27.0, 60.0, 1.0, '[%MEDIUMCODE]', 'Arial', 80, 0);
-- Standard-Etikett im Voraus (form kind 0, subtype 1)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (2, 0, 'Standard-Etikett im Voraus', 1);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (2, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (2, 1, 0.0, 4.4, 0.0, 4.4, '', '', 0, 0),
  (2, 2, 70.0, 36.0, 0.0, 0.0, '', '', 0, 0),
  (2, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (2, 4, 5.0, 4.0, 60.0, 1.0, '[%MEDIUMBARCODE]', 'TAV 3of9', 280, 0),
  (2, 4, 5.0, 15.0, 60.0, 1.0, '[%MEDIUMCODE]', 'Arial', 80, 0),
  (2, 4, 5.0, 20.0, 60.0, 2.0, '[%INSTITUTION]', 'Arial', 80, 1),
  (2, 4, 5.0, 27.5, 60.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 80, 0);
-- Standard-Karteikarte (form kind 1, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (3, 1, 'Standard-Karteikarte', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (3, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (3, 1, 10.0, 10.0, 0.0, 4.4, '', '', 0, 0),
  (3, 2, 125.0, 75.0, 0.0, 0.0, '', '', 0, 0),
  (3, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (3, 4, 8.0, 5.0, 110.0, 1.0, '[%HGODERAUTOR]', 'Arial', 100, 1),
  (3, 4, 8.0, 10.0, 110.0, 2.0, '[%HAUPTTITEL]', 'Arial', 100, 0),
  (3, 4, 8.0, 17.5, 110.0, 1.0, '[%UNTERTITEL]', 'Arial', 90, 0),
  (3, 4, 8.0, 22.0, 110.0, 1.0, '[%ERSCHORT][%ERSCHORT:: ][%VERLAG][%VERLAG:, ][%ERSCHJAHR]', 'Arial', 90, 0),
  (3, 4, 8.0, 26.5, 110.0, 1.0, '[%ISBN]', 'Arial', 90, 0),
  (3, 4, 8.0, 31.0, 110.0, 2.0, 'Schlagwörter: [%SCHLAGWOERTER]', 'Arial', 90, 0),
  (3, 7, 8.0, 40.0, 110.0, 8.0, '132:Inv.-Nr.@1w25s2;_37:Signatur@2w25s2;_45:Standort@3w40s2;_66:Code@4w14s0;_', 'Arial', 80, 17);
-- Standard-Benutzerausweis (form kind 2, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (4, 2, 'Standard-Benutzerausweis', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (4, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (4, 1, 15.0, 15.0, 0.0, 4.4, '', '', 0, 0),
  (4, 2, 85.0, 54.0, 0.0, 0.0, '', '', 0, 0),
  (4, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (4, 4, 5.0, 4.0, 75.0, 1.0, '[%INSTITUTION]', 'Arial', 80, 1),
  (4, 4, 5.0, 7.5, 75.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 80, 0),
  (4, 4, 5.0, 12.0, 75.0, 1.0, 'Benutzerausweis', 'Arial', 120, 1),
  (4, 4, 5.0, 19.0, 75.0, 1.0, '[%IDENTITÄT]', 'Arial', 100, 0),
  (4, 4, 5.0, 24.0, 75.0, 1.0, 'Klasse: [%KLASSE]', 'Arial', 90, 0),
  (4, 4, 8.0, 32.0, 69.0, 1.0, '[%BENUTZERBARCODE]', 'TAV 3of9', 280, 0),
  (4, 4, 8.0, 43.0, 69.0, 1.0, '[%BENUTZERCODE]', 'Arial', 80, 0);
-- Standard-Medientitelliste (form kind 3, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (5, 3, 'Standard-Medientitelliste', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (5, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (5, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (5, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (5, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (5, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 90, 0),
  (5, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 90, 0),
  (5, 4, 0.0, 8.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (5, 4, 0.0, 15.0, 175.0, 2.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (5, 7, 0.0, 25.0, 175.0, 1.0, '124:Nr.@1w10s2;_128:Hg. oder Autor@2w45s2;_3:Haupttitel@3w75s2;_10:Jahr@4w12s2;_105:Bestand@5w15s0;_', 'Arial', 90, 17),
  (5, 8, 12.0, 25.0, 163.0, 1.0, '132:Inv.-Nr.@1w25s2;_37:Signatur@2w25s2;_45:Standort@3w50s2;_66:Medium-Code@4w25s0;_', 'Arial', 90, 18);
-- Standard-Benutzerliste (form kind 4, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (6, 4, 'Standard-Benutzerliste', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (6, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (6, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (6, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (6, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (6, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 90, 0),
  (6, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 90, 0),
  (6, 4, 0.0, 8.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (6, 4, 0.0, 15.0, 175.0, 2.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (6, 7, 0.0, 25.0, 175.0, 1.0, '124:Nr.@1w10s2;_70:Nachname@2w40s2;_71:Vorname@3w35s2;_78:Klasse@4w20s2;_98:Benutzercode@5w25s2;_85:Konto@6w20s0;_', 'Arial', 90, 17);
-- Standard-Ausleihquittung (form kind 5, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (7, 5, 'Standard-Ausleihquittung', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (7, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (7, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (7, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (7, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (7, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (7, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (7, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (7, 4, 0.0, 20.0, 120.0, 1.0, '[%ANREDE] [%VORNAME] [%NACHNAME]', 'Arial', 100, 0),
  (7, 4, 0.0, 25.0, 120.0, 1.0, '[%STRASSENR]', 'Arial', 100, 0),
  (7, 4, 0.0, 30.0, 120.0, 1.0, '[%PLZSTADT]', 'Arial', 100, 0),
  (7, 4, 0.0, 35.0, 120.0, 1.0, 'Klasse: [%KLASSE]', 'Arial', 100, 0),
  (7, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (7, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (7, 4, 0.0, 58.0, 175.0, 2.0, 'Sie haben am [%TAGESDATUM] die folgenden Medien ausgeliehen. Bitte geben Sie sie bis zum angegebenen Tag zurück.', 'Arial', 100, 0),
  (7, 7, 0.0, 70.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w40s2;_3:Haupttitel@3w65s2;_66:Medium-Code@4w22s2;_110:Abgabe@5w22s0;_', 'Arial', 90, 17);
-- Standard-Rückgabequittung (form kind 5, subtype 1)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (8, 5, 'Standard-Rückgabequittung', 1);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (8, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (8, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (8, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (8, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (8, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (8, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (8, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (8, 4, 0.0, 20.0, 120.0, 1.0, '[%ANREDE] [%VORNAME] [%NACHNAME]', 'Arial', 100, 0),
  (8, 4, 0.0, 25.0, 120.0, 1.0, '[%STRASSENR]', 'Arial', 100, 0),
  (8, 4, 0.0, 30.0, 120.0, 1.0, '[%PLZSTADT]', 'Arial', 100, 0),
  (8, 4, 0.0, 35.0, 120.0, 1.0, 'Klasse: [%KLASSE]', 'Arial', 100, 0),
  (8, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (8, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (8, 4, 0.0, 58.0, 175.0, 2.0, 'Vielen Dank! Sie haben am [%TAGESDATUM] die folgenden Medien zurückgegeben.', 'Arial', 100, 0),
  (8, 7, 0.0, 70.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w40s2;_3:Haupttitel@3w65s2;_66:Medium-Code@4w22s2;_112:Mahngebühr@5w22s0;_', 'Arial', 90, 17);
-- Standard-Mahnung (form kind 5, subtype 2)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (9, 5, 'Standard-Mahnung', 2);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (9, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (9, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (9, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (9, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (9, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (9, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (9, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (9, 4, 0.0, 20.0, 120.0, 1.0, '[%ANREDE] [%VORNAME] [%NACHNAME]', 'Arial', 100, 0),
  (9, 4, 0.0, 25.0, 120.0, 1.0, '[%STRASSENR]', 'Arial', 100, 0),
  (9, 4, 0.0, 30.0, 120.0, 1.0, '[%PLZSTADT]', 'Arial', 100, 0),
  (9, 4, 0.0, 35.0, 120.0, 1.0, 'Klasse: [%KLASSE]', 'Arial', 100, 0),
  (9, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (9, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (9, 4, 0.0, 58.0, 175.0, 3.0, 'Die Leihfrist der folgenden Medien ist abgelaufen. Bitte bringen Sie die Medien umgehend in die Bücherei zurück. Ihr Konto steht bei [%KONTO].', 'Arial', 100, 0),
  (9, 7, 0.0, 74.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w40s2;_3:Haupttitel@3w65s2;_110:Abgabe@4w22s2;_112:Mahngebühr@5w22s0;_', 'Arial', 90, 17);
-- Standard-Ausleihquittung (form kind 6, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (10, 6, 'Standard-Ausleihquittung', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (10, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (10, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (10, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (10, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (10, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (10, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (10, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (10, 4, 0.0, 20.0, 175.0, 1.0, 'Gruppe: [%GRUPPENBEZEICHNUNG]', 'Arial', 100, 1),
  (10, 4, 0.0, 25.0, 175.0, 1.0, 'Gruppenleiter: [%GRUPPELEITER]', 'Arial', 100, 0),
  (10, 4, 0.0, 30.0, 175.0, 1.0, 'Teilnehmer: [%GRUPPENGRÖßE]', 'Arial', 100, 0),
  (10, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (10, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (10, 4, 0.0, 58.0, 175.0, 2.0, 'Die Gruppe hat am [%TAGESDATUM] die folgenden Medien ausgeliehen:', 'Arial', 100, 0),
  (10, 7, 0.0, 70.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w45s2;_3:Haupttitel@3w75s2;_110:Abgabe@4w22s0;_', 'Arial', 90, 17),
  (10, 8, 10.0, 70.0, 165.0, 1.0, '127:Teilnehmer@1w60s2;_66:Medium-Code@2w25s2;_37:Signatur@3w25s0;_', 'Arial', 90, 18);
-- Standard-Rückgabequittung (form kind 6, subtype 1)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (11, 6, 'Standard-Rückgabequittung', 1);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (11, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (11, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (11, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (11, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (11, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (11, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (11, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (11, 4, 0.0, 20.0, 175.0, 1.0, 'Gruppe: [%GRUPPENBEZEICHNUNG]', 'Arial', 100, 1),
  (11, 4, 0.0, 25.0, 175.0, 1.0, 'Gruppenleiter: [%GRUPPELEITER]', 'Arial', 100, 0),
  (11, 4, 0.0, 30.0, 175.0, 1.0, 'Teilnehmer: [%GRUPPENGRÖßE]', 'Arial', 100, 0),
  (11, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (11, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (11, 4, 0.0, 58.0, 175.0, 2.0, 'Vielen Dank! Die Gruppe hat am [%TAGESDATUM] die folgenden Medien zurückgegeben:', 'Arial', 100, 0),
  (11, 7, 0.0, 70.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w45s2;_3:Haupttitel@3w75s2;_109:Ausleihe@4w22s0;_', 'Arial', 90, 17),
  (11, 8, 10.0, 70.0, 165.0, 1.0, '127:Teilnehmer@1w60s2;_66:Medium-Code@2w25s2;_37:Signatur@3w25s0;_', 'Arial', 90, 18);
-- Standard-Mahnung (form kind 6, subtype 2)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (12, 6, 'Standard-Mahnung', 2);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (12, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (12, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (12, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (12, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (12, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (12, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (12, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (12, 4, 0.0, 20.0, 175.0, 1.0, 'Gruppe: [%GRUPPENBEZEICHNUNG]', 'Arial', 100, 1),
  (12, 4, 0.0, 25.0, 175.0, 1.0, 'Gruppenleiter: [%GRUPPELEITER]', 'Arial', 100, 0),
  (12, 4, 0.0, 30.0, 175.0, 1.0, 'Teilnehmer: [%GRUPPENGRÖßE]', 'Arial', 100, 0),
  (12, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (12, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (12, 4, 0.0, 58.0, 175.0, 3.0, 'Die Leihfrist der folgenden Medien ist abgelaufen. Bitte sorgen Sie dafür, dass die Medien umgehend in die Bücherei zurückgebracht werden.', 'Arial', 100, 0),
  (12, 7, 0.0, 74.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w45s2;_3:Haupttitel@3w75s2;_110:Abgabe@4w22s0;_', 'Arial', 90, 17),
  (12, 8, 10.0, 74.0, 165.0, 1.0, '127:Teilnehmer@1w60s2;_66:Medium-Code@2w25s2;_37:Signatur@3w25s0;_', 'Arial', 90, 18);
-- Standard-Verteilliste (form kind 6, subtype 5)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (13, 6, 'Standard-Verteilliste', 5);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (13, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (13, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (13, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (13, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (13, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 100, 1),
  (13, 4, 0.0, 5.0, 120.0, 1.0, '[%BIBLIOTHEK]', 'Arial', 100, 0),
  (13, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 100, 0),
  (13, 4, 0.0, 20.0, 175.0, 1.0, 'Gruppe: [%GRUPPENBEZEICHNUNG]', 'Arial', 100, 1),
  (13, 4, 0.0, 25.0, 175.0, 1.0, 'Gruppenleiter: [%GRUPPELEITER]', 'Arial', 100, 0),
  (13, 4, 0.0, 30.0, 175.0, 1.0, 'Teilnehmer: [%GRUPPENGRÖßE]', 'Arial', 100, 0),
  (13, 4, 0.0, 45.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (13, 4, 0.0, 52.0, 175.0, 1.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (13, 4, 0.0, 58.0, 175.0, 1.0, 'Bitte bestätigen Sie den Empfang mit Ihrer Unterschrift.', 'Arial', 100, 0),
  (13, 7, 0.0, 66.0, 175.0, 1.0, '124:Nr.@1w8s2;_128:Hg. oder Autor@2w45s2;_3:Haupttitel@3w75s2;_110:Abgabe@4w22s0;_', 'Arial', 90, 17),
  (13, 8, 10.0, 66.0, 165.0, 1.0, '127:Teilnehmer@1w60s2;_66:Medium-Code@2w25s2;_139:Unterschrift@3w50s0;_', 'Arial', 90, 18);
-- Standard-Ausleihübersicht (form kind 7, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (14, 7, 'Standard-Ausleihübersicht', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (14, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (14, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (14, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (14, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (14, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 90, 0),
  (14, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 90, 0),
  (14, 4, 0.0, 8.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (14, 4, 0.0, 15.0, 175.0, 2.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (14, 7, 0.0, 25.0, 175.0, 1.0, '124:Nr.@1w8s2;_127:Benutzer@2w45s2;_78:Klasse@3w12s2;_3:Haupttitel@4w60s2;_66:Medium-Code@5w20s2;_110:Abgabe@6w20s0;_', 'Arial', 90, 17);
-- Standard-Ausleihübersicht (form kind 8, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (15, 8, 'Standard-Ausleihübersicht', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (15, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (15, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (15, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (15, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (15, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 90, 0),
  (15, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 90, 0),
  (15, 4, 0.0, 8.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (15, 4, 0.0, 15.0, 175.0, 2.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (15, 7, 0.0, 25.0, 175.0, 1.0, '124:Nr.@1w8s2;_129:Gruppe@2w40s2;_3:Haupttitel@3w70s2;_110:Abgabe@4w20s0;_', 'Arial', 90, 17),
  (15, 8, 10.0, 25.0, 165.0, 1.0, '127:Teilnehmer@1w60s2;_66:Medium-Code@2w25s2;_37:Signatur@3w25s0;_', 'Arial', 90, 18);
-- Standard-Auswahlliste (form kind 9, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (16, 9, 'Standard-Auswahlliste', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (16, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (16, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (16, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (16, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (16, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 90, 0),
  (16, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 90, 0),
  (16, 4, 0.0, 8.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (16, 4, 0.0, 15.0, 175.0, 2.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (16, 7, 0.0, 25.0, 175.0, 1.0, '124:Nr.@1w10s2;_133:Eintrag@2w150s0;_', 'Arial', 100, 17);
-- Standard-Medienexemplarliste (form kind 10, subtype 0)
INSERT INTO "LayoutsTab" ("LayoutID", "FormID", "Name", "SubtypeID") VALUES (17, 10, 'Standard-Medienexemplarliste', 0);
INSERT INTO "ElementsTab" ("LayoutID", "FieldID", "X1", "Y1", "X2", "Y2", "Text", "FontName", "FontSize", "Flags") VALUES
  (17, 0, 210.0, 297.0, 0.0, 0.0, '', '', 0, 0),
  (17, 1, 20.0, 15.0, 15.0, 15.0, '', '', 0, 0),
  (17, 2, 175.0, 267.0, 0.0, 0.0, '', '', 0, 0),
  (17, 3, 1.0, 0.0, 0.0, 0.0, '', '', 0, 0),
  (17, 4, 0.0, 0.0, 120.0, 1.0, '[%INSTITUTION]', 'Arial', 90, 0),
  (17, 4, 135.0, 0.0, 40.0, 1.0, '[%TAGESDATUM]', 'Arial', 90, 0),
  (17, 4, 0.0, 8.0, 175.0, 1.0, '[%TITEL]', 'Arial', 140, 1),
  (17, 4, 0.0, 15.0, 175.0, 2.0, '[%INFOTEXT]', 'Arial', 100, 0),
  (17, 7, 0.0, 25.0, 175.0, 1.0, '124:Nr.@1w8s2;_132:Inv.-Nr.@2w22s2;_37:Signatur@3w22s2;_128:Hg. oder Autor@4w40s2;_3:Haupttitel@5w53s2;_66:Medium-Code@6w20s0;_', 'Arial', 90, 17);

-- The standard label set and catalogue-card set print one standard card of each copy.
INSERT INTO "CardSetLayoutsTab" ("CardSetID", "LayoutID", "Amount") VALUES (1, 1, 1), (2, 3, 1);
