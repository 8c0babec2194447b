/*
 * Builds the German entry hint for a field kind from a table. HintOf fills a Hint with the field's
 * plural name, the grammatical form of its "new" word, its size text, a bit set of entry ways and
 * an extra advice, putting the currency symbol into the price advice. FieldHintText then writes a
 * heading, the size line, one clause per entry way joined by "oder", the list instructions and the
 * advice, with lines ending in CR LF.
 */
#include "ui/FieldHints.h"

#include "common/FieldDictionary.h"

using namespace Qt::StringLiterals;

namespace {

// Word forms of "new ...".
enum Form { kMasculine = 1, kFeminine = 2, kNeuter = 3, kDesignation = 4 };

// Ways of entering a value.
constexpr int kTypeNew = 0x1;
constexpr int kRecentList = 0x2;
constexpr int kNamedList = 0x4;
// Holds the kTree bit as well, so a tree field also gets the clause about picking from the list
// before its tree paragraph.
constexpr int kChoiceList = 0x8 | 0x10 | 0x20;
constexpr int kTree = 0x20;

// One field's hint data; an empty size, zero methods and an empty extra together mean there is
// nothing to show beyond the heading.
struct Hint {
  QString name;
  int form = 0;
  QString size;
  int methods = 0;
  QString extra;
};

// Fills h for kind and returns true; for a kind outside the table it returns false and leaves h
// untouched, which yields no hint. The methods numbers are sums of the bits above: 6, for example,
// is kRecentList plus kNamedList.
bool HintOf(int16_t kind, const QString& currency, Hint& h) {
  const QString chars200 = u"200 Zeichen"_s;
  const QString chars50 = u"50 Zeichen"_s;
  switch (kind) {
    case 1:
      h = {u"Medienarten"_s, kFeminine, {}, 4, {}};
      return true;
    case 2:
      h = {u"Gesamttitel"_s, kMasculine, chars200, 2, {}};
      return true;
    case 3:
      h = {u"Haupttitel"_s, kMasculine, chars200, 2, {}};
      return true;
    case 4:
      h = {u"Untertitel"_s, kMasculine, chars200, 2, {}};
      return true;
    case 6:
      h = {u"Autoren"_s, kMasculine, chars200, 2, {}};
      return true;
    case 7:
      h = {u"Herausgeber"_s, kMasculine, chars200, 2, {}};
      return true;
    case 5:
      h = {u"Bände"_s, kMasculine, chars50, 0, {}};
      return true;
    case 8:
      h = {
          u"Ausgabe"_s, kFeminine, chars50, 0,
          u"Geben Sie die Auflage und/oder Ausgabe ein. Tun Sie dies möglichst immer in derselben Schreibweise."_s};
      return true;
    case 9:
      h = {u"Erscheinungsorte"_s, kMasculine, chars50, 6, {}};
      return true;
    case 10:
      h = {u"Erscheinungsjahre"_s, kNeuter, chars50, 0, {}};
      return true;
    case 11:
      h = {u"Verlage"_s, kMasculine, chars200, 6, {}};
      return true;
    case 12:
      h = {u"Sprachen"_s, kFeminine, chars50, 6, {}};
      return true;
    case 13:
      h = {u"Umfang"_s, kMasculine, chars50, 0,
           u"Geben Sie die Anzahl der Seiten bzw. bei CD's und Videos die Spieldauer ein etc. "
           u"Achten Sie darauf, "
           u"daß Sie entweder immer ein 'S.' bzw. ein 'min' etc. dahinter setzen oder nie."_s};
      return true;
    case 14:
      h = {u"Begleitmaterialien"_s, kNeuter, chars50, 6, {}};
      return true;
    case 15:
      h = {
          u"ISBN"_s, kFeminine, u"10 Ziffern"_s, 0,
          u"Geben Sie die ISBN (10 Ziffern) oder ISSN (8 Ziffern) ohne Leerzeichen und ohne Bindestriche ein."_s};
      return true;
    case 16:
      h = {u"Schlagwörter"_s, kMasculine, u"100 Schlagwörter"_s, kTree, {}};
      return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 46:
    case 54:
    case 55:
      // These kinds take their name from the current dictionary label, and kDesignation makes the
      // "new" clause read "Neue Bezeichnung für" followed by that label.
      h = {FieldDisplayNames[static_cast<size_t>(kind)], kDesignation, chars200, 6, {}};
      return true;
    case 37:
      h = {
          u"Signaturen"_s, kFeminine, u"20 Zeichen"_s, 0,
          u"Wenn Sie an dieser Stelle eine Signatur eingeben, wird, wenn Sie mehr als ein Exemplar "
          u"eintragen "
          u"lassen, jedem Exemplar diese Signatur zugewiesen. Wenn Sie jedem Exemplar eine "
          u"individuelle Signatur "
          u"zuweisen möchten, schalten Sie in den Grundeinstellungen die Option 'Signatur-Generator benutzen' ein."_s};
      return true;
    case 38:
      h = {u"Erwerbsarten"_s, kFeminine, {}, 8, {}};
      return true;
    case 39:
      h = {u"Lieferanten"_s, kMasculine, {}, 4, {}};
      return true;
    case 40:
      h = {u"Rechnungsnummern"_s, kFeminine, chars50, 2, {}};
      return true;
    case 41:
      h = {u"Rechnungsdaten"_s, kNeuter, {}, 2, {}};
      return true;
    case 42:
      h = {u"Preise"_s, kMasculine, {}, 0, u"Geben Sie den Preis in "_s + currency + u" ein."_s};
      return true;
    case 43:
      h = {u"bezahlte Preise"_s,
           kMasculine,
           {},
           0,
           u"Geben Sie den tatsächlich bezahlten Preis in "_s + currency + u" ein."_s};
      return true;
    case 44:
      h = {u"Besitzer"_s, kMasculine, {}, 4, {}};
      return true;
    case 45:
      h = {u"Standorte"_s, kMasculine, {}, kTree, {}};
      return true;
    case 48:
      h = {u"ausleihbar"_s, kMasculine, {}, 8, {}};
      return true;
    case 49:
      h = {u"Status"_s, kMasculine, {}, 8, {}};
      return true;
    case 50:
      h = {u"Ausmusterungsgründe"_s, kMasculine, {}, 8, {}};
      return true;
    case 51:
      h = {u"Empfänger"_s, kMasculine, {}, 4, {}};
      return true;
    case 52:
      h = {u"Ausmusterungsdaten"_s, kFeminine, {}, 0, {}};
      return true;
    case 53:
      h = {u"Ausmusterungs-Erlöse"_s,
           kMasculine,
           {},
           0,
           u"Geben Sie den Ausmusterungs-Erlös in "_s + currency + u" ein."_s};
      return true;
    case 56:
      h = {u"Mehrwertsteuer"_s,
           kFeminine,
           {},
           0,
           u"Geben Sie die Prozentzahl der im Preis enthaltenen Mehrwertsteuer ein."_s};
      return true;
    default:
      return false;
  }
}

// Gives the "new" word agreeing with the name's gender; kDesignation and any other value fall to
// the designation wording.
QString FormWord(int form) {
  switch (form) {
    case kMasculine:
      return u"Neuen "_s;
    case kFeminine:
      return u"Neue "_s;
    case kNeuter:
      return u"Neues "_s;
    default:
      return u"Neue Bezeichnung für "_s;
  }
}

} // namespace

