/*
 * Builds every text of the three numbering-method choosers: the root and entries of the chooser,
 * the placeholder a field shows for a method, the text a field keeps when it is left, the focus
 * hints and the generator previews. Everything is decided from the Kind, the method number and a
 * Situation snapshot, so the functions are static and keep no state. Normalized compares against
 * Placeholder, and a leading '[' marks a placeholder text that must not be stored. The previews
 * ask CopyCodeGenerators for the last value of a series.
 */
#include "catalogue/CopyMethodChoices.h"

#include "catalogue/CopyCodeGenerators.h"

using namespace Qt::StringLiterals;

namespace {

const QString kKeepEntry = u" keine Änderung (individuelle Werte beibehalten)"_s;
const QString kPerCopyPlaceholder = u"[Einzelwerte]"_s;
const QString kAutomaticPlaceholder = u"[Automatisch]"_s;
// Placeholder of method 4. In a multi-edit, Normalized also keeps it when it is typed for numbers
// and marks.
const QString kMixedPlaceholder = u"*"_s;
const QString kPreviewJoin = u"   bis   "_s;
const QString kMarkHintHead = u"Hinweise zur Eingabe von 'Signatur':\r\n\r\n"_s;
const QString kInvHintHead = u"Hinweise zur Eingabe von 'Inventar-Nr.':\r\n\r\n"_s;
const QString kMCodeHintHead = u"Hinweise zur Eingabe von 'Mediencode':\r\n\r\n"_s;

} // namespace

QString CopyMethodChoices::Root(Kind kind) {
  switch (kind) {
    case InvNumber:
      return u"Methode der Inventarnummern-Vergabe auswählen:"_s;
    case Mark:
      return u"Methode der Signaturen-Vergabe auswählen:"_s;
    case MCode:
      return u"Methode der Mediencode-Vergabe auswählen:"_s;
  }
  // Reached only for a Kind value outside the enum.
  return QString();
}

std::vector<CopyMethodChoices::Entry>
CopyMethodChoices::Entries(Kind kind, const Situation& situation, int16_t current) {
  const bool several = situation.count > 1;
  struct Offer {
    QString text;
    int16_t method;
    bool offered;
  };
  std::vector<Offer> offers;
  switch (kind) {
    case InvNumber:
      // Methods 1 and 2 share one label: 1 is offered only for a single copy and 2 only for
      // several, so the chooser never shows both.
      offers = {{u" automatisch"_s, 0, true},
                {u" Manuelle Eingabe"_s, 1, !several},
                {u" Manuelle Eingabe"_s, 2, several},
                {u" Inventarnummern-Generator"_s, 3, several},
                {kKeepEntry, 4, several && situation.multiEdit}};
      break;
    case Mark:
      // Marks and codes of one copy are typed directly, so no chooser is built.
      if (!several) return {};
      // Method 1 is withheld when markHandling is 2. This matches CopyMethodMemory, which turns a
      // remembered 1 into 2 under the same rule.
      offers = {{u" keine Signatur"_s, 0, true},
                {u" Eingabe einer Signatur für alle Exemplare"_s, 1, situation.markHandling != 2},
                {u" Eingabe einer Signatur für jedes einzelne Exemplar"_s, 2, true},
                {u" Signaturen-Generator"_s, 3, true},
                {kKeepEntry, 4, situation.multiEdit}};
      break;
    case MCode:
      if (!several) return {};
      // Automatic codes are not offered when cards are printed in advance.
      offers = {{u" automatisch"_s, 0, !situation.cardsInAdvance},
                {u" Manuelle Eingabe"_s, 2, true},
                {u" Mediencode-Generator"_s, 3, true},
                {kKeepEntry, 4, situation.multiEdit}};
      break;
  }
  std::vector<Entry> entries;
  for (const Offer& offer : offers) {
    // Example: a mark with count 3, markHandling 2, no multi-edit and current 3 gives methods 0, 2
    // and 3, with ">>" before the generator entry.
    if (offer.offered)
      entries.push_back(
          {(offer.method == current ? u">>"_s : u"    "_s) + offer.text, offer.method});
  }
  return entries;
}

QString CopyMethodChoices::Placeholder(Kind kind, int16_t method, int16_t count) {
  // For one copy the mark and code fields are taken as typed: no placeholder may end up stored.
  if (kind != InvNumber && count <= 1) return QString();
  // Methods 1 and 3 have no placeholder, because their fields hold typed values.
  switch (method) {
    case 0:
      return kind == Mark ? u"[Keine]"_s : kAutomaticPlaceholder;
    case 2:
      return kPerCopyPlaceholder;
    case 4:
      return kMixedPlaceholder;
    default:
      return QString();
  }
}

QString CopyMethodChoices::Normalized(Kind kind, const QString& text, int16_t method,
                                      const Situation& situation, bool& putBack) {
  putBack = false;
  const QString placeholder = Placeholder(kind, method, situation.count);
  // A field that already shows its placeholder is left alone and causes no beep.
  if (text == placeholder) return text;
  const bool several = situation.count > 1;
  bool backToPlaceholder = false;
  switch (kind) {
    case InvNumber:
      if (situation.multiEdit && text == kMixedPlaceholder) return text;
      // For several copies every inventory method replaces typed text. Methods 0 and 2 use their
      // placeholder; 1 and 3 have none and give an empty text. Example: count 3, method 3 and text
      // "12" give "" with putBack true.
      backToPlaceholder = method == 0 || several;
      break;
    case Mark:
      if (situation.multiEdit && text == kMixedPlaceholder) return text;
      // For one copy the mark is used as typed, whatever the method and the rule.
      backToPlaceholder = several && (method != 1 || situation.markHandling == 2);
      break;
    case MCode:
      // With several copies, only the generator keeps a typed media-code start.
      backToPlaceholder = several && method != 3;
      break;
  }
  if (backToPlaceholder) {
    putBack = true;
    return placeholder;
  }
  // A placeholder left over from another method is cleared rather than kept. Example: when the
  // count drops to 1, an MCode field showing "[Automatisch]" has no placeholder and becomes empty.
  return text.startsWith(u'[') ? QString() : text;
}

