#pragma once

#include "print/ElementValues.h"
#include "print/LayoutColumns.h"
#include "print/LayoutEditorFields.h"

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QWidget;
class VMColorStatic;

// The column format of the selected list or detail list: the list of the fields the form kind
// offers as columns, and for the chosen one whether it is shown, its heading, width (or lines)
// and gap. The columns are held as a LayoutColumns until they are stored as the element's text.
class ColumnFormatList {
public:
  enum Spinner { Width, Gap };

  // spin is called by the spinners' arrows with -1 or 1.
  explicit ColumnFormatList(const std::function<void(Spinner, int)>& spin);

  QListWidget* ListFields() const { return m_listFields; }
  QListWidget* DetailFields() const { return m_detailFields; }
  QCheckBox* ShowCheck() const { return m_show; }
  VMColorStatic* HeadingLabel() const { return m_headingLabel; }
  QLineEdit* HeadingEdit() const { return m_heading; }
  VMColorStatic* WidthLabel() const { return m_widthLabel; }
  QLineEdit* WidthEdit() const { return m_width; }
  QWidget* WidthSpinner() const { return m_widthSpinner; }
  VMColorStatic* GapLabel() const { return m_gapLabel; }
  QLineEdit* GapEdit() const { return m_gap; }
  QWidget* GapSpinner() const { return m_gapSpinner; }

  // The field lists of the form kind.
  void Fill(int16_t formKind);
  // Shown for lists and detail lists only.
  void ShowFor(int16_t kind);
  // The list element's columns, its first column chosen.
  void Load(int16_t kind, int16_t formKind, const ElementValues& values);
  bool IsLoaded() const { return m_columns.has_value(); }
  // The taken-over values back to a hidden column of 5 mm before another element is shown.
  void Reset() { m_taken = {}; }
  // The field list on show (the detail list's or the list's).
  QListWidget* ShownList() const;
  int CurrentColumn() const { return m_current; }
  // Shows the column at slot of the loaded columns.
  void ShowColumn(int slot);

  // The first field that cannot be taken over: width, gap, heading.
  std::optional<LayoutEditorFields::Refusal> Check() const;
  // Takes the fields over; call after Check found nothing.
  void TakeOver();
  // Writes the taken-over values into the current column.
  void StoreCurrent();
  // The stored text of the columns.
  QString Text() const { return m_columns->Text(); }
  // One step of a spinner from the taken-over value.
  void Step(Spinner spinner, int delta);

private:
  QListWidget* m_listFields;
  QListWidget* m_detailFields;
  QCheckBox* m_show;
  VMColorStatic* m_headingLabel;
  QLineEdit* m_heading;
  VMColorStatic* m_widthLabel;
  QLineEdit* m_width;
  QWidget* m_widthSpinner;
  VMColorStatic* m_gapLabel;
  QLineEdit* m_gap;
  QWidget* m_gapSpinner;

  std::optional<LayoutColumns> m_columns;
  int m_current = 0;
  // The column's fields as last taken over (its field stays the slot's).
  LayoutColumns::Slot m_taken;
};
