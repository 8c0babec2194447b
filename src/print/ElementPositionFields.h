#pragma once

#include "print/ElementValues.h"
#include "print/LayoutEditorFields.h"

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// The layout editor's position panel for the selected element: the two caption lines, the four
// number fields with their spinners (position, size, corners or margins in millimetres, counts
// for some kinds) and the line that describes the element's font or paper. The fields an element
// kind has no use for are hidden, and a hidden field keeps its value.
class ElementPositionFields {
public:
  enum Coordinate { X1, Y1, X2, Y2 };

  // spin is called by the spinners' arrows with the coordinate and -1 or 1.
  explicit ElementPositionFields(const std::function<void(Coordinate, int)>& spin);

  // Caption line 0 or 1.
  QLineEdit* Caption(int line) const { return m_captions[static_cast<size_t>(line)]; }
  QLineEdit* Edit(Coordinate coordinate) const { return m_edits[coordinate]; }
  QWidget* Spinner(Coordinate coordinate) const { return m_spinners[coordinate]; }
  QLineEdit* Description() const { return m_description; }

  // Which fields the kind (-1 for none) shows on the form kind.
  void ShowFor(int16_t kind, int16_t formKind);
  // The element's captions, description and numbers.
  void Show(int16_t kind, int16_t formKind, const ElementValues& values);

  // The first shown field that holds no number from 0 to 500.
  std::optional<LayoutEditorFields::Refusal> Check() const;
  // Takes the shown fields over; call after Check found nothing.
  void TakeOver();
  // Writes the taken-over numbers into the values the kind stores; false for a kind that stores
  // none of them on this form kind.
  bool StoreInto(int16_t kind, int16_t formKind, ElementValues& values) const;
  // One step of a spinner from the taken-over value, within the kind's bounds.
  void Step(Coordinate coordinate, int delta, int16_t kind);

private:
  std::array<QLineEdit*, 2> m_captions;
  std::array<QLineEdit*, 4> m_edits;
  std::array<QWidget*, 4> m_spinners;
  QLineEdit* m_description;
  // The fields as last taken over.
  std::array<double, 4> m_values{};
};
