#pragma once

#include "print/JobScript.h"
#include "print/PrinterChoice.h"
#include "ui/VMDialog.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class PrintJob;
class QComboBox;
class QLineEdit;
class QListWidget;
class VMTransparentButton;

// The list-print dialog: every printable list prints through it. The operator chooses a layout of
// the list's form kind, all or the marked entries, the list title and info text the layout
// shows, the order of the detail list's rows, the number of copies and the printer.
//
// The protocol (ListPrintRun wraps it for the lists):
// 1. Construct with the form kind, whether marked entries exist, the subtype (-1 for any) and a
//    heading (may be empty); DoModal.
// 2. A result other than 1: nothing is held; destroy the dialog.
// 3. On 1 the dialog holds the job with the chosen layout, the printer and script arrays of
//    10,000 entries; g_ListTitle and g_ListInfoText are set. The caller reads m_AllEntries,
//    m_HasDetailList and m_DetailOrder.
// 4./5. The caller writes the script from index 0 with WriteGroup (which grows the arrays until
//    the group and the closing 20 fit); form kind 9 puts its texts with WriteText.
// 6. PrintScript(length, true); or, for several documents (one reminder per borrower),
//    PrintScript(length, false) per document, writing from index 0 each time, and ReleaseJob.
class VMPrintListDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kAllButton = 250;
  static constexpr int kMarkedButton = 454;
  static constexpr int kLayoutList = 575;
  static constexpr int kSortList = 128;
  static constexpr int kSortSpin = 222;
  static constexpr int kTitleEdit = 121;
  static constexpr int kInfoEdit = 188;
  static constexpr int kCopiesEdit = 190;
  static constexpr int kPrinterEdit = 571;
  static constexpr int kSetupButton = 663;
  static constexpr int kPrintButton = kSecondOK;
  static constexpr int32_t kFirstScriptCapacity = 10'000;
  static constexpr int16_t kMostCopies = 100;

  // subtype -1 offers every layout of the form kind; heading is the title's default.
  VMPrintListDlg(int16_t formKind, bool markedAvailable, int16_t subtype, const QString& heading,
                 QWidget* parent);
  ~VMPrintListDlg() override;

  // Runs the dialog; 1 after "Drucken" with every check passed, else 2. Without a layout of the
  // kind, or without any printer, it says so and gives 2 without showing the window.
  int DoModal();

  // Sets up the printer (the set-up dialog with show), A4 in the layout's orientation, and the
  // job on it.
  void ChoosePrinter(bool show);
  // Loads the selected layout and fills the sort list, title and info text for it.
  void OnLayoutChanged();
  // Moves the selected sort field up (delta <= 0) or down; beeps when it cannot move.
  void OnMoveSortField(int delta);

  // Doubles the script arrays; every entry and text keeps its index.
  void GrowScript();
  // Copies group to position on, growing the arrays first until the group and the closing 20
  // fit; the position after the group.
  int32_t WriteGroup(int32_t position, std::span<const JobScriptEntry> group);
  // Form kind 9: text at index, as an instruction 16 with that operand addresses it.
  void WriteText(int32_t index, const QString& text);
  // Prints the script once per copy; length sizes the progress window (none for 0 or less).
  // With release, ReleaseJob follows. False when the operator cancelled the PDF file prompt:
  // nothing was printed, and nothing more will be from this dialog.
  bool PrintScript(int32_t length, bool release);
  // Lets go of the script arrays, the job and the printer's file.
  void ReleaseJob();

  const std::vector<JobScriptEntry>& Script() const { return m_Script; }
  const QStringList& Texts() const { return m_Texts; }
  PrintJob* Job() const { return m_pJob.get(); }
  PrinterChoice& Printer() { return m_Printer; }
  // The layouts offered, in their order, and the labels of the sort list.
  QStringList LayoutNames() const;
  QStringList SortFieldLabels() const;

  // Results and choices, read by the caller after a result of 1.
  int16_t m_Subtype;
  QString m_DetailOrder;
  QString m_Heading;
  bool m_AllEntries = false;
  bool m_MarkedAvailable;
  bool m_HasDetailList = false;
  int16_t m_FormKind;
  QString m_ListTitle;
  QString m_PrinterName;
  QString m_InfoText;
  int16_t m_Copies = 1;
  QRect m_PreviewRect;
  int32_t m_LayoutID = -2;
  QString m_KnownPlaceholders;
  int32_t m_ScriptCapacity = 0;

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void DoDataExchange(bool saveAndValidate) override;
  void OnCancel() override;

private:
  void OnPrint();
  void OnHelp();
  // The copy count from its field; false, with the range message shown, outside 1..100.
  bool TakeCopies();
  // The layouts of the kind; false, with the message shown, when there is none.
  bool FindLayouts();
  // The title from the heading, as the layout names it.
  QString TitleFromHeading();
  // The kind of list printed ("Benutzerliste", "Mahnung"), as the standard layouts title it.
  QString KindName() const;
  // What is printed, for the name of a PDF file: the list's title, else its kind.
  QString DocumentName() const;
  void ShowFields();

  std::unique_ptr<PrintJob> m_pJob;
  PrinterChoice m_Printer;
  bool m_bPrintCancelled = false;
  std::vector<JobScriptEntry> m_Script;
  QStringList m_Texts;
  VMTransparentButton* m_btnAll;
  VMTransparentButton* m_btnMarked;
  QComboBox* m_cmbLayouts;
  QListWidget* m_lstSortFields;
  QWidget* m_spnSort;
  QLineEdit* m_edtTitle;
  QLineEdit* m_edtInfo;
  QLineEdit* m_edtCopies;
  QLineEdit* m_edtPrinter;
};
