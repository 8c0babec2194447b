#pragma once

#include "print/LayoutElement.h"
#include "print/ListColumn.h"
#include "print/TextBoxPainter.h"

#include <optional>
#include <vector>

// A list (kind 7) or detail list (kind 8): a heading line and one row per 17 of the job script,
// one cell per column. The list pulls its rows from the script itself; a detail list prints under
// each row of the list the rows up to the next 18. On documents a list runs over pages with its
// headings repeated (none on pick lists); on catalogue cards it stops at its number of lines (Y2).
class ListElement : public LayoutElement {
public:
  // Display mode "in Spalten": a list without it prints nothing.
  static constexpr int32_t kInColumns = 16;

  using LayoutElement::LayoutElement;
  void Apply(PrintJob& job) override;
  bool IsInsidePrintableArea(const PrintJob& job) const override;
  // Heading and rows of the sample script as the printer lays them out, mapped onto the card.
  void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) override;
  int16_t Print(PrintJob& job, PrintSurface& surface, double originX, double originY) override;

  // Before each card, document or detail block: partner is the detail list of a list, or the
  // list of a detail list (or none); startTop is the list top in mm (below 0: the element's
  // own Y1); a startUsed below 0 means nothing used yet. The row counter restarts.
  void SetDetail(ListElement* partner, double startTop, double startUsed);
  // Where the list stands: its top in mm and the printer pixels used below it.
  void GetPosition(double& listTop, double& usedHeight) const;
  // The text of column i in the present row: the row number for field 124, else the value.
  QString CellText(PrintJob& job, size_t column);
  const std::vector<ListColumn>& Columns() const { return m_columns; }

private:
  struct Target;

  // Nothing without the display mode "in Spalten".
  int16_t PrintInColumns(PrintJob& job, Target& target);
  int16_t PrintRows(PrintJob& job, Target& target);
  // The headings at the present used height: a list's own and then its detail list's, a detail
  // list's list and then its own.
  void PrintHeadings(PrintJob& job, Target& target);
  // This element's heading line at the used height uh below top pixels; returns uh + h.
  double PrintHeading(PrintJob& job, QPainter& painter, double originX, double top, double uh);
  double LineHeight(const PrintJob& job) const;

  std::vector<ListColumn> m_columns;
  // The fonts at the printer's resolution, made by Apply: rows in the element's face, plain or
  // italic; headings also bold and underlined by the flags.
  std::optional<TextBoxPainter::BoxFont> m_rowFont;
  std::optional<TextBoxPainter::BoxFont> m_headingFont;
  double m_previewLeft = 0.0;
  double m_previewTop = 0.0;
  double m_previewWidth = 0.0;
  ListElement* m_partner = nullptr;
  double m_listTop = 0.0;
  double m_usedHeight = 0.0;
  int32_t m_rowCounter = 0;
};
