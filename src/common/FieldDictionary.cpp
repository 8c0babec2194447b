/*
 * Holds the numbered field dictionary. For each field number it keeps a label, an SQL expression,
 * a bare column name and a placeholder name. The rows form four ranges, each opened by a
 * ..._FELDER_NAMEN row and closed by a ..._FELDER_ENDE row, with FELDER_ENDE last; all four texts
 * of a marker row are the marker name itself. Constant arrays, one per text kind, are built from
 * the table at compile time and indexed by field number. The display names and in-use flags are
 * writable globals that start from the defaults and can be reset to them. Placeholder lookup
 * searches only the first kPlaceholderFieldCount rows.
 */
#include "common/FieldDictionary.h"

#include <algorithm>

namespace {

// One row of kFields. All four views refer to string literals, so they stay valid for the whole
// run and the table can be constexpr.
struct FieldEntry {
  // The default display name. Several rows share one, e.g. "Variabel3" at 20, 46 and 79,
  // "Inventar-Nr." at 35 and 132 and "Status" at 49 and 82, so a label does not identify a field.
  QStringView label;
  // Qualified with a table name (BooksTab., InvsTab., UsersTab.) where the same column name occurs
  // for more than one field, e.g. City at 9 and 76 and Mark at 21 and 37.
  QStringView sql;
  // The unqualified name. It can differ from the SQL text: field 35 has SQL InvNumber but column
  // InvNum, while field 132 uses InvNumber for both.
  QStringView column;
  // Matched by FindPlaceholderField; std::find there returns the first matching row.
  QStringView placeholder;
};

// One line per field number: label, SQL expression, column, placeholder.
constexpr FieldEntry kFields[kFieldCount] = {
    /*   0 */ {u"MEDIEN_FELDER_NAMEN", u"MEDIEN_FELDER_NAMEN", u"MEDIEN_FELDER_NAMEN",
               u"MEDIEN_FELDER_NAMEN"},
    /*   1 */ {u"Medienart", u"MediumID", u"MediumID", u"MEDIUM"},
    /*   2 */ {u"Gesamttitel", u"SearchSeries", u"SearchSeries", u"GESAMTTITEL"},
    /*   3 */ {u"Haupttitel", u"SearchTitle", u"SearchTitle", u"HAUPTTITEL"},
    /*   4 */ {u"Untertitel", u"SearchSubtitle", u"Subtitle", u"UNTERTITEL"},
    /*   5 */ {u"Band", u"Volume", u"Volume", u"BAND"},
    /*   6 */ {u"Autoren", u"SearchAuthor", u"SearchAuthor", u"AUTOR"},
    /*   7 */ {u"Herausgeber", u"SearchPublisher", u"SearchPublisher", u"HERAUSGEBER"},
    /*   8 */ {u"Ausgabe", u"Edition", u"Edition", u"AUSGAUFL"},
    /*   9 */ {u"Ersch.ort", u"BooksTab.City", u"City", u"ERSCHORT"},
    /*  10 */ {u"Ersch.jahr", u"Year", u"Year", u"ERSCHJAHR"},
    /*  11 */ {u"Verlag", u"Press", u"Press", u"VERLAG"},
    /*  12 */ {u"Sprache", u"Language", u"Language", u"SPRACHE"},
    /*  13 */ {u"Umfang", u"Pages", u"Pages", u"UMFANG"},
    /*  14 */ {u"Begleitmat.", u"Additional", u"Additional", u"BEGLEITMAT"},
    /*  15 */ {u"ISBN", u"ISBN", u"ISBN", u"ISBN"},
    /*  16 */ {u"Schlagwörter", u"Keywords", u"Keywords", u"SCHLAGWOERTER"},
    /*  17 */ {u"Variabel4", u"BooksTab.Comments", u"Comments", u"MEDIUMBEMERK"},
    /*  18 */ {u"Variabel1", u"BooksTab.Variable1", u"Variable1", u"BVAR1"},
    /*  19 */ {u"Variabel2", u"BooksTab.Variable2", u"Variable2", u"BVAR2"},
    /*  20 */ {u"Variabel3", u"BooksTab.Variable3", u"Variable3", u"BVAR3"},
    /*  21 */ {u"Titelsignatur", u"BooksTab.Mark", u"Mark", u"TSIGNATUR"},
    /*  22 */ {u"Res_MFeld_1", u"Res_MFeld_1", u"Res_MFeld_1", u"Res_MFeld_1"},
    /*  23 */ {u"Res_MFeld_2", u"Res_MFeld_2", u"Res_MFeld_2", u"Res_MFeld_2"},
    /*  24 */ {u"Res_MFeld_3", u"Res_MFeld_3", u"Res_MFeld_3", u"Res_MFeld_3"},
    /*  25 */ {u"Res_MFeld_4", u"Res_MFeld_4", u"Res_MFeld_4", u"Res_MFeld_4"},
    /*  26 */ {u"Res_MFeld_5", u"Res_MFeld_5", u"Res_MFeld_5", u"Res_MFeld_5"},
    /*  27 */ {u"Res_MFeld_6", u"Res_MFeld_6", u"Res_MFeld_6", u"Res_MFeld_6"},
    /*  28 */ {u"Res_MFeld_7", u"Res_MFeld_7", u"Res_MFeld_7", u"Res_MFeld_7"},
    /*  29 */ {u"Res_MFeld_8", u"Res_MFeld_8", u"Res_MFeld_8", u"Res_MFeld_8"},
    /*  30 */ {u"Res_MFeld_9", u"Res_MFeld_9", u"Res_MFeld_9", u"Res_MFeld_9"},
    /*  31 */ {u"Notizfeld", u"Script", u"Script", u"NOTIZFELD"},
    /*  32 */ {u"Abstract", u"Abstract", u"Abstract", u"ABSTRACT"},
    /*  33 */
    {u"MEDIEN_FELDER_ENDE", u"MEDIEN_FELDER_ENDE", u"MEDIEN_FELDER_ENDE", u"MEDIEN_FELDER_ENDE"},
    /*  34 */
    {u"EXEMPLAR_FELDER_NAMEN", u"EXEMPLAR_FELDER_NAMEN", u"EXEMPLAR_FELDER_NAMEN",
     u"EXEMPLAR_FELDER_NAMEN"},
    /*  35 */ {u"Inventar-Nr.", u"InvNumber", u"InvNum", u"INVENTARNR"},
    /*  36 */ {u"Inventar-Jahr", u"InvYear", u"InvYear", u"INVENTARJAHR"},
    /*  37 */ {u"Signatur", u"InvsTab.Mark", u"Mark", u"SIGNATUR"},
    /*  38 */ {u"Erwerbsart", u"Acquisition", u"Acquisition", u"ERWERB"},
    /*  39 */ {u"Lieferant", u"DealerID", u"DealerID", u"LIEFERANT"},
    /*  40 */ {u"Rechn.-Nr.", u"BillNumber", u"BillNumber", u"RECHNUNGSNR"},
    /*  41 */ {u"Rechn.datum", u"BillDate", u"BillDate", u"RECHNUNGSDATUM"},
    /*  42 */ {u"Preis", u"Price", u"Price", u"PREIS"},
    /*  43 */ {u"bez. Preis", u"PricePaid", u"PricePaid", u"BEZPREIS"},
    /*  44 */ {u"Eigentümer", u"OwnerID", u"OwnerID", u"EIGENTUEMER"},
    /*  45 */ {u"Standort", u"InvsTab.LocationID", u"LocationID", u"STANDORT"},
    /*  46 */ {u"Variabel3", u"InvsTab.Comments", u"Comments", u"EXEMPLARBEMERK"},
    /*  47 */ {u"Erf.datum", u"Catalogized", u"Catalogized", u"ERFDATUM"},
    /*  48 */ {u"ausleihbar", u"Lendable", u"Lendable", u"AUSLEIHBAR"},
    /*  49 */ {u"Status", u"InvsTab.Status", u"Status", u"EXEMPLARSTATUS"},
    /*  50 */ {u"Ausmusterungsart", u"Dismission", u"Dismission", u"AUSMUSTERUNG"},
    /*  51 */ {u"Empfänger", u"RecipientID", u"RecipientID", u"EMPFAENGER"},
    /*  52 */ {u"Ausm.datum", u"DismissionDate", u"DismissionDate", u"AUSMDATUM"},
    /*  53 */ {u"Ausm.-Erlös", u"Proceeds", u"Proceeds", u"AUSMERLOES"},
    /*  54 */ {u"Variabel1", u"InvsTab.Variable1", u"Variable1", u"IVAR1"},
    /*  55 */ {u"Variabel2", u"InvsTab.Variable2", u"Variable2", u"IVAR2"},
    /*  56 */ {u"MwSt. enth.", u"Tax", u"Tax", u"MWST"},
    /*  57 */ {u"Ausleihungen", u"LendTimes", u"LendTimes", u"AUSLEIHUNGEN"},
    /*  58 */ {u"Res_IFeld_2", u"Res_IFeld_2", u"Res_IFeld_2", u"Res_IFeld_2"},
    /*  59 */ {u"Res_IFeld_3", u"Res_IFeld_3", u"Res_IFeld_3", u"Res_IFeld_3"},
    /*  60 */ {u"Res_IFeld_4", u"Res_IFeld_4", u"Res_IFeld_4", u"Res_IFeld_4"},
    /*  61 */ {u"Res_IFeld_5", u"Res_IFeld_5", u"Res_IFeld_5", u"Res_IFeld_5"},
    /*  62 */ {u"Res_IFeld_6", u"Res_IFeld_6", u"Res_IFeld_6", u"Res_IFeld_6"},
    /*  63 */ {u"Res_IFeld_7", u"Res_IFeld_7", u"Res_IFeld_7", u"Res_IFeld_7"},
    /*  64 */ {u"Res_IFeld_8", u"Res_IFeld_8", u"Res_IFeld_8", u"Res_IFeld_8"},
    /*  65 */ {u"Res_IFeld_9", u"Res_IFeld_9", u"Res_IFeld_9", u"Res_IFeld_9"},
    /*  66 */ {u"Medium-Code", u"Medium-Code", u"Medium-Code", u"MEDIUMCODE"},
    /*  67 */ {u"Medium-Barcode", u"Medium-Barcode", u"Medium-Barcode", u"MEDIUMBARCODE"},
    /*  68 */
    {u"EXEMPLAR_FELDER_ENDE", u"EXEMPLAR_FELDER_ENDE", u"EXEMPLAR_FELDER_ENDE",
     u"EXEMPLAR_FELDER_ENDE"},
    /*  69 */
    {u"BENUTZER_FELDER_NAMEN", u"BENUTZER_FELDER_NAMEN", u"BENUTZER_FELDER_NAMEN",
     u"BENUTZER_FELDER_NAMEN"},
    /*  70 */ {u"Nachname", u"Surname", u"Surname", u"NACHNAME"},
    /*  71 */ {u"Vorname", u"UsersTab.Name", u"Name", u"VORNAME"},
    /*  72 */ {u"Identifier", u"Identifier", u"Identifier", u"IDENTIFIER"},
    /*  73 */ {u"Geschlecht", u"Sex", u"Sex", u"GESCHLECHT"},
    /*  74 */ {u"Geburtstag", u"Birthday", u"Birthday", u"GEBURTSTAG"},
    /*  75 */ {u"Straße/Nr.", u"Street", u"Street", u"STRASSENR"},
    /*  76 */ {u"PLZ/Stadt", u"UsersTab.City", u"City", u"PLZSTADT"},
    /*  77 */ {u"Telefon", u"Telephone", u"Telephone", u"TELEFON"},
    /*  78 */ {u"Klasse", u"Group", u"Group", u"KLASSE"},
    /*  79 */ {u"Variabel3", u"UsersTab.Comments", u"Comments", u"BENUTZERBEMERK"},
    /*  80 */ {u"Variabel1", u"UsersTab.Variable1", u"Variable1", u"UVAR1"},
    /*  81 */ {u"Variabel2", u"UsersTab.Variable2", u"Variable2", u"UVAR2"},
    /*  82 */ {u"Status", u"UsersTab.Status", u"Status", u"BENUTZERSTATUS"},
    /*  83 */ {u"Ausleihberecht.", u"Permission", u"Permission", u"AUSLEIHBERECHT"},
    /*  84 */ {u"Gruppenleiter", u"Teacher", u"Teacher", u"GRUPPENLEITER"},
    /*  85 */ {u"Konto", u"Account", u"Account", u"KONTO"},
    /*  86 */ {u"Paßwort", u"Password", u"Password", u"PASSWORT"},
    /*  87 */ {u"Aktualisierung", u"Actualized", u"Actualized", u"AKTUALISIERUNG"},
    /*  88 */ {u"Res_UFeld_0", u"Res_UFeld_0", u"Res_UFeld_0", u"Res_UFeld_0"},
    /*  89 */ {u"Res_UFeld_1", u"Res_UFeld_1", u"Res_UFeld_1", u"Res_UFeld_1"},
    /*  90 */ {u"Res_UFeld_2", u"Res_UFeld_2", u"Res_UFeld_2", u"Res_UFeld_2"},
    /*  91 */ {u"Res_UFeld_3", u"Res_UFeld_3", u"Res_UFeld_3", u"Res_UFeld_3"},
    /*  92 */ {u"Res_UFeld_4", u"Res_UFeld_4", u"Res_UFeld_4", u"Res_UFeld_4"},
    /*  93 */ {u"Res_UFeld_5", u"Res_UFeld_5", u"Res_UFeld_5", u"Res_UFeld_5"},
    /*  94 */ {u"Res_UFeld_6", u"Res_UFeld_6", u"Res_UFeld_6", u"Res_UFeld_6"},
    /*  95 */ {u"Res_UFeld_7", u"Res_UFeld_7", u"Res_UFeld_7", u"Res_UFeld_7"},
    /*  96 */ {u"Res_UFeld_8", u"Res_UFeld_8", u"Res_UFeld_8", u"Res_UFeld_8"},
    /*  97 */ {u"Res_UFeld_9", u"Res_UFeld_9", u"Res_UFeld_9", u"Res_UFeld_9"},
    /*  98 */ {u"Benutzercode", u"Benutzercode", u"Benutzercode", u"BENUTZERCODE"},
    /*  99 */ {u"Benutzer-Barcode", u"Benutzer-Barcode", u"Benutzer-Barcode", u"BENUTZERBARCODE"},
    /* 100 */ {u"Paßwort-Barcode", u"Paßwort-Barcode", u"Paßwort-Barcode", u"PASSWORTBARCODE"},
    /* 101 */
    {u"BENUTZER_FELDER_ENDE", u"BENUTZER_FELDER_ENDE", u"BENUTZER_FELDER_ENDE",
     u"BENUTZER_FELDER_ENDE"},
    /* 102 */
    {u"ALLGEMEINE_FELDER_NAMEN", u"ALLGEMEINE_FELDER_NAMEN", u"ALLGEMEINE_FELDER_NAMEN",
     u"ALLGEMEINE_FELDER_NAMEN"},
    /* 103 */ {u"Exemplare", u"Exemplare", u"Exemplare", u"EXEMPLARE"},
    /* 104 */ {u"bestellt", u"bestellt", u"bestellt", u"BESTELLT"},
    /* 105 */ {u"im Bestand", u"im Bestand", u"im Bestand", u"IMBESTAND"},
    /* 106 */ {u"gelöscht", u"gelöscht", u"gelöscht", u"GELOESCHT"},
    /* 107 */ {u"verliehen", u"verliehen", u"verliehen", u"VERLIEHEN"},
    /* 108 */ {u"gefunden", u"gefunden", u"gefunden", u"GEFUNDEN"},
    /* 109 */ {u"Ausleihe", u"Ausleihe", u"Ausleihe", u"AUSLEIHE"},
    /* 110 */ {u"Abgabe", u"Abgabe", u"Abgabe", u"ABGABE"},
    /* 111 */ {u"Verlängert", u"Verlängert", u"Verlängert", u"VERLAENGERT"},
    /* 112 */ {u"Mahngebühr", u"Mahngebühr", u"Mahngebühr", u"MAHNGEBUEHR"},
    /* 113 */ {u"Institution", u"Institution", u"Institution", u"INSTITUTION"},
    /* 114 */ {u"Bibliothek", u"Bibliothek", u"Bibliothek", u"BIBLIOTHEK"},
    /* 115 */ {u"Tagesdatum", u"Tagesdatum", u"Tagesdatum", u"TAGESDATUM"},
    /* 116 */ {u"Stoppwörter", u"Stoppwörter", u"Stoppwörter", u"STOPPWOERTER"},
    /* 117 */ {u"Adressen", u"Adressen", u"Adressen", u"ADRESSEN"},
    /* 118 */ {u"Kurztitel", u"Kurztitel", u"Kurztitel", u"KURZTITEL"},
    /* 119 */ {u"Ferientage", u"Ferientage", u"Ferientage", u"FERIENTAGE"},
    /* 120 */ {u"Kriterium", u"Kriterium", u"Kriterium", u"KRITERIUM"},
    /* 121 */ {u"Anrede", u"Anrede", u"Anrede", u"ANREDE"},
    /* 122 */ {u"Gruppenausleihe", u"Gruppenausleihe", u"Gruppenausleihe", u"GRUPPENAUSLEIHE"},
    /* 123 */ {u"Infotext", u"Infotext", u"Infotext", u"INFOTEXT"},
    /* 124 */ {u"Zeilennummer", u"Zeilennummer", u"Zeilennummer", u"ZEILENNUMMER"},
    /* 125 */ {u"Listentitel", u"Listentitel", u"Listentitel", u"TITEL"},
    /* 126 */ {u"Kriterien", u"Kriterien", u"Kriterien", u"KRITERIEN"},
    /* 127 */ {u"Identität", u"Identität", u"Identität", u"IDENTITÄT"},
    /* 128 */ {u"Hg. oder Autor", u"Hg. oder Autor", u"Hg. oder Autor", u"HGODERAUTOR"},
    /* 129 */
    {u"Gruppenbezeichnung", u"Gruppenbezeichnung", u"Gruppenbezeichnung", u"GRUPPENBEZEICHNUNG"},
    /* 130 */ {u"Gruppenleiter", u"Gruppenleiter", u"Gruppenleiter", u"GRUPPELEITER"},
    /* 131 */ {u"Gruppengröße", u"Gruppengröße", u"Gruppengröße", u"GRUPPENGRÖßE"},
    /* 132 */ {u"Inventar-Nr.", u"InvNumber", u"InvNumber", u"INVENTARNUMMER"},
    /* 133 */
    {u"Auswahllisten-Einträge", u"Auswahllisten-Einträge", u"Auswahllisten-Einträge",
     u"AUSWAHLLISTENEINTRAEGE"},
    /* 134 */
    {u"Mahngebühren-Summe", u"Mahngebühren-Summe", u"Mahngebühren-Summe", u"MAHNGEBUEHRENSUMME"},
    /* 135 */ {u"ausleihbar", u"ausleihbar", u"ausleihbar", u"EXAUSLEIHBAR"},
    /* 136 */ {u"Etiketten-Sets", u"Etiketten-Sets", u"Etiketten-Sets", u"ETIKETTENSETS"},
    /* 137 */
    {u"Karteikarten-Sets", u"Karteikarten-Sets", u"Karteikarten-Sets", u"KARTEIKARTENSETS"},
    /* 138 */ {u"Sicherungspfade", u"Sicherungspfade", u"Sicherungspfade", u"SICHERUNGSPFADE"},
    /* 139 */ {u"Leerspalte", u"Leerspalte", u"Leerspalte", u"LEERSPALTE"},
    /* 140 */ {u"verfügbar", u"verfügbar", u"verfügbar", u"VERFUEGBAR"},
    /* 141 */ {u"ist verliehen", u"ist verliehen", u"ist verliehen", u"ISTVERLIEHEN"},
    /* 142 */
    {u"Abstract vorhanden", u"Abstract vorhanden", u"Abstract vorhanden", u"ABSTRACTVORHANDEN"},
    /* 143 */
    {u"Notizen vorhanden", u"Notizen vorhanden", u"Notizen vorhanden", u"NOTIZENVORHANDEN"},
    /* 144 */
    {u"ALLGEMEINE_FELDER_ENDE", u"ALLGEMEINE_FELDER_ENDE", u"ALLGEMEINE_FELDER_ENDE",
     u"ALLGEMEINE_FELDER_ENDE"},
    /* 145 */ {u"FELDER_ENDE", u"FELDER_ENDE", u"FELDER_ENDE", u"FELDER_ENDE"},
};

// Copies one member of every row into a flat array. Because it is constexpr and takes a pointer to
// member, the four name arrays below are built at compile time from the single table and follow
// kFields in order and count.
constexpr std::array<QStringView, kFieldCount> Column(QStringView FieldEntry::*member) {
  // Braces value-initialize every element, so the array is fully initialized for the constant
  // expression before the loop overwrites it.
  std::array<QStringView, kFieldCount> column{};
  // kFields is declared with kFieldCount rows. Too many initializers would not compile, and too
  // few would leave trailing rows with null views that this loop copies as they are.
  for (int i = 0; i < kFieldCount; ++i)
    column[i] = kFields[i].*member;
  return column;
}

// Builds owning QString copies of the labels. QString cannot be constexpr, so this runs at dynamic
// initialization and again on every reset.
std::array<QString, kFieldCount> DefaultDisplayNames() {
  // Default-constructed strings, each overwritten in the loop.
  std::array<QString, kFieldCount> names;
  for (int i = 0; i < kFieldCount; ++i)
    names[i] = kFields[i].label.toString();
  return names;
}

} // namespace

