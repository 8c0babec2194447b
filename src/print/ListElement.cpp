/*
 * Prints list and detail list elements row by row from the job script, on the printer and in the
 * designer. Apply must run first: it places the element in the preview, parses its columns and
 * builds its fonts. SetDetail resets the position before each card, document or detail block.
 * PrintRows then pulls steps with NextStep, and after each list row it passes the same Target to
 * the partner detail list, which prints until a break and reports back through GetPosition.
 * m_listTop is in millimetres, and m_usedHeight is in printer pixels below it.
 */
#include "print/ListElement.h"

#include "print/ElementFont.h"
#include "print/PrintJob.h"
#include "print/PrintSurface.h"
#include "print/TextBoxPainter.h"

#include <QPainter>

namespace {

// A used height within a millionth of a line of a catalogue card's limit reaches it: the sum
// of unrounded line heights may fall a little short of the exact multiple.
constexpr double kLineLimitTolerance = 1e-6;

} // namespace

// Where the rows go: a print surface that can change pages, or the designer (no surface), whose
// painter maps the card's printer pixels onto the preview.
struct ListElement::Target {
  PrintSurface* surface;
  QPainter* painter;
  double originX;
  double originY;
};

void ListElement::Apply(PrintJob& job) {
  const LayoutGeometry& g = job.Geometry();
  const ElementValues& v = Values();
  // X2 is used as a width, not as a right edge.
  m_previewLeft = g.CardScale * v.x1 + g.CardView.left;
  m_previewTop = g.CardScale * v.y1 + g.CardView.top;
  m_previewWidth = g.CardScale * v.x2;
  m_columns = ListColumn::Parse(v.text);
  // The cell height is in printer pixels. Bold and underline go only to the heading font.
  const int cellHeight = ElementFont::CellHeight(v.fontSize, job.PixelsPerMmY());
  const bool italic = v.flags & ElementFont::kItalic;
  m_rowFont.emplace(ElementFont::Of(v.fontName, cellHeight, false, italic, false), cellHeight);
  m_headingFont.emplace(ElementFont::Of(v.fontName, cellHeight, v.flags & ElementFont::kBold,
                                        italic, v.flags & ElementFont::kUnderline),
                        cellHeight);
}

bool ListElement::IsInsidePrintableArea(const PrintJob& job) const {
  const LayoutGeometry& g = job.Geometry();
  // A detail list prints under the rows of its list, wherever its stored top lies: only its left
  // edge is its own.
  if (Kind() == kDetailListElement)
    return g.CardPrintableView.Contains(m_previewLeft, g.CardPrintableView.top);
  if (!g.CardPrintableView.Contains(m_previewLeft, m_previewTop)) return false;
  // On catalogue cards the bottom right corner must fit too: Y2 lines of the font's height at card
  // scale below the top.
  if (job.FormKind() != kCatalogueCardForm) return true;
  const double line = ElementFont::Height(Values().fontSize, g.CardScale);
  return g.CardPrintableView.Contains(m_previewLeft + m_previewWidth,
                                      m_previewTop + line * Values().y2);
}

void ListElement::SetDetail(ListElement* partner, double startTop, double startUsed) {
  m_partner = partner;
  // A negative start top falls back to the element's Y1, and a negative used height counts as 0.
  m_listTop = startTop >= 0.0 ? startTop : Values().y1;
  m_usedHeight = startUsed < 0.0 ? 0.0 : startUsed;
  m_rowCounter = 0;
}

void ListElement::GetPosition(double& listTop, double& usedHeight) const {
  listTop = m_listTop;
  usedHeight = m_usedHeight;
}

QString ListElement::CellText(PrintJob& job, size_t column) {
  const int16_t field = m_columns[column].field;
  // Each call for field 124 counts up, so the number restarts only with SetDetail.
  if (field == ListColumn::kRowNumberField) return QString::number(++m_rowCounter);
  return job.PlaceholderValue(field);
}

double ListElement::LineHeight(const PrintJob& job) const {
  return ElementFont::Height(Values().fontSize, job.PixelsPerMmY());
}

int16_t ListElement::Print(PrintJob& job, PrintSurface& surface, double originX, double originY) {
  Target target{&surface, &surface.Painter(), originX, originY};
  return PrintInColumns(job, target);
}

int16_t ListElement::PrintInColumns(PrintJob& job, Target& target) {
  if (!(Values().flags & kInColumns)) return 0;
  return PrintRows(job, target);
}

void ListElement::DrawInDesigner(PrintJob& job, QPainter& painter, bool selected) {
  const LayoutGeometry& g = job.Geometry();
  // The designer paints in printer pixels. The painter is moved to the card's preview and scaled
  // by CardScale per pixels-per-mm, and the step is skipped without a resolution so it never
  // divides by 0.
  if (job.PixelsPerMmX() > 0.0 && job.PixelsPerMmY() > 0.0) {
    painter.save();
    painter.translate(g.CardView.left, g.CardView.top);
    painter.scale(g.CardScale / job.PixelsPerMmX(), g.CardScale / job.PixelsPerMmY());
    Target target{nullptr, &painter, 0.0, 0.0};
    PrintInColumns(job, target);
    painter.restore();
  }
  double width = 0.0;
  // The frame is as wide as all column widths and gaps in millimetres.
  for (const ListColumn& column : m_columns)
    width += column.width + column.gap;
  // On catalogue cards the frame is Y2 lines high; on other forms it reaches the card's bottom.
  const double bottom =
      job.FormKind() == kCatalogueCardForm
          ? m_previewTop + ElementFont::CellHeight(Values().fontSize, g.CardScale) * Values().y2
          : g.CardView.bottom;
  const QRect frame =
      DoubleRect(m_previewLeft, m_previewTop, m_previewLeft + width * g.CardScale, bottom)
          .ToRect(false)
          .ToQRect();
  TextBoxPainter::Frame(painter, frame, selected ? Red() : Grey());
}

