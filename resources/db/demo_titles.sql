-- Demo database of TAVIK: titles with their keywords
-- Written for the structure of version 15; run after the common rows (common.sql).

-- The Search... columns are filled by the generator from the texts (the search form).
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (1, 1, 'B Car', 'Die kleine Raupe Nimmersatt', NULL, NULL, NULL, 'Carle, Eric', NULL, 'Hildesheim', 'Gerstenberg', '2019', 'Deutsch', '26', 'ab 3 Jahren', NULL);
-- Bilderbuch, Insekten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (1, 54), (1, 9);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (2, 1, 'B Don', 'Der Grüffelo', NULL, NULL, NULL, 'Donaldson, Julia; Scheffler, Axel', NULL, 'Weinheim', 'Beltz & Gelberg', '2018', 'Deutsch', '32', 'ab 4 Jahren', 'Eine kleine Maus erfindet auf ihrem Weg durch den Wald den Grüffelo, um hungrige Tiere zu verscheuchen - bis sie ihm wirklich begegnet.');
-- Bilderbuch, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (2, 54), (2, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (3, 1, 'B Don', 'Das Grüffelokind', NULL, NULL, NULL, 'Donaldson, Julia; Scheffler, Axel', NULL, 'Weinheim', 'Beltz & Gelberg', '2017', 'Deutsch', '32', 'ab 4 Jahren', NULL);
-- Bilderbuch, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (3, 54), (3, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (4, 1, 'B Don', 'Die Schnecke und der Buckelwal', NULL, NULL, NULL, 'Donaldson, Julia; Scheffler, Axel', NULL, 'Weinheim', 'Beltz & Gelberg', '2016', 'Deutsch', '32', 'ab 4 Jahren', NULL);
-- Bilderbuch, Meerestiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (4, 54), (4, 7);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (5, 1, 'B Lio', 'Frederick', NULL, NULL, NULL, 'Lionni, Leo', NULL, 'Weinheim', 'Beltz & Gelberg', '2016', 'Deutsch', '32', 'ab 4 Jahren', NULL);
-- Bilderbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (5, 54);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (6, 1, 'B Pfi', 'Der Regenbogenfisch', NULL, NULL, NULL, 'Pfister, Marcus', NULL, 'Zürich', 'NordSüd', '2018', 'Deutsch', '32', 'ab 4 Jahren', NULL);
-- Bilderbuch, Meerestiere, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (6, 54), (6, 7), (6, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (7, 1, 'B Sen', 'Wo die wilden Kerle wohnen', NULL, NULL, NULL, 'Sendak, Maurice', NULL, 'Zürich', 'Diogenes', '2015', 'Deutsch', '40', 'ab 4 Jahren', NULL);
-- Bilderbuch, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (7, 54), (7, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (8, 1, 'B Lob', 'Das kleine Ich bin ich', NULL, NULL, NULL, 'Lobe, Mira; Weigel, Susi', NULL, 'Wien', 'Jungbrunnen', '2014', 'Deutsch', '32', 'ab 3 Jahren', NULL);
-- Bilderbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (8, 54);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (9, 1, 'B Hol', 'Vom kleinen Maulwurf, der wissen wollte, wer ihm auf den Kopf gemacht hat', NULL, NULL, NULL, 'Holzwarth, Werner; Erlbruch, Wolf', NULL, 'Wuppertal', 'Peter Hammer', '2016', 'Deutsch', '24', 'ab 3 Jahren', NULL);
-- Bilderbuch, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (9, 54), (9, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (10, 1, 'B Jan', 'Oh, wie schön ist Panama', 'Die Geschichte, wie der kleine Tiger und der kleine Bär nach Panama reisen', NULL, NULL, 'Janosch', NULL, 'Weinheim', 'Beltz & Gelberg', '2017', 'Deutsch', '48', 'ab 4 Jahren', NULL);
-- Bilderbuch, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (10, 54), (10, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (11, 1, 'B Jan', 'Post für den Tiger', NULL, NULL, NULL, 'Janosch', NULL, 'Weinheim', 'Beltz & Gelberg', '2015', 'Deutsch', '48', 'ab 4 Jahren', NULL);
-- Bilderbuch, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (11, 54), (11, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (12, 1, 'B Cav', 'Irgendwie Anders', NULL, NULL, NULL, 'Cave, Kathryn; Riddell, Chris', NULL, 'Hamburg', 'Oetinger', '2014', 'Deutsch', '32', 'ab 4 Jahren', NULL);
-- Bilderbuch, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (12, 54), (12, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (13, 1, 'B Six', 'Die Häschenschule', 'Ein lustiges Bilderbuch', NULL, NULL, 'Sixtus, Albert; Koch-Gotha, Fritz', NULL, 'Esslingen', 'Esslinger', '2012', 'Deutsch', '32', 'ab 4 Jahren', NULL);
-- Bilderbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (13, 54);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (14, 1, 'B Hof', 'Der Struwwelpeter', 'oder lustige Geschichten und drollige Bilder', NULL, NULL, 'Hoffmann, Heinrich', NULL, 'Esslingen', 'Esslinger', '2013', 'Deutsch', '48', NULL, NULL);
-- Bilderbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (14, 54);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (15, 1, 'B Kli', 'Das NEINhorn', NULL, NULL, NULL, 'Kling, Marc-Uwe; Henn, Astrid', NULL, 'Hamburg', 'Carlsen', '2019', 'Deutsch', '48', 'ab 4 Jahren', NULL);
-- Bilderbuch, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (15, 54), (15, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (16, 1, 'B Moo', 'Der Dachs hat heute schlechte Laune!', NULL, NULL, NULL, 'Moost, Nele; Rudolph, Annet', NULL, 'Esslingen', 'Esslinger', '2015', 'Deutsch', '32', 'ab 3 Jahren', NULL);
-- Bilderbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (16, 54);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (17, 1, 'B McK', 'Elmar', NULL, NULL, NULL, 'McKee, David', NULL, 'Stuttgart', 'Thienemann', '2016', 'Deutsch', '32', 'ab 3 Jahren', NULL);
-- Bilderbuch, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (17, 54), (17, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (18, 1, 'B Nor', 'Wie Findus zu Pettersson kam', NULL, 'Pettersson und Findus', NULL, 'Nordqvist, Sven', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '28', 'ab 4 Jahren', NULL);
-- Bilderbuch, Haustiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (18, 54), (18, 4);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (19, 1, 'B Nor', 'Eine Geburtstagstorte für die Katze', NULL, 'Pettersson und Findus', NULL, 'Nordqvist, Sven', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '28', 'ab 4 Jahren', NULL);
-- Bilderbuch, Haustiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (19, 54), (19, 4);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (20, 1, 'B Bee', 'Kleiner Eisbär, nimm mich mit!', NULL, NULL, NULL, 'Beer, Hans de', NULL, 'Zürich', 'NordSüd', '2015', 'Deutsch', '32', 'ab 3 Jahren', NULL);
-- Bilderbuch, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (20, 54), (20, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (21, 1, 'B Sch', 'Conni kommt in die Schule', NULL, 'Lesemaus', NULL, 'Schneider, Liane; Wenzel-Bürger, Eva', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '24', 'ab 5 Jahren', NULL);
-- Bilderbuch, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (21, 54), (21, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (22, 1, 'B Sch', 'Conni lernt Rad fahren', NULL, 'Lesemaus', NULL, 'Schneider, Liane; Wenzel-Bürger, Eva', NULL, 'Hamburg', 'Carlsen', '2017', 'Deutsch', '24', 'ab 5 Jahren', NULL);
-- Bilderbuch, Sport
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (22, 54), (22, 35);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (23, 1, 'E Sie', 'Der kleine Drache Kokosnuss kommt in die Schule', NULL, 'Der kleine Drache Kokosnuss', NULL, 'Siegner, Ingo', NULL, 'München', 'cbj', '2017', 'Deutsch', '72', 'ab 6 Jahren', NULL);
-- Erstlesebuch, Fantasy, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (23, 55), (23, 39), (23, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (24, 1, 'E Sie', 'Der kleine Drache Kokosnuss und die wilden Piraten', NULL, 'Der kleine Drache Kokosnuss', NULL, 'Siegner, Ingo', NULL, 'München', 'cbj', '2016', 'Deutsch', '72', 'ab 6 Jahren', NULL);
-- Erstlesebuch, Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (24, 55), (24, 39), (24, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (25, 1, 'E Sie', 'Der kleine Drache Kokosnuss reist um die Welt', NULL, 'Der kleine Drache Kokosnuss', NULL, 'Siegner, Ingo', NULL, 'München', 'cbj', '2018', 'Deutsch', '72', 'ab 6 Jahren', NULL);
-- Erstlesebuch, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (25, 55), (25, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (26, 1, 'E Die', 'Die Olchis fliegen zum Mond', NULL, 'Die Olchis', NULL, 'Dietl, Erhard', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '64', 'ab 6 Jahren', NULL);
-- Erstlesebuch, Humor, Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (26, 55), (26, 45), (26, 17);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (27, 1, 'E Die', 'Die Olchis und der blaue Nachbar', NULL, 'Die Olchis', NULL, 'Dietl, Erhard', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '64', 'ab 6 Jahren', NULL);
-- Erstlesebuch, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (27, 55), (27, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (28, 1, 'E Osb', 'Im Tal der Dinosaurier', NULL, 'Das magische Baumhaus', '1', 'Osborne, Mary Pope', NULL, 'Bindlach', 'Loewe', '2016', 'Deutsch', '96', 'ab 7 Jahren', NULL);
-- Erstlesebuch, Abenteuer, Dinosaurier
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (28, 55), (28, 38), (28, 6);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (29, 1, 'E Osb', 'Der geheimnisvolle Ritter', NULL, 'Das magische Baumhaus', '2', 'Osborne, Mary Pope', NULL, 'Bindlach', 'Loewe', '2016', 'Deutsch', '96', 'ab 7 Jahren', NULL);
-- Erstlesebuch, Abenteuer, Ritter und Burgen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (29, 55), (29, 38), (29, 30);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (30, 1, 'E Kni', 'Hexe Lilli wird Detektivin', NULL, 'Hexe Lilli', NULL, 'Knister', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '96', 'ab 7 Jahren', NULL);
-- Erstlesebuch, Fantasy, Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (30, 55), (30, 39), (30, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (31, 1, 'E Par', 'Ella in der Schule', NULL, 'Ella', NULL, 'Parvela, Timo', NULL, 'München', 'Hanser', '2014', 'Deutsch', '160', 'ab 7 Jahren', NULL);
-- Erstlesebuch, Schule, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (31, 55), (31, 43), (31, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (32, 1, 'E Kuh', 'Lindbergh', 'Die abenteuerliche Geschichte einer fliegenden Maus', NULL, NULL, 'Kuhlmann, Torben', NULL, 'Zürich', 'NordSüd', '2014', 'Deutsch', '96', 'ab 6 Jahren', NULL);
-- Abenteuer, Fahrzeuge
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (32, 38), (32, 20);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (33, 1, 'K Lin', 'Pippi Langstrumpf', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '176', 'ab 6 Jahren', 'Pippi wohnt ganz allein mit ihrem Pferd und dem Affen Herrn Nilsson in der Villa Kunterbunt. Sie ist das stärkste Mädchen der Welt und stellt das ruhige Leben von Thomas und Annika auf den Kopf.');
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (33, 45), (33, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (34, 1, 'K Lin', 'Pippi geht an Bord', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '160', 'ab 6 Jahren', NULL);
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (34, 45), (34, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (35, 1, 'K Lin', 'Pippi in Taka-Tuka-Land', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '160', 'ab 6 Jahren', NULL);
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (35, 45), (35, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (36, 1, 'K Lin', 'Ronja Räubertochter', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2018', 'Deutsch', '240', 'ab 8 Jahren', 'Ronja wächst als Tochter des Räuberhauptmanns Mattis auf der Mattisburg auf. Als sie Birk, den Sohn des verfeindeten Borka, kennenlernt, wird aus Feindschaft Freundschaft.');
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (36, 38), (36, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (37, 1, 'K Lin', 'Die Brüder Löwenherz', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '240', 'ab 9 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (37, 39), (37, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (38, 1, 'K Lin', 'Mio, mein Mio', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (38, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (39, 1, 'K Lin', 'Michel aus Lönneberga', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '272', 'ab 6 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (39, 45), (39, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (40, 1, 'K Lin', 'Wir Kinder aus Bullerbü', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2014', 'Deutsch', '224', 'ab 6 Jahren', NULL);
-- Familie, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (40, 42), (40, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (41, 1, 'K Lin', 'Karlsson vom Dach', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '176', 'ab 7 Jahren', NULL);
-- Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (41, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (42, 1, 'K Lin', 'Kalle Blomquist, Meisterdetektiv', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2013', 'Deutsch', '192', 'ab 9 Jahren', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (42, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (43, 1, 'K Lin', 'Madita', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2014', 'Deutsch', '240', 'ab 8 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (43, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (44, 1, 'K Lin', 'Lotta aus der Krachmacherstraße', NULL, NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '112', 'ab 6 Jahren', NULL);
-- Familie, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (44, 42), (44, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (45, 1, 'K End', 'Momo', 'oder Die seltsame Geschichte von den Zeit-Dieben und von dem Kind, das den Menschen die gestohlene Zeit zurückbrachte', NULL, NULL, 'Ende, Michael', NULL, 'Stuttgart', 'Thienemann', '2018', 'Deutsch', '304', 'ab 10 Jahren', 'Das Mädchen Momo kann so gut zuhören wie niemand sonst. Als die grauen Herren den Menschen ihre Zeit stehlen, macht sie sich mit der Schildkröte Kassiopeia auf, die gestohlene Zeit zurückzuholen.');
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (45, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (46, 1, 'K End', 'Die unendliche Geschichte', NULL, NULL, NULL, 'Ende, Michael', NULL, 'Stuttgart', 'Thienemann', '2019', 'Deutsch', '480', 'ab 10 Jahren', 'Bastian flüchtet mit einem gestohlenen Buch auf den Dachboden seiner Schule und liest von Phantásien, das vom Nichts bedroht wird - bis er selbst Teil der Geschichte wird.');
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (46, 39), (46, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (47, 1, 'K End', 'Jim Knopf und Lukas der Lokomotivführer', NULL, NULL, NULL, 'Ende, Michael', NULL, 'Stuttgart', 'Thienemann', '2015', 'Deutsch', '256', 'ab 8 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (47, 39), (47, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (48, 1, 'K End', 'Jim Knopf und die Wilde 13', NULL, NULL, NULL, 'Ende, Michael', NULL, 'Stuttgart', 'Thienemann', '2015', 'Deutsch', '272', 'ab 8 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (48, 39), (48, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (49, 1, 'K End', 'Der satanarchäolügenialkohöllische Wunschpunsch', NULL, NULL, NULL, 'Ende, Michael', NULL, 'Stuttgart', 'Thienemann', '2016', 'Deutsch', '240', 'ab 10 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (49, 39), (49, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (50, 1, 'K Käs', 'Emil und die Detektive', NULL, NULL, NULL, 'Kästner, Erich', NULL, 'Hamburg', 'Dressler', '2018', 'Deutsch', '176', 'ab 8 Jahren', 'Auf der Fahrt nach Berlin wird Emil das Geld gestohlen, das er seiner Großmutter bringen soll. Mit Gustav mit der Hupe und vielen Berliner Kindern jagt er den Dieb quer durch die Stadt.');
-- Krimi, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (50, 40), (50, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (51, 1, 'K Käs', 'Das fliegende Klassenzimmer', NULL, NULL, NULL, 'Kästner, Erich', NULL, 'Hamburg', 'Dressler', '2019', 'Deutsch', '176', 'ab 10 Jahren', 'Weihnachten im Internat: Fünf Jungen proben ein Theaterstück, streiten mit den Realschülern und lernen, was Mut und Freundschaft bedeuten.');
-- Schule, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (51, 43), (51, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (52, 1, 'K Käs', 'Pünktchen und Anton', NULL, NULL, NULL, 'Kästner, Erich', NULL, 'Hamburg', 'Dressler', '2017', 'Deutsch', '160', 'ab 8 Jahren', NULL);
-- Freundschaft, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (52, 41), (52, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (53, 1, 'K Käs', 'Das doppelte Lottchen', NULL, NULL, NULL, 'Kästner, Erich', NULL, 'Hamburg', 'Dressler', '2018', 'Deutsch', '160', 'ab 8 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (53, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (54, 1, 'K Käs', 'Die Konferenz der Tiere', NULL, NULL, NULL, 'Kästner, Erich', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '96', 'ab 8 Jahren', NULL);
-- Umwelt, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (54, 15), (54, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (55, 1, 'K Käs', 'Der 35. Mai', 'oder Konrad reitet in die Südsee', NULL, NULL, 'Kästner, Erich', NULL, 'Hamburg', 'Dressler', '2015', 'Deutsch', '144', 'ab 8 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (55, 39), (55, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (56, 1, 'K Pre', 'Die kleine Hexe', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2018', 'Deutsch', '144', 'ab 6 Jahren', 'Die kleine Hexe ist erst 127 Jahre alt und darf noch nicht auf dem Blocksberg tanzen. Mit ihrem Raben Abraxas will sie beweisen, dass sie eine gute Hexe ist.');
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (56, 39), (56, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (57, 1, 'K Pre', 'Der Räuber Hotzenplotz', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2019', 'Deutsch', '128', 'ab 6 Jahren', 'Der Räuber Hotzenplotz stiehlt der Großmutter die Kaffeemühle. Kasperl und Seppel wollen sie zurückholen und geraten dabei an den bösen Zauberer Petrosilius Zwackelmann.');
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (57, 45), (57, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (58, 1, 'K Pre', 'Neues vom Räuber Hotzenplotz', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2018', 'Deutsch', '128', 'ab 6 Jahren', NULL);
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (58, 45), (58, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (59, 1, 'K Pre', 'Hotzenplotz 3', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2017', 'Deutsch', '128', 'ab 6 Jahren', NULL);
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (59, 45), (59, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (60, 1, 'K Pre', 'Das kleine Gespenst', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2017', 'Deutsch', '128', 'ab 6 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (60, 39), (60, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (61, 1, 'K Pre', 'Der kleine Wassermann', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2016', 'Deutsch', '128', 'ab 6 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (61, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (62, 1, 'K Maa', 'Eine Woche voller Samstage', NULL, 'Das Sams', '1', 'Maar, Paul', NULL, 'Hamburg', 'Oetinger', '2019', 'Deutsch', '160', 'ab 8 Jahren', 'Am Samstag taucht bei Herrn Taschenbier das Sams auf: ein freches Wesen mit roten Haaren und blauen Punkten im Gesicht, das ihn fortan Papa nennt.');
-- Humor, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (62, 45), (62, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (63, 1, 'K Maa', 'Am Samstag kam das Sams zurück', NULL, 'Das Sams', '2', 'Maar, Paul', NULL, 'Hamburg', 'Oetinger', '2018', 'Deutsch', '176', 'ab 8 Jahren', NULL);
-- Humor, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (63, 45), (63, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (64, 1, 'K Maa', 'Neue Punkte für das Sams', NULL, 'Das Sams', '3', 'Maar, Paul', NULL, 'Hamburg', 'Oetinger', '2018', 'Deutsch', '176', 'ab 8 Jahren', NULL);
-- Humor, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (64, 45), (64, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (65, 1, 'K Maa', 'Lippels Traum', NULL, NULL, NULL, 'Maar, Paul', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '256', 'ab 9 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (65, 39), (65, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (66, 1, 'K Boi', 'Wir Kinder aus dem Möwenweg', NULL, 'Möwenweg', '1', 'Boie, Kirsten', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '128', 'ab 7 Jahren', NULL);
-- Familie, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (66, 42), (66, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (67, 1, 'K Boi', 'Sommer im Möwenweg', NULL, 'Möwenweg', '2', 'Boie, Kirsten', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '128', 'ab 7 Jahren', NULL);
-- Familie, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (67, 42), (67, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (68, 1, 'K Boi', 'Der kleine Ritter Trenk', NULL, NULL, NULL, 'Boie, Kirsten', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '288', 'ab 8 Jahren', NULL);
-- Historischer Roman, Ritter und Burgen, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (68, 47), (68, 30), (68, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (69, 1, 'K Boi', 'Seeräubermoses', NULL, NULL, NULL, 'Boie, Kirsten', NULL, 'Hamburg', 'Oetinger', '2018', 'Deutsch', '320', 'ab 9 Jahren', NULL);
-- Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (69, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (70, 1, 'K Boi', 'Sommer in Sommerby', NULL, 'Sommerby', '1', 'Boie, Kirsten', NULL, 'Hamburg', 'Oetinger', '2019', 'Deutsch', '320', 'ab 9 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (70, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (71, 1, 'K Boi', 'Zurück in Sommerby', NULL, 'Sommerby', '2', 'Boie, Kirsten', NULL, 'Hamburg', 'Oetinger', '2021', 'Deutsch', '320', 'ab 9 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (71, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (72, 1, 'K Ste', 'Rico, Oskar und die Tieferschatten', NULL, 'Rico und Oskar', '1', 'Steinhöfel, Andreas', NULL, 'Hamburg', 'Carlsen', '2017', 'Deutsch', '224', 'ab 10 Jahren', 'Rico ist tiefbegabt, Oskar hochbegabt. Gemeinsam kommen die beiden Freunde in Berlin einem Entführer auf die Spur.');
-- Krimi, Freundschaft, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (72, 40), (72, 41), (72, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (73, 1, 'K Ste', 'Rico, Oskar und das Herzgebreche', NULL, 'Rico und Oskar', '2', 'Steinhöfel, Andreas', NULL, 'Hamburg', 'Carlsen', '2017', 'Deutsch', '256', 'ab 10 Jahren', NULL);
-- Krimi, Freundschaft, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (73, 40), (73, 41), (73, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (74, 1, 'K Ste', 'Rico, Oskar und der Diebstahlstein', NULL, 'Rico und Oskar', '3', 'Steinhöfel, Andreas', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '272', 'ab 10 Jahren', NULL);
-- Krimi, Freundschaft, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (74, 40), (74, 41), (74, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (75, 1, 'K Fun', 'Drachenreiter', NULL, NULL, NULL, 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '448', 'ab 10 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (75, 39), (75, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (76, 1, 'K Fun', 'Herr der Diebe', NULL, NULL, NULL, 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2017', 'Deutsch', '400', 'ab 10 Jahren', NULL);
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (76, 38), (76, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (77, 1, 'K Fun', 'Igraine Ohnefurcht', NULL, NULL, NULL, 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2015', 'Deutsch', '240', 'ab 9 Jahren', NULL);
-- Fantasy, Ritter und Burgen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (77, 39), (77, 30);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (78, 1, 'K Fun', 'Gespensterjäger auf eisiger Spur', NULL, 'Gespensterjäger', NULL, 'Funke, Cornelia', NULL, 'Bindlach', 'Loewe', '2014', 'Deutsch', '128', 'ab 8 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (78, 39), (78, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (79, 1, 'K Fun', 'Die Wilden Hühner', NULL, 'Die Wilden Hühner', '1', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2015', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (79, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (80, 1, 'K Fun', 'Die Wilden Hühner auf Klassenfahrt', NULL, 'Die Wilden Hühner', '2', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2015', 'Deutsch', '240', 'ab 10 Jahren', NULL);
-- Freundschaft, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (80, 41), (80, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (81, 1, 'K Fun', 'Die Wilden Hühner – Fuchsalarm', NULL, 'Die Wilden Hühner', '3', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '240', 'ab 10 Jahren', NULL);
-- Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (81, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (82, 1, 'K Aue', 'Die Schule der magischen Tiere', NULL, 'Die Schule der magischen Tiere', '1', 'Auer, Margit', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '240', 'ab 8 Jahren', 'In der Wintersteinschule bekommt jedes Kind ein magisches Tier, das sprechen kann. Ida bekommt den Fuchs Rabbat, Benni die Schildkröte Henrietta - und in der Klasse geschieht Seltsames.');
-- Fantasy, Schule, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (82, 39), (82, 43), (82, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (83, 1, 'K Aue', 'Voller Löcher!', NULL, 'Die Schule der magischen Tiere', '2', 'Auer, Margit', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '240', 'ab 8 Jahren', NULL);
-- Fantasy, Schule, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (83, 39), (83, 43), (83, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (84, 1, 'K Aue', 'Licht aus!', NULL, 'Die Schule der magischen Tiere', '3', 'Auer, Margit', NULL, 'Hamburg', 'Carlsen', '2019', 'Deutsch', '240', 'ab 8 Jahren', NULL);
-- Fantasy, Schule, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (84, 39), (84, 43), (84, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (85, 1, 'K Aue', 'Abgefahren!', NULL, 'Die Schule der magischen Tiere', '4', 'Auer, Margit', NULL, 'Hamburg', 'Carlsen', '2019', 'Deutsch', '240', 'ab 8 Jahren', NULL);
-- Fantasy, Schule, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (85, 39), (85, 43), (85, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (86, 1, 'K Aue', 'Top oder Flop!', NULL, 'Die Schule der magischen Tiere', '5', 'Auer, Margit', NULL, 'Hamburg', 'Carlsen', '2020', 'Deutsch', '240', 'ab 8 Jahren', NULL);
-- Fantasy, Schule, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (86, 39), (86, 43), (86, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (87, 1, 'K Kin', 'Von Idioten umzingelt!', NULL, 'Gregs Tagebuch', '1', 'Kinney, Jeff', NULL, 'Köln', 'Baumhaus', '2017', 'Deutsch', '224', 'ab 10 Jahren', 'Greg Heffley schreibt in sein Tagebuch - und das ist ausdrücklich kein Mädchen-Tagebuch! - über seinen ersten Schultag an der Mittelschule und die Welt voller Idioten.');
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (87, 45), (87, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (88, 1, 'K Kin', 'Gibt''s Probleme?', NULL, 'Gregs Tagebuch', '2', 'Kinney, Jeff', NULL, 'Köln', 'Baumhaus', '2017', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (88, 45), (88, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (89, 1, 'K Kin', 'Jetzt reicht''s!', NULL, 'Gregs Tagebuch', '3', 'Kinney, Jeff', NULL, 'Köln', 'Baumhaus', '2018', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (89, 45), (89, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (90, 1, 'K Kin', 'Ich war''s nicht!', NULL, 'Gregs Tagebuch', '4', 'Kinney, Jeff', NULL, 'Köln', 'Baumhaus', '2018', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (90, 45), (90, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (91, 1, 'K Kin', 'Geht''s noch?', NULL, 'Gregs Tagebuch', '5', 'Kinney, Jeff', NULL, 'Köln', 'Baumhaus', '2019', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (91, 45), (91, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (92, 1, 'K Kin', 'Keine Panik!', NULL, 'Gregs Tagebuch', '6', 'Kinney, Jeff', NULL, 'Köln', 'Baumhaus', '2019', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (92, 45), (92, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (93, 1, 'K Pan', 'Alles voller Kaninchen', NULL, 'Mein Lotta-Leben', '1', 'Pantermüller, Alice', NULL, 'Würzburg', 'Arena', '2018', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Humor, Schule, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (93, 45), (93, 43), (93, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (94, 1, 'K Pan', 'Wie belämmert ist das denn?', NULL, 'Mein Lotta-Leben', '2', 'Pantermüller, Alice', NULL, 'Würzburg', 'Arena', '2018', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (94, 45), (94, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (95, 1, 'K Pan', 'Hier steckt der Wurm drin!', NULL, 'Mein Lotta-Leben', '3', 'Pantermüller, Alice', NULL, 'Würzburg', 'Arena', '2019', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (95, 45), (95, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (96, 1, 'K Pan', 'Daher weht der Hase!', NULL, 'Mein Lotta-Leben', '4', 'Pantermüller, Alice', NULL, 'Würzburg', 'Arena', '2019', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (96, 45), (96, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (97, 1, 'K Ber', 'Coolman und ich', NULL, 'Coolman und ich', '1', 'Bertram, Rüdiger', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (97, 45), (97, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (98, 1, 'K Rob', 'Hilfe, die Herdmanns kommen', NULL, NULL, NULL, 'Robinson, Barbara', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '128', 'ab 8 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (98, 45), (98, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (99, 1, 'K Tim', 'Rennschwein Rudi Rüssel', NULL, NULL, NULL, 'Timm, Uwe', NULL, 'München', 'dtv', '2016', 'Deutsch', '160', 'ab 8 Jahren', NULL);
-- Tiergeschichte, Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (99, 46), (99, 45), (99, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (100, 1, 'K Här', 'Ben liebt Anna', NULL, NULL, NULL, 'Härtling, Peter', NULL, 'Weinheim', 'Beltz & Gelberg', '2017', 'Deutsch', '96', 'ab 9 Jahren', NULL);
-- Liebe, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (100, 44), (100, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (101, 1, 'K Här', 'Oma', NULL, NULL, NULL, 'Härtling, Peter', NULL, 'Weinheim', 'Beltz & Gelberg', '2016', 'Deutsch', '112', 'ab 9 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (101, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (102, 1, 'K Nös', 'Wir pfeifen auf den Gurkenkönig', NULL, NULL, NULL, 'Nöstlinger, Christine', NULL, 'Weinheim', 'Beltz & Gelberg', '2015', 'Deutsch', '176', 'ab 10 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (102, 45), (102, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (103, 1, 'K Nös', 'Konrad oder Das Kind aus der Konservenbüchse', NULL, NULL, NULL, 'Nöstlinger, Christine', NULL, 'Hamburg', 'Oetinger', '2014', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (103, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (104, 1, 'K Nös', 'Das Austauschkind', NULL, NULL, NULL, 'Nöstlinger, Christine', NULL, 'Weinheim', 'Beltz & Gelberg', '2014', 'Deutsch', '192', 'ab 11 Jahren', NULL);
-- Familie, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (104, 42), (104, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (105, 1, 'K Krü', 'Timm Thaler oder Das verkaufte Lachen', NULL, NULL, NULL, 'Krüss, James', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '288', 'ab 10 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (105, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (106, 1, 'K Kru', 'Urmel aus dem Eis', NULL, NULL, NULL, 'Kruse, Max', NULL, 'Stuttgart', 'Thienemann', '2014', 'Deutsch', '160', 'ab 7 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (106, 39), (106, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (107, 1, 'K Grü', 'Die Vorstadtkrokodile', NULL, NULL, NULL, 'Grün, Max von der', NULL, 'München', 'cbj', '2015', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Freundschaft, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (107, 41), (107, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (108, 1, 'K Ric', 'Der Hund mit dem gelben Herzen', 'oder Die Geschichte vom Gegenteil', NULL, NULL, 'Richter, Jutta', NULL, 'München', 'Hanser', '2014', 'Deutsch', '128', 'ab 8 Jahren', NULL);
-- Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (108, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (109, 1, 'K Lud', 'Die schrecklichsten Mütter der Welt', NULL, NULL, NULL, 'Ludwig, Sabine', NULL, 'Hamburg', 'Dressler', '2017', 'Deutsch', '240', 'ab 9 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (109, 45), (109, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (110, 1, 'K Lud', 'Hilfe, ich hab meine Lehrerin geschrumpft', NULL, NULL, NULL, 'Ludwig, Sabine', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '208', 'ab 9 Jahren', NULL);
-- Humor, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (110, 45), (110, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (111, 1, 'K Som', 'Der kleine Vampir', NULL, 'Der kleine Vampir', '1', 'Sommer-Bodenburg, Angela', NULL, 'Reinbek', 'Rowohlt', '2016', 'Deutsch', '176', 'ab 8 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (111, 39), (111, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (112, 1, 'K Stä', 'Verhext und festgeklebt', NULL, 'Petronella Apfelmus', '1', 'Städing, Sabine', NULL, 'Köln', 'Boje', '2014', 'Deutsch', '224', 'ab 8 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (112, 39), (112, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (113, 1, 'K Bre', 'Rätsel um das Schneemonster', NULL, 'Die Knickerbocker-Bande', NULL, 'Brezina, Thomas', NULL, 'Ravensburg', 'Ravensburger', '2015', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (113, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (114, 1, 'K Bly', 'Fünf Freunde erforschen die Schatzinsel', NULL, 'Fünf Freunde', '1', 'Blyton, Enid', NULL, 'München', 'cbj', '2016', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Abenteuer, Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (114, 38), (114, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (115, 1, 'K Bly', 'Fünf Freunde auf neuen Abenteuern', NULL, 'Fünf Freunde', '2', 'Blyton, Enid', NULL, 'München', 'cbj', '2016', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Abenteuer, Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (115, 38), (115, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (116, 1, 'K Bly', 'Fünf Freunde auf geheimnisvollen Spuren', NULL, 'Fünf Freunde', '3', 'Blyton, Enid', NULL, 'München', 'cbj', '2017', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Abenteuer, Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (116, 38), (116, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (117, 1, 'K Bly', 'Fünf Freunde beim Wanderzirkus', NULL, 'Fünf Freunde', NULL, 'Blyton, Enid', NULL, 'München', 'cbj', '2015', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Abenteuer, Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (117, 38), (117, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (118, 1, 'K Bly', 'Hanni und Nanni sind immer dagegen', NULL, 'Hanni und Nanni', '1', 'Blyton, Enid', NULL, 'Köln', 'Schneiderbuch', '2015', 'Deutsch', '176', 'ab 9 Jahren', NULL);
-- Schule, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (118, 43), (118, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (119, 1, 'K Art', 'Die drei ??? und der Super-Papagei', NULL, 'Die drei ???', NULL, 'Arthur, Robert', NULL, 'Stuttgart', 'Kosmos', '2017', 'Deutsch', '160', 'ab 10 Jahren', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (119, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (120, 1, 'K Art', 'Die drei ??? und der Karpatenhund', NULL, 'Die drei ???', NULL, 'Arthur, Robert', NULL, 'Stuttgart', 'Kosmos', '2016', 'Deutsch', '160', 'ab 10 Jahren', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (120, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (121, 1, 'K Art', 'Die drei ??? und die flüsternde Mumie', NULL, 'Die drei ???', NULL, 'Arthur, Robert', NULL, 'Stuttgart', 'Kosmos', '2015', 'Deutsch', '160', 'ab 10 Jahren', NULL);
-- Krimi, Altes Ägypten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (121, 40), (121, 28);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (122, 1, 'K Art', 'Die drei ??? und das Gespensterschloss', NULL, 'Die drei ???', NULL, 'Arthur, Robert', NULL, 'Stuttgart', 'Kosmos', '2018', 'Deutsch', '160', 'ab 10 Jahren', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (122, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (123, 1, 'K Row', 'Harry Potter und der Stein der Weisen', NULL, 'Harry Potter', '1', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '336', 'ab 10 Jahren', 'An seinem elften Geburtstag erfährt Harry, dass er ein Zauberer ist, und kommt nach Hogwarts, die Schule für Hexerei und Zauberei.');
-- Fantasy, Schule, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (123, 39), (123, 43), (123, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (124, 1, 'K Row', 'Harry Potter und die Kammer des Schreckens', NULL, 'Harry Potter', '2', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '368', 'ab 10 Jahren', NULL);
-- Fantasy, Schule, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (124, 39), (124, 43), (124, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (125, 1, 'K Row', 'Harry Potter und der Gefangene von Askaban', NULL, 'Harry Potter', '3', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '448', 'ab 10 Jahren', NULL);
-- Fantasy, Schule, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (125, 39), (125, 43), (125, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (126, 1, 'K Hun', 'In die Wildnis', NULL, 'Warrior Cats', '1', 'Hunter, Erin', NULL, 'Weinheim', 'Beltz & Gelberg', '2017', 'Deutsch', '320', 'ab 10 Jahren', NULL);
-- Fantasy, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (126, 39), (126, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (127, 1, 'K Hun', 'Feuer und Eis', NULL, 'Warrior Cats', '2', 'Hunter, Erin', NULL, 'Weinheim', 'Beltz & Gelberg', '2017', 'Deutsch', '320', 'ab 10 Jahren', NULL);
-- Fantasy, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (127, 39), (127, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (128, 1, 'K Hun', 'Geheimnis des Waldes', NULL, 'Warrior Cats', '3', 'Hunter, Erin', NULL, 'Weinheim', 'Beltz & Gelberg', '2018', 'Deutsch', '320', 'ab 10 Jahren', NULL);
-- Fantasy, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (128, 39), (128, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (129, 1, 'K Bra', 'Carags Verwandlung', NULL, 'Woodwalkers', '1', 'Brandis, Katja', NULL, 'Würzburg', 'Arena', '2018', 'Deutsch', '304', 'ab 10 Jahren', NULL);
-- Fantasy, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (129, 39), (129, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (130, 1, 'K Bra', 'Gefährliche Freundschaft', NULL, 'Woodwalkers', '2', 'Brandis, Katja', NULL, 'Würzburg', 'Arena', '2018', 'Deutsch', '304', 'ab 10 Jahren', NULL);
-- Fantasy, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (130, 39), (130, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (131, 1, 'K Bra', 'Hollys Geheimnis', NULL, 'Woodwalkers', '3', 'Brandis, Katja', NULL, 'Würzburg', 'Arena', '2019', 'Deutsch', '304', 'ab 10 Jahren', NULL);
-- Fantasy, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (131, 39), (131, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (132, 1, 'K Rio', 'Diebe im Olymp', NULL, 'Percy Jackson', '1', 'Riordan, Rick', NULL, 'Hamburg', 'Carlsen', '2016', 'Deutsch', '448', 'ab 11 Jahren', NULL);
-- Fantasy, Abenteuer, Märchen und Sagen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (132, 39), (132, 38), (132, 50);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (133, 1, 'K Rio', 'Im Bann des Zyklopen', NULL, 'Percy Jackson', '2', 'Riordan, Rick', NULL, 'Hamburg', 'Carlsen', '2016', 'Deutsch', '416', 'ab 11 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (133, 39), (133, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (134, 1, 'K Rio', 'Der Fluch des Titanen', NULL, 'Percy Jackson', '3', 'Riordan, Rick', NULL, 'Hamburg', 'Carlsen', '2017', 'Deutsch', '432', 'ab 11 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (134, 39), (134, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (135, 1, 'K Sai', 'Der kleine Prinz', NULL, NULL, NULL, 'Saint-Exupéry, Antoine de', NULL, 'Düsseldorf', 'Karl Rauch', '2015', 'Deutsch', '96', 'ab 10 Jahren', 'Ein Pilot muss in der Wüste notlanden und trifft einen kleinen Prinzen, der von seinem Planeten, seiner Rose und den Reisen zu anderen Planeten erzählt.');
-- Freundschaft, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (135, 41), (135, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (136, 1, 'K Spy', 'Heidi', NULL, NULL, NULL, 'Spyri, Johanna', NULL, 'Würzburg', 'Arena', '2014', 'Deutsch', '320', 'ab 8 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (136, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (137, 1, 'K Ste', 'Die Schatzinsel', NULL, NULL, NULL, 'Stevenson, Robert Louis', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '288', 'ab 10 Jahren', NULL);
-- Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (137, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (138, 1, 'K Twa', 'Tom Sawyers Abenteuer', NULL, NULL, NULL, 'Twain, Mark', NULL, 'Würzburg', 'Arena', '2014', 'Deutsch', '320', 'ab 10 Jahren', NULL);
-- Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (138, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (139, 1, 'K Kip', 'Das Dschungelbuch', NULL, NULL, NULL, 'Kipling, Rudyard', NULL, 'Würzburg', 'Arena', '2016', 'Deutsch', '224', 'ab 9 Jahren', NULL);
-- Abenteuer, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (139, 38), (139, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (140, 1, 'K Car', 'Alice im Wunderland', NULL, NULL, NULL, 'Carroll, Lewis', NULL, 'Berlin', 'Insel', '2015', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (140, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (141, 1, 'K Mil', 'Pu der Bär', NULL, NULL, NULL, 'Milne, A. A.', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '176', 'ab 6 Jahren', NULL);
-- Humor, Tiergeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (141, 45), (141, 46);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (142, 1, 'K Col', 'Pinocchio', NULL, NULL, NULL, 'Collodi, Carlo', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '224', 'ab 8 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (142, 39), (142, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (143, 1, 'K Bau', 'Der Zauberer von Oz', NULL, NULL, NULL, 'Baum, L. Frank', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '208', 'ab 8 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (143, 39), (143, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (144, 1, 'K Lag', 'Die wunderbare Reise des kleinen Nils Holgersson mit den Wildgänsen', NULL, NULL, NULL, 'Lagerlöf, Selma', NULL, 'Würzburg', 'Arena', '2014', 'Deutsch', '256', 'ab 9 Jahren', NULL);
-- Abenteuer, Vögel
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (144, 38), (144, 8);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (145, 1, 'K Hel', 'Die rote Zora und ihre Bande', NULL, NULL, NULL, 'Held, Kurt', NULL, 'Mannheim', 'Sauerländer', '2013', 'Deutsch', '400', 'ab 11 Jahren', NULL);
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (145, 38), (145, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (146, 1, 'K O''d', 'Die Insel der blauen Delphine', NULL, NULL, NULL, 'O''Dell, Scott', NULL, 'München', 'dtv', '2014', 'Deutsch', '208', 'ab 10 Jahren', NULL);
-- Abenteuer, Meerestiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (146, 38), (146, 7);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (147, 1, 'K Pal', 'Wunder', NULL, NULL, NULL, 'Palacio, R. J.', NULL, 'München', 'Hanser', '2017', 'Deutsch', '384', 'ab 10 Jahren', 'August wurde mit einem entstellten Gesicht geboren und kommt zum ersten Mal auf eine richtige Schule. Ein Jahr voller Mut, Freundschaft und Zusammenhalt.');
-- Freundschaft, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (147, 41), (147, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (148, 1, 'K Wal', 'Gangsta-Oma', NULL, NULL, NULL, 'Walliams, David', NULL, 'Reinbek', 'Rowohlt', '2016', 'Deutsch', '256', 'ab 10 Jahren', NULL);
-- Humor, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (148, 45), (148, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (149, 1, 'K Dah', 'Charlie und die Schokoladenfabrik', NULL, NULL, NULL, 'Dahl, Roald', NULL, 'Reinbek', 'Rowohlt', '2017', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (149, 39), (149, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (150, 1, 'K Dah', 'Matilda', NULL, NULL, NULL, 'Dahl, Roald', NULL, 'Reinbek', 'Rowohlt', '2016', 'Deutsch', '240', 'ab 9 Jahren', NULL);
-- Fantasy, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (150, 39), (150, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (151, 1, 'K Dah', 'Sophiechen und der Riese', NULL, NULL, NULL, 'Dahl, Roald', NULL, 'Reinbek', 'Rowohlt', '2016', 'Deutsch', '224', 'ab 8 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (151, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (152, 1, 'K Dah', 'Hexen hexen', NULL, NULL, NULL, 'Dahl, Roald', NULL, 'Reinbek', 'Rowohlt', '2015', 'Deutsch', '208', 'ab 9 Jahren', NULL);
-- Fantasy, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (152, 39), (152, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (153, 1, 'K Sch', 'Zusammen sind wir frei', NULL, 'Ostwind', '1', 'Schmidbauer, Lea', NULL, 'München', 'cbj', '2016', 'Deutsch', '256', 'ab 10 Jahren', NULL);
-- Pferde, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (153, 10), (153, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (154, 1, 'K Abe', 'Lola macht Schlagzeilen', NULL, 'Lola', NULL, 'Abedi, Isabel', NULL, 'Bindlach', 'Loewe', '2015', 'Deutsch', '240', 'ab 9 Jahren', NULL);
-- Familie, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (154, 42), (154, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (155, 1, 'K Mas', 'Leon, der Slalomdribbler', NULL, 'Die Wilden Kerle', '1', 'Masannek, Joachim', NULL, 'Köln', 'Baumhaus', '2015', 'Deutsch', '128', 'ab 8 Jahren', NULL);
-- Sport, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (155, 35), (155, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (156, 1, 'K Mus', 'Kannawoniwasein!', 'Manchmal muss man einfach verduften', NULL, NULL, 'Muser, Martin', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '176', 'ab 9 Jahren', NULL);
-- Abenteuer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (156, 38), (156, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (157, 1, 'K Ruh', 'Ein Geheimnis liegt in der Luft', NULL, 'Die Duftapotheke', '1', 'Ruhe, Anna', NULL, 'Würzburg', 'Arena', '2018', 'Deutsch', '256', 'ab 10 Jahren', NULL);
-- Fantasy, Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (157, 39), (157, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (158, 1, 'K Boh', 'Ein Mädchen namens Willow', NULL, 'Willow', '1', 'Bohlmann, Sabine', NULL, 'Stuttgart', 'Planet!', '2018', 'Deutsch', '304', 'ab 10 Jahren', NULL);
-- Fantasy, Wald
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (158, 39), (158, 13);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (159, 1, 'K Ste', 'Mit Elefanten spricht man nicht!', NULL, 'Liliane Susewind', '1', 'Stewner, Tanya', NULL, 'Frankfurt am Main', 'Fischer KJB', '2015', 'Deutsch', '192', 'ab 8 Jahren', NULL);
-- Tiergeschichte, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (159, 46), (159, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (160, 1, 'K Ste', 'Der Ruf des Wassers', NULL, 'Alea Aquarius', '1', 'Stewner, Tanya', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '432', 'ab 10 Jahren', NULL);
-- Fantasy, Abenteuer, Meerestiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (160, 39), (160, 38), (160, 7);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (161, 1, 'K Len', 'Verschwörung in der Totenstadt', NULL, 'Die Zeitdetektive', NULL, 'Lenk, Fabian', NULL, 'Ravensburg', 'Ravensburger', '2015', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Krimi, Altes Ägypten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (161, 40), (161, 28);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (162, 1, 'K Mye', 'Das kleine Böse Buch', NULL, NULL, NULL, 'Myers, Magnus', NULL, 'Wien', 'Ueberreuter', '2018', 'Deutsch', '192', 'ab 9 Jahren', NULL);
-- Humor, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (162, 45), (162, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (163, 1, 'K Hoß', 'Freundschaft mit Zebrastreifen', NULL, 'Conni & Co', '1', 'Hoßfeld, Dagmar', NULL, 'Hamburg', 'Carlsen', '2017', 'Deutsch', '224', 'ab 10 Jahren', NULL);
-- Freundschaft, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (163, 41), (163, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (164, 1, 'K Has', 'Burg Schreckenstein', NULL, 'Burg Schreckenstein', '1', 'Hassencamp, Oliver', NULL, 'Köln', 'Schneiderbuch', '2014', 'Deutsch', '160', 'ab 9 Jahren', NULL);
-- Schule, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (164, 43), (164, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (165, 1, 'J Fun', 'Tintenherz', NULL, 'Tintenwelt', '1', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '576', 'ab 12 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (165, 39), (165, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (166, 1, 'J Fun', 'Tintenblut', NULL, 'Tintenwelt', '2', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '720', 'ab 12 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (166, 39), (166, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (167, 1, 'J Fun', 'Tintentod', NULL, 'Tintenwelt', '3', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2017', 'Deutsch', '752', 'ab 12 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (167, 39), (167, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (168, 1, 'J Fun', 'Steinernes Fleisch', NULL, 'Reckless', '1', 'Funke, Cornelia', NULL, 'Hamburg', 'Dressler', '2016', 'Deutsch', '464', 'ab 12 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (168, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (169, 1, 'J Pre', 'Krabat', NULL, NULL, NULL, 'Preußler, Otfried', NULL, 'Stuttgart', 'Thienemann', '2017', 'Deutsch', '288', 'ab 12 Jahren', 'Der Betteljunge Krabat wird Lehrling in einer unheimlichen Mühle im Koselbruch. Dort lernt er die schwarze Kunst - und muss herausfinden, welchen Preis der Meister dafür verlangt.');
-- Fantasy, Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (169, 39), (169, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (170, 1, 'J Row', 'Harry Potter und der Feuerkelch', NULL, 'Harry Potter', '4', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '768', 'ab 11 Jahren', NULL);
-- Fantasy, Schule, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (170, 39), (170, 43), (170, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (171, 1, 'J Row', 'Harry Potter und der Orden des Phönix', NULL, 'Harry Potter', '5', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '1024', 'ab 12 Jahren', NULL);
-- Fantasy, Schule, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (171, 39), (171, 43), (171, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (172, 1, 'J Row', 'Harry Potter und der Halbblutprinz', NULL, 'Harry Potter', '6', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '656', 'ab 12 Jahren', NULL);
-- Fantasy, Schule, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (172, 39), (172, 43), (172, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (173, 1, 'J Row', 'Harry Potter und die Heiligtümer des Todes', NULL, 'Harry Potter', '7', 'Rowling, J. K.', NULL, 'Hamburg', 'Carlsen', '2018', 'Deutsch', '768', 'ab 12 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (173, 39), (173, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (174, 1, 'J Her', 'Tschick', NULL, NULL, NULL, 'Herrndorf, Wolfgang', NULL, 'Reinbek', 'Rowohlt', '2016', 'Deutsch', '256', 'ab 13 Jahren', 'Maik und der neue Mitschüler Tschick fahren in einem geklauten Lada in den Sommerferien durch den Osten Deutschlands - ohne Karte und ohne Ziel.');
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (174, 38), (174, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (175, 1, 'J Rhu', 'Die Welle', NULL, NULL, NULL, 'Rhue, Morton', NULL, 'Ravensburg', 'Ravensburger', '2017', 'Deutsch', '192', 'ab 13 Jahren', 'Ein Geschichtslehrer will seiner Klasse zeigen, wie der Nationalsozialismus entstehen konnte, und gründet die Bewegung ''Die Welle''. Das Experiment gerät außer Kontrolle.');
-- Schule, Gesellschaft, Zeitgeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (175, 43), (175, 34), (175, 48);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (176, 1, 'J Pau', 'Die Wolke', NULL, NULL, NULL, 'Pausewang, Gudrun', NULL, 'Ravensburg', 'Ravensburger', '2015', 'Deutsch', '224', 'ab 13 Jahren', 'Nach einem Unfall in einem Kernkraftwerk muss die vierzehnjährige Janna-Berta mit ihrem kleinen Bruder fliehen.');
-- Umwelt, Zeitgeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (176, 15), (176, 48);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (177, 1, 'J Pau', 'Die letzten Kinder von Schewenborn', NULL, NULL, NULL, 'Pausewang, Gudrun', NULL, 'Ravensburg', 'Ravensburger', '2014', 'Deutsch', '192', 'ab 13 Jahren', NULL);
-- Zeitgeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (177, 48);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (178, 1, 'J Ric', 'Damals war es Friedrich', NULL, NULL, NULL, 'Richter, Hans Peter', NULL, 'München', 'dtv', '2018', 'Deutsch', '176', 'ab 11 Jahren', 'Ein Junge erzählt von seinem Freund Friedrich Schneider, der im selben Haus wohnt. Von 1925 bis 1942 erleben sie, wie Friedrich und seine jüdische Familie ausgegrenzt und verfolgt werden.');
-- Nationalsozialismus, Freundschaft, Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (178, 31), (178, 41), (178, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (179, 1, 'J Ker', 'Als Hitler das rosa Kaninchen stahl', NULL, NULL, NULL, 'Kerr, Judith', NULL, 'Ravensburg', 'Ravensburger', '2017', 'Deutsch', '288', 'ab 11 Jahren', NULL);
-- Nationalsozialismus, Familie, Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (179, 31), (179, 42), (179, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (180, 1, 'J Lev', 'Der gelbe Vogel', NULL, NULL, NULL, 'Levoy, Myron', NULL, 'München', 'dtv', '2013', 'Deutsch', '208', 'ab 12 Jahren', NULL);
-- Nationalsozialismus, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (180, 31), (180, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (181, 1, 'J Pre', 'Bitterschokolade', NULL, NULL, NULL, 'Pressler, Mirjam', NULL, 'Weinheim', 'Beltz & Gelberg', '2015', 'Deutsch', '160', 'ab 13 Jahren', NULL);
-- Gesundheit, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (181, 25), (181, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (182, 1, 'J Gie', 'Rubinrot', NULL, 'Liebe geht durch alle Zeiten', '1', 'Gier, Kerstin', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '352', 'ab 12 Jahren', NULL);
-- Fantasy, Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (182, 39), (182, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (183, 1, 'J Gie', 'Saphirblau', NULL, 'Liebe geht durch alle Zeiten', '2', 'Gier, Kerstin', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '400', 'ab 12 Jahren', NULL);
-- Fantasy, Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (183, 39), (183, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (184, 1, 'J Gie', 'Smaragdgrün', NULL, 'Liebe geht durch alle Zeiten', '3', 'Gier, Kerstin', NULL, 'Würzburg', 'Arena', '2016', 'Deutsch', '480', 'ab 12 Jahren', NULL);
-- Fantasy, Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (184, 39), (184, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (185, 1, 'J Poz', 'Erebos', NULL, NULL, NULL, 'Poznanski, Ursula', NULL, 'Bindlach', 'Loewe', '2016', 'Deutsch', '496', 'ab 12 Jahren', 'An Nicks Schule wird heimlich ein Computerspiel weitergegeben, das seine Spieler genau kennt und ihnen Aufträge in der wirklichen Welt erteilt.');
-- Krimi, Computer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (185, 40), (185, 22);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (186, 1, 'J Col', 'Tödliche Spiele', NULL, 'Die Tribute von Panem', '1', 'Collins, Suzanne', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '416', 'ab 14 Jahren', NULL);
-- Science-Fiction, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (186, 49), (186, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (187, 1, 'J Col', 'Gefährliche Liebe', NULL, 'Die Tribute von Panem', '2', 'Collins, Suzanne', NULL, 'Hamburg', 'Oetinger', '2015', 'Deutsch', '432', 'ab 14 Jahren', NULL);
-- Science-Fiction, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (187, 49), (187, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (188, 1, 'J Col', 'Flammender Zorn', NULL, 'Die Tribute von Panem', '3', 'Collins, Suzanne', NULL, 'Hamburg', 'Oetinger', '2016', 'Deutsch', '432', 'ab 14 Jahren', NULL);
-- Science-Fiction, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (188, 49), (188, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (189, 1, 'J Das', 'Die Auserwählten im Labyrinth', NULL, 'Maze Runner', '1', 'Dashner, James', NULL, 'Hamburg', 'Carlsen', '2016', 'Deutsch', '480', 'ab 14 Jahren', NULL);
-- Science-Fiction, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (189, 49), (189, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (190, 1, 'J Cla', 'City of Bones', NULL, 'Chroniken der Unterwelt', '1', 'Clare, Cassandra', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '512', 'ab 14 Jahren', NULL);
-- Fantasy, Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (190, 39), (190, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (191, 1, 'J Ste', 'Die Mitte der Welt', NULL, NULL, NULL, 'Steinhöfel, Andreas', NULL, 'Hamburg', 'Carlsen', '2014', 'Deutsch', '480', 'ab 14 Jahren', NULL);
-- Liebe, Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (191, 44), (191, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (192, 1, 'J Tel', 'Nichts', 'Was im Leben wichtig ist', NULL, NULL, 'Teller, Janne', NULL, 'München', 'Hanser', '2016', 'Deutsch', '144', 'ab 13 Jahren', NULL);
-- Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (192, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (193, 1, 'J Gre', 'Das Schicksal ist ein mieser Verräter', NULL, NULL, NULL, 'Green, John', NULL, 'München', 'Hanser', '2015', 'Deutsch', '288', 'ab 14 Jahren', NULL);
-- Liebe, Gesundheit
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (193, 44), (193, 25);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (194, 1, 'J Gre', 'Eine wie Alaska', NULL, NULL, NULL, 'Green, John', NULL, 'München', 'Hanser', '2014', 'Deutsch', '304', 'ab 14 Jahren', NULL);
-- Liebe, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (194, 44), (194, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (195, 1, 'J Zus', 'Die Bücherdiebin', NULL, NULL, NULL, 'Zusak, Markus', NULL, 'München', 'cbj', '2015', 'Deutsch', '592', 'ab 14 Jahren', NULL);
-- Nationalsozialismus, Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (195, 31), (195, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (196, 1, 'J Boy', 'Der Junge im gestreiften Pyjama', NULL, NULL, NULL, 'Boyne, John', NULL, 'Frankfurt am Main', 'Fischer KJB', '2016', 'Deutsch', '272', 'ab 12 Jahren', NULL);
-- Nationalsozialismus, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (196, 31), (196, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (197, 1, 'J Leb', 'Crazy', NULL, NULL, NULL, 'Lebert, Benjamin', NULL, 'Köln', 'Kiepenheuer & Witsch', '2012', 'Deutsch', '176', 'ab 14 Jahren', NULL);
-- Schule, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (197, 43), (197, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (198, 1, 'J Tol', 'Der Hobbit', 'oder Hin und zurück', NULL, NULL, 'Tolkien, J. R. R.', NULL, 'Stuttgart', 'Klett-Cotta', '2016', 'Deutsch', '384', 'ab 12 Jahren', NULL);
-- Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (198, 39), (198, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (199, 1, 'J Lew', 'Der König von Narnia', NULL, 'Die Chroniken von Narnia', NULL, 'Lewis, C. S.', NULL, 'Wien', 'Ueberreuter', '2014', 'Deutsch', '208', 'ab 10 Jahren', NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (199, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (200, 1, 'J Gaa', 'Sofies Welt', 'Roman über die Geschichte der Philosophie', NULL, NULL, 'Gaarder, Jostein', NULL, 'München', 'Hanser', '2013', 'Deutsch', '624', 'ab 14 Jahren', NULL);
-- Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (200, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (201, 1, 'J Car', 'Das Heulen der Wölfe', NULL, 'Animox', '1', 'Carter, Aimée', NULL, 'Hamburg', 'Oetinger', '2017', 'Deutsch', '352', 'ab 11 Jahren', NULL);
-- Fantasy, Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (201, 39), (201, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (202, 1, 'J Twa', 'Die Abenteuer des Huckleberry Finn', NULL, NULL, NULL, 'Twain, Mark', NULL, 'München', 'dtv', '2012', 'Deutsch', '400', 'ab 12 Jahren', NULL);
-- Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (202, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (203, 1, 'J Sac', 'Löcher', 'Die Geheimnisse von Green Lake', NULL, NULL, 'Sachar, Louis', NULL, 'Weinheim', 'Beltz & Gelberg', '2016', 'Deutsch', '304', 'ab 11 Jahren', NULL);
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (203, 38), (203, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (204, 1, 'J Höf', 'Tanz der Tiefseequalle', NULL, NULL, NULL, 'Höfler, Stefanie', NULL, 'Weinheim', 'Beltz & Gelberg', '2018', 'Deutsch', '192', 'ab 12 Jahren', NULL);
-- Freundschaft, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (204, 41), (204, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (205, 1, 'J Höf', 'Mein Sommer mit Mucks', NULL, NULL, NULL, 'Höfler, Stefanie', NULL, 'Weinheim', 'Beltz & Gelberg', '2016', 'Deutsch', '176', 'ab 11 Jahren', NULL);
-- Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (205, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (206, 1, 'J Ste', 'Papierklavier', NULL, NULL, NULL, 'Steinkellner, Elisabeth', NULL, 'Weinheim', 'Beltz & Gelberg', '2020', 'Deutsch', '144', 'ab 14 Jahren', NULL);
-- Familie
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (206, 42);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (207, 1, 'J Lin', 'Dschihad Calling', NULL, NULL, NULL, 'Linker, Christian', NULL, 'München', 'dtv', '2016', 'Deutsch', '320', 'ab 14 Jahren', NULL);
-- Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (207, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (208, 1, 'L Sto', 'Der Schimmelreiter', NULL, NULL, NULL, 'Storm, Theodor', NULL, 'Ditzingen', 'Reclam', '2017', 'Deutsch', '160', 'Lektüre Klasse 9', 'Hauke Haien wird Deichgraf und baut einen neuen Deich. Die Dorfbewohner misstrauen ihm und seinem Schimmel - bis eine Sturmflut alles entscheidet.');
-- Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (208, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (209, 1, 'L Dro', 'Die Judenbuche', 'Ein Sittengemälde aus dem gebirgichten Westfalen', NULL, NULL, 'Droste-Hülshoff, Annette von', NULL, 'Ditzingen', 'Reclam', '2016', 'Deutsch', '80', 'Lektüre Klasse 9', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (209, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (210, 1, 'L Sch', 'Wilhelm Tell', NULL, NULL, NULL, 'Schiller, Friedrich', NULL, 'Ditzingen', 'Reclam', '2015', 'Deutsch', '128', 'Lektüre Klasse 8', NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (210, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (211, 1, 'L Sch', 'Kabale und Liebe', 'Ein bürgerliches Trauerspiel', NULL, NULL, 'Schiller, Friedrich', NULL, 'Ditzingen', 'Reclam', '2016', 'Deutsch', '144', 'Lektüre Klasse 10', NULL);
-- Drama, Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (211, 52), (211, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (212, 1, 'L Sch', 'Maria Stuart', 'Ein Trauerspiel', NULL, NULL, 'Schiller, Friedrich', NULL, 'Ditzingen', 'Reclam', '2014', 'Deutsch', '176', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (212, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (213, 1, 'L Sch', 'Die Räuber', 'Ein Schauspiel', NULL, NULL, 'Schiller, Friedrich', NULL, 'Ditzingen', 'Reclam', '2014', 'Deutsch', '160', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (213, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (214, 1, 'L Les', 'Nathan der Weise', 'Ein dramatisches Gedicht in fünf Aufzügen', NULL, NULL, 'Lessing, Gotthold Ephraim', NULL, 'Ditzingen', 'Reclam', '2016', 'Deutsch', '176', 'Lektüre Klasse 10', NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (214, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (215, 1, 'L Les', 'Emilia Galotti', 'Ein Trauerspiel in fünf Aufzügen', NULL, NULL, 'Lessing, Gotthold Ephraim', NULL, 'Ditzingen', 'Reclam', '2015', 'Deutsch', '96', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (215, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (216, 1, 'L Fri', 'Andorra', 'Stück in zwölf Bildern', NULL, NULL, 'Frisch, Max', NULL, 'Berlin', 'Suhrkamp', '2014', 'Deutsch', '128', 'Lektüre Klasse 9', NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (216, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (217, 1, 'L Fri', 'Biedermann und die Brandstifter', 'Ein Lehrstück ohne Lehre', NULL, NULL, 'Frisch, Max', NULL, 'Berlin', 'Suhrkamp', '2013', 'Deutsch', '96', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (217, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (218, 1, 'L Fri', 'Homo faber', 'Ein Bericht', NULL, NULL, 'Frisch, Max', NULL, 'Berlin', 'Suhrkamp', '2013', 'Deutsch', '208', NULL, NULL);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (219, 1, 'L Dür', 'Der Besuch der alten Dame', 'Eine tragische Komödie', NULL, NULL, 'Dürrenmatt, Friedrich', NULL, 'Zürich', 'Diogenes', '2015', 'Deutsch', '160', 'Lektüre Klasse 10', NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (219, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (220, 1, 'L Dür', 'Der Richter und sein Henker', NULL, NULL, NULL, 'Dürrenmatt, Friedrich', NULL, 'Zürich', 'Diogenes', '2016', 'Deutsch', '128', 'Lektüre Klasse 9', NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (220, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (221, 1, 'L Dür', 'Die Physiker', 'Eine Komödie in zwei Akten', NULL, NULL, 'Dürrenmatt, Friedrich', NULL, 'Zürich', 'Diogenes', '2014', 'Deutsch', '96', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (221, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (222, 1, 'L Fra', 'Das Tagebuch der Anne Frank', NULL, NULL, NULL, 'Frank, Anne', NULL, 'Frankfurt am Main', 'Fischer', '2017', 'Deutsch', '320', NULL, NULL);
-- Nationalsozialismus, Zeitgeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (222, 31), (222, 48);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (223, 1, 'L Kaf', 'Die Verwandlung', NULL, NULL, NULL, 'Kafka, Franz', NULL, 'Ditzingen', 'Reclam', '2015', 'Deutsch', '80', NULL, NULL);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (224, 1, 'L Rem', 'Im Westen nichts Neues', NULL, NULL, NULL, 'Remarque, Erich Maria', NULL, 'Köln', 'Kiepenheuer & Witsch', '2014', 'Deutsch', '224', NULL, NULL);
-- Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (224, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (225, 1, 'L And', 'Sansibar oder der letzte Grund', NULL, NULL, NULL, 'Andersch, Alfred', NULL, 'Zürich', 'Diogenes', '2012', 'Deutsch', '224', NULL, NULL);
-- Nationalsozialismus
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (225, 31);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (226, 1, 'L Hor', 'Jugend ohne Gott', NULL, NULL, NULL, 'Horváth, Ödön von', NULL, 'Ditzingen', 'Reclam', '2017', 'Deutsch', '160', 'Lektüre Klasse 9', NULL);
-- Nationalsozialismus
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (226, 31);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (227, 1, 'L Büc', 'Woyzeck', NULL, NULL, NULL, 'Büchner, Georg', NULL, 'Ditzingen', 'Reclam', '2015', 'Deutsch', '96', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (227, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (228, 1, 'L Zuc', 'Der Hauptmann von Köpenick', 'Ein deutsches Märchen in drei Akten', NULL, NULL, 'Zuckmayer, Carl', NULL, 'Frankfurt am Main', 'Fischer', '2014', 'Deutsch', '160', NULL, NULL);
-- Drama, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (228, 52), (228, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (229, 1, 'L Hes', 'Unterm Rad', NULL, NULL, NULL, 'Hesse, Hermann', NULL, 'Berlin', 'Suhrkamp', '2013', 'Deutsch', '256', NULL, NULL);
-- Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (229, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (230, 1, 'L Sch', 'Der Vorleser', NULL, NULL, NULL, 'Schlink, Bernhard', NULL, 'Zürich', 'Diogenes', '2016', 'Deutsch', '208', NULL, NULL);
-- Nationalsozialismus, Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (230, 31), (230, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (231, 1, 'L Goe', 'Faust', 'Der Tragödie erster Teil', NULL, NULL, 'Goethe, Johann Wolfgang von', NULL, 'Ditzingen', 'Reclam', '2017', 'Deutsch', '144', NULL, NULL);
-- Drama
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (231, 52);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (232, 1, 'L Goe', 'Die Leiden des jungen Werther', NULL, NULL, NULL, 'Goethe, Johann Wolfgang von', NULL, 'Ditzingen', 'Reclam', '2015', 'Deutsch', '160', NULL, NULL);
-- Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (232, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (233, 1, 'L Hof', 'Das Fräulein von Scuderi', NULL, NULL, NULL, 'Hoffmann, E. T. A.', NULL, 'Ditzingen', 'Reclam', '2014', 'Deutsch', '96', NULL, NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (233, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (234, 1, 'L Hof', 'Der Sandmann', NULL, NULL, NULL, 'Hoffmann, E. T. A.', NULL, 'Ditzingen', 'Reclam', '2015', 'Deutsch', '64', NULL, NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (234, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (235, 1, 'L Kel', 'Kleider machen Leute', NULL, NULL, NULL, 'Keller, Gottfried', NULL, 'Ditzingen', 'Reclam', '2016', 'Deutsch', '64', 'Lektüre Klasse 8', NULL);
-- Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (235, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (236, 1, 'L Fon', 'Effi Briest', NULL, NULL, NULL, 'Fontane, Theodor', NULL, 'Ditzingen', 'Reclam', '2014', 'Deutsch', '352', NULL, NULL);
-- Liebe
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (236, 44);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (237, 1, 'L Süs', 'Das Parfum', 'Die Geschichte eines Mörders', NULL, NULL, 'Süskind, Patrick', NULL, 'Zürich', 'Diogenes', '2013', 'Deutsch', '320', NULL, NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (237, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (238, 1, 'L Zwe', 'Schachnovelle', NULL, NULL, NULL, 'Zweig, Stefan', NULL, 'Frankfurt am Main', 'Fischer', '2016', 'Deutsch', '112', 'Lektüre Klasse 10', NULL);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (239, 1, 'L Gol', 'Der Herr der Fliegen', NULL, NULL, NULL, 'Golding, William', NULL, 'Frankfurt am Main', 'Fischer', '2015', 'Deutsch', '256', NULL, NULL);
-- Abenteuer, Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (239, 38), (239, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (240, 1, 'L Orw', '1984', NULL, NULL, NULL, 'Orwell, George', NULL, 'Berlin', 'Ullstein', '2014', 'Deutsch', '384', NULL, NULL);
-- Science-Fiction, Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (240, 49), (240, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (241, 1, 'L Orw', 'Farm der Tiere', 'Ein Märchen', NULL, NULL, 'Orwell, George', NULL, 'Zürich', 'Diogenes', '2015', 'Deutsch', '128', NULL, NULL);
-- Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (241, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (242, 1, 'L Bra', 'Fahrenheit 451', NULL, NULL, NULL, 'Bradbury, Ray', NULL, 'Zürich', 'Diogenes', '2014', 'Deutsch', '256', NULL, NULL);
-- Science-Fiction
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (242, 49);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (243, 1, 'L Hem', 'Der alte Mann und das Meer', NULL, NULL, NULL, 'Hemingway, Ernest', NULL, 'Reinbek', 'Rowohlt', '2013', 'Deutsch', '128', NULL, NULL);
-- Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (243, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (244, 1, 'L Wil', 'Das Gespenst von Canterville', NULL, NULL, NULL, 'Wilde, Oscar', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '96', NULL, NULL);
-- Humor, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (244, 45), (244, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (245, 1, 'M Gri', 'Kinder- und Hausmärchen', 'Gesammelt durch die Brüder Grimm', NULL, NULL, 'Grimm, Jacob; Grimm, Wilhelm', NULL, 'Berlin', 'Insel', '2014', 'Deutsch', '576', NULL, NULL);
-- Märchen und Sagen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (245, 50);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (246, 1, 'M And', 'Die schönsten Märchen', NULL, NULL, NULL, 'Andersen, Hans Christian', NULL, 'Würzburg', 'Arena', '2015', 'Deutsch', '256', NULL, NULL);
-- Märchen und Sagen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (246, 50);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (247, 1, 'M Sch', 'Sagen des klassischen Altertums', NULL, NULL, NULL, 'Schwab, Gustav', NULL, 'Berlin', 'Insel', '2013', 'Deutsch', '720', NULL, NULL);
-- Märchen und Sagen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (247, 50);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (248, 1, 'M Tau', 'Tausendundeine Nacht', 'Die schönsten Geschichten', NULL, NULL, NULL, NULL, 'Würzburg', 'Arena', '2014', 'Deutsch', '288', NULL, NULL);
-- Märchen und Sagen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (248, 50);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (249, 1, 'M Ueb', 'Überall und neben dir', 'Gedichte für Kinder', NULL, NULL, NULL, 'Gelberg, Hans-Joachim (Hrsg.)', 'Weinheim', 'Beltz & Gelberg', '2014', 'Deutsch', '304', NULL, NULL);
-- Lyrik
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (249, 51);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (250, 1, 'M Sta', 'Die Stadt der Kinder', 'Gedichte für Kinder in 13 Bezirken', NULL, NULL, NULL, 'Gelberg, Hans-Joachim (Hrsg.)', 'Weinheim', 'Beltz & Gelberg', '2013', 'Deutsch', '256', NULL, NULL);
-- Lyrik
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (250, 51);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (251, 1, 'M Deu', 'Deutsche Balladen', NULL, NULL, NULL, NULL, 'Laufhütte, Hartmut (Hrsg.)', 'Ditzingen', 'Reclam', '2015', 'Deutsch', '592', NULL, NULL);
-- Lyrik
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (251, 51);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (252, 1, 'C Gos', 'Asterix der Gallier', NULL, 'Asterix', '1', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2013', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (252, 53), (252, 29), (252, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (253, 1, 'C Gos', 'Die goldene Sichel', NULL, 'Asterix', '2', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2013', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (253, 53), (253, 29), (253, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (254, 1, 'C Gos', 'Asterix und die Goten', NULL, 'Asterix', '3', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2013', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (254, 53), (254, 29), (254, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (255, 1, 'C Gos', 'Asterix als Gladiator', NULL, 'Asterix', '4', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2014', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (255, 53), (255, 29), (255, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (256, 1, 'C Gos', 'Tour de France', NULL, 'Asterix', '5', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2014', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (256, 53), (256, 29), (256, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (257, 1, 'C Gos', 'Asterix und Kleopatra', NULL, 'Asterix', '6', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2014', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Altes Ägypten, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (257, 53), (257, 29), (257, 28), (257, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (258, 1, 'C Gos', 'Der Kampf der Häuptlinge', NULL, 'Asterix', '7', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2015', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (258, 53), (258, 29), (258, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (259, 1, 'C Gos', 'Asterix bei den Briten', NULL, 'Asterix', '8', 'Goscinny, René; Uderzo, Albert', NULL, 'Berlin', 'Egmont Ehapa', '2015', 'Deutsch', '48', NULL, NULL);
-- Comic, Römer, Humor
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (259, 53), (259, 29), (259, 45);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (260, 1, 'C Her', 'Reiseziel Mond', NULL, 'Tim und Struppi', NULL, 'Hergé', NULL, 'Hamburg', 'Carlsen', '2015', 'Deutsch', '64', NULL, NULL);
-- Comic, Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (260, 53), (260, 17);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (261, 1, 'C Her', 'Schritte auf dem Mond', NULL, 'Tim und Struppi', NULL, 'Hergé', NULL, 'Hamburg', 'Carlsen', '2015', 'Deutsch', '64', NULL, NULL);
-- Comic, Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (261, 53), (261, 17);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (262, 1, 'C Pea', 'Hilda und der Troll', NULL, 'Hilda', NULL, 'Pearson, Luke', NULL, 'Berlin', 'Reprodukt', '2016', 'Deutsch', '48', NULL, NULL);
-- Comic, Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (262, 53), (262, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (263, 1, 'C Smi', 'Jenseits von Boneville', NULL, 'Bone', '1', 'Smith, Jeff', NULL, 'Hamburg', 'Carlsen', '2014', 'Deutsch', '144', NULL, NULL);
-- Comic, Fantasy, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (263, 53), (263, 39), (263, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (264, 1, 'S1 Was', 'Dinosaurier', 'Giganten der Urzeit', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2019', 'Deutsch', '48', 'ab 8 Jahren', 'Wie lebten die Dinosaurier, was fraßen sie und warum starben sie aus? Ein Sachbuch mit vielen Bildern und Zeichnungen.');
-- Dinosaurier
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (264, 6);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (265, 1, 'S1 Was', 'Pferde', 'Edle Tiere mit Geschichte', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Pferde
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (265, 10);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (266, 1, 'S1 Was', 'Hunde', 'Treue Freunde auf vier Pfoten', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2017', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Haustiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (266, 4);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (267, 1, 'S1 Was', 'Katzen', 'Samtpfoten mit Krallen', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Haustiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (267, 4);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (268, 1, 'S1 Was', 'Wale und Delfine', 'Riesen und Akrobaten der Meere', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2017', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Meerestiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (268, 7);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (269, 1, 'S1 Was', 'Haie', 'Räuber der Meere', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Meerestiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (269, 7);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (270, 1, 'S1 Was', 'Wölfe', 'Jäger auf leisen Pfoten', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Wildtiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (270, 5);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (271, 1, 'S1 Was', 'Insekten', 'Die erfolgreichsten Tiere der Welt', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2015', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Insekten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (271, 9);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (272, 1, 'S1 Bur', 'Vögel', NULL, 'Sehen, Staunen, Wissen', NULL, 'Burnie, David', NULL, 'Hildesheim', 'Gerstenberg', '2014', 'Deutsch', '72', 'ab 10 Jahren', NULL);
-- Vögel
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (272, 8);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (273, 1, 'S1 Mou', 'Insekten', NULL, 'Sehen, Staunen, Wissen', NULL, 'Mound, Laurence', NULL, 'Hildesheim', 'Gerstenberg', '2013', 'Deutsch', '72', 'ab 10 Jahren', NULL);
-- Insekten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (273, 9);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (274, 1, 'S1 Wei', 'Alles über Dinosaurier', NULL, 'Wieso? Weshalb? Warum?', NULL, 'Weinhold, Angela', NULL, 'Ravensburg', 'Ravensburger', '2016', 'Deutsch', '16', 'ab 4 Jahren', NULL);
-- Dinosaurier
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (274, 6);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (275, 1, 'S1 Men', 'Tiere im Wald', NULL, 'Wieso? Weshalb? Warum?', NULL, 'Mennen, Patricia', NULL, 'Ravensburg', 'Ravensburger', '2017', 'Deutsch', '16', 'ab 4 Jahren', NULL);
-- Wildtiere, Wald
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (275, 5), (275, 13);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (276, 1, 'S1 Die', 'Welcher Vogel ist das?', 'Die häufigsten Arten Mitteleuropas', 'Kosmos-Naturführer', NULL, 'Dierschke, Volker', NULL, 'Stuttgart', 'Kosmos', '2016', 'Deutsch', '256', NULL, NULL);
-- Vögel
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (276, 8);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (277, 1, 'S1 Bec', 'Mein Meerschweinchen', 'Artgerecht halten, richtig pflegen', NULL, NULL, 'Beck, Peter', NULL, 'Stuttgart', 'Kosmos', '2017', 'Deutsch', '64', 'ab 8 Jahren', NULL);
-- Haustiere
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (277, 4);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (278, 1, 'S2 Spo', 'Was blüht denn da?', 'Wildwachsende Blütenpflanzen Mitteleuropas', 'Kosmos-Naturführer', NULL, 'Spohn, Margot; Golte-Bechtle, Marianne', NULL, 'Stuttgart', 'Kosmos', '2015', 'Deutsch', '480', NULL, NULL);
-- Pflanzen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (278, 12);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (279, 1, 'S2 May', 'Welcher Baum ist das?', 'Bäume, Sträucher, Ziersträucher', 'Kosmos-Naturführer', NULL, 'Mayer, Joachim; Schwegler, Heinz-Werner', NULL, 'Stuttgart', 'Kosmos', '2014', 'Deutsch', '256', NULL, NULL);
-- Pflanzen, Wald
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (279, 12), (279, 13);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (280, 1, 'S2 Was', 'Das Wetter', 'Sonne, Wind und Wolken', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2017', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Wetter
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (280, 14);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (281, 1, 'S2 Was', 'Wald', 'Lebensraum für Pflanzen und Tiere', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Wald, Pflanzen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (281, 13), (281, 12);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (282, 1, 'S2 Was', 'Wasser', 'Quelle des Lebens', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Umwelt
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (282, 15);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (283, 1, 'S2 Was', 'Klima', 'Wie das Wetter unsere Zukunft bestimmt', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2021', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Wetter, Umwelt
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (283, 14), (283, 15);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (284, 1, 'S3 Was', 'Unsere Erde', 'Ein Planet voller Wunder', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Erde und Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (284, 16);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (285, 1, 'S3 Was', 'Vulkane', 'Feuer aus der Tiefe', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Vulkane
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (285, 18);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (286, 1, 'S3 Was', 'Planeten', 'Unterwegs im Sonnensystem', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2019', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (286, 17);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (287, 1, 'S3 Ern', 'Der Weltraum', NULL, 'Wieso? Weshalb? Warum?', NULL, 'Erne, Andrea', NULL, 'Ravensburg', 'Ravensburger', '2015', 'Deutsch', '16', 'ab 4 Jahren', NULL);
-- Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (287, 17);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (288, 1, 'S3 Kel', 'Welcher Stern ist das?', 'Sterne, Planeten, Sternbilder', 'Kosmos-Naturführer', NULL, 'Keller, Hans-Ulrich', NULL, 'Stuttgart', 'Kosmos', '2018', 'Deutsch', '160', NULL, NULL);
-- Weltraum
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (288, 17);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (289, 1, 'S4 Mei', 'Das große Buch der Experimente', 'Über 200 spannende Versuche, die garantiert gelingen', NULL, NULL, 'Meiani, Antonella', NULL, 'München', 'Dorling Kindersley', '2016', 'Deutsch', '320', 'ab 8 Jahren', NULL);
-- Experimente
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (289, 21);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (290, 1, 'S4 Was', 'Autos', 'Die Welt der Fahrzeuge', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2015', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Fahrzeuge
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (290, 20);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (291, 1, 'S4 Was', 'Eisenbahn', 'Von der Dampflok zum ICE', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Fahrzeuge
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (291, 20);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (292, 1, 'S4 Was', 'Roboter', 'Maschinen mit künstlicher Intelligenz', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2020', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Computer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (292, 22);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (293, 1, 'S4 Ern', 'Wir entdecken die Baustelle', NULL, 'Wieso? Weshalb? Warum?', NULL, 'Erne, Andrea', NULL, 'Ravensburg', 'Ravensburger', '2016', 'Deutsch', '16', 'ab 4 Jahren', NULL);
-- Fahrzeuge
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (293, 20);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (294, 1, 'S4 Nie', 'Die Feuerwehr', NULL, 'Wieso? Weshalb? Warum?', NULL, 'Nieländer, Peter', NULL, 'Ravensburg', 'Ravensburger', '2017', 'Deutsch', '16', 'ab 4 Jahren', NULL);
-- Fahrzeuge
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (294, 20);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (295, 1, 'S4 Ben', 'Erfindungen', NULL, 'Sehen, Staunen, Wissen', NULL, 'Bender, Lionel', NULL, 'Hildesheim', 'Gerstenberg', '2014', 'Deutsch', '72', 'ab 10 Jahren', NULL);
-- Experimente, Fahrzeuge
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (295, 21), (295, 20);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (296, 1, 'S5 Was', 'Unser Körper', 'Von Kopf bis Fuß', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2017', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Körper
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (296, 24);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (297, 1, 'S5 Rüb', 'Mein Körper', NULL, 'Wieso? Weshalb? Warum?', NULL, 'Rübel, Doris', NULL, 'Ravensburg', 'Ravensburger', '2016', 'Deutsch', '16', 'ab 4 Jahren', NULL);
-- Körper
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (297, 24);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (298, 1, 'S5 Was', 'Gesunde Ernährung', 'Was uns stark macht', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Gesundheit
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (298, 25);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (299, 1, 'S6 Was', 'Steinzeit', 'Feuerstein, Faustkeil und Höhlenmalerei', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2017', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Steinzeit
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (299, 27);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (300, 1, 'S6 Was', 'Das alte Ägypten', 'Pyramiden, Pharaonen und Hieroglyphen', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Altes Ägypten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (300, 28);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (301, 1, 'S6 Was', 'Das alte Rom', 'Weltmacht der Antike', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2016', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Römer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (301, 29);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (302, 1, 'S6 Was', 'Ritter', 'Leben auf der Burg', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Ritter und Burgen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (302, 30);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (303, 1, 'S6 Gra', 'Burgen', NULL, 'Sehen, Staunen, Wissen', NULL, 'Gravett, Christopher', NULL, 'Hildesheim', 'Gerstenberg', '2013', 'Deutsch', '72', 'ab 10 Jahren', NULL);
-- Ritter und Burgen
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (303, 30);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (304, 1, 'S6 Put', 'Pyramiden', NULL, 'Sehen, Staunen, Wissen', NULL, 'Putnam, James', NULL, 'Hildesheim', 'Gerstenberg', '2014', 'Deutsch', '72', 'ab 10 Jahren', NULL);
-- Altes Ägypten
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (304, 28);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (305, 1, 'S6 Was', 'Der Zweite Weltkrieg', 'Ursachen, Verlauf, Folgen', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2019', 'Deutsch', '48', 'ab 10 Jahren', NULL);
-- Nationalsozialismus, Zeitgeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (305, 31), (305, 48);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (306, 1, 'S6 Was', 'Die Berliner Mauer', 'Eine geteilte Stadt', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2019', 'Deutsch', '48', 'ab 10 Jahren', NULL);
-- Deutsche Teilung, Zeitgeschichte
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (306, 32), (306, 48);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (307, 1, 'S7 You', 'Ich bin Malala', 'Das Mädchen, das die Taliban erschießen wollten, weil es für das Recht auf Bildung kämpft', NULL, NULL, 'Yousafzai, Malala', NULL, 'München', 'Droemer', '2014', 'Deutsch', '400', 'ab 13 Jahren', NULL);
-- Länder und Völker, Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (307, 33), (307, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (308, 1, 'S7 Was', 'Deutschland', 'Land der Vielfalt', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Länder und Völker
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (308, 33);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (309, 1, 'S7 Was', 'Europa', 'Ein Kontinent, viele Länder', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2019', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Länder und Völker
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (309, 33);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (310, 1, 'S8 Was', 'Fußball', 'Spieler, Tricks und Weltmeister', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2018', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Sport
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (310, 35);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (311, 1, 'S8 Was', 'Olympia', 'Die Spiele der Welt', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2020', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Sport
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (311, 35);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (312, 1, 'S9 Was', 'Musikinstrumente', 'Von der Trommel bis zum Synthesizer', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2015', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Kunst und Musik
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (312, 36);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (313, 1, 'S9 Was', 'Kunst', 'Malerei, Bildhauerei und Architektur', 'Was ist was', NULL, NULL, NULL, 'Nürnberg', 'Tessloff', '2017', 'Deutsch', '48', 'ab 8 Jahren', NULL);
-- Kunst und Musik
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (313, 36);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (314, 1, 'N Dud', 'Duden – Die deutsche Rechtschreibung', NULL, 'Duden', '1', NULL, NULL, 'Berlin', 'Dudenverlag', '2024', 'Deutsch', '1296', NULL, NULL);
-- Wörterbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (314, 57);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (315, 1, 'N Dud', 'Schülerduden Rechtschreibung und Wortkunde', NULL, 'Duden', NULL, NULL, NULL, 'Berlin', 'Dudenverlag', '2020', 'Deutsch', '960', NULL, NULL);
-- Wörterbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (315, 57);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (316, 1, 'N Lan', 'Langenscheidt Schulwörterbuch Englisch', 'Englisch-Deutsch, Deutsch-Englisch', NULL, NULL, NULL, NULL, 'München', 'Langenscheidt', '2022', 'Deutsch', '1024', NULL, NULL);
-- Wörterbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (316, 57);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (317, 1, 'N Lan', 'Langenscheidt Schulwörterbuch Französisch', 'Französisch-Deutsch, Deutsch-Französisch', NULL, NULL, NULL, NULL, 'München', 'Langenscheidt', '2021', 'Deutsch', '992', NULL, NULL);
-- Wörterbuch
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (317, 57);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (318, 1, 'N Die', 'Diercke Weltatlas', NULL, NULL, NULL, NULL, NULL, 'Braunschweig', 'Westermann', '2023', 'Deutsch', '280', NULL, NULL);
-- Atlas, Länder und Völker
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (318, 58), (318, 33);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (319, 2, 'CD Art', 'Die drei ??? und der Super-Papagei', 'Hörspiel', 'Die drei ???', NULL, 'Arthur, Robert', NULL, 'Hamburg', 'Europa', '2012', 'Deutsch', '1 CD, 48 Min.', NULL, NULL);
-- Krimi
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (319, 40);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (320, 2, 'CD End', 'Momo', 'Lesung', NULL, NULL, 'Ende, Michael', NULL, 'München', 'Der Hörverlag', '2014', 'Deutsch', '6 CDs, 410 Min.', NULL, NULL);
-- Fantasy
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (320, 39);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (321, 2, 'CD Lin', 'Pippi Langstrumpf', 'Hörspiel', NULL, NULL, 'Lindgren, Astrid', NULL, 'Hamburg', 'Oetinger audio', '2015', 'Deutsch', '2 CDs, 120 Min.', NULL, NULL);
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (321, 45), (321, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (322, 2, 'CD Pre', 'Der Räuber Hotzenplotz', 'Hörspiel', NULL, NULL, 'Preußler, Otfried', NULL, 'München', 'Der Hörverlag', '2016', 'Deutsch', '1 CD, 70 Min.', NULL, NULL);
-- Humor, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (322, 45), (322, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (323, 2, 'CD Row', 'Harry Potter und der Stein der Weisen', 'Lesung', 'Harry Potter', '1', 'Rowling, J. K.', NULL, 'München', 'Der Hörverlag', '2010', 'Deutsch', '9 CDs, 620 Min.', NULL, NULL);
-- Fantasy, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (323, 39), (323, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (324, 2, 'CD Aue', 'Die Schule der magischen Tiere', 'Lesung', 'Die Schule der magischen Tiere', '1', 'Auer, Margit', NULL, 'Hamburg', 'Silberfisch', '2014', 'Deutsch', '2 CDs, 150 Min.', NULL, NULL);
-- Fantasy, Schule
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (324, 39), (324, 43);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (325, 2, 'CD Her', 'Tschick', 'Lesung', NULL, NULL, 'Herrndorf, Wolfgang', NULL, 'Berlin', 'Argon', '2011', 'Deutsch', '4 CDs, 290 Min.', NULL, NULL);
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (325, 38), (325, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (326, 3, 'DVD Fli', 'Das fliegende Klassenzimmer', 'Spielfilm, Deutschland 2003', NULL, NULL, NULL, NULL, 'München', 'Constantin Film', '2004', 'Deutsch', 'DVD, 110 Min.', 'FSK 0', NULL);
-- Schule, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (326, 43), (326, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (327, 3, 'DVD Emi', 'Emil und die Detektive', 'Spielfilm, Deutschland 2001', NULL, NULL, NULL, NULL, 'München', 'Constantin Film', '2002', 'Deutsch', 'DVD, 106 Min.', 'FSK 0', NULL);
-- Krimi, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (327, 40), (327, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (328, 3, 'DVD Vor', 'Die Vorstadtkrokodile', 'Spielfilm, Deutschland 2009', NULL, NULL, NULL, NULL, 'München', 'Constantin Film', '2009', 'Deutsch', 'DVD, 98 Min.', 'FSK 6', NULL);
-- Freundschaft, Abenteuer
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (328, 41), (328, 38);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (329, 3, 'DVD Ric', 'Rico, Oskar und die Tieferschatten', 'Spielfilm, Deutschland 2014', NULL, NULL, NULL, NULL, 'Frankfurt am Main', 'Fox', '2015', 'Deutsch', 'DVD, 96 Min.', 'FSK 0', NULL);
-- Krimi, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (329, 40), (329, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (330, 3, 'DVD Kra', 'Krabat', 'Spielfilm, Deutschland 2008', NULL, NULL, NULL, NULL, 'Frankfurt am Main', 'Fox', '2009', 'Deutsch', 'DVD, 115 Min.', 'FSK 12', NULL);
-- Fantasy, Historischer Roman
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (330, 39), (330, 47);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (331, 3, 'DVD Wel', 'Die Welle', 'Spielfilm, Deutschland 2008', NULL, NULL, NULL, NULL, 'München', 'Constantin Film', '2008', 'Deutsch', 'DVD, 107 Min.', 'FSK 12', NULL);
-- Schule, Gesellschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (331, 43), (331, 34);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (332, 3, 'DVD Tsc', 'Tschick', 'Spielfilm, Deutschland 2016', NULL, NULL, NULL, NULL, 'Berlin', 'StudioCanal', '2017', 'Deutsch', 'DVD, 93 Min.', 'FSK 12', NULL);
-- Abenteuer, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (332, 38), (332, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (333, 3, 'DVD Ost', 'Ostwind', 'Spielfilm, Deutschland 2013', NULL, NULL, NULL, NULL, 'München', 'Constantin Film', '2013', 'Deutsch', 'DVD, 101 Min.', 'FSK 0', NULL);
-- Pferde, Freundschaft
INSERT INTO "BookKeywordsTab" ("BookID", "KeywordID") VALUES (333, 10), (333, 41);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (334, 4, 'Z Geo', 'GEOlino', 'Das Erlebnisheft', 'GEOlino', '11/2026', NULL, NULL, 'Hamburg', 'Gruner + Jahr', '2026', 'Deutsch', '84', NULL, NULL);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (335, 4, 'Z Geo', 'GEOlino', 'Das Erlebnisheft', 'GEOlino', '12/2026', NULL, NULL, 'Hamburg', 'Gruner + Jahr', '2026', 'Deutsch', '84', NULL, NULL);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (336, 4, 'Z Dei', 'Dein SPIEGEL', 'Das Nachrichten-Magazin für Kinder', 'Dein SPIEGEL', '11/2026', NULL, NULL, 'Hamburg', 'Spiegel-Verlag', '2026', 'Deutsch', '76', NULL, NULL);
INSERT INTO "BooksTab" ("BookID", "MediumID", "Mark", "Title", "Subtitle", "Series", "Volume", "Author", "Publisher", "City", "Press", "Year", "Language", "Pages", "Comments", "Abstract") VALUES (337, 4, 'Z Dei', 'Dein SPIEGEL', 'Das Nachrichten-Magazin für Kinder', 'Dein SPIEGEL', '12/2026', NULL, NULL, 'Hamburg', 'Spiegel-Verlag', '2026', 'Deutsch', '76', NULL, NULL);
