/*
 * Builds a receipt's job script. A user step and an emit open it, the user's loans (or returns
 * since a date) are selected afresh and each adds five steps, and an end step closes it.
 */
#include "lending/ReceiptScript.h"

#include "data/tables/Lends.h"
#include "data/tables/Returns.h"

namespace {

// The operand of a step that names no record.
constexpr int32_t kNoReceiptOperand = -1;

JobScriptEntry ReceiptStep(uint16_t opcode, int32_t operand = kNoReceiptOperand) {
  return {opcode, operand};
}

} // namespace

std::vector<JobScriptEntry> ReceiptScript::Write(Kind kind, int32_t userId,
                                                 const QString& returnsSince, Lends& lends,
                                                 Returns& returns,
                                                 const std::function<void()>& step) {
  // For example, a loan receipt for two loans gives 2 + 2 × 5 + 1 = 13 entries.
  std::vector<JobScriptEntry> script{ReceiptStep(4, userId), ReceiptStep(17)};
  if (kind == kLoanReceipt) {
    lends.SelectLends(userId, -2, -1, -1, QString());
    for (int32_t i = 0; i < lends.GetCount(); ++i) {
      lends.SetPos(i);
      script.insert(script.end(), {ReceiptStep(8, lends.GetLendID()), ReceiptStep(3),
                                   ReceiptStep(7), ReceiptStep(1), ReceiptStep(17)});
      // step is optional, and an empty function is never called.
      if (step) step();
    }
  } else {
    returns.SelectReturns(userId, -2, -1, returnsSince, QString());
    for (int32_t i = 0; i < returns.GetCount(); ++i) {
      returns.SetPos(i);
      script.insert(script.end(), {ReceiptStep(10, returns.GetReturnID()), ReceiptStep(12),
                                   ReceiptStep(14), ReceiptStep(1), ReceiptStep(17)});
      if (step) step();
    }
  }
  script.push_back(ReceiptStep(20));
  return script;
}
