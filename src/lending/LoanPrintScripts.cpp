/*
 * Builds the print setups and job scripts for loan lists and reminders. Each script is a sequence
 * of opcodes that select a loan, user, group, copy or title, then emit, break or end.
 * WriteLoanListScript turns the listed loans into one script. ReminderScriptWriter first collects
 * the distinct addressees of the listed loans, then writes one script per addressee on request and
 * counts those with nothing overdue. Each read runs inside a read snapshot, with errors held until
 * it ends.
 */
#include "lending/LoanPrintScripts.h"

#include "data/engine/ErrorGuard.h"
#include "data/engine/ReadSnapshot.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "print/JobScriptRunner.h"

#include <algorithm>

namespace {

// A loan counts for a reminder once it is overdue by this many days.
constexpr int16_t kReminderOverdueDays = 1;

// Opcodes without an operand take -1.
void PutScriptEntry(std::vector<JobScriptEntry>& script, JobOpcode opcode, int32_t operand = -1) {
  script.push_back({opcode, operand});
}

} // namespace

LoanPrintSetup LoanListPrintSetup(int16_t category, bool rowsSelected) {
  // The group layout is chosen only for kGroupSummary; the second field is -1 here, where the
  // reminder setup puts kReminderLetter.
  return {category == kGroupSummary ? kGroupLoansListLayout : kSingleLoansListLayout, -1, QString(),
          rowsSelected};
}

LoanPrintSetup ReminderPrintSetup(int16_t category, bool rowsSelected) {
  return {category == kGroupSummary ? kGroupLoansLayout : kSingleLoansLayout, kReminderLetter,
          QString(), rowsSelected};
}

std::vector<JobScriptEntry> WriteLoanListScript(const LendingTables& tables, int16_t category,
                                                std::span<const int32_t> lendIds, int16_t weeks,
                                                bool detailList, const QString& detailOrder,
                                                const std::function<void()>& step) {
  LoansOverview overview(tables);
  Lends& lends = tables.lends;
  // One read of every row's loans; an error is shown once the read has ended.
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*lends.GetDatabase());
  std::vector<JobScriptEntry> script;
  const bool summary = category == kGroupSummary;
  // This is six entries per row plus the leading emit and the closing end; the detail rows of a
  // summary grow the vector beyond that.
  script.reserve(lendIds.size() * 6 + 2);
  PutScriptEntry(script, kOpEmit);
  for (const int32_t lendId : lendIds) {
    // step runs once per row, before that row's entries are written.
    if (step) step();
    if (!summary) {
      PutScriptEntry(script, kOpSelectLoan, lendId);
      PutScriptEntry(script, kOpUserOfLoan);
      PutScriptEntry(script, kOpCopyOfLoan);
      PutScriptEntry(script, kOpGroupOfLoan);
      PutScriptEntry(script, kOpTitleOfCopy);
      PutScriptEntry(script, kOpEmit);
      continue;
    }
    // The row's loan is found again; the group's loans of its title are the detail rows.
    std::vector<int32_t> details;
    lends.SelectAllLends();
    // A loan that is no longer found leaves no detail rows, but its summary row is still written.
    if (lends.FindID(lendId)) {
      overview.MakeLoanRecordsCurrent();
      // The details are the loans of the found loan's group and the copy's title, filtered by the
      // overdue days derived from weeks and sorted by detailOrder.
      lends.SelectLends(-1, lends.GetGroupID(), tables.invs.GetBookID(),
                        LoansOverview::OverdueDays(weeks), detailOrder);
      for (int32_t i = 0; i < lends.GetCount(); ++i) {
        lends.SetPos(i);
        details.push_back(lends.GetLendID());
      }
    }
    PutScriptEntry(script, kOpSelectLoan, lendId);
    PutScriptEntry(script, kOpGroupOfLoan);
    PutScriptEntry(script, kOpCopyOfLoan);
    PutScriptEntry(script, kOpTitleOfCopy);
    PutScriptEntry(script, kOpEmit);
    // Without detailList the row gets no break either.
    if (!detailList) continue;
    for (const int32_t detail : details) {
      PutScriptEntry(script, kOpSelectLoan, detail);
      PutScriptEntry(script, kOpUserOfLoan);
      PutScriptEntry(script, kOpCopyOfLoan);
      PutScriptEntry(script, kOpEmit);
    }
    PutScriptEntry(script, kOpBreak);
  }
  PutScriptEntry(script, kOpEnd);
  return script;
}

