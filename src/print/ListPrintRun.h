#pragma once

#include "print/JobScript.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class ProgressDisplay;
class QWidget;
class VMPrintListDlg;

// How a list's print button prints: the list-print dialog and its protocol in one object.
//
//   ListPrintRun run(kind, markedRowsExist, subtype, heading, this);
//   if (!run.Start()) return;                   // "Abbruch", no layout or no printer
//   const auto& rows = run.AllEntries() ? allRows : markedRows;
//   run.OpenProgress(rows.size());              // "Druckauftrag wird erstellt.."
//   run.Append({{kOpEmit, -1}});
//   for (row : rows) run.AppendEntry(RowScript(row, run.HasDetailList(), run.DetailOrder()));
//   run.Print();                                // the closing 20, every copy, then release
//
// A writer that gives the whole script at once (its 20 included) is one Append, its progress
// callback run.Step():
//
//   run.Append(MediaListScript::Write(..., run.HasDetailList(), run.DetailOrder(),
//                                     [&run] { run.Step(); }));
//
// Append and AppendEntry grow the dialog's arrays until the group and the closing 20 fit;
// AppendEntry also steps the progress window. Printing several
// documents from one dialog (one reminder per borrower) uses PrintDocument per document and
// Release at the end. Whatever is still held goes when the object goes.
class ListPrintRun {
public:
  // formKind: LayoutsTab.FormID of the layouts offered; subtype -1 for any, else the letter
  // kind; heading is the default list title (may be empty).
  ListPrintRun(int16_t formKind, bool markedAvailable, int16_t subtype, const QString& heading,
               QWidget* parent);
  ~ListPrintRun();
  ListPrintRun(const ListPrintRun&) = delete;
  ListPrintRun& operator=(const ListPrintRun&) = delete;

  // The public terminal: the printers only, never a PDF file. Before Start.
  void PrintersOnly();
  // Runs the dialog; true when the operator pressed "Drucken" and the arrays wait for the script.
  bool Start();

  // The operator's choices, after Start.
  bool AllEntries() const;
  bool HasDetailList() const;
  // " ORDER BY ..." for the detail rows' query, or empty.
  const QString& DetailOrder() const;

  // The progress window "Druckauftrag wird erstellt.." of entries steps, which Append steps.
  void OpenProgress(int64_t entries);
  // Writes group behind the entries so far.
  void Append(std::span<const JobScriptEntry> group);
  // Writes the group of one list entry and steps the progress window.
  void AppendEntry(std::span<const JobScriptEntry> group);
  void Append(std::initializer_list<JobScriptEntry> group) {
    Append(std::span<const JobScriptEntry>(group.begin(), group.size()));
  }
  // One step of the progress window, when it is open.
  void Step();
  // Form kind 9: an instruction 16 whose text stands at its own index.
  void AppendText(const QString& text);
  // Entries written so far.
  int32_t Length() const { return m_length; }

  // Ends the script with 20 (unless the last group did), closes the progress window, prints every
  // copy and releases the job.
  void Print();
  // One document of several: prints the script so far (every copy), then the next document is
  // written from index 0. progress false prints without a progress window. False when the PDF
  // file prompt was cancelled: nothing more prints.
  bool PrintDocument(bool progress);
  // After the last PrintDocument.
  void Release();

  VMPrintListDlg& Dialog() { return *m_dialog; }

private:
  void EndScript();

  std::unique_ptr<VMPrintListDlg> m_dialog;
  std::unique_ptr<ProgressDisplay> m_progress;
  int32_t m_length = 0;
  bool m_started = false;
};
