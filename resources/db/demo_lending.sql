-- Demo database of TAVIK: open loans, the history of returns and readers' abstracts
-- Written for the structure of version 15; run after the common rows (common.sql).

-- Dates are fixed around Monday, 14.12.2026: loans due before that day are overdue on it.
-- Due dates are two weeks after lending, moved past weekends and holidays.
-- Paul Beck: Die Vorstadtkrokodile, due 9.10.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (1, 8, 43, 46290.0, 46304.0, 0, NULL);
-- Laura Bauer: Harry Potter und der Feuerkelch, due 16.11.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (2, 411, 58, 46328.0, 46342.0, 0, NULL);
-- Johanna Hoffmann: Mit Elefanten spricht man nicht!, due 20.11.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (3, 74, 9, 46332.0, 46346.0, 0, NULL);
-- Pia Sommer: Nathan der Weise, due 23.11.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (4, 80, 57, 46335.0, 46349.0, 0, NULL);
-- Mia Hartmann: Momo, due 02.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (5, 236, 27, 46344.0, 46358.0, 0, NULL);
-- Emma Krause: Die schönsten Märchen, due 03.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (6, 228, 56, 46345.0, 46359.0, 0, NULL);
-- Henry Wolf: Harry Potter und die Kammer des Schreckens, due 07.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (7, 353, 12, 46349.0, 46363.0, 0, NULL);
-- Marie Koch: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (8, 479, 26, 46349.0, 46416.0, 0, 3);
-- Mia Hartmann: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (9, 480, 27, 46349.0, 46416.0, 0, 3);
-- Niklas Franke: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (10, 481, 28, 46349.0, 46416.0, 0, 3);
-- Sofia Popescu: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (11, 482, 29, 46349.0, 46416.0, 0, 3);
-- Clara Peters: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (12, 483, 30, 46349.0, 46416.0, 0, 3);
-- Moritz Lorenz: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (13, 484, 31, 46349.0, 46416.0, 0, 3);
-- Mats Peters: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (14, 485, 32, 46349.0, 46416.0, 0, 3);
-- Moritz Günther: Das fliegende Klassenzimmer, due 29.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (15, 486, 33, 46349.0, 46416.0, 0, 3);
-- Emilia Schuster: Das kleine Gespenst, due 22.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (16, 407, 7, 46350.0, 46378.0, 1, NULL);
-- Marie Koch: Die Schule der magischen Tiere, due 07.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (17, 20, 26, 46351.0, 46394.0, 1, NULL);
-- Paul Vogel: Die wunderbare Reise des kleinen Nils Holgersson mit den Wildgänsen, due 09.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (18, 198, 18, 46351.0, 46365.0, 0, NULL);
-- Marie Koch: Das doppelte Lottchen, due 09.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (19, 302, 26, 46351.0, 46365.0, 0, NULL);
-- Greta Roth: Der König von Narnia, due 10.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (20, 125, 35, 46352.0, 46366.0, 0, NULL);
-- Paula Winter: Wir Kinder aus dem Möwenweg, due 11.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (21, 233, 13, 46353.0, 46367.0, 0, NULL);
-- Anna Braun: Wale und Delfine, due 11.12.2026 (overdue on 14.12.2026)
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (22, 284, 21, 46353.0, 46367.0, 0, NULL);
-- Johanna Hoffmann: Europa, due 07.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (23, 475, 9, 46353.0, 46394.0, 1, NULL);
-- Clara Bauer: Pu der Bär, due 14.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (24, 104, 50, 46356.0, 46370.0, 0, NULL);
-- Henry Wolf: Emil und die Detektive, due 15.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (25, 2, 12, 46357.0, 46371.0, 0, NULL);
-- Ella Krause: Geht's noch?, due 15.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (26, 275, 23, 46357.0, 46371.0, 0, NULL);
-- Marie Vogel: Gefährliche Liebe, due 16.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (27, 22, 61, 46358.0, 46372.0, 0, NULL);
-- Moritz Günther: Hilda und der Troll, due 16.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (28, 67, 33, 46358.0, 46372.0, 0, NULL);
-- Luis Peters: Emilia Galotti, due 17.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (29, 38, 49, 46359.0, 46373.0, 0, NULL);
-- Amelie Beck: Ostwind, due 18.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (30, 84, 19, 46360.0, 46374.0, 0, NULL);
-- Thomas Wagner: Die Physiker, due 18.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (31, 89, 2, 46360.0, 46374.0, 0, NULL);
-- Ella Schulze: Hanni und Nanni sind immer dagegen, due 21.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (32, 186, 36, 46363.0, 46377.0, 0, NULL);
-- Niklas Franke: Der Weltraum, due 21.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (33, 214, 28, 46363.0, 46377.0, 0, NULL);
-- Ida Friedrich: Unser Körper, due 21.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (34, 427, 24, 46363.0, 46377.0, 0, NULL);
-- Leon Kaiser  (6a): Sommer in Sommerby, due 22.12.2026
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (35, 441, 20, 46364.0, 46378.0, 0, NULL);
-- Anton Meyer: Ich war's nicht!, due 07.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (36, 413, 16, 46365.0, 46394.0, 0, NULL);
-- Felix Bauer: Die Brüder Löwenherz, due 07.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (37, 408, 15, 46366.0, 46394.0, 0, NULL);
-- Anton Sommer: Dinosaurier, due 07.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (38, 417, 64, 46366.0, 46394.0, 0, NULL);
-- Lea Winkler: Der alte Mann und das Meer, due 07.01.2027
INSERT INTO "LendsTab" ("LendID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID") VALUES (39, 135, 65, 46367.0, 46394.0, 0, NULL);