// Collects the addressees in the order first met, each one once: groups for a group summary, users
// otherwise.
ReminderScriptWriter::ReminderScriptWriter(Lends& lends, Books& books, int16_t category,
                                           std::span<const int32_t> lendIds)
    : m_lends(lends), m_books(books), m_bPerGroup(category == kGroupSummary) {
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_lends.GetDatabase());
  m_lends.SelectAllLends();
  for (const int32_t lendId : lendIds) {
    // A loan returned since the list was filled has no addressee any more.
    if (!m_lends.FindID(lendId)) continue;
    const int32_t addressee = m_bPerGroup ? m_lends.GetGroupID() : m_lends.GetUserID();
    // A negative id, such as a single loan's group in a group summary, gives no addressee.
    if (addressee < 0) continue;
    if (std::find(m_addressees.begin(), m_addressees.end(), addressee) == m_addressees.end())
      m_addressees.push_back(addressee);
  }
}

std::optional<std::vector<JobScriptEntry>> ReminderScriptWriter::Write(int32_t addressee) {
  const ErrorGuard::HeldErrors errors;
  const ReadSnapshot snapshot(*m_lends.GetDatabase());
  std::optional<std::vector<JobScriptEntry>> script =
      m_bPerGroup ? WriteGroupReminder(addressee) : WriteUserReminder(addressee);
  // m_nWithoutReminder counts the addressees for whom no script is written.
  if (!script) ++m_nWithoutReminder;
  return script;
}

std::optional<std::vector<JobScriptEntry>> ReminderScriptWriter::WriteUserReminder(int32_t userId) {
  // This first selection only tests for a loan overdue by a day; -2 takes group and single loans
  // alike.
  m_lends.SelectLends(userId, -2, -1, kReminderOverdueDays, QString());
  if (m_lends.GetCount() <= 0) return std::nullopt;
  // The reminder lists every open loan of the user, also those not yet due.
  m_lends.SelectLends(userId, -2, -1, 0, QString());
  std::vector<JobScriptEntry> script;
  PutScriptEntry(script, kOpSelectUser, userId);
  PutScriptEntry(script, kOpEmit);
  for (int32_t i = 0; i < m_lends.GetCount(); ++i) {
    m_lends.SetPos(i);
    PutScriptEntry(script, kOpSelectLoan, m_lends.GetLendID());
    PutScriptEntry(script, kOpCopyOfLoan);
    PutScriptEntry(script, kOpTitleOfCopy);
    PutScriptEntry(script, kOpGroupOfLoan);
    PutScriptEntry(script, kOpEmit);
  }
  PutScriptEntry(script, kOpEnd);
  return script;
}

std::optional<std::vector<JobScriptEntry>>
ReminderScriptWriter::WriteGroupReminder(int32_t groupId) {
  std::vector<JobScriptEntry> script;
  PutScriptEntry(script, kOpSelectGroup, groupId);
  PutScriptEntry(script, kOpEmit);
  bool overdue = false;
  m_books.SelectGroup(groupId, QString());
  for (int32_t t = 0; t < m_books.GetCount(); ++t) {
    m_books.SetPos(t);
    // A group reminder lists only the loans overdue by a day, title by title.
    m_lends.SelectLends(-1, groupId, m_books.GetBookID(), kReminderOverdueDays, QString());
    const int32_t loans = m_lends.GetCount();
    if (loans <= 0) continue;
    overdue = true;
    m_lends.SetPos(0);
    // The title's first loan heads its block, then each loan follows with its borrower, and a
    // break closes the title.
    PutScriptEntry(script, kOpSelectLoan, m_lends.GetLendID());
    PutScriptEntry(script, kOpCopyOfLoan);
    PutScriptEntry(script, kOpTitleOfCopy);
    PutScriptEntry(script, kOpEmit);
    for (int32_t i = 0; i < loans; ++i) {
      m_lends.SetPos(i);
      PutScriptEntry(script, kOpSelectLoan, m_lends.GetLendID());
      PutScriptEntry(script, kOpCopyOfLoan);
      PutScriptEntry(script, kOpUserOfLoan);
      PutScriptEntry(script, kOpEmit);
    }
    PutScriptEntry(script, kOpBreak);
  }
  // With no overdue title, the entries already written for the group are dropped.
  if (!overdue) return std::nullopt;
  PutScriptEntry(script, kOpEnd);
  return script;
}
