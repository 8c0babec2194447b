#pragma once

#include "print/ElementValues.h"
#include "print/JobScript.h"
#include "print/JobScriptRunner.h"
#include "print/LayoutElement.h"
#include "print/LayoutGeometry.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class PrintSurface;
class QPainter;
struct PrintTables;
struct PrinterMetrics;

// Form kinds (LayoutsTab.FormID) the printing code tells apart: 0-2 print a grid of cards,
// the others one document inside the form margins.
enum FormKind : int16_t {
  kLabelForm = 0,
  kCatalogueCardForm = 1,
  kUserCardForm = 2,
  kFirstDocumentForm = 3,
  kPickListForm = 9,
};

// The print engine's job: the elements of one layout, its geometry on the sheet, the job script
// a caller hands over and the table objects whose current records fill the placeholders. One job
// exists at a time; its elements reach it through the job handed to their Apply.
//
// Element list: indexes 0-3 hold the settings paper, form margin, card and count; behind them
// the drawing elements by kind (texts, lines, rectangles, lists, detail lists), each kind in the
// order of insertion. An element's "position" is its pointer; none is nullptr.
class ListElement;

class PrintJob {
public:
  // formKind 0-10 (LayoutsTab.FormID); previewArea is the designer's area in screen pixels;
  // knownPlaceholders lists the names text elements may use, each enclosed in "#".
  PrintJob(int16_t formKind, const QRect& previewArea, const PrinterMetrics& printer,
           const QString& knownPlaceholders, bool sampleMode);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // Again after choosing another printer or form kind.
  void InitPrinter(int16_t formKind, const QRect& previewArea, const PrinterMetrics& printer,
                   const QString& knownPlaceholders, bool sampleMode);

  // Layouts (ElementsTab rows). LoadLayout replaces the elements by the stored ones and returns
  // the number of rows read; -1, with the elements unchanged, when they could not be read.
  // SaveLayout replaces the stored rows by the elements in one transaction and returns the
  // number written; -1, with the stored layout unchanged, after an error (shown once the
  // transaction has ended; inside a write of the caller's, handed on to it).
  int32_t LoadLayout(int32_t layoutId, int16_t letterKind);
  int32_t SaveLayout(int32_t layoutId);

  // A drawing element (kinds 4-8) inserted at its kind's place; none for any other kind.
  LayoutElement* AddElement(int16_t kind, const ElementValues& values);
  // New values for an element of any kind, with the geometry brought up to date. In a document
  // (form kind 3 and above) the card follows the paper and the margins.
  void SetElement(LayoutElement* element, const ElementValues& values);
  // The values and kind of an element.
  const ElementValues& GetElement(const LayoutElement* element, int16_t* kind = nullptr) const;
  // False, with nothing changed, for the setting elements.
  bool RemoveElement(LayoutElement* element);
  int16_t GetElementCount() const { return static_cast<int16_t>(m_elements.size()); }
  LayoutElement* GetElementAt(int16_t index) const;
  LayoutElement* FindFirstOfKind(int16_t kind) const;
  int16_t GetKindAt(const LayoutElement* element) const { return element->Kind(); }
  // Only the four default settings.
  void ResetLayout();
  void CreateDefaultElements();
  void RemoveAllElements() { m_elements.clear(); }
  // Apply on every element in list order: the settings first, so the drawing elements see
  // the new geometry.
  void ApplyAll();

  // The job script. Start installs it from its first instruction; NextStep runs it up to the
  // next 17, 18 or 20 (the end of the entries counts as 20).
  void StartScript(std::span<const JobScriptEntry> entries, const QStringList* texts);
  int16_t NextStep();
  // Stepped once per script instruction while set (the progress window of a print run).
  void SetProgressStep(std::function<void()> step) { m_progressStep = std::move(step); }

