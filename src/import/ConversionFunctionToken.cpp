#include "import/ConversionFunctionToken.h"

#include "common/Conversions.h"
#include "data/engine/DbValue.h"

#include <limits>

namespace {

std::unique_ptr<RuleToken> RuleTextOf(const RuleToken& value) {
  switch (value.GetKind()) {
    case RuleToken::Num:
      return RuleToken::MakeText(QString::number(value.Number()));
    case RuleToken::Date:
      return RuleToken::MakeText(FormatDate(value.DateValue(), 0));
    case RuleToken::CurY:
      return RuleToken::MakeText(CurrencyToStr(value.Amount(), false));
    default:
      return nullptr;
  }
}

std::unique_ptr<RuleToken> RuleNumberOf(const RuleToken& value) {
  if (value.GetKind() == RuleToken::Str) return RuleToken::MakeNumber(StrToLong(value.Text()));
  if (value.GetKind() != RuleToken::CurY) return nullptr;
  // Whole hundredths, truncated toward zero; an amount whose hundredths do not fit 32 bits has no
  // number.
  const int64_t hundredths = value.Amount().raw() / 100;
  if (hundredths < std::numeric_limits<int32_t>::min() ||
      hundredths > std::numeric_limits<int32_t>::max())
    return nullptr;
  return RuleToken::MakeNumber(static_cast<int32_t>(hundredths));
}

std::unique_ptr<RuleToken> RuleDateOf(const RuleToken& value) {
  if (value.GetKind() != RuleToken::Str) return nullptr;
  // A fixed reading (day first, or ISO), so that the rule does not depend on the locale.
  const OleDate date = DbValue::ParseDateText(value.Text());
  if (!date.IsValid()) return nullptr;
  return RuleToken::MakeDate(date.DatePart());
}

std::unique_ptr<RuleToken> RuleAmountOf(const RuleToken& value) {
  if (value.GetKind() == RuleToken::Num)
    return RuleToken::MakeAmount(Currency::FromRaw(int64_t{value.Number()} * 100));
  if (value.GetKind() != RuleToken::Str) return nullptr;
  // An empty text is no amount at all: a null amount, so a blank source field stays empty.
  Currency amount;
  if (!StrToCurrency(amount, value.Text(), false)) return nullptr;
  return RuleToken::MakeAmount(amount);
}

} // namespace

std::unique_ptr<RuleToken> ConversionFunctionToken::Compute(const Arguments& arguments) const {
  const RuleToken& value = *arguments[0];
  switch (FunctionIndex()) {
    case FnStr:
      return RuleTextOf(value);
    case FnNum:
      return RuleNumberOf(value);
    case FnDate:
      return RuleDateOf(value);
    case FnCur:
      return RuleAmountOf(value);
    case FnBool:
      if (value.GetKind() != Num) return nullptr;
      return MakeNumber(value.Number() > 0 ? 1 : 0, true);
    default:
      break;
  }
  if (value.GetKind() != Date) return nullptr;
  const OleDate& date = value.DateValue();
  switch (FunctionIndex()) {
    case FnYear:
      return MakeNumber(date.GetYear());
    case FnMonth:
      return MakeNumber(date.GetMonth());
    default:
      return MakeNumber(date.GetDay());
  }
}