QString FieldHintText(int16_t kind, const QString& currencySymbol) {
  Hint h;
  if (!HintOf(kind, currencySymbol, h)) return {};
  // A hint that would be only a heading is dropped entirely.
  if (h.size.isEmpty() && h.methods == 0 && h.extra.isEmpty()) return {};

  QString text = u"Hinweise zur Eingabe von '"_s + h.name + u"':\r\n"_s;
  if (!h.size.isEmpty()) text += u"Feldgröße: "_s + h.size + u"\r\n"_s;
  if (h.methods != 0) {
    QString prefix = u"Durch "_s;
    // Typing a new value is offered for kTypeNew and for kRecentList. Example, Gesamttitel with
    // methods 2: "Durch Neuen Gesamttitel eingeben oder " then "durch Anklicken aus der Liste
    // 'zuletzt eingegebene Gesamttitel' auswählen oder ", and the chop below turns the tail into
    // "auswählen. ".
    if ((h.methods & (kTypeNew | kRecentList)) != 0) {
      text += prefix + FormWord(h.form) + h.name + u" eingeben oder "_s;
      // Later clauses continue the same sentence in lower case.
      prefix = u"durch "_s;
    }
    if ((h.methods & kRecentList) != 0) {
      text += prefix +
              (h.form == kDesignation ? u"Anklicken aus der Liste 'zuletzt eingegeben für "_s
                                      : u"Anklicken aus der Liste 'zuletzt eingegebene "_s) +
              h.name + u"' auswählen oder "_s;
      prefix = u"durch "_s;
    }
    if ((h.methods & kNamedList) != 0) {
      text += prefix + u"Anklicken oder abgekürztes Eingeben aus der Liste '"_s + h.name +
              u"' auswählen oder "_s;
    }
    // This clause always starts with a capital "Durch", whatever came before it.
    if ((h.methods & kChoiceList) != 0)
      text += u"Durch Anklicken oder abgekürztes Eingeben aus der Liste auswählen oder "_s;
    // Every clause above ends in " oder ", six characters, which this removes; each methods value
    // in the table sets at least one clause bit.
    text.chop(6);
    text += u". "_s;
    // A named list takes new entries only through the "n:" prefix.
    if ((h.methods & kNamedList) != 0) {
      text += u"Um einen neuen Eintrag zur Liste hinzuzufügen, beginnen Sie Ihre Eingabe mit 'n:' "
              u"(ohne die "
              u"Anführungszeichen). "_s;
    }
    if ((h.methods & kTree) != 0) {
      text += u"Wenn Sie in der Liste auf ein Pluszeichen klicken, werden die untergeordneten "
              u"Einträge angezeigt. Um "
              u"einen neuen Eintrag zur Liste hinzuzufügen, geben Sie diesen einfach ein. Wenn der "
              u"Eintrag einem "
              u"anderen Eintrag untergeordnet werden soll, müssen Sie den übergeordneten Eintrag "
              u"voranstellen und mit "
              u"einem Schrägstrich absetzen. Der übergeordnete Eintrag muß bereits existieren. "
              u"(Sehen Sie in die "
              u"Hilfe für eine ausführlichere Anleitung) "_s;
    }
    // After the method sentences the advice needs its own line break; the heading and size lines
    // already end in one.
    if (!h.extra.isEmpty()) text += u"\r\n"_s;
  }
  text += h.extra;
  return text;
}
