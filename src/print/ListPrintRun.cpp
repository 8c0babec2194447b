/*
 * Wraps a VMPrintListDlg so one object carries a list print from dialog to printer. Start runs the
 * dialog modally and, on OK, marks the run started with an empty script. Append, AppendEntry and
 * AppendText then write JobScriptEntry groups into the dialog's script, and m_length holds the
 * length WriteGroup last returned. EndScript closes the script and drops the progress window
 * before Print or PrintDocument hand m_length to PrintScript. ReleaseJob is called only from
 * Release while m_started is set, and Print clears that flag.
 */
#include "print/ListPrintRun.h"

#include "common/ProgressDisplay.h"
#include "platform/Platform.h"
#include "print/JobScriptRunner.h"
#include "print/VMPrintListDlg.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

ListPrintRun::ListPrintRun(int16_t formKind, bool markedAvailable, int16_t subtype,
                           const QString& heading, QWidget* parent)
    : m_dialog(
          std::make_unique<VMPrintListDlg>(formKind, markedAvailable, subtype, heading, parent)) {}

// Destruction releases a job still started, so returning early after Start leaves nothing held.
ListPrintRun::~ListPrintRun() { Release(); }

void ListPrintRun::PrintersOnly() { m_dialog->Printer().AllowPdf(false); }

bool ListPrintRun::Start() {
  // m_length restarts at 0 whatever the operator chose, so the script is written from its first
  // entry.
  m_started = m_dialog->DoModal() == IDOK;
  m_length = 0;
  return m_started;
}

bool ListPrintRun::AllEntries() const { return m_dialog->m_AllEntries; }
bool ListPrintRun::HasDetailList() const { return m_dialog->m_HasDetailList; }
const QString& ListPrintRun::DetailOrder() const { return m_dialog->m_DetailOrder; }

void ListPrintRun::OpenProgress(int64_t entries) {
  // ProgressDisplay takes an int, so the count is clamped; e.g. 3,000,000,000 entries become
  // 2,147,483,647 steps.
  m_progress = std::make_unique<ProgressDisplay>(
      u"Druckauftrag wird erstellt.."_s,
      static_cast<int>(std::min<int64_t>(entries, std::numeric_limits<int32_t>::max())));
}

void ListPrintRun::Append(std::span<const JobScriptEntry> group) {
  // WriteGroup returns the new length, which is the position where the next group starts.
  m_length = m_dialog->WriteGroup(m_length, group);
}

void ListPrintRun::AppendEntry(std::span<const JobScriptEntry> group) {
  Append(group);
  Step();
}

void ListPrintRun::AppendText(const QString& text) {
  // The text is keyed by the index of its own kOpSetEntryText entry, taken before WriteGroup
  // advances m_length; e.g. at length 5 the entry {kOpSetEntryText, 5} is written from position 5
  // and the text goes to slot 5.
  const int32_t index = m_length;
  const JobScriptEntry entry{kOpSetEntryText, index};
  m_length = m_dialog->WriteGroup(m_length, std::span<const JobScriptEntry>(&entry, 1));
  m_dialog->WriteText(index, text);
}

void ListPrintRun::Step() {
  if (m_progress) m_progress->Step();
}

void ListPrintRun::EndScript() {
  // A writer that gives its whole script has ended it already.
  const bool ended =
      m_length > 0 && m_dialog->Script()[static_cast<size_t>(m_length - 1)].opcode == kOpEnd;
  // On an empty script m_length is 0, the check stops before indexing, and a lone end entry is
  // written.
  if (!ended) {
    const JobScriptEntry end{kOpEnd, -1};
    m_length = m_dialog->WriteGroup(m_length, std::span<const JobScriptEntry>(&end, 1));
  }
  m_progress.reset();
}

void ListPrintRun::Print() {
  // A run never started, or already printed, has no job to print.
  if (!m_started) return;
  EndScript();
  m_dialog->PrintScript(m_length, true);
  m_started = false;
}

bool ListPrintRun::PrintDocument(bool progress) {
  if (!m_started) return false;
  EndScript();
  // With progress false, PrintScript gets 0 in place of the script length.
  const bool printed = m_dialog->PrintScript(progress ? m_length : 0, false);
  // m_started stays set, so the next document rewrites the script from index 0 on the same job.
  m_length = 0;
  return printed;
}

void ListPrintRun::Release() {
  // The progress window goes even when nothing was started.
  m_progress.reset();
  if (!m_started) return;
  m_dialog->ReleaseJob();
  m_started = false;
}
