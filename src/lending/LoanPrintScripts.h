#pragma once

#include "lending/LoansOverview.h"
#include "print/JobScript.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class Books;
class Lends;

// What the list-print dialog is asked for: the layout kind (LayoutsTab.FormID), the letter kind
// as subtype (-1 none), the heading, and whether "markierte" is offered and preselected.
struct LoanPrintSetup {
  int16_t layoutKind;
  int16_t subtype;
  QString heading;
  bool rowsSelected;
  bool operator==(const LoanPrintSetup&) const = default;
};

// Layout kinds and the letter kind of the loans overview's printouts.
constexpr int16_t kSingleLoansLayout = 5;
constexpr int16_t kGroupLoansLayout = 6;
constexpr int16_t kSingleLoansListLayout = 7;
constexpr int16_t kGroupLoansListLayout = 8;
constexpr int16_t kReminderLetter = 2;

// The list of the loans overview: kind 7 for categories 1 to 3, 8 for category 4, no subtype.
LoanPrintSetup LoanListPrintSetup(int16_t category, bool rowsSelected);
// The reminders: kind 5 per user (categories 1 to 3) or 6 per group (category 4), letter kind 2.
LoanPrintSetup ReminderPrintSetup(int16_t category, bool rowsSelected);

// The job script of the printed list for the rows' loans (their LendIDs, in list order).
// Categories 1 to 3 print one row per loan with its borrower, copy, group and title. Category 4
// prints one row per group and title and, when the layout has a detail list (detailList), the
// group's loans of that title under the weeks filter in detailOrder (an ORDER BY clause or
// empty). step, when set, is called once per row (the progress window).
std::vector<JobScriptEntry> WriteLoanListScript(const LendingTables& tables, int16_t category,
                                                std::span<const int32_t> lendIds, int16_t weeks,
                                                bool detailList, const QString& detailOrder,
                                                const std::function<void()>& step = {});

// The reminders for the rows' loans: one script per addressee, the borrowers (categories 1 to 3)
// or the groups (category 4) of the rows in the order first met. An addressee without a loan
// overdue by at least one day gets none and is counted. Reminders always test for one day
// overdue, whatever weeks the overview shows.
//
//   ReminderScriptWriter writer(lends, books, category, lendIds);
//   for (int32_t id : writer.Addressees())
//     if (auto script = writer.Write(id)) print *script;
//   "Für " + writer.WithoutReminder() + " der " + writer.Addressees().size() + ...
class ReminderScriptWriter {
public:
  ReminderScriptWriter(Lends& lends, Books& books, int16_t category,
                       std::span<const int32_t> lendIds);

  // UserIDs or GroupIDs, each once.
  const std::vector<int32_t>& Addressees() const { return m_addressees; }
  // The addressee's reminder; none (counted) when nothing of it is overdue by a day.
  std::optional<std::vector<JobScriptEntry>> Write(int32_t addressee);
  int32_t WithoutReminder() const { return m_nWithoutReminder; }

private:
  std::optional<std::vector<JobScriptEntry>> WriteUserReminder(int32_t userId);
  std::optional<std::vector<JobScriptEntry>> WriteGroupReminder(int32_t groupId);

  Lends& m_lends;
  Books& m_books;
  bool m_bPerGroup;
  std::vector<int32_t> m_addressees;
  int32_t m_nWithoutReminder = 0;
};
