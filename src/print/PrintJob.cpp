/*
 * Builds and runs a print job. The constructor reads the printer's resolution and geometry and
 * creates the four setting elements with their defaults; every element change is pushed into the
 * geometry through Apply. Layouts are read from and written to the element rows of the database: a
 * load reads every row before touching the elements, and a save runs in one atomic write. Printing
 * starts the job script and steps it once per card of a grid (form kinds below
 * kFirstDocumentForm), or once for a single document, printing each element at the card's origin
 * and the list last. The designer preview and the placeholder lookups use the same elements,
 * geometry and current table records.
 */
#include "print/PrintJob.h"

#include "common/FieldDictionary.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Elements.h"
#include "platform/Platform.h"
#include "print/ListElement.h"
#include "print/PlaceholderSamples.h"
#include "print/PlaceholderValues.h"
#include "print/PrintSurface.h"
#include "print/PrintTables.h"
#include "print/PrinterMetrics.h"

#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Starting values of a setting element: 210 by 297 for the paper and 4.4 for the two margins held
// in y1 and y2. Any other kind, which here can only be the count element, gets x1 = 1 and zeros
// elsewhere.
ElementValues DefaultSetting(int16_t kind, int16_t formKind) {
  switch (kind) {
    case kPaperElement:
      return {210.0, 297.0, 0.0, 0.0, {}, {}, 0, 0};
    case kMarginElement:
      return {0.0, 4.4, 0.0, 4.4, {}, {}, 0, 0};
    // The document card's 288.2 is 297 less the two default margins of 4.4. This is the same card
    // that SetElement derives from the paper and margins.
    case kCardElement:
      // Three by eight labels on A4, or one card filling the area inside the margins.
      return formKind < kFirstDocumentForm ? ElementValues{70.0, 36.0, 0.0, 0.0, {}, {}, 0, 0}
                                           : ElementValues{210.0, 288.2, 0.0, 0.0, {}, {}, 0, 0};
    default:
      return {1.0, 0.0, 0.0, 0.0, {}, {}, 0, 0};
  }
}

} // namespace

// The order matters. InitPrinter sets the form kind and the geometry before CreateDefaultElements,
// whose card default depends on m_formKind and whose Apply calls read the geometry. InitPrinter's
// ApplyAll runs here on a list that is still empty.
PrintJob::PrintJob(int16_t formKind, const QRect& previewArea, const PrinterMetrics& printer,
                   const QString& knownPlaceholders, bool sampleMode) {
  m_elements.reserve(10);
  InitPrinter(formKind, previewArea, printer, knownPlaceholders, sampleMode);
  CreateDefaultElements();
  m_tables = std::make_unique<PrintTables>(g_pDatabase);
}

PrintJob::~PrintJob() = default;

void PrintJob::InitPrinter(int16_t formKind, const QRect& previewArea,
                           const PrinterMetrics& printer, const QString& knownPlaceholders,
                           bool sampleMode) {
  m_formKind = formKind;
  m_sampleMode = sampleMode;
  m_pixelsPerMmX = printer.dpiX / kMmPerInch;
  m_pixelsPerMmY = printer.dpiY / kMmPerInch;
  // The preview area goes in as left, top, right and bottom edges, so right is left + width and
  // bottom is top + height.
  m_geometry.ReadPrinterMetrics(previewArea.left(), previewArea.top(),
                                previewArea.left() + previewArea.width(),
                                previewArea.top() + previewArea.height(), printer);
  m_knownPlaceholders = knownPlaceholders;
  // Reapplies the existing elements so the geometry follows the new printer or form kind.
  ApplyAll();
}

// Creates one element per kind from kPaperElement to kCountElement, each applied before the next
// is made. This keeps the index of each setting equal to its kind, which SetElement and LoadLayout
// rely on when they index m_elements by kind.
void PrintJob::CreateDefaultElements() {
  for (int16_t kind = kPaperElement; kind <= kCountElement; ++kind) {
    std::unique_ptr<LayoutElement> element =
        LayoutElement::Create(kind, DefaultSetting(kind, m_formKind));
    element->Apply(*this);
    m_elements.push_back(std::move(element));
  }
}

// Also drops every drawing element. The settings come back with the defaults for the current form
// kind.
void PrintJob::ResetLayout() {
  RemoveAllElements();
  CreateDefaultElements();
}

void PrintJob::ApplyAll() {
  for (const std::unique_ptr<LayoutElement>& element : m_elements)
    element->Apply(*this);
}