INSERT INTO "ReturnsTab" ("ReturnID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID", "Returned", "Penalty", "UserName", "UserGender", "UserYOB", "ClassName", "GroupName") VALUES
  (1, 156, 33, 46251.0, 46265.0, 0, -1, 46255.427083, 0, 'Moritz Günther', 'm', 2014, '6b', ''),
  (2, 84, 17, 46251.0, 46265.0, 0, -1, 46255.531250, 0, 'Sara Nowak', 'w', 2016, '5b', ''),
  (3, 350, 34, 46253.0, 46267.0, 0, -1, 46259.503472, 0, 'Noah Sommer', 'm', 2014, '7a', ''),
  (4, 459, 40, 46261.0, 46275.0, 0, -1, 46265.364583, 0, 'Leon Nguyen', 'm', 2013, '7a', ''),
  (5, 357, 50, 46254.0, 46268.0, 0, -1, 46265.434028, 0, 'Clara Bauer', 'w', 2012, '8a', ''),
  (6, 369, 49, 46258.0, 46272.0, 0, -1, 46266.392361, 0, 'Luis Peters', 'm', 2012, '8a', ''),
  (7, 59, 38, 46254.0, 46268.0, 0, -1, 46266.427083, 0, 'Anton Günther', 'm', 2014, '7a', ''),
  (8, 284, 23, 46252.0, 46266.0, 0, -1, 46267.420139, 5000, 'Ella Krause', 'w', 2015, '6a', ''),
  (9, 406, 6, 46253.0, 46267.0, 0, -1, 46268.302083, 5000, 'Elif Öztürk', 'w', -1, '', ''),
  (10, 157, 3, 46255.0, 46269.0, 0, -1, 46268.517361, 0, 'Anja Krüger', 'w', -1, '', ''),
  (11, 281, 32, 46266.0, 46280.0, 0, -1, 46273.399306, 0, 'Mats Peters', 'm', 2014, '6b', ''),
  (12, 171, 48, 46265.0, 46279.0, 0, -1, 46274.524306, 0, 'Niklas Schulze', 'm', 2012, '8a', ''),
  (13, 31, 24, 46265.0, 46279.0, 0, -1, 46275.531250, 0, 'Ida Friedrich', 'w', 2015, '6a', ''),
  (14, 139, 65, 46253.0, 46281.0, 1, -1, 46279.295139, 0, 'Lea Winkler', 'w', 2011, '10a', ''),
  (15, 387, 15, 46268.0, 46282.0, 0, -1, 46279.343750, 0, 'Felix Bauer', 'm', 2016, '5b', ''),
  (16, 219, 38, 46251.0, 46279.0, 1, -1, 46279.371528, 0, 'Anton Günther', 'm', 2014, '7a', ''),
  (17, 35, 63, 46260.0, 46274.0, 0, -1, 46279.531250, 7000, 'Luisa Meier', 'w', 2010, '10a', ''),
  (18, 340, 42, 46268.0, 46282.0, 0, -1, 46280.350694, 0, 'Marie Jung', 'w', 2013, '7b', ''),
  (19, 23, 10, 46259.0, 46273.0, 0, -1, 46281.420139, 10000, 'Emil Becker', 'm', 2016, '5a', ''),
  (20, 271, 44, 46254.0, 46282.0, 1, -1, 46282.309028, 0, 'Moritz Schneider', 'm', 2013, '7b', ''),
  (21, 227, 44, 46274.0, 46288.0, 0, -1, 46282.427083, 0, 'Moritz Schneider', 'm', 2013, '7b', ''),
  (22, 234, 1, 46276.0, 46290.0, 0, -1, 46282.434028, 0, 'Sabine Berger', 'w', -1, '', ''),
  (23, 99, 62, 46259.0, 46287.0, 1, -1, 46283.302083, 0, 'Finn Scholz', 'm', 2012, '9a', ''),
  (24, 384, 24, 46258.0, 46286.0, 1, -1, 46283.406250, 0, 'Ida Friedrich', 'w', 2015, '6a', ''),
  (25, 97, 35, 46265.0, 46279.0, 0, -1, 46283.517361, 8000, 'Greta Roth', 'w', 2013, '7a', ''),
  (26, 406, 57, 46281.0, 46295.0, 0, -1, 46286.315972, 0, 'Pia Sommer', 'w', 2012, '8b', ''),
  (27, 79, 57, 46281.0, 46295.0, 0, -1, 46286.329861, 0, 'Pia Sommer', 'w', 2012, '8b', ''),
  (28, 172, 63, 46267.0, 46281.0, 0, -1, 46286.371528, 7000, 'Luisa Meier', 'w', 2010, '10a', ''),
  (29, 294, 1, 46275.0, 46289.0, 0, -1, 46286.392361, 0, 'Sabine Berger', 'w', -1, '', ''),
  (30, 346, 61, 46279.0, 46293.0, 0, -1, 46286.406250, 0, 'Marie Vogel', 'w', 2011, '9a', ''),
  (31, 48, 2, 46280.0, 46294.0, 0, -1, 46286.440972, 0, 'Thomas Wagner', 'm', -1, '', ''),
  (32, 438, 37, 46260.0, 46288.0, 1, -1, 46286.510417, 0, 'Lotta Roth', 'w', 2013, '7a', ''),
  (33, 3, 17, 46261.0, 46275.0, 0, -1, 46287.427083, 12000, 'Sara Nowak', 'w', 2016, '5b', ''),
  (34, 207, 63, 46274.0, 46288.0, 0, -1, 46287.434028, 0, 'Luisa Meier', 'w', 2010, '10a', ''),
  (35, 327, 62, 46262.0, 46276.0, 0, -1, 46287.447917, 11000, 'Finn Scholz', 'm', 2012, '9a', ''),
  (36, 47, 57, 46276.0, 46290.0, 0, -1, 46287.531250, 0, 'Pia Sommer', 'w', 2012, '8b', ''),
  (37, 388, 55, 46276.0, 46290.0, 0, -1, 46290.475694, 0, 'Frieda Jung', 'w', 2012, '8b', ''),
  (38, 322, 12, 46282.0, 46296.0, 0, -1, 46293.315972, 0, 'Henry Wolf', 'm', 2015, '5a', ''),
  (39, 95, 18, 46283.0, 46297.0, 0, -1, 46293.385417, 0, 'Paul Vogel', 'm', 2015, '5b', ''),
  (40, 134, 22, 46286.0, 46300.0, 0, -1, 46293.399306, 0, 'Emil Walter', 'm', 2015, '6a', ''),
  (41, 236, 17, 46288.0, 46302.0, 0, -1, 46293.420139, 0, 'Sara Nowak', 'w', 2016, '5b', ''),
  (42, 186, 4, 46287.0, 46301.0, 0, -1, 46293.440972, 0, 'Claudia Lehmann', 'w', -1, '', ''),
  (43, 254, 36, 46269.0, 46283.0, 0, -1, 46293.496528, 10000, 'Ella Schulze', 'w', 2014, '7a', ''),
  (44, 13, 34, 46273.0, 46287.0, 0, -1, 46293.503472, 8000, 'Noah Sommer', 'm', 2014, '7a', ''),
  (45, 475, 52, 46269.0, 46297.0, 1, -1, 46293.531250, 0, 'Luis Wolf', 'm', 2012, '8a', ''),
  (46, 129, 53, 46289.0, 46303.0, 0, -1, 46294.322917, 0, 'Leon Kaiser  (8b)', 'm', 2013, '8b', ''),
  (47, 131, 64, 46289.0, 46303.0, 0, -1, 46294.475694, 0, 'Anton Sommer', 'm', 2010, '10a', ''),
  (48, 389, 65, 46269.0, 46297.0, 1, -1, 46294.531250, 0, 'Lea Winkler', 'w', 2011, '10a', ''),
  (49, 334, 37, 46283.0, 46297.0, 0, -1, 46295.524306, 0, 'Lotta Roth', 'w', 2013, '7a', ''),
  (50, 361, 27, 46272.0, 46286.0, 0, -1, 46296.503472, 12000, 'Mia Hartmann', 'w', 2014, '6b', ''),
  (51, 357, 5, 46286.0, 46300.0, 0, -1, 46297.309028, 0, 'Martin Schulz', 'm', -1, '', ''),
  (52, 290, 27, 46273.0, 46287.0, 0, -1, 46297.343750, 12000, 'Mia Hartmann', 'w', 2014, '6b', ''),
  (53, 232, 24, 46272.0, 46300.0, 1, -1, 46300.406250, 0, 'Ida Friedrich', 'w', 2015, '6a', ''),
  (54, 266, 30, 46276.0, 46304.0, 1, -1, 46300.489583, 0, 'Clara Peters', 'w', 2014, '6b', ''),
  (55, 450, 63, 46296.0, 46321.0, 0, -1, 46300.524306, 0, 'Luisa Meier', 'w', 2010, '10a', ''),
  (56, 141, 11, 46290.0, 46304.0, 0, -1, 46304.315972, 0, 'Julian Vogel', 'm', 2015, '5a', ''),
  (57, 317, 13, 46272.0, 46304.0, 0, 1, 46304.548611, 0, 'Paula Winter', 'w', 2016, '5a', 'Lese-AG'),
  (58, 352, 16, 46272.0, 46304.0, 0, 1, 46304.548611, 0, 'Anton Meyer', 'm', 2015, '5b', 'Lese-AG'),
  (59, 448, 65, 46301.0, 46321.0, 0, -1, 46321.295139, 0, 'Lea Winkler', 'w', 2011, '10a', ''),
  (60, 152, 27, 46297.0, 46321.0, 0, -1, 46321.350694, 0, 'Mia Hartmann', 'w', 2014, '6b', ''),
  (61, 420, 21, 46286.0, 46321.0, 1, -1, 46321.364583, 0, 'Anna Braun', 'w', 2014, '6a', ''),
  (62, 154, 52, 46294.0, 46321.0, 0, -1, 46321.378472, 0, 'Luis Wolf', 'm', 2012, '8a', ''),
  (63, 381, 56, 46295.0, 46321.0, 0, -1, 46321.378472, 0, 'Emma Krause', 'w', 2013, '8b', ''),
  (64, 273, 48, 46300.0, 46321.0, 0, -1, 46321.392361, 0, 'Niklas Schulze', 'm', 2012, '8a', ''),
  (65, 122, 54, 46300.0, 46321.0, 0, -1, 46321.399306, 0, 'Ben Winkler', 'm', 2012, '8b', ''),
  (66, 245, 14, 46300.0, 46321.0, 0, -1, 46321.413194, 0, 'Mats Kaiser', 'm', 2016, '5b', ''),
  (67, 204, 27, 46280.0, 46321.0, 1, -1, 46321.427083, 0, 'Mia Hartmann', 'w', 2014, '6b', ''),
  (68, 263, 41, 46279.0, 46321.0, 1, -1, 46321.427083, 0, 'Sara Schröder', 'w', 2013, '7b', ''),
  (69, 71, 47, 46283.0, 46321.0, 1, -1, 46321.440972, 0, 'Moritz Demir', 'm', 2012, '8a', ''),
  (70, 186, 23, 46302.0, 46321.0, 0, -1, 46321.447917, 0, 'Ella Krause', 'w', 2015, '6a', ''),
  (71, 157, 55, 46303.0, 46321.0, 0, -1, 46321.468750, 0, 'Frieda Jung', 'w', 2012, '8b', ''),
  (72, 345, 1, 46303.0, 46321.0, 0, -1, 46321.475694, 0, 'Sabine Berger', 'w', -1, '', ''),
  (73, 100, 55, 46294.0, 46321.0, 0, -1, 46321.503472, 0, 'Frieda Jung', 'w', 2012, '8b', ''),
  (74, 237, 21, 46288.0, 46321.0, 1, -1, 46321.503472, 0, 'Anna Braun', 'w', 2014, '6a', ''),
  (75, 460, 48, 46288.0, 46321.0, 1, -1, 46321.524306, 0, 'Niklas Schulze', 'm', 2012, '8a', ''),
  (76, 105, 33, 46293.0, 46321.0, 0, -1, 46323.343750, 6000, 'Moritz Günther', 'm', 2014, '6b', ''),
  (77, 108, 2, 46323.0, 46337.0, 0, -1, 46328.309028, 0, 'Thomas Wagner', 'm', -1, '', ''),
  (78, 107, 32, 46321.0, 46335.0, 0, -1, 46328.447917, 0, 'Mats Peters', 'm', 2014, '6b', ''),
  (79, 283, 4, 46304.0, 46321.0, 0, -1, 46328.510417, 9000, 'Claudia Lehmann', 'w', -1, '', ''),
  (80, 425, 22, 46294.0, 46335.0, 1, -1, 46330.420139, 0, 'Emil Walter', 'm', 2015, '6a', ''),
  (81, 424, 17, 46322.0, 46336.0, 0, -1, 46330.510417, 0, 'Sara Nowak', 'w', 2016, '5b', ''),
  (82, 379, 41, 46304.0, 46321.0, 0, -1, 46331.468750, 12000, 'Sara Schröder', 'w', 2013, '7b', ''),
  (83, 431, 34, 46321.0, 46335.0, 0, -1, 46335.357639, 0, 'Noah Sommer', 'm', 2014, '7a', ''),
  (84, 372, 48, 46302.0, 46335.0, 1, -1, 46335.364583, 0, 'Niklas Schulze', 'm', 2012, '8a', ''),
  (85, 90, 60, 46303.0, 46321.0, 0, -1, 46335.538194, 14000, 'Lukas Zimmermann', 'm', 2012, '9a', ''),
  (86, 348, 35, 46323.0, 46337.0, 0, -1, 46336.364583, 0, 'Greta Roth', 'w', 2013, '7a', ''),
  (87, 383, 45, 46330.0, 46344.0, 0, -1, 46337.406250, 0, 'Ella Schwarz', 'w', 2013, '7b', ''),
  (88, 388, 64, 46330.0, 46344.0, 0, -1, 46337.538194, 0, 'Anton Sommer', 'm', 2010, '10a', ''),
  (89, 231, 45, 46322.0, 46336.0, 0, -1, 46338.531250, 6000, 'Ella Schwarz', 'w', 2013, '7b', ''),
  (90, 2, 48, 46336.0, 46350.0, 0, -1, 46342.350694, 0, 'Niklas Schulze', 'm', 2012, '8a', ''),
  (91, 197, 3, 46330.0, 46344.0, 0, -1, 46342.350694, 0, 'Anja Krüger', 'w', -1, '', ''),
  (92, 106, 59, 46337.0, 46351.0, 0, -1, 46342.371528, 0, 'Jonas Peters', 'm', 2012, '9a', ''),
  (93, 20, 6, 46336.0, 46350.0, 0, -1, 46342.454861, 0, 'Elif Öztürk', 'w', -1, '', ''),
  (94, 243, 11, 46330.0, 46344.0, 0, -1, 46343.461806, 0, 'Julian Vogel', 'm', 2015, '5a', ''),
  (95, 11, 20, 46321.0, 46349.0, 1, -1, 46344.343750, 0, 'Leon Kaiser  (6a)', 'm', 2014, '6a', ''),
  (96, 94, 34, 46329.0, 46343.0, 0, -1, 46344.413194, 5000, 'Noah Sommer', 'm', 2014, '7a', ''),
  (97, 399, 66, 46331.0, 46345.0, 0, -1, 46344.461806, 0, 'Ben Bauer', 'm', 2010, '10a', ''),
  (98, 219, 41, 46335.0, 46349.0, 0, -1, 46346.420139, 0, 'Sara Schröder', 'w', 2013, '7b', ''),
  (99, 84, 25, 46323.0, 46337.0, 0, -1, 46346.454861, 11000, 'Can Schuster', 'm', 2014, '6a', ''),
  (100, 64, 63, 46324.0, 46338.0, 0, -1, 46349.295139, 11000, 'Luisa Meier', 'w', 2010, '10a', '');

