/*
 * The layout editor's position panel. Each spinner forwards its coordinate and delta to the
 * callback. ShowFor sets which widgets are visible for the element kind and form kind. Show fills
 * the captions and description, and copies all four numbers into m_values and the edits. Check and
 * TakeOver read only the visible edits, and StoreInto writes back just the coordinates the kind
 * uses. Step counts from m_values and changes only the edit text.
 */
#include "print/ElementPositionFields.h"

#include "print/ElementFontChoice.h"
#include "print/PrintJob.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A count element holds at most ten labels or cards per copy.
constexpr int kPositionMostPerCopy = 10;

} // namespace

ElementPositionFields::ElementPositionFields(const std::function<void(Coordinate, int)>& spin)
    : m_captions{LayoutEditorFields::ReadOnlyField(), LayoutEditorFields::ReadOnlyField()},
      m_edits{new QLineEdit, new QLineEdit, new QLineEdit, new QLineEdit},
      m_description(LayoutEditorFields::ReadOnlyField()) {
  // Each spinner's lambda captures its own coordinate, so one callback serves all four.
  for (const Coordinate coordinate : {X1, Y1, X2, Y2})
    m_spinners[coordinate] =
        LayoutEditorFields::SpinArrows([spin, coordinate](int delta) { spin(coordinate, delta); });
}

void ElementPositionFields::ShowFor(int16_t kind, int16_t formKind) {
  // Form kinds below kFirstDocumentForm count as card forms; the card and count elements have
  // fields only there.
  const bool card = formKind < kFirstDocumentForm;
  const bool list = kind == kListElement || kind == kDetailListElement;
  const bool four = kind == kMarginElement || (kind == kCardElement && card) ||
                    kind == kTextElement || kind == kLineElement || kind == kRectangleElement;
  const bool countField = kind == kCountElement && card;
  // A detail list prints under each row of its list: it has a left edge but no top of its own.
  const bool shown[] = {four || countField || list, four || kind == kListElement, four,
                        four || (kind == kListElement && formKind == kCatalogueCardForm)};
  // Caption 0 appears for every selected kind except paper, and for a card element only on card
  // forms. A count element on other forms therefore shows its caption without a field.
  m_captions[0]->setVisible(kind >= 0 && kind != kPaperElement && !(kind == kCardElement && !card));
  m_captions[1]->setVisible(four || shown[Y2]);
  for (const Coordinate coordinate : {X1, Y1, X2, Y2}) {
    m_edits[coordinate]->setVisible(shown[coordinate]);
    m_spinners[coordinate]->setVisible(shown[coordinate]);
  }
  // The description line carries the font for text and list elements and the page format for
  // paper.
  m_description->setVisible(kind == kTextElement || list || kind == kPaperElement);
}

void ElementPositionFields::Show(int16_t kind, int16_t formKind, const ElementValues& values) {
  const bool card = formKind < kFirstDocumentForm;
  QString first, second, description;
  switch (kind) {
    case kPaperElement:
      // The format is always A4; the landscape flag only switches the orientation word.
      description = u"DIN A4"_s +
                    ((values.flags & LayoutEditorFields::kLandscape) ? u", quer"_s : u", längs"_s);
      break;
    case kMarginElement:
      first = u"Links / Oben (mm):"_s;
      second = u"Rechts / Unten (mm):"_s;
      break;
    case kCardElement:
      if (card) {
        first = u"Breite / Höhe (mm):"_s;
        second = u"Abstand horiz./vertik. (mm):"_s;
      }
      break;
    case kCountElement:
      // The count caption depends on the form kind; form kinds that are not named here get a
      // caption saying the count has no function.
      first = formKind == kLabelForm           ? u"Etiketten pro Exemplar:"_s
              : formKind == kCatalogueCardForm ? u"Karten pro Exemplar:"_s
              : formKind == kUserCardForm      ? u"Karten pro Benutzer:"_s
                                               : u"Keine Funktion bei Listenlayouts"_s;
      break;
    case kTextElement:
      first = u"Position x/y (mm):"_s;
      second = u"Breite (mm) / Zeilen:"_s;
      description = ElementFontChoice::Description(values);
      break;
    case kLineElement:
      first = u"Startpunkt x/y (mm):"_s;
      second = u"Endpunkt x/y (mm):"_s;
      break;
    case kRectangleElement:
      first = u"Eckpunkt 1 x/y (mm):"_s;
      second = u"Eckpunkt 2 x/y (mm):"_s;
      break;
    // This covers both list kinds and any other kind. Only a list on the catalogue card form gets
    // a second caption, for its lines.
    default:
      first = u"Position x/y (mm):"_s;
      if (kind == kListElement && formKind == kCatalogueCardForm) second = u"Zeilen:"_s;
      description = ElementFontChoice::Description(values);
      break;
  }
  m_captions[0]->setText(first);
  m_captions[1]->setText(second);
  m_description->setText(description);
  // All four values are replaced, including those behind hidden fields, so a hidden field keeps
  // the element's own number.
  m_values = {values.x1, values.y1, values.x2, values.y2};
  for (const Coordinate coordinate : {X1, Y1, X2, Y2})
    m_edits[coordinate]->setText(LayoutEditorFields::NumberText(m_values[coordinate]));
}

