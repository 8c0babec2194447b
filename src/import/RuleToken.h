#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"
#include "import/FunctionNames.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

class RuleToken;

// What the rewrites of one reduction share: the last token of the spent list, behind which
// consumed tokens go, and the characters the rewrites copied into texts, which count as work
// (ImportRule::Steps).
struct RuleRewrites {
  RuleToken* spentTail = nullptr;
  int64_t copiedCharacters = 0;
};

// One token of an import rule: a value, a bracket, a comma, a function or operator, or a list
// sentinel. Tokens sit in a doubly linked list owned by ImportRule. Value tokens, the right
// bracket, the comma and the sentinels never rewrite anything; the left bracket, the functions and
// the operators derive from this class and rewrite their neighbourhood in Evaluate.
class RuleToken {
public:
  enum Kind : int {
    Func = 0,
    LeftBracket = 1,
    RightBracket = 2,
    Comma = 3,
    Num = 4,
    Str = 5,
    Date = 6,
    CurY = 7,
    Bool = 8, // never made: truth values are Num tokens with the boolean flag
    Null = 9,
  };

  // Answers of Evaluate.
  enum Answer : int16_t {
    Reduced = 0,            // the token has rewritten the list
    NotApplied = 1,         // the token does not apply
    ReducedAndUnlinked = 2, // rewritten, and the token unlinked itself: the caller destroys it
    NeverApplies = 3,       // values, right brackets, commas, sentinels; counts as NotApplied
    Failed = 4,             // the rule cannot be evaluated (division by zero, overflow)
  };

  RuleToken(Kind kind, int functionIndex);
  virtual ~RuleToken();
  RuleToken(const RuleToken&) = delete;
  RuleToken& operator=(const RuleToken&) = delete;

  static std::unique_ptr<RuleToken> MakeNumber(int32_t number, bool isBoolean = false);
  static std::unique_ptr<RuleToken> MakeText(const QString& text);
  static std::unique_ptr<RuleToken> MakeDate(const OleDate& date);
  static std::unique_ptr<RuleToken> MakeAmount(const Currency& amount);

  // Rewrites the neighbourhood when the token applies. Consumed tokens are moved behind
  // rewrites.spentTail, which is advanced, or destroyed.
  virtual Answer Evaluate(RuleRewrites& rewrites);

  Kind GetKind() const { return m_kind; }
  int FunctionIndex() const { return m_function; }
  bool IsValue() const { return m_kind >= Num && m_kind <= CurY; }
  // A function or an operator.
  bool IsOperation() const { return m_function != NoFunction; }

  int32_t Number() const { return m_number; }
  bool IsBoolean() const { return m_boolean; }
  const QString& Text() const { return m_text; }
  // Moves the text out (a consumed operand's buffer, reused by its result).
  QString TakeText() { return std::exchange(m_text, QString()); }
  const OleDate& DateValue() const { return m_date; }
  const Currency& Amount() const { return m_amount; }
  void SetNumber(int32_t number) { m_number = number; }
  void SetAmount(const Currency& amount) { m_amount = amount; }

  // The column a value was read from; -1 for literals and results.
  int16_t SourceColumn() const { return m_sourceColumn; }
  void SetSourceColumn(int16_t column) { m_sourceColumn = column; }
  bool MadeByReduction() const { return m_madeByReduction; }

  RuleToken* Next() const { return m_next; }
  RuleToken* Previous() const { return m_previous; }
  // Links the token in front of next.
  void InsertBefore(RuleToken* next);
  // Takes the token out of its list, joining its neighbours.
  void Unlink();
  // Unlinks the token and puts it behind spentTail, which then points at it.
  void MoveBehind(RuleToken*& spentTail);

protected:
  // Puts result in place of the linked span first..last and disposes of the span's tokens:
  // brackets and commas are destroyed; operands are kept in the spent list when the tokenizer
  // made them and destroyed when a reduction made them; this token joins the spent list.
  void ReplaceSpan(RuleToken* first, RuleToken* last, std::unique_ptr<RuleToken> result,
                   RuleToken*& spentTail);

private:
  Kind m_kind;
  int m_function;
  int32_t m_number = 0;
  bool m_boolean = false;
  QString m_text;
  OleDate m_date;
  Currency m_amount;
  int16_t m_sourceColumn = -1;
  bool m_madeByReduction = false;
  RuleToken* m_next = nullptr;
  RuleToken* m_previous = nullptr;
};