int16_t ListElement::PrintRows(PrintJob& job, Target& target) {
  const LayoutGeometry& g = job.Geometry();
  const int16_t form = job.FormKind();
  const double h = LineHeight(job);
  const double pxX = job.PixelsPerMmX();
  const double pxY = job.PixelsPerMmY();
  for (;;) {
    const int16_t step = job.NextStep();
    // A detail list's loop also stops at a break, so control goes back to its list for the next
    // row.
    if (step == kOpBreak || step == kOpEnd) break;
    // A full catalogue card consumes the rest of its rows without printing them.
    if (form == kCatalogueCardForm && m_usedHeight / h >= Values().y2 - kLineLimitTolerance)
      continue;
    // For example, a card 280 mm high, a list top of 100 mm and 10 pixels per mm leave 1800
    // pixels. A used height of 1780 with h = 40 starts a new page, and a failed NewPage gives -1.
    if (target.surface && form >= kFirstDocumentForm &&
        (g.CardHeight - m_listTop) * pxY < m_usedHeight + h) {
      // The list goes on at the top of the next page's form area.
      if (!target.surface->NewPage()) return -1;
      m_usedHeight = 0.0;
      m_listTop = 0.0;
    }
    // PrintHeadings already adds one line per heading it prints, and other forms than catalogue
    // cards leave one more line below them. A detail list starts with its list's used height, so
    // it reaches this only after a page break, where both headings are repeated.
    if (m_usedHeight == 0.0 && form != kPickListForm) {
      PrintHeadings(job, target);
      if (form != kCatalogueCardForm) m_usedHeight += h;
    }
    // The designer starts no page: its rows end at the bottom of the card.
    if (!target.surface && form != kCatalogueCardForm &&
        m_listTop * pxY + m_usedHeight + h > g.CardHeight * pxY)
      break;
    const double left = (target.originX + Values().x1) * pxX;
    // Cells are placed in printer pixels, and each row lies h below the used height.
    const double top = (target.originY + m_listTop) * pxY + m_usedHeight;
    double x = left;
    for (size_t i = 0; i < m_columns.size(); ++i) {
      const ListColumn& column = m_columns[i];
      const QRect cell =
          DoubleRect(x, top, x + column.width * pxX, top + h).ToRect(false).ToQRect();
      TextBoxPainter::PaintText(*target.painter, cell, CellText(job, i), Values().fontName,
                                *m_rowFont, false);
      x += (column.width + column.gap) * pxX;
    }
    m_usedHeight += h;
    // The detail list starts where the list row ended, and the list goes on below its rows plus
    // half a line. For example, a used height of 120 with three detail rows of 40 becomes 240,
    // then 260.
    if (Kind() == kListElement && m_partner) {
      m_partner->SetDetail(this, m_listTop, m_usedHeight);
      if (m_partner->PrintInColumns(job, target) < 0) return -1;
      m_partner->GetPosition(m_listTop, m_usedHeight);
      m_usedHeight += h / 2.0;
    }
  }
  return 0;
}

void ListElement::PrintHeadings(PrintJob& job, Target& target) {
  // The list's heading always comes first, whichever of the two elements prints them.
  ListElement* first = Kind() == kListElement ? this : m_partner;
  ListElement* second = Kind() == kListElement ? m_partner : this;
  // The top is computed once. Each heading's returned used height stacks the next one below it.
  const double top = (target.originY + m_listTop) * job.PixelsPerMmY();
  if (first)
    m_usedHeight = first->PrintHeading(job, *target.painter, target.originX, top, m_usedHeight);
  if (second)
    m_usedHeight = second->PrintHeading(job, *target.painter, target.originX, top, m_usedHeight);
}

double ListElement::PrintHeading(PrintJob& job, QPainter& painter, double originX, double top,
                                 double uh) {
  const double pxX = job.PixelsPerMmX();
  const double h = LineHeight(job);
  double x = (originX + Values().x1) * pxX;
  for (const ListColumn& column : m_columns) {
    const QRect cell =
        DoubleRect(x, top + uh, x + column.width * pxX, top + uh + h).ToRect(false).ToQRect();
    // Headings stay text, also in a barcode font.
    TextBoxPainter::Paint(painter, cell,
                          TextBoxPainter::Lines(column.heading, *m_headingFont, 0, false),
                          *m_headingFont);
    x += (column.width + column.gap) * pxX;
  }
  // Returns the used height after this heading line, which PrintHeadings stores.
  return uh + h;
}