std::optional<LayoutEditorFields::Refusal> ElementPositionFields::Check() const {
  for (QLineEdit* edit : m_edits) {
    double value = 0.0;
    // Every visible edit must parse; the first one that fails is returned with the range message.
    if (!edit->isHidden() && !LayoutEditorFields::ParseNumber(edit->text(), value))
      return LayoutEditorFields::Refusal{edit, LayoutEditorFields::RangeMessage()};
  }
  return std::nullopt;
}

void ElementPositionFields::TakeOver() {
  for (const Coordinate coordinate : {X1, Y1, X2, Y2})
    if (!m_edits[coordinate]->isHidden())
      LayoutEditorFields::ParseNumber(m_edits[coordinate]->text(), m_values[coordinate]);
}

bool ElementPositionFields::StoreInto(int16_t kind, int16_t formKind, ElementValues& values) const {
  const bool card = formKind < kFirstDocumentForm;
  switch (kind) {
    case kPaperElement:
      return false;
    case kCardElement:
      // A card element stores its four values only on card forms and otherwise stores nothing; on
      // card forms it falls through to the four-value kinds.
      if (!card) return false;
      [[fallthrough]];
    case kMarginElement:
    case kTextElement:
    case kLineElement:
    case kRectangleElement:
      values.x1 = m_values[X1];
      values.y1 = m_values[Y1];
      values.x2 = m_values[X2];
      values.y2 = m_values[Y2];
      return true;
    case kCountElement:
      if (!card) return false;
      values.x1 = m_values[X1];
      return true;
    case kListElement:
      values.x1 = m_values[X1];
      values.y1 = m_values[Y1];
      // A catalogue-card list also stores its line count in y2.
      if (formKind == kCatalogueCardForm) values.y2 = m_values[Y2];
      return true;
    case kDetailListElement:
      values.x1 = m_values[X1];
      return true;
    // Kinds not handled above store nothing.
    default:
      return false;
  }
}

void ElementPositionFields::Step(Coordinate coordinate, int delta, int16_t kind) {
  double value = m_values[coordinate] + delta;
  double lowest = LayoutEditorFields::kLowest;
  if (coordinate == X1 && kind == kCountElement)
    value = std::min<double>(std::trunc(value), kPositionMostPerCopy);
  // Lines of texts and lists are whole and at least one.
  if (coordinate == Y2 &&
      (kind == kTextElement || kind == kListElement || kind == kDetailListElement)) {
    // Example: 1.5 stepped by -1 gives 0.5, which truncates to 0 and is clamped up to 1.
    value = std::trunc(value);
    lowest = 1.0;
  }
  // Only the edit text changes; m_values follows at the next TakeOver.
  m_edits[coordinate]->setText(
      LayoutEditorFields::NumberText(std::clamp(value, lowest, LayoutEditorFields::kHighest)));
}