int32_t PrintJob::LoadLayout(int32_t layoutId, int16_t letterKind) {
  // letterKind is stored even when the read then fails.
  m_letterKind = letterKind;
  struct StoredRow {
    int16_t kind = 0;
    ElementValues values;
  };
  std::vector<StoredRow> rows;
  bool read = false;
  // All rows are read before the elements change, so a failed read leaves the job as it was.
  ErrorGuard::Run(false, [&] {
    Elements elements(g_pDatabase);
    // An unknown layout leaves read false, so the caller gets -1.
    if (!elements.SelectLayout(layoutId)) return;
    const int32_t count = elements.GetCount();
    for (int32_t i = 0; i < count; ++i) {
      elements.SetPos(i);
      StoredRow row;
      ElementValues& v = row.values;
      elements.GetFields(row.kind, v.x1, v.y1, v.x2, v.y2, v.text, v.fontName, v.fontSize, v.flags);
      rows.push_back(std::move(row));
    }
    read = true;
  });
  if (!read) return -1;

  // Resetting first means a setting the layout has no row for keeps its default, and no drawing
  // element of the previous layout remains.
  ResetLayout();
  // Setting rows go through SetElement, so the geometry and, in a document, the card follow.
  // Drawing rows are inserted in kind order, and AddElement drops any kind outside its range.
  for (const StoredRow& row : rows) {
    // A layout holds one effective row per setting; a later one wins.
    if (row.kind >= kPaperElement && row.kind <= kCountElement)
      SetElement(m_elements[static_cast<size_t>(row.kind)].get(), row.values);
    else
      AddElement(row.kind, row.values);
  }
  // Counts the rows read, including any row that AddElement refused.
  return static_cast<int32_t>(rows.size());
}

int32_t PrintJob::SaveLayout(int32_t layoutId) {
  // The old rows go only together with the new ones being written: a failed row rolls the
  // whole save back, so the stored layout never loses elements. Its message comes after the
  // rollback, or from the write around this one.
  const bool saved = AtomicWrite::Run(*g_pDatabase, [&] {
    Elements elements(g_pDatabase);
    if (!elements.SelectLayout(layoutId)) return false;
    // Rows are removed one at a time at position 0 until GetCount reports none. A failed delete
    // fails the whole save.
    while (elements.GetCount() > 0) {
      elements.SetPos(0);
      if (!elements.Delete()) return false;
    }
    // Every element is written in list order, settings included, so a later LoadLayout meets the
    // settings first and the drawing elements grouped by kind.
    for (const std::unique_ptr<LayoutElement>& element : m_elements) {
      const ElementValues& v = element->Values();
      if (!elements.Add(element->Kind(), v.x1, v.y1, v.x2, v.y2, v.text, v.fontName, v.fontSize,
                        v.flags))
        return false;
    }
    return true;
  });
  // The element count: for example, 4 settings plus 3 texts gives 7.
  return saved ? static_cast<int32_t>(m_elements.size()) : -1;
}

LayoutElement* PrintJob::AddElement(int16_t kind, const ElementValues& values) {
  // The settings exist once each and are changed only through SetElement.
  if (kind < kTextElement || kind > kDetailListElement) return nullptr;
  std::unique_ptr<LayoutElement> element = LayoutElement::Create(kind, values);
  element->Apply(*this);
  LayoutElement* added = element.get();
  InsertInKindOrder(std::move(element));
  return added;
}

// Before the first element of a kind that must follow it; detail lists always at the end.
void PrintJob::InsertInKindOrder(std::unique_ptr<LayoutElement> element) {
  // Places the element before the first element of a greater kind. With kinds 0,1,2,3,4,4,6, a new
  // kind 5 goes after both 4s and before the 6, so elements of one kind keep their insertion
  // order. When no greater kind exists, the element goes to the end.
  const int16_t kind = element->Kind();
  const auto before =
      std::find_if(m_elements.begin(), m_elements.end(),
                   [kind](const std::unique_ptr<LayoutElement>& e) { return e->Kind() > kind; });
  m_elements.insert(before, std::move(element));
}

void PrintJob::SetElement(LayoutElement* element, const ElementValues& values) {
  element->SetValues(values);
  switch (element->Kind()) {
    case kPaperElement:
    case kMarginElement: {
      // Paper always reapplies everything. Margins do so only for card grids, because in a
      // document the card update below reaches ApplyAll through the kCardElement case.
      if (element->Kind() == kPaperElement || m_formKind < kFirstDocumentForm) ApplyAll();
      if (m_formKind < kFirstDocumentForm) break;
      // In a document the card fills the area inside the margins.
      const ElementValues& paper = m_elements[kPaperElement]->Values();
      const ElementValues& margin = m_elements[kMarginElement]->Values();
      ElementValues card = m_elements[kCardElement]->Values();
      // With the defaults this gives 210 - 0 - 0 = 210 and 297 - 4.4 - 4.4 = 288.2.
      card.x1 = paper.x1 - margin.x1 - margin.x2;
      card.y1 = paper.y1 - margin.y1 - margin.y2;
      // Recursing with the card element lands in the kCardElement case, which runs ApplyAll.
      SetElement(m_elements[kCardElement].get(), card);
      break;
    }
    case kCardElement:
      ApplyAll();
      break;
    default:
      // A drawing element does not change the geometry, so only it is reapplied.
      element->Apply(*this);
      break;
  }
}