// Like kFields, each of these arrays is indexed by field number.
constexpr std::array<QStringView, kFieldCount> FieldSqlNames = Column(&FieldEntry::sql);
constexpr std::array<QStringView, kFieldCount> FieldColumnNames = Column(&FieldEntry::column);
constexpr std::array<QStringView, kFieldCount> FieldVariableNames =
    Column(&FieldEntry::placeholder);
// Unlike FieldDisplayNames, these label views never change, so the default of any field stays
// available.
constexpr std::array<QStringView, kFieldCount> FieldDefaultDisplayNames =
    Column(&FieldEntry::label);

// Writable, unlike the arrays above. It starts as the labels, and ResetFieldDisplayNames puts
// every entry back.
std::array<QString, kFieldCount> FieldDisplayNames = DefaultDisplayNames();

// Every field starts as in use. The lambda is needed because std::array has no constructor that
// fills all elements with one value.
std::array<bool, kFieldCount> FieldInUse = [] {
  std::array<bool, kFieldCount> inUse{};
  // Overwrites the false values left by the value-initialization above.
  inUse.fill(true);
  return inUse;
}();

// Rebuilds every name from the labels, so any change made since startup or the last reset is lost.
void ResetFieldDisplayNames() { FieldDisplayNames = DefaultDisplayNames(); }

// Marks every field in use again, the same state as at startup.
void ResetFieldInUse() { FieldInUse.fill(true); }

// Linear, exact and case-sensitive search. Rows at or past kPlaceholderFieldCount are never found.
// Returns the field number of the match, or -1 when there is none.
int FindPlaceholderField(const QString& name) {
  const auto begin = FieldVariableNames.begin();
  // kPlaceholderFieldCount must not exceed kFieldCount, or this end lies past the array.
  const auto end = begin + kPlaceholderFieldCount;
  // The name is viewed as a QStringView, so it is compared with each table view without building a
  // QString per row.
  const auto it = std::find(begin, end, QStringView(name));
  // The search starts at row 0, so the iterator distance is the field number; e.g. "HAUPTTITEL"
  // sits at row 3, so a match there returns 3.
  return it == end ? -1 : static_cast<int>(it - begin);
}

// Wraps the name in an error text, e.g. "XYZ" becomes "FEHLER (XYZ)".
QString UnknownPlaceholderText(const QString& name) {
  // The prefix is a QStringLiteral, and the closing parenthesis is appended as a single character.
  return QStringLiteral("FEHLER (") + name + u')';
}