INSERT INTO "ReturnsTab" ("ReturnID", "InvID", "UserID", "Lent", "Return", "Extensions", "GroupID", "Returned", "Penalty", "UserName", "UserGender", "UserYOB", "ClassName", "GroupName") VALUES
  (101, 54, 11, 46325.0, 46339.0, 0, -1, 46349.322917, 10000, 'Julian Vogel', 'm', 2015, '5a', ''),
  (102, 380, 37, 46337.0, 46351.0, 0, -1, 46349.385417, 0, 'Lotta Roth', 'w', 2013, '7a', ''),
  (103, 213, 62, 46343.0, 46357.0, 0, -1, 46349.392361, 0, 'Finn Scholz', 'm', 2012, '9a', ''),
  (104, 403, 59, 46321.0, 46349.0, 1, -1, 46349.468750, 0, 'Jonas Peters', 'm', 2012, '9a', ''),
  (105, 332, 56, 46337.0, 46351.0, 0, -1, 46349.489583, 0, 'Emma Krause', 'w', 2013, '8b', ''),
  (106, 140, 51, 46322.0, 46350.0, 1, -1, 46350.295139, 0, 'Sofia Hartmann', 'w', 2012, '8a', ''),
  (107, 387, 51, 46343.0, 46357.0, 0, -1, 46352.434028, 0, 'Sofia Hartmann', 'w', 2012, '8a', ''),
  (108, 457, 53, 46324.0, 46352.0, 1, -1, 46352.538194, 0, 'Leon Kaiser  (8b)', 'm', 2013, '8b', ''),
  (109, 324, 40, 46349.0, 46363.0, 0, -1, 46353.350694, 0, 'Leon Nguyen', 'm', 2013, '7a', ''),
  (110, 52, 35, 46342.0, 46356.0, 0, -1, 46353.385417, 0, 'Greta Roth', 'w', 2013, '7a', ''),
  (111, 275, 56, 46339.0, 46353.0, 0, -1, 46353.392361, 0, 'Emma Krause', 'w', 2013, '8b', ''),
  (112, 179, 45, 46343.0, 46357.0, 0, -1, 46353.482639, 0, 'Ella Schwarz', 'w', 2013, '7b', ''),
  (113, 245, 6, 46338.0, 46352.0, 0, -1, 46356.295139, 6000, 'Elif Öztürk', 'w', -1, '', ''),
  (114, 92, 50, 46329.0, 46343.0, 0, -1, 46356.322917, 13000, 'Clara Bauer', 'w', 2012, '8a', ''),
  (115, 81, 15, 46345.0, 46359.0, 0, -1, 46356.447917, 0, 'Felix Bauer', 'm', 2016, '5b', ''),
  (116, 418, 9, 46329.0, 46343.0, 0, -1, 46356.475694, 13000, 'Johanna Hoffmann', 'w', 2015, '5a', ''),
  (117, 227, 34, 46343.0, 46357.0, 0, -1, 46356.482639, 0, 'Noah Sommer', 'm', 2014, '7a', ''),
  (118, 237, 17, 46329.0, 46343.0, 0, -1, 46356.482639, 13000, 'Sara Nowak', 'w', 2016, '5b', ''),
  (119, 137, 22, 46331.0, 46359.0, 1, -1, 46357.378472, 0, 'Emil Walter', 'm', 2015, '6a', ''),
  (120, 199, 34, 46346.0, 46360.0, 0, -1, 46358.371528, 0, 'Noah Sommer', 'm', 2014, '7a', ''),
  (121, 85, 53, 46336.0, 46364.0, 1, -1, 46363.343750, 0, 'Leon Kaiser  (8b)', 'm', 2013, '8b', ''),
  (122, 91, 54, 46335.0, 46363.0, 1, -1, 46363.364583, 0, 'Ben Winkler', 'm', 2012, '8b', ''),
  (123, 87, 37, 46351.0, 46365.0, 0, -1, 46363.427083, 0, 'Lotta Roth', 'w', 2013, '7a', ''),
  (124, 278, 48, 46352.0, 46366.0, 0, -1, 46363.440972, 0, 'Niklas Schulze', 'm', 2012, '8a', ''),
  (125, 464, 10, 46356.0, 46370.0, 0, -1, 46364.413194, 0, 'Emil Becker', 'm', 2016, '5a', ''),
  (126, 273, 36, 46350.0, 46364.0, 0, -1, 46364.461806, 0, 'Ella Schulze', 'w', 2014, '7a', ''),
  (127, 364, 54, 46353.0, 46367.0, 0, -1, 46365.524306, 0, 'Ben Winkler', 'm', 2012, '8b', ''),
  (128, 276, 47, 46357.0, 46371.0, 0, -1, 46367.517361, 0, 'Moritz Demir', 'm', 2012, '8a', '');

