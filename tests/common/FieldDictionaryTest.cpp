/*
 * Checks the field dictionary: parallel arrays indexed by field number that hold default and
 * current display names, SQL names, column names and placeholder names, together with the in-use
 * flags. Fixed section markers split media, copy, user and general fields. Their indexes must stay
 * put, because stored data refers to fields by number. Placeholders are unique and are looked up
 * exactly. Both the display names and the in-use flags can be reset to their defaults.
 */
#include "common/FieldDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

// A name ending in "_FELDER_NAMEN" or "FELDER_ENDE" must sit exactly at a listed marker index, and
// each marker carries the same text in all four name arrays. Inserting a field anywhere would move
// every later index and fail here.
TEST(FieldDictionaryTest, SectionMarkersStandWhereStoredDataExpectsThem) {
  const std::map<int, QString> markers = {
      {0, u"MEDIEN_FELDER_NAMEN"_s},
      {33, u"MEDIEN_FELDER_ENDE"_s},
      {34, u"EXEMPLAR_FELDER_NAMEN"_s},
      {68, u"EXEMPLAR_FELDER_ENDE"_s},
      {69, u"BENUTZER_FELDER_NAMEN"_s},
      {101, u"BENUTZER_FELDER_ENDE"_s},
      {102, u"ALLGEMEINE_FELDER_NAMEN"_s},
      {144, u"ALLGEMEINE_FELDER_ENDE"_s},
      {145, u"FELDER_ENDE"_s},
  };
  for (int i = 0; i < kFieldCount; ++i) {
    SCOPED_TRACE(i);
    const auto marker = markers.find(i);
    const bool isMarker = marker != markers.end();
    EXPECT_EQ(FieldDefaultDisplayNames[i].endsWith(u"_FELDER_NAMEN") ||
                  FieldDefaultDisplayNames[i].endsWith(u"FELDER_ENDE"),
              isMarker);
    if (isMarker) {
      EXPECT_EQ(FieldDefaultDisplayNames[i], marker->second);
      EXPECT_EQ(FieldSqlNames[i], marker->second);
      EXPECT_EQ(FieldColumnNames[i], marker->second);
      EXPECT_EQ(FieldVariableNames[i], marker->second);
    }
    // Every entry has a placeholder, markers included, which the uniqueness check below also
    // relies on.
    EXPECT_FALSE(FieldVariableNames[i].isEmpty());
  }
}

