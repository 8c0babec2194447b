/*
 * Steps through a caller-owned list of job script entries against the print tables: each
 * instruction makes a row current and records in PrintTables whether that worked, or sets the
 * media code number or entry text that the placeholders read. Start must come first. The printing
 * code then alternates NextStep, which runs instructions up to the next 17, 18 or 20, with its own
 * printing. The instructions that follow a relation (copy of loan, user of return and so on) check
 * the flag of their source row first, so a failed selection makes everything derived from it fail
 * too.
 */
#include "print/JobScriptRunner.h"

#include "data/engine/ErrorGuard.h"
#include "print/PrintTables.h"

using namespace Qt::StringLiterals;

namespace {

// The last row of a new selection becomes current; false when it is empty.
template <class Table> bool LastRowCurrent(Table& table) {
  const int32_t count = table.GetCount();
  if (count <= 0) return false;
  // The selection is left on its last row, so the placeholders read that row.
  table.SetPos(count - 1);
  return true;
}

} // namespace

void JobScriptRunner::Start(std::span<const JobScriptEntry> entries, const QStringList* texts) {
  m_entries = entries;
  m_texts = texts;
  m_position = 0;
  m_mediaCodeNumber = -1;
  m_entryText.clear();
}

int16_t JobScriptRunner::NextStep(PrintTables& tables, const std::function<void()>& step) {
  // Reset on every call, so a 15 applies only to the card that this call's 17 hands over.
  m_mediaCodeNumber = -1;
  for (;;) {
    // Called before the bounds check, so the pass that ends the script calls it too.
    if (step) step();
    if (m_position < 0 || static_cast<size_t>(m_position) >= m_entries.size()) return kOpEnd;
    const JobScriptEntry& entry = m_entries[static_cast<size_t>(m_position)];
    // The position is not advanced past a 20, so every later call returns 20 again.
    if (entry.opcode == kOpEnd) return kOpEnd;
    ++m_position;
    // A 17 or 18 has already been stepped past, so the next call continues after it.
    if (entry.opcode == kOpEmit || entry.opcode == kOpBreak)
      return static_cast<int16_t>(entry.opcode);
    // An engine error is shown by the guard; the script goes on.
    ErrorGuard::Run(false, [&] { Perform(tables, entry.opcode, entry.operand); });
  }
}

void JobScriptRunner::Perform(PrintTables& t, uint16_t opcode, int32_t operand) {
  switch (opcode) {
    case kOpSelectTitle:
      t.hasBook = t.books.SelectByID(operand);
      break;
    case kOpTitleOfCopy:
      t.hasBook = t.hasCopy && t.books.SelectByID(t.copies.GetBookID());
      break;
    case kOpSelectCopy:
      t.hasCopy = t.copies.FindID(operand);
      break;
    case kOpCopyOfLoan:
      t.hasCopy = t.hasLoan && t.copies.FindID(t.loans.GetInvID());
      break;
    case kOpSelectUser:
      t.hasUser = t.users.SelectByID(operand);
      break;
    case kOpUserOfLoan:
      t.hasUser = t.hasLoan && t.users.SelectByID(t.loans.GetUserID());
      break;
    case kOpSelectGroup:
      t.hasGroup = t.groups.FindID(operand);
      break;
    case kOpGroupOfLoan:
      // A single loan has no group (-1): its group placeholders print empty.
      t.hasGroup = t.hasLoan && t.groups.FindID(t.loans.GetGroupID());
      break;
    case kOpSelectLoan:
      t.hasLoan = t.loans.FindID(operand);
      break;
    case kOpLoansOfUser:
      t.hasLoan = false;
      if (!t.hasUser) break;
      // Replaces the loan selection with this user's loans; hasLoan stays false when the user has
      // none.
      t.loans.SelectLends(t.users.GetUserID(), -2, -1, -1, QString());
      t.hasLoan = LastRowCurrent(t.loans);
      break;
    case kOpSelectReturn:
      t.hasReturn = t.returns.FindID(operand);
      break;
    case kOpReturnsOfUserSince:
      t.hasReturn = false;
      if (!t.hasUser) break;
      // The operand is a date as a number, for example 1032024 becomes "01.03.2024".
      t.returns.SelectReturns(t.users.GetUserID(), -2, -1, OperandDate(operand), QString());
      t.hasReturn = LastRowCurrent(t.returns);
      break;
    case kOpCopyOfReturn:
      t.hasCopy = t.hasReturn && t.copies.FindID(t.returns.GetInvID());
      break;
    case kOpUserOfReturn:
      t.hasUser = t.hasReturn && t.users.SelectByID(t.returns.GetUserID());
      break;
    case kOpGroupOfReturn:
      t.hasGroup = t.hasReturn && t.groups.FindID(t.returns.GetGroupID());
      break;
    case kOpSetMediaCodeNumber:
      m_mediaCodeNumber = operand;
      break;
    case kOpSetEntryText:
      // An operand outside the texts gives the empty text.
      m_entryText =
          m_texts && operand >= 0 && operand < m_texts->size() ? m_texts->at(operand) : QString();
      break;
    default:
      break;
  }
}

QString JobScriptRunner::OperandDate(int32_t operand) {
  QString digits = QString::number(operand);
  // Only a day below 10 loses a digit as a number, so one leading zero restores it: 1032024
  // becomes "01032024", giving "01.03.2024", while 15122023 gives "15.12.2023" unchanged.
  if (digits.size() == 7) digits.prepend(u'0');
  return digits.left(2) + u'.' + digits.mid(2, 2) + u'.' + digits.right(4);
}