  // Printing. Print runs the script against the layout into one document "TAVIK Printjob":
  // a grid of cards from startCell on (form kinds 0-2), else one document whose list runs over
  // pages. False after a failure, which has been shown ("Fehler beim Drucken") and has aborted
  // the document. progressStep, when set, is stepped once per script instruction.
  bool Print(std::span<const JobScriptEntry> entries, const QStringList* texts, int32_t startCell,
             PrintSurface& surface, std::function<void()> progressStep = {});
  bool PrintCardGrid(int32_t startCell, PrintSurface& surface);
  // False, with the message shown, when not one card of the layout fits the sheet.
  bool CheckCardsFit() const;
  bool PrintSingleDocument(PrintSurface& surface);

  // The designer's picture of the layout: a selected setting element alone (the sheet, margins
  // or grid), else the first card of the script with the selected element on top in red.
  void DrawPreview(std::span<const JobScriptEntry> entries, const QStringList* texts,
                   LayoutElement* selected, QPainter& painter);
  // The first element that does not lie inside the part of the card the printer reaches; none
  // when all do. Setting elements always do.
  LayoutElement* FindElementOutsidePrintable() const;

  // Placeholder values. LookupPlaceholder gives "FEHLER (" + name + ")" for a name no field has.
  // PlaceholderValue is empty for a field not in use, the sample in sample mode, else the value
  // of the current records; a number outside the dictionary prints "FEHLER (" + number + ")".
  QString LookupPlaceholder(const QString& name);
  QString PlaceholderValue(int field);
  static QString SampleValue(int field);

  // The geometry getters of the layout editor and the print dialogs.
  double GetPaperWidth() const { return m_geometry.PaperWidth; }
  double GetPaperHeight() const { return m_geometry.PaperHeight; }
  int16_t GetColumns() const { return m_geometry.Columns; }
  int16_t GetRows() const { return m_geometry.Rows; }
  double GetFormViewLeft() const { return m_geometry.FormView.left; }
  double GetFormViewTop() const { return m_geometry.FormView.top; }
  double GetGridViewWidth() const { return m_geometry.GridViewWidth(); }
  double GetGridViewHeight() const { return m_geometry.GridViewHeight(); }
  double GetCardViewWidth() const { return m_geometry.CardViewWidth(); }
  double GetCardViewHeight() const { return m_geometry.CardViewHeight(); }

  LayoutGeometry& Geometry() { return m_geometry; }
  const LayoutGeometry& Geometry() const { return m_geometry; }
  PrintTables& Tables() { return *m_tables; }
  const JobScriptRunner& Script() const { return m_script; }
  const QString& KnownPlaceholders() const { return m_knownPlaceholders; }
  int16_t FormKind() const { return m_formKind; }
  int16_t LetterKind() const { return m_letterKind; }
  bool SampleMode() const { return m_sampleMode; }
  double PixelsPerMmX() const { return m_pixelsPerMmX; }
  double PixelsPerMmY() const { return m_pixelsPerMmY; }

private:
  std::vector<std::unique_ptr<LayoutElement>>::iterator Find(const LayoutElement* element);
  void InsertInKindOrder(std::unique_ptr<LayoutElement> element);
  // The list and detail list of the layout, none when it has none.
  ListElement* List() const;
  ListElement* DetailList() const;
  // Prints every element but the lists at the origin, then the list with its detail list.
  int16_t PrintCard(PrintSurface& surface, double originX, double originY);
  bool Failed(PrintSurface& surface);

  int16_t m_formKind = 0;
  int16_t m_letterKind = 0;
  double m_pixelsPerMmX = 0.0;
  double m_pixelsPerMmY = 0.0;
  std::vector<std::unique_ptr<LayoutElement>> m_elements;
  bool m_sampleMode = false;
  std::function<void()> m_progressStep;
  LayoutGeometry m_geometry;
  QString m_knownPlaceholders;
  std::unique_ptr<PrintTables> m_tables;
  JobScriptRunner m_script;
};