const ElementValues& PrintJob::GetElement(const LayoutElement* element, int16_t* kind) const {
  if (kind) *kind = element->Kind();
  return element->Values();
}

bool PrintJob::RemoveElement(LayoutElement* element) {
  const auto it = Find(element);
  // Refusing settings keeps the first four indexes equal to their kinds. Erasing destroys the
  // element with its unique_ptr, so the caller's pointer must not be used afterwards.
  if (it == m_elements.end() || element->Kind() < kSettingElementCount) return false;
  m_elements.erase(it);
  return true;
}

LayoutElement* PrintJob::GetElementAt(int16_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_elements.size()) return nullptr;
  return m_elements[static_cast<size_t>(index)].get();
}

LayoutElement* PrintJob::FindFirstOfKind(int16_t kind) const {
  for (const std::unique_ptr<LayoutElement>& element : m_elements)
    if (element->Kind() == kind) return element.get();
  return nullptr;
}

std::vector<std::unique_ptr<LayoutElement>>::iterator PrintJob::Find(const LayoutElement* element) {
  // Searches by identity, in linear time.
  return std::find_if(
      m_elements.begin(), m_elements.end(),
      [element](const std::unique_ptr<LayoutElement>& e) { return e.get() == element; });
}

void PrintJob::StartScript(std::span<const JobScriptEntry> entries, const QStringList* texts) {
  // All current records are cleared first, so a script never starts with records a previous run
  // left behind.
  m_tables->ForgetCurrent();
  m_script.Start(entries, texts);
}

int16_t PrintJob::NextStep() { return m_script.NextStep(*m_tables, m_progressStep); }

ListElement* PrintJob::List() const {
  return static_cast<ListElement*>(FindFirstOfKind(kListElement));
}

ListElement* PrintJob::DetailList() const {
  return static_cast<ListElement*>(FindFirstOfKind(kDetailListElement));
}

bool PrintJob::Print(std::span<const JobScriptEntry> entries, const QStringList* texts,
                     int32_t startCell, PrintSurface& surface, std::function<void()> progressStep) {
  StartScript(entries, texts);
  // The progress step is set for this run only and is cleared afterwards, on failure as well,
  // since every failure path returns through here.
  SetProgressStep(std::move(progressStep));
  const bool printed = m_formKind < kFirstDocumentForm ? PrintCardGrid(startCell, surface)
                                                       : PrintSingleDocument(surface);
  SetProgressStep({});
  return printed;
}

// A failure is shown once and gives up the document, so a cut document never counts as printed.
bool PrintJob::Failed(PrintSurface& surface) {
  Platform::Instance().SystemMessageBox(u"Fehler beim Drucken"_s, MB_OK);
  surface.Abort();
  return false;
}

int16_t PrintJob::PrintCard(PrintSurface& surface, double originX, double originY) {
  // Lists are skipped here and printed last, after everything else on the card has been painted.
  for (const std::unique_ptr<LayoutElement>& element : m_elements)
    if (element->Kind() != kListElement && element->Kind() != kDetailListElement)
      element->Print(*this, surface, originX, originY);
  ListElement* list = List();
  // A card without a list counts as printed.
  if (!list) return 0;
  // Printing starts the list at its own Y1 with nothing used.
  list->SetDetail(DetailList(), -2.0, -1.0);
  // A negative result reports a failed page change inside the list.
  return list->Print(*this, surface, originX, originY);
}

bool PrintJob::CheckCardsFit() const {
  // The product is taken in int32_t. Zero columns or zero rows give 0 cells.
  if (int32_t{m_geometry.Columns} * m_geometry.Rows > 0) return true;
  // A card that does not fit the form area would land nowhere: refused before any document.
  Platform::Instance().SystemMessageBox(
      u"Die Karten dieses Layouts passen nicht auf das Blatt. Ändern Sie das Layout im Dialog "
      u"'Drucklayouts'."_s,
      MB_OK);
  return false;
}