// The four names of one field can differ. Field 4 uses SearchSubtitle in SQL but Subtitle as its
// column. Fields 35 and 132 share a label and an SQL name but differ in column and placeholder.
TEST(FieldDictionaryTest, EntriesAsStored) {
  struct Entry {
    int field;
    QString label, sql, column, placeholder;
  };
  const Entry entries[] = {
      {1, u"Medienart"_s, u"MediumID"_s, u"MediumID"_s, u"MEDIUM"_s},
      {4, u"Untertitel"_s, u"SearchSubtitle"_s, u"Subtitle"_s, u"UNTERTITEL"_s},
      {6, u"Autoren"_s, u"SearchAuthor"_s, u"SearchAuthor"_s, u"AUTOR"_s},
      {17, u"Variabel4"_s, u"BooksTab.Comments"_s, u"Comments"_s, u"MEDIUMBEMERK"_s},
      {22, u"Res_MFeld_1"_s, u"Res_MFeld_1"_s, u"Res_MFeld_1"_s, u"Res_MFeld_1"_s},
      {30, u"Res_MFeld_9"_s, u"Res_MFeld_9"_s, u"Res_MFeld_9"_s, u"Res_MFeld_9"_s},
      {35, u"Inventar-Nr."_s, u"InvNumber"_s, u"InvNum"_s, u"INVENTARNR"_s},
      {42, u"Preis"_s, u"Price"_s, u"Price"_s, u"PREIS"_s},
      {58, u"Res_IFeld_2"_s, u"Res_IFeld_2"_s, u"Res_IFeld_2"_s, u"Res_IFeld_2"_s},
      {65, u"Res_IFeld_9"_s, u"Res_IFeld_9"_s, u"Res_IFeld_9"_s, u"Res_IFeld_9"_s},
      {67, u"Medium-Barcode"_s, u"Medium-Barcode"_s, u"Medium-Barcode"_s, u"MEDIUMBARCODE"_s},
      {75, u"Straße/Nr."_s, u"Street"_s, u"Street"_s, u"STRASSENR"_s},
      {78, u"Klasse"_s, u"Group"_s, u"Group"_s, u"KLASSE"_s},
      {88, u"Res_UFeld_0"_s, u"Res_UFeld_0"_s, u"Res_UFeld_0"_s, u"Res_UFeld_0"_s},
      {97, u"Res_UFeld_9"_s, u"Res_UFeld_9"_s, u"Res_UFeld_9"_s, u"Res_UFeld_9"_s},
      {100, u"Paßwort-Barcode"_s, u"Paßwort-Barcode"_s, u"Paßwort-Barcode"_s, u"PASSWORTBARCODE"_s},
      {125, u"Listentitel"_s, u"Listentitel"_s, u"Listentitel"_s, u"TITEL"_s},
      {127, u"Identität"_s, u"Identität"_s, u"Identität"_s, u"IDENTITÄT"_s},
      {131, u"Gruppengröße"_s, u"Gruppengröße"_s, u"Gruppengröße"_s, u"GRUPPENGRÖßE"_s},
      {132, u"Inventar-Nr."_s, u"InvNumber"_s, u"InvNumber"_s, u"INVENTARNUMMER"_s},
      {143, u"Notizen vorhanden"_s, u"Notizen vorhanden"_s, u"Notizen vorhanden"_s,
       u"NOTIZENVORHANDEN"_s},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.field);
    EXPECT_EQ(FieldDefaultDisplayNames[e.field], e.label);
    // The current labels are expected to equal the defaults here.
    EXPECT_EQ(FieldDisplayNames[e.field], e.label);
    EXPECT_EQ(FieldSqlNames[e.field], e.sql);
    EXPECT_EQ(FieldColumnNames[e.field], e.column);
    EXPECT_EQ(FieldVariableNames[e.field], e.placeholder);
  }
  // Layouts find a field by its placeholder, so no two fields share one.
  std::set<QString> placeholders;
  for (const QStringView name : FieldVariableNames)
    placeholders.insert(name.toString());
  // The set holds as many names as there are fields only if no two entries, markers included,
  // share a placeholder.
  EXPECT_EQ(placeholders.size(), static_cast<size_t>(kFieldCount));
}

TEST(FieldDictionaryTest, PlaceholderLookUpIsExactAndCaseSensitive) {
  // The lookup returns the field index, or -1 when no placeholder matches exactly, including by
  // letter case.
  EXPECT_EQ(FindPlaceholderField(u"AUTOR"_s), 6);
  EXPECT_EQ(FindPlaceholderField(u"AUTOREN"_s), -1);
  EXPECT_EQ(FindPlaceholderField(u"autor"_s), -1);
  EXPECT_EQ(FindPlaceholderField(u"AUTO"_s), -1);
  EXPECT_EQ(FindPlaceholderField(u"MEDIEN_FELDER_ENDE"_s), 33); // markers are found like fields
  EXPECT_EQ(FindPlaceholderField(u"ALLGEMEINE_FELDER_ENDE"_s), 144);
  EXPECT_EQ(FindPlaceholderField(u"FELDER_ENDE"_s), -1); // the end of the dictionary is not
  // An unknown name comes back wrapped in "FEHLER (" and ")".
  EXPECT_EQ(UnknownPlaceholderText(u"AUTOREN"_s), u"FEHLER (AUTOREN)"_s);
}

// The dictionary arrays are shared state, so this test changes a label and a flag and then checks
// that both reset functions restore field 18's default label and set every in-use flag back to
// true.
TEST(FieldDictionaryTest, LabelsAndInUseFlagsReset) {
  FieldDisplayNames[18] = u"Standort alt"_s;
  FieldInUse[2] = false;
  ResetFieldDisplayNames();
  ResetFieldInUse();
  EXPECT_EQ(FieldDisplayNames[18], u"Variabel1"_s);
  for (int i = 0; i < kFieldCount; ++i)
    EXPECT_TRUE(FieldInUse[i]) << i;
}