// std::nullopt leaves the current hint in place, while an empty QString clears it.
std::optional<QString> CopyMethodChoices::FocusHint(Kind kind, int16_t method, int16_t count) {
  const bool several = count > 1;
  switch (kind) {
    case InvNumber:
      // The closing sentence differs for one copy and for several.
      if (method == 0)
        return u"Hinweise zur automatischen Inventar-Nummern-Vergabe:\r\n\r\nNachdem sie auf OK "
               u"geklickt haben, vergibt TAVIK "_s +
               (several ? u"jedem Exemplar automatisch die jeweils nächste freie Inventarnummer."_s
                        : u"dem Exemplar automatisch die nächste freie Inventarnummer."_s);
      if (method == 2)
        return kInvHintHead + u"Nachdem sie auf OK geklickt haben, werden Sie dazu aufgefordert "
                              u"werden, nacheinander die Inventarnummern für jedes einzelne "
                              u"Exemplar einzugeben."_s;
      return std::nullopt;
    case Mark:
      if (!several || method == 1)
        return kMarkHintHead + u"Feldgröße: 20 Zeichen"_s +
               (several ? u"\r\nGeben Sie die Signatur ein, welche allen Exemplaren zugewiesen "
                          u"werden soll."_s
                        : QString());
      // Method 0 for marks clears the hint.
      if (method == 0) return QString();
      if (method == 2)
        return kMarkHintHead + u"Nachdem sie auf OK geklickt haben, werden Sie dazu aufgefordert "
                               u"werden, nacheinander die Signatur für jedes einzelne Exemplar "
                               u"einzugeben."_s;
      return std::nullopt;
    case MCode:
      if (!several) return kMCodeHintHead + u"Geben Sie den Mediencode ein."_s;
      if (method == 0) return QString();
      if (method == 2)
        return kMCodeHintHead + u"Nachdem sie auf OK geklickt haben, werden Sie dazu aufgefordert "
                                u"werden, nacheinander die Mediencodes für jedes einzelne Exemplar "
                                u"einzugeben."_s;
      return std::nullopt;
  }
  return std::nullopt;
}

QString CopyMethodChoices::InvNumberPreview(int16_t method, const QString& year,
                                            const QString& start, int16_t count) {
  // Method 1 gets only an instruction and no preview; every other method gets the generator text
  // with a preview.
  if (method == 1)
    return kInvHintHead +
           u"Geben Sie in das erste Feld das Jahr und in das zweite Feld die Nummer ein."_s;
  // Example: start "17" with count 4 previews ".../17" to ".../20". A start that is not plain
  // digits ends in "#?".
  return kInvHintHead +
         u"Der Inventarnummern-Generator bildet die Inventarnummer aus der Jahreszahl und einem "
         u"Zählerwert. Geben Sie in das erste Feld das Jahr ein, welches alle Exemplare erhalten "
         u"sollen. Geben Sie in das zweite Feld einen Zählerstartwert ein, der automatisch für "
         u"jedes Exemplar um 1 erhöht wird.\r\n\r\nVorschau:   "_s +
         year + u'/' + start + kPreviewJoin + year + u'/' +
         CopyCodeGenerators::LastGeneratedInvNumber(start, count);
}

QString CopyMethodChoices::MarkPreview(const QString& prefix, const QString& start,
                                       const QString& postfix, int16_t count) {
  // The last counter lies count - 1 steps on. Example: prefix "A-", start "08", postfix "x" and
  // count 3 preview "A-08x" to "A-10x".
  return kMarkHintHead +
         u"Der Signaturen-Generator bildet die Signatur aus einem Prefix, einem Zählerwert und "
         u"einem Postfix. Geben Sie in das erste Feld ein Prefix ein, welches alle Exemplare "
         u"erhalten sollen. Geben Sie in das zweite Feld einen Zählerstartwert ein, der "
         u"automatisch für jedes Exemplar um 1 erhöht wird (auch Buchstaben sind möglich). Geben "
         u"Sie in das dritte Feld ein Postfix ein, welches alle Exemplare erhalten sollen. Das "
         u"Postfix kann auch leer bleiben.\r\n\r\nVorschau:   "_s +
         prefix + start + postfix + kPreviewJoin + prefix +
         CopyCodeGenerators::FormatMarkCounter(start, count - 1) + postfix;
}

QString CopyMethodChoices::MCodePreview(const QString& start, const QString& last) {
  // The caller computes the last code and passes it in.
  return kMCodeHintHead +
         u"Der Mediencode-Generator bildet die Mediencodes, indem der eingegebene Wert für jedes "
         u"weitere Exemplar um 1 erhöht wird.\r\n\r\nVorschau:   "_s +
         start + kPreviewJoin + last;
}
