#pragma once

#include "print/ColumnFormatList.h"
#include "print/ElementList.h"
#include "print/ElementPositionFields.h"
#include "print/JobScript.h"
#include "print/LayoutChoice.h"
#include "print/LayoutPreview.h"
#include "print/PrinterChoice.h"
#include "print/PrinterMetrics.h"
#include "print/TextFormatList.h"
#include "ui/VMDialog.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LayoutElement;
class PrintJob;
class QLineEdit;
class QPrinter;
class QToolButton;

// The layout editor: staff choose a form kind and one of its layouts (or "(neu)"), place its
// elements in millimetres through number fields, choose fonts, define list columns and see the
// layout filled with sample values in a preview that draws in red what the printer cannot reach.
// Layouts are saved, copied, renamed and deleted here, and imported from another database.
// The dialog wires its controls; the layout choice, the element list, the position fields, the
// text and column formats and the preview are classes of their own.
class VMLayoutDlg : public VMDialog {
  Q_OBJECT

public:
  // Layout column.
  static constexpr int kFormKindCombo = 462;
  static constexpr int kLayoutCombo = 575;
  static constexpr int kSubtypeCombo = 719;
  static constexpr int kSaveButton = 186;
  static constexpr int kCopyButton = 597;
  static constexpr int kRenameButton = 260;
  static constexpr int kDeleteButton = 198;
  static constexpr int kPrinterButton = 571;
  static constexpr int kTestPrintButton = 132;
  static constexpr int kImportButton = 562;
  static constexpr int kZoomButton = 108;
  // Elements and their properties.
  static constexpr int kElementList = 459;
  static constexpr int kAddTextButton = 503;
  static constexpr int kAddLineButton = 505;
  static constexpr int kAddRectangleButton = 507;
  static constexpr int kAddListButton = 511;
  static constexpr int kDeleteElementButton = 501;
  static constexpr int kFirstCaption = 465;
  static constexpr int kX1Edit = 468;
  static constexpr int kY1Edit = 487;
  static constexpr int kSecondCaption = 467;
  static constexpr int kX2Edit = 470;
  static constexpr int kY2Edit = 472;
  static constexpr int kX1Spin = 478;
  static constexpr int kY1Spin = 480;
  static constexpr int kX2Spin = 482;
  static constexpr int kY2Spin = 484;
  static constexpr int kDescription = 570;
  static constexpr int kChangeButton = 476;
  static constexpr int kFormatCaption = 569;
  static constexpr int kTextFieldList = 498;
  static constexpr int kTextEdit = 474;
  static constexpr int kListFieldList = 516;
  static constexpr int kDetailFieldList = 518;
  static constexpr int kShowCheck = 207;
  static constexpr int kHeadingLabel = 209;
  static constexpr int kHeadingEdit = 121;
  static constexpr int kWidthLabel = 201;
  static constexpr int kWidthEdit = 180;
  static constexpr int kWidthSpin = 496;
  static constexpr int kGapLabel = 205;
  static constexpr int kGapEdit = 689;
  static constexpr int kGapSpin = 493;

  // The editor's printer is the default printer, or without one a PDF file that stands in for
  // it, so the editor always opens; "&Drucker.." chooses another.
  explicit VMLayoutDlg(QWidget* parent);
  ~VMLayoutDlg() override;

  // Tests give printers with unprintable borders as plain metrics.
  void SetPrinterMetricsSource(std::function<PrinterMetrics(QPrinter&)> source) {
    m_metricsSource = std::move(source);
  }
  // The spinners: delta 1 is the right arrow, -1 the left one.
  void Spin(int spinnerId, int delta);

  PrintJob& Job() { return *m_pJob; }
  QPrinter& Printer() { return m_printer.Printer(); }
  int32_t LayoutID() const { return m_choice.LayoutID(); }
  bool IsModified() const { return m_Modified; }
  const QRect& PreviewRect() const { return m_preview.Rect(); }
  bool IsEnlarged() const { return m_preview.IsEnlarged(); }
  // The sample script of the preview and the test print.
  std::vector<JobScriptEntry> SampleScript() const;

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;
  void PaintClient(QPainter& painter) override;

private:
  // Layouts (choice, save, copy, rename, delete, import).
  void OnFormKindChanged();
  void OnLayoutChanged();
  void AskToSaveChanges();
  void OnSaveLayout();
  void OnCopyLayout();
  void OnRenameLayout();
  void OnDeleteLayout();
  void OnImportLayouts();

  // Elements.
  void SelectElement(int position);
  void OnElementChanged();
  void OnPropertyChanged();
  void OnInsertPlaceholder();
  void OnColumnChanged();
  void AddElement(int16_t kind, const ElementValues& values);
  void OnAddList();
  void OnDeleteElement();
  void OnChangeFont();
  // Reads the property fields; false (after a message unless quiet) when one is invalid.
  bool TakeOverFields(bool quiet);
  // Writes the taken-over fields into the selected element of that kind.
  void StoreProperties(int16_t kind);
  // Fills the fields from the selected element of that kind.
  void ShowProperties(int16_t kind);
  void ShowFields(int16_t kind);
  void ShowColumn(int slot);
  LayoutElement* SelectedElement() const { return m_elements.Selected(); }
  int16_t FormKind() const { return m_choice.FormKind(); }

  // Preview and printer.
  // A4 in the loaded paper's orientation; the job measures the printer again.
  void SetUpPrinter();
  void MeasurePrinter();
  void OnPrinter();
  void OnTestPrint();
  void OnZoom();
  void RepaintPreview();

  PrinterChoice m_printer;
  std::function<PrinterMetrics(QPrinter&)> m_metricsSource;
  std::unique_ptr<PrintJob> m_pJob;
  bool m_Modified = false;
  QString m_KnownPlaceholders;
  // While the fields are filled from an element, their change signals change nothing.
  bool m_filling = false;

  LayoutChoice m_choice;
  ElementList m_elements;
  ElementPositionFields m_position;
  TextFormatList m_textFormat;
  ColumnFormatList m_columnFormat;
  LayoutPreview m_preview;
  QToolButton* m_btnZoom;
  QLineEdit* m_edtFormat;
};
