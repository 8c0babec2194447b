/*
 * Gives the layout designer a display value for a placeholder field number. Most fields come from
 * a fixed table that is built on first use. The institution, the library and today's date are read
 * when asked; the first two are empty when no info set is loaded. A number missing from the table
 * shows FEHLER.
 */
#include "print/PlaceholderSamples.h"

#include "common/Conversions.h"
#include "data/tables/Info.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// A function-local static, built once on first call and then shared. Its keys are the field
// numbers that PlaceholderValues uses; e.g. 125 is the list title and 133 the pick-list entry.
const QHash<int, QString>& FixedSamples() {
  // Field 139 maps to an empty string, so it shows blank rather than FEHLER. Fields 31 and 32 hold
  // multi-line samples with embedded newlines, so the designer can show line breaks.
  static const QHash<int, QString> samples = {
      {1, u"Heft"_s},
      {2, u"Musterreihe"_s},
      {3, u"Musterthema I"_s},
      {4, u"Ein Beispielheft"_s},
      {5, u"12"_s},
      {6, u"(keine Angabe)"_s},
      {7, u"Musterinstitut"_s},
      {8, u"(keine Angabe)"_s},
      {9, u"Musterstadt"_s},
      {10, u"1994"_s},
      {11, u"Musterdruck"_s},
      {12, u"deutsch"_s},
      {13, u"58"_s},
      {14, u"(keine Angabe)"_s},
      {15, u"ISSN 00000000"_s},
      {16, u"Musterthema/Teil A; Musterthema/Teil B"_s},
      {17, u"(Kommentarfeld)"_s},
      {18, u"(Variables Feld 1)"_s},
      {19, u"(Variables Feld 2)"_s},
      {20, u"(Variables Feld 3)"_s},
      {31, u"12.01.1999 Lieferung bestellt\n03.02.1999 Lieferung angemahnt\n"
           u"15.02.1999 Lieferung eingetroffen"_s},
      {32, u"Das Heft stellt das Musterthema in kurzen Beiträgen vor. Es richtet sich an "
           u"Schülerinnen und Schüler der Mittelstufe\nund eignet sich für den Unterricht wie "
           u"für die eigene Arbeit. Zahlreiche Abbildungen\nund ein Register erleichtern den "
           u"Einstieg."_s},
      {37, u"ABC 534"_s},
      {38, u"Kauf"_s},
      {39, u"Musterbuchhandlung"_s},
      {40, u"R1223"_s},
      {41, u"05.05.1998"_s},
      {42, u"15,00 €"_s},
      {43, u"14,00 €"_s},
      {44, u"Schulbücherei Musterschule"_s},
      {45, u"Bibliothek/Politik"_s},
      {46, u"(Kommentarfeld)"_s},
      {47, u"10.03.1999 12:32:10"_s},
      {48, u"nein"_s},
      {49, u"gelöscht"_s},
      {50, u"verkauft"_s},
      {51, u"Benutzer"_s},
      {52, u"10.01.1999"_s},
      {53, u"2,00 €"_s},
      {54, u"(Variables Feld 1)"_s},
      {55, u"(Variables Feld 2)"_s},
      {56, u"7 %"_s},
      {57, u"2"_s},
      {66, u"-002745"_s},
      {67, u"*-002745*"_s},
      {70, u"Mustermann"_s},
      {71, u"Paul"_s},
      {72, u"Jg. '96"_s},
      {73, u"m"_s},
      {74, u"01.04.1975"_s},
      {75, u"Musterstraße 123"_s},
      {76, u"12345 Musterstadt"_s},
      {77, u"0234 / 567 890"_s},
      {78, u"A96"_s},
      {79, u"Musterkommentar"_s},
      {80, u"(Variables Feld 1)"_s},
      {81, u"(Variables Feld 2)"_s},
      {82, u"Verleiher"_s},
      {83, u"ja"_s},
      {84, u"nein"_s},
      {85, u"0,00 €"_s},
      {87, u"01.05.1996"_s},
      {98, u"+012345"_s},
      {99, u"*+012345*"_s},
      {100, u"*.004711*"_s},
      {104, u"1"_s},
      {105, u"3"_s},
      {106, u"0"_s},
      {107, u"1"_s},
      {108, u"(noch nicht eingebaut)"_s},
      {109, u"05.12.1998"_s},
      {110, u"05.01.1999"_s},
      {111, u"0"_s},
      {112, u"2,30 €"_s},
      {118, u"Musterthema"_s},
      {121, u"Herr"_s},
      {122, u"ja"_s},
      {123, u"Weitere Informationen.."_s},
      {125, u"Listentitel"_s},
      {126, u"Medienart = 'Buch'"_s},
      {127, u"Paul Mustermann (Jg. '96)"_s},
      {128, u"Musterinstitut"_s},
      {129, u"Klasse 9a"_s},
      {130, u"Peter Mustermann"_s},
      {131, u"24"_s},
      {132, u"1999/1234"_s},
      {133, u"Auswahllisten-Eintrag"_s},
      {135, u"2"_s},
      {139, QString()},
      {140, u"1"_s},
  };
  // A reference to the static is returned, so callers never copy the table.
  return samples;
}

} // namespace

// These three cases are checked before the table, so they never reach the table lookup or its
// FEHLER default.
QString PlaceholderSamples::Of(int field) {
  // The date and the names of the institution and library are shown as they print.
  switch (field) {
    case 113:
      // A null g_pInfoSet gives an empty text instead of a dereference; the same guard is in
      // PlaceholderValues.
      return g_pInfoSet ? g_pInfoSet->m_Per_Institution : QString();
    case 114:
      return g_pInfoSet ? g_pInfoSet->m_Per_Library : QString();
    case 115:
      // This uses the same call PlaceholderValues makes for kFieldToday, so the designer shows the
      // date as it prints.
      return FormatDate(GetToday(false), 0);
    default:
      // value with a default returns FEHLER for a missing key without inserting it into the shared
      // table.
      return FixedSamples().value(field, u"FEHLER"_s);
  }
}
