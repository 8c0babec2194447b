/*
 * Checks the columns each staff list shows in a new database. Each case builds a dialog with the
 * list's help id, adds a ResultList, loads its columns and compares the headers in order with the
 * first fields of that list. The help id, together with the variant flag, selects the list; 20
 * appears twice, once plain and once for groups.
 */
#include "LibraryUiTest.h"

#include "ui/ListColumns.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A new database shows columns in the staff lists from the start: the few fields read first.
TEST_F(LibraryUiTest, ANewDatabaseShowsTheFirstFieldsOfEveryStaffList) {
  const struct {
    const char* list;
    uint16_t helpId;
    bool variant;
    QStringList headers;
  } cases[] = {
      {"lending desk",
       19,
       false,
       {u"Haupttitel"_s, u"Medium-Code"_s, u"Abgabe"_s, u"Verlängert"_s, u"Mahngebühr"_s}},
      {"group lending", 13, false, {u"Haupttitel"_s, u"Exemplare"_s, u"Ausleihe"_s, u"Abgabe"_s}},
      {"loans overview",
       20,
       false,
       {u"Haupttitel"_s, u"Medium-Code"_s, u"Nachname"_s, u"Vorname"_s, u"Klasse"_s, u"Abgabe"_s,
        u"Mahngebühr"_s}},
      {"loans overview of groups",
       20,
       true,
       {u"Haupttitel"_s, u"Gruppenbezeichnung"_s, u"Gruppenleiter"_s, u"Exemplare"_s, u"Abgabe"_s}},
      {"media search",
       2,
       false,
       {u"Haupttitel"_s, u"Autoren"_s, u"Verlag"_s, u"im Bestand"_s, u"verliehen"_s}},
      {"user search", 35, false, {u"Nachname"_s, u"Vorname"_s, u"Benutzercode"_s, u"Klasse"_s}},
      {"copies",
       18,
       false,
       {u"Inventar-Nr."_s, u"Signatur"_s, u"Medium-Code"_s, u"Standort"_s, u"ausleihbar"_s,
        u"Status"_s}},
  };
  for (const auto& c : cases) {
    // The help id decides which stored setting and built-in field order the dialog reads.
    BaseDlg dlg(nullptr, c.helpId);
    auto* list = new ResultList;
    // The list is registered under control id 600 before its columns are loaded into it.
    dlg.AddControl(600, list, QRect(10, 40, 280, 120));
    // kVariant selects the group form of the loans overview; 0 selects the plain list.
    dlg.LoadListColumns(list, c.variant ? ListColumns::kVariant : 0);
    QStringList headers;
    for (int column = 0; column < list->ColumnCount(); ++column)
      headers.append(list->Model()->ColumnHeader(column));
    // The case name is streamed out so a failure says which list differed.
    EXPECT_EQ(headers, c.headers) << c.list;
  }
}

} // namespace