-- Accounts: deposits less the fees charged at the returns; most fees were paid in cash.
UPDATE "UsersTab" SET "Account" = -11000 WHERE "UserID" = 6;
UPDATE "UsersTab" SET "Account" = -13000 WHERE "UserID" = 9;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 11;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 12;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 16;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 17;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 18;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 22;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 23;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 25;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 26;
UPDATE "UsersTab" SET "Account" = -24000 WHERE "UserID" = 27;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 31;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 32;
UPDATE "UsersTab" SET "Account" = 44000 WHERE "UserID" = 33;
UPDATE "UsersTab" SET "Account" = -10000 WHERE "UserID" = 36;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 38;
UPDATE "UsersTab" SET "Account" = 14000 WHERE "UserID" = 45;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 47;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 50;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 57;
UPDATE "UsersTab" SET "Account" = 20000 WHERE "UserID" = 58;
UPDATE "UsersTab" SET "Account" = -14000 WHERE "UserID" = 60;
UPDATE "UsersTab" SET "Account" = 25000 WHERE "UserID" = 63;
UPDATE "UsersTab" SET "Account" = 50000 WHERE "UserID" = 64;

-- Loan counters: earlier school years plus the loans of this one.
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 1;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 2;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 3;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 4;
UPDATE "InvsTab" SET "LendTimes" = 56 WHERE "InvID" = 5;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 6;
UPDATE "InvsTab" SET "LendTimes" = 42 WHERE "InvID" = 7;
UPDATE "InvsTab" SET "LendTimes" = 13 WHERE "InvID" = 8;
UPDATE "InvsTab" SET "LendTimes" = 52 WHERE "InvID" = 9;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 12;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 15;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 16;
UPDATE "InvsTab" SET "LendTimes" = 48 WHERE "InvID" = 17;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 18;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 19;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 20;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 21;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 22;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 23;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 24;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 25;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 26;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 28;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 29;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 31;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 33;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 34;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 35;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 36;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 37;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 38;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 39;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 41;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 42;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 43;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 44;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 45;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 47;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 48;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 49;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 50;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 51;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 52;
UPDATE "InvsTab" SET "LendTimes" = 11 WHERE "InvID" = 53;
UPDATE "InvsTab" SET "LendTimes" = 44 WHERE "InvID" = 56;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 57;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 58;
UPDATE "InvsTab" SET "LendTimes" = 22 WHERE "InvID" = 59;
UPDATE "InvsTab" SET "LendTimes" = 33 WHERE "InvID" = 60;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 61;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 62;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 63;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 64;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 65;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 66;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 67;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 68;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 69;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 70;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 71;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 72;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 73;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 74;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 75;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 76;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 77;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 78;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 79;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 80;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 81;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 82;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 84;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 85;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 86;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 87;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 89;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 90;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 91;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 92;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 93;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 94;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 95;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 96;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 97;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 98;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 99;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 100;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 101;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 102;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 103;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 104;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 105;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 106;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 107;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 108;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 109;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 110;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 111;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 112;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 113;
UPDATE "InvsTab" SET "LendTimes" = 30 WHERE "InvID" = 114;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 116;
UPDATE "InvsTab" SET "LendTimes" = 40 WHERE "InvID" = 117;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 118;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 121;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 122;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 124;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 125;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 127;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 128;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 129;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 130;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 131;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 132;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 133;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 134;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 135;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 136;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 137;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 141;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 142;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 143;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 144;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 147;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 148;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 149;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 150;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 151;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 152;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 154;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 155;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 156;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 157;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 158;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 159;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 160;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 162;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 163;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 165;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 166;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 167;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 168;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 170;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 172;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 173;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 174;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 176;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 177;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 178;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 179;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 180;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 181;
UPDATE "InvsTab" SET "LendTimes" = 27 WHERE "InvID" = 182;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 183;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 184;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 185;
UPDATE "InvsTab" SET "LendTimes" = 36 WHERE "InvID" = 186;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 188;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 189;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 190;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 191;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 194;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 196;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 197;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 198;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 199;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 201;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 202;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 203;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 204;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 205;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 206;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 207;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 208;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 209;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 210;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 211;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 212;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 213;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 214;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 216;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 217;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 218;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 219;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 220;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 222;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 223;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 224;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 225;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 226;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 227;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 228;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 229;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 231;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 233;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 236;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 237;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 238;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 239;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 240;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 241;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 243;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 244;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 246;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 247;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 249;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 250;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 252;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 253;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 257;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 258;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 259;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 260;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 261;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 262;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 263;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 264;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 265;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 266;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 267;
UPDATE "InvsTab" SET "LendTimes" = 32 WHERE "InvID" = 268;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 269;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 270;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 271;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 272;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 273;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 275;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 277;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 278;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 281;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 282;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 283;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 284;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 286;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 288;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 289;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 290;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 292;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 293;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 294;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 295;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 296;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 297;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 299;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 300;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 301;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 303;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 304;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 305;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 306;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 307;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 308;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 309;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 310;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 311;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 312;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 313;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 314;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 315;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 316;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 317;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 318;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 319;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 322;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 323;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 324;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 325;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 327;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 330;
UPDATE "InvsTab" SET "LendTimes" = 28 WHERE "InvID" = 331;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 332;
UPDATE "InvsTab" SET "LendTimes" = 21 WHERE "InvID" = 333;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 334;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 335;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 336;
UPDATE "InvsTab" SET "LendTimes" = 14 WHERE "InvID" = 337;
UPDATE "InvsTab" SET "LendTimes" = 7 WHERE "InvID" = 338;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 339;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 340;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 341;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 343;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 344;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 345;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 346;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 351;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 352;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 353;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 354;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 355;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 356;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 359;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 360;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 362;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 363;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 364;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 365;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 366;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 367;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 368;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 369;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 370;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 371;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 372;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 373;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 374;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 375;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 377;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 378;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 379;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 381;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 382;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 383;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 384;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 385;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 386;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 387;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 389;
UPDATE "InvsTab" SET "LendTimes" = 18 WHERE "InvID" = 391;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 392;
UPDATE "InvsTab" SET "LendTimes" = 24 WHERE "InvID" = 393;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 395;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 397;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 398;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 399;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 400;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 401;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 402;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 403;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 405;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 406;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 407;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 408;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 409;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 411;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 412;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 413;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 414;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 415;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 417;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 418;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 419;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 421;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 422;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 424;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 425;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 426;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 427;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 428;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 429;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 430;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 431;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 433;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 435;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 436;
UPDATE "InvsTab" SET "LendTimes" = 10 WHERE "InvID" = 437;
UPDATE "InvsTab" SET "LendTimes" = 15 WHERE "InvID" = 438;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 439;
UPDATE "InvsTab" SET "LendTimes" = 5 WHERE "InvID" = 440;
UPDATE "InvsTab" SET "LendTimes" = 20 WHERE "InvID" = 441;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 443;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 444;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 445;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 447;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 448;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 450;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 451;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 452;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 453;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 454;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 455;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 457;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 459;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 461;
UPDATE "InvsTab" SET "LendTimes" = 16 WHERE "InvID" = 462;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 463;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 464;
UPDATE "InvsTab" SET "LendTimes" = 3 WHERE "InvID" = 465;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 466;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 467;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 468;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 469;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 470;
UPDATE "InvsTab" SET "LendTimes" = 12 WHERE "InvID" = 472;
UPDATE "InvsTab" SET "LendTimes" = 3 WHERE "InvID" = 473;
UPDATE "InvsTab" SET "LendTimes" = 3 WHERE "InvID" = 475;
UPDATE "InvsTab" SET "LendTimes" = 9 WHERE "InvID" = 476;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 477;
UPDATE "InvsTab" SET "LendTimes" = 2 WHERE "InvID" = 478;
UPDATE "InvsTab" SET "LendTimes" = 2 WHERE "InvID" = 479;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 480;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 481;
UPDATE "InvsTab" SET "LendTimes" = 4 WHERE "InvID" = 482;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 483;
UPDATE "InvsTab" SET "LendTimes" = 6 WHERE "InvID" = 485;
UPDATE "InvsTab" SET "LendTimes" = 8 WHERE "InvID" = 488;
UPDATE "InvsTab" SET "LendTimes" = 2 WHERE "InvID" = 490;
UPDATE "InvsTab" SET "LendSince" = (SELECT COUNT(*) FROM "ReturnsTab" WHERE "ReturnsTab"."InvID" = "InvsTab"."InvID") + (SELECT COUNT(*) FROM "LendsTab" WHERE "LendsTab"."InvID" = "InvsTab"."InvID");
UPDATE "InvsTab" SET "LendTimes" = "LendTimes" + "LendSince";

