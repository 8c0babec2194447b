#pragma once

#include "print/JobScript.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

struct PrintTables;

// The instructions of a job script. Each one makes a record of a print table current or sets a
// value for the placeholders; 17 (a card or row is ready), 18 (a list ends) and 20 (the job
// ends) hand control back to the printing code.
enum JobOpcode : uint16_t {
  kOpSelectTitle = 0,
  kOpTitleOfCopy = 1,
  kOpSelectCopy = 2,
  kOpCopyOfLoan = 3,
  kOpSelectUser = 4,
  kOpUserOfLoan = 5,
  kOpSelectGroup = 6,
  kOpGroupOfLoan = 7,
  kOpSelectLoan = 8,
  kOpLoansOfUser = 9,
  kOpSelectReturn = 10,
  kOpReturnsOfUserSince = 11,
  kOpCopyOfReturn = 12,
  kOpUserOfReturn = 13,
  kOpGroupOfReturn = 14,
  kOpSetMediaCodeNumber = 15,
  kOpSetEntryText = 16,
  kOpEmit = 17,
  kOpBreak = 18,
  kOpEnd = 20,
};

// Runs a job script that the caller owns (the entries and texts must outlive the run) against
// the tables of a print job.
class JobScriptRunner {
public:
  // Installs a script and starts it from its first instruction.
  void Start(std::span<const JobScriptEntry> entries, const QStringList* texts);
  // Runs instructions up to the next 17, 18 or 20 and returns it; the position stays on a 20.
  // The end of the entries counts as 20, so a script without one ends there. step is called
  // once per instruction read (the progress window), when set.
  int16_t NextStep(PrintTables& tables, const std::function<void()>& step = {});

  int32_t Position() const { return m_position; }
  // Set by instruction 15 for the next card, -1 otherwise.
  int32_t MediaCodeNumber() const { return m_mediaCodeNumber; }
  // Set by instruction 16.
  const QString& EntryText() const { return m_entryText; }

  // The date text dd.mm.yyyy of an operand written as the decimal number ddmmyyyy.
  static QString OperandDate(int32_t operand);

private:
  void Perform(PrintTables& tables, uint16_t opcode, int32_t operand);

  std::span<const JobScriptEntry> m_entries;
  const QStringList* m_texts = nullptr;
  int32_t m_position = 0;
  int32_t m_mediaCodeNumber = -1;
  QString m_entryText;
};
