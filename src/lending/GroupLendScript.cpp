/*
 * Builds the print job script of a group's lending list. The script has a fixed head, then one
 * block per title that has entries of the group, then an end entry. Loans or returns are selected
 * again for each title, and the entries are appended in the order the header describes.
 */
#include "lending/GroupLendScript.h"

#include "data/tables/Lends.h"
#include "data/tables/Returns.h"

namespace {

// The operand given to opcodes that carry no operand.
constexpr int32_t kNoGroupLendOperand = -1;
// User selector of the loan and return selections: any user.
constexpr int32_t kGroupLendAnyUser = -1;

JobScriptEntry GroupLendStep(uint16_t opcode, int32_t operand = kNoGroupLendOperand) {
  return {opcode, operand};
}

} // namespace

std::vector<JobScriptEntry>
GroupLendScript::Write(Kind kind, int32_t groupId, const std::vector<int32_t>& bookIds,
                       bool detailList, const QString& detailOrder, const QString& returnsSince,
                       Lends& lends, Returns& returns, const std::function<void()>& step) {
  // Group 7, for example, starts the script with {6, 7} and {17, -1}.
  std::vector<JobScriptEntry> script{GroupLendStep(6, groupId), GroupLendStep(17)};
  const bool ofReturns = kind == kReturnReceipt;
  for (const int32_t bookId : bookIds) {
    if (step) step();
    if (ofReturns)
      returns.SelectReturns(kGroupLendAnyUser, groupId, bookId, returnsSince, detailOrder);
    else
      lends.SelectLends(kGroupLendAnyUser, groupId, bookId, -1, detailOrder);
    const int32_t count = ofReturns ? returns.GetCount() : lends.GetCount();
    // A title with nothing to print adds no entries at all.
    if (count <= 0) continue;
    if (ofReturns) {
      // The first row only supplies the ID for the title block; the detail loop below walks every
      // row from 0.
      returns.SetPos(0);
      script.insert(script.end(), {GroupLendStep(10, returns.GetReturnID()), GroupLendStep(12)});
    } else {
      lends.SetPos(0);
      script.insert(script.end(), {GroupLendStep(8, lends.GetLendID()), GroupLendStep(3)});
    }
    script.insert(script.end(), {GroupLendStep(1), GroupLendStep(17)});
    // Without a detail list, neither the per-entry rows nor the break (18) are written.
    if (!detailList) continue;
    for (int32_t i = 0; i < count; ++i) {
      if (ofReturns) {
        returns.SetPos(i);
        script.insert(script.end(), {GroupLendStep(2, returns.GetInvID()),
                                     GroupLendStep(4, returns.GetUserID()), GroupLendStep(17)});
      } else {
        lends.SetPos(i);
        script.insert(script.end(), {GroupLendStep(2, lends.GetInvID()),
                                     GroupLendStep(4, lends.GetUserID()), GroupLendStep(17)});
      }
    }
    script.push_back(GroupLendStep(18));
  }
  // The end entry comes after every title, even when no title added entries.
  script.push_back(GroupLendStep(20));
  return script;
}
