#pragma once

#include "LendingTest.h"

#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "data/tables/Groups.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Media.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "lending/LoansOverview.h"

#include <QString>

#include <cstdint>

// Today is 14.9.2026 (day 46279). The demo's loans give way to six of known due dates:
//   1 user 43, copy 8, single, due in 3 days      2 user 43, copy 74, single, 10 days overdue
//   3 user 9, copy 80, single, 1 day overdue      4 user 26, copy 479, "Deutsch 6b", 20 days
//   overdue 5 user 27, copy 480, "Deutsch 6b", due in 5 days (same title as copy 479) 6 user 12,
//   copy 411, "Lese-AG", 2 days overdue
// The table objects are the overview's own, on the program's database.
class LoansOverviewTest : public LendingTest {
protected:
  static constexpr double kToday = 46279.0;
  static constexpr int32_t kDeutsch6b = 3;
  static constexpr int32_t kLeseAG = 1;

  LoansOverviewTest() {
    Exec(QStringLiteral("DELETE FROM LendsTab"));
    AddLoan(1, 8, 43, 3, -1);
    AddLoan(2, 74, 43, -10, -1);
    AddLoan(3, 80, 9, -1, -1);
    AddLoan(4, 479, 26, -20, kDeutsch6b);
    AddLoan(5, 480, 27, 5, kDeutsch6b);
    AddLoan(6, 411, 12, -2, kLeseAG);
  }

  // A loan lent 14 days before its due date, which lies dueInDays from today.
  void AddLoan(int32_t lendId, int32_t invId, int32_t userId, int dueInDays, int32_t groupId) {
    const double due = kToday + dueInDays;
    Exec(QStringLiteral("INSERT INTO LendsTab (LendID, InvID, UserID, Lent, Return, Extensions, "
                        "GroupID) VALUES (%1, %2, %3, %4, %5, 0, %6)")
             .arg(lendId)
             .arg(invId)
             .arg(userId)
             .arg(due - 14)
             .arg(due)
             .arg(groupId < 0 ? QStringLiteral("NULL") : QString::number(groupId)));
  }

  Lends lends{g_pDatabase};
  Users users{g_pDatabase};
  Books books{g_pDatabase};
  Groups groups{g_pDatabase};
  Invs invs{g_pDatabase};
  Media media{g_pDatabase};
  Returns returns{g_pDatabase};
  LendingTables tables{lends, users, books, groups, media, invs, returns};
};