bool PrintJob::PrintCardGrid(int32_t startCell, PrintSurface& surface) {
  const LayoutGeometry& g = m_geometry;
  const int32_t cells = int32_t{g.Columns} * g.Rows;
  if (!CheckCardsFit()) return false;
  if (!surface.Begin(u"TAVIK Printjob"_s)) return Failed(surface);
  // The origin of the first card is the margin less the printer's offset. For example, a margin of
  // 10 and an offset of 4.2 give 5.8.
  const double x0 = g.MarginLeft - g.OffsetLeft;
  const double y0 = g.MarginTop - g.OffsetTop;
  int32_t cell = startCell;
  // Each NextStep runs the script to the next card, and kOpEnd ends the loop. A script with no
  // cards still opens and closes the document.
  while (NextStep() != kOpEnd) {
    // A start cell beyond the sheet begins a new sheet as one at its end does.
    if (cell >= cells) {
      cell = 0;
      if (!surface.NewPage()) return Failed(surface);
    }
    // The cell number is split into column and row. With 3 columns, cell 7 is column 1, row 2, so
    // x = x0 + 1 × (CardWidth + GapX) and y = y0 + 2 × (CardHeight + GapY).
    const double x = x0 + (cell % g.Columns) * (g.CardWidth + g.GapX);
    const double y = y0 + (cell / g.Columns) * (g.CardHeight + g.GapY);
    // A list's failed page change is a failed print (cards have none, but the result is kept).
    if (PrintCard(surface, x, y) < 0) return Failed(surface);
    ++cell;
  }
  if (!surface.End()) return Failed(surface);
  return true;
}

bool PrintJob::PrintSingleDocument(PrintSurface& surface) {
  if (!surface.Begin(u"TAVIK Printjob"_s)) return Failed(surface);
  // The instructions up to the first 17 make the records of the document's head current.
  NextStep();
  // The single card sits at the margin less the printer offset, as the first cell of a grid does.
  if (PrintCard(surface, m_geometry.MarginLeft - m_geometry.OffsetLeft,
                m_geometry.MarginTop - m_geometry.OffsetTop) < 0)
    return Failed(surface);
  if (!surface.End()) return Failed(surface);
  return true;
}

void PrintJob::DrawPreview(std::span<const JobScriptEntry> entries, const QStringList* texts,
                           LayoutElement* selected, QPainter& painter) {
  // A selected setting is drawn alone, with no script run.
  if (selected && selected->Kind() < kSettingElementCount) {
    selected->DrawInDesigner(*this, painter, false);
    return;
  }
  StartScript(entries, texts);
  // One step makes the records of the first card current, so the placeholders show its values.
  NextStep();
  const LayoutGeometry& g = m_geometry;
  const QRect card = g.CardView.ToRect(false).ToQRect();
  painter.fillRect(card, LayoutElement::Grey());
  // The printable part is painted white over the grey card, so the part the printer cannot reach
  // stays grey.
  painter.fillRect(g.CardPrintableView.ToRect(false).ToQRect(), Qt::white);
  painter.save();
  painter.setPen(QPen(Qt::black, 0));
  // A pen of width 0 is Qt's one-pixel cosmetic pen. The rectangle shrinks by one pixel so the
  // border falls inside the filled area.
  painter.drawRect(card.adjusted(0, 0, -1, -1));
  painter.restore();
  ListElement* list = List();
  ListElement* detail = DetailList();
  LayoutElement* selectedElement = nullptr;
  // The loop starts after the settings, and the lists are held back so they are drawn after the
  // other elements.
  for (size_t i = kSettingElementCount; i < m_elements.size(); ++i) {
    LayoutElement* element = m_elements[i].get();
    if (element == selected)
      selectedElement = element;
    else if (element != list && element != detail)
      element->DrawInDesigner(*this, painter, false);
  }
  if (list) {
    list->SetDetail(detail, -1.0, -1.0);
    // The list is drawn in the selection colour when it is the selected element.
    list->DrawInDesigner(*this, painter, selected == list);
  }
  // The selected element lies on top, in red.
  if (selectedElement && selectedElement != list && selectedElement != detail)
    selectedElement->DrawInDesigner(*this, painter, true);
}

LayoutElement* PrintJob::FindElementOutsidePrintable() const {
  for (const std::unique_ptr<LayoutElement>& element : m_elements)
    if (!element->IsInsidePrintableArea(*this)) return element.get();
  return nullptr;
}

QString PrintJob::LookupPlaceholder(const QString& name) {
  const int field = FindPlaceholderField(name);
  // A name that no field has gives the error text instead of a value.
  if (field < 0) return UnknownPlaceholderText(name);
  return PlaceholderValue(field);
}

QString PrintJob::PlaceholderValue(int field) {
  // The range check comes before FieldInUse is indexed.
  if (field < 0 || field >= kFieldCount) return PlaceholderValues::Unknown(field);
  if (!FieldInUse[static_cast<size_t>(field)]) return {};
  if (m_sampleMode) return SampleValue(field);
  // A fresh PlaceholderValues per lookup reads the records that are current in m_tables at that
  // moment.
  return PlaceholderValues(*this).Of(field);
}

QString PrintJob::SampleValue(int field) { return PlaceholderSamples::Of(field); }
