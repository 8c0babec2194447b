#include "app/StartupMaintenance.h"

#include "common/Conversions.h"
#include "common/MessageQuestion.h"
#include "data/engine/Database.h"
#include "data/engine/Transaction.h"
#include "data/schema/UserCodeCounter.h"
#include "data/tables/Config.h"
#include "data/tables/Holidays.h"
#include "data/tables/Info.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "services/ExecuteSQL.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kRenumberStep = 90000;

// The first decimal digit of a positive number.
int32_t FirstDigit(int32_t number) {
  while (number >= 10)
    number /= 10;
  return number;
}

} // namespace

void SetFirstUseDates() {
  if (!g_pInfoSet->IsNeverUsed()) return;
  const OleDate today = GetToday(false);
  g_pInfo->Edit();
  g_pInfoSet->m_Last_Backup = today;
  g_pInfoSet->m_Last_RemindersPrinted = today;
  g_pInfo->Update();
}

void PurgeOldHolidays() {
  Lends lends(g_pDatabase);
  lends.SelectLends(-1, -2, -1, 0, u" ORDER BY Return"_s);
  if (lends.GetCount() <= 0) return;
  lends.SetPos(0);
  const OleDate earliestDue = lends.GetReturn();

  Holidays holidays(g_pDatabase);
  bool dateConfirmed = false;
  int deleted = 0;
  // From the last period down, so that a deletion never moves a period not yet visited.
  for (int32_t position = holidays.GetCount() - 1; position >= 0; --position) {
    holidays.SetPos(position);
    if (!(holidays.GetUntil() < earliestDue)) continue;
    if (!dateConfirmed) {
      if (MessageQuestion::Ask(u"Ist die Einstellung des Systemdatums ("_s +
                                   FormatDate(GetToday(false), 0) + u") korrekt ?"_s,
                               u"Nein"_s, u"Ja"_s) == 1) {
        return;
      }
      dateConfirmed = true;
    }
    const int32_t before = holidays.GetCount();
    holidays.Delete();
    if (holidays.GetCount() < before) ++deleted;
  }
  if (deleted > 0) {
    MessageQuestion::Ask(QString::number(deleted) +
                             u" Ferienzeiträume wurden gelöscht, da sie für die "
                             u"Mahngebührenberechnung nicht mehr benötigt werden."_s,
                         u"OK"_s);
  }
}

void RenumberUserCodes() {
  if (g_pConfigSet->m_Misc_NextUserCode <= Users::kLargestFiveDigitCode) return;
  std::optional<QString> refusal;
  {
    Transaction transaction(*g_pDatabase);
    // Another workstation may have renumbered since the record was read.
    g_pConfigSet->Requery();
    const int32_t next = g_pConfigSet->m_Misc_NextUserCode;
    if (next <= Users::kLargestFiveDigitCode) return;
    // Codes and counter go down by the same amount, so the next code stays above every code
    // given.
    const int32_t lowering = FirstDigit(next) * kRenumberStep;
    // Only a counter the codes allow lowers them, and no code below 1: a card shows none.
    refusal = UserCodeCounter::RenumberingRefusal(*g_pDatabase, lowering);
    if (!refusal) {
      ExecuteSQL(u"UPDATE UsersTab SET UserCode=UserCode-"_s + QString::number(lowering));
      g_pConfig->Edit();
      g_pConfigSet->m_Misc_NextUserCode = next - lowering;
      g_pConfig->Update();
      transaction.Commit();
    }
  }
  if (refusal) MessageQuestion::Ask(*refusal, u"OK"_s);
}