-- Abstracts that readers wrote and staff have not confirmed yet.
-- Jonas Peters about "Tschick"
INSERT INTO "AbstractsTab" ("BookID", "UserID", "Abstract") VALUES (174, 59, 'Maik ist in der Schule ein Außenseiter, bis Tschick in die Klasse kommt. In den Ferien fahren die beiden mit einem alten Lada los. Das Buch ist lustig und manchmal traurig, ich fand es super.');
-- Anna Braun about "Von Idioten umzingelt!"
INSERT INTO "AbstractsTab" ("BookID", "UserID", "Abstract") VALUES (87, 21, 'Greg schreibt Tagebuch über die Schule und seinen besten Freund Rupert. Die Zeichnungen sind sehr witzig. Ich empfehle das Buch allen, die gern lachen.');
-- Milan Herrmann about "Die Schule der magischen Tiere"
INSERT INTO "AbstractsTab" ("BookID", "UserID", "Abstract") VALUES (82, 8, 'Ida bekommt einen sprechenden Fuchs. Sie muss aber aufpassen, dass niemand das Geheimnis erfährt. Ich will unbedingt den zweiten Band lesen!');

-- The counters from which new inventory numbers, media codes and user codes are drawn.
UPDATE "ConfigTab" SET
  "Misc_NextAutoInvNumber" = (SELECT MAX("InvNumber") + 1 FROM "InvsTab"),
  "Misc_NextMCode" = (SELECT MAX(CAST(substr("MCode", 2) AS INTEGER)) + 1 FROM "InvsTab"),
  "Misc_NextUserCode" = (SELECT MAX("UserCode") + 1 FROM "UsersTab");
