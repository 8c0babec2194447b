#pragma once

#include "data/engine/DbValue.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class RuleToken;

// Result codes of a rule: the kind of its value, an invalid rule, or no value.
enum RuleResult : int16_t {
  RuleNum = 0,
  RuleStr = 1,
  RuleDate = 2,
  RuleCurY = 3,
  RuleBool = 4,
  RuleError = 5, // the rule text is invalid, or what is left is no value
  RuleNull = 6,  // no value: an empty rule, or a referenced date column holds the zero date
};

// One rule of the user import ("Vorschrift") evaluated on the column values of one source record:
// X0, X1, ... refer to the columns; the rule is turned into a list of tokens that rewrite their
// neighbourhood until nothing more applies, and the first token left is the value. Every problem
// ends in a result code; nothing is shown and nothing is thrown.
//
//   ImportRule rule;
//   rule.SetColumnCount(count);
//   rule.SetColumns(values);           // per record; the caller keeps the values
//   rule.SetRule(u"TRIM(X2)"_s);
//   if (rule.Evaluate() <= RuleBool) value = rule.GetValue();
class ImportRule {
public:
  ImportRule();
  ~ImportRule();
  ImportRule(const ImportRule&) = delete;
  ImportRule& operator=(const ImportRule&) = delete;

  void SetColumnCount(int16_t count) { m_columnCount = count; }
  // The values of the current record, element n being column Xn; read during Evaluate only.
  void SetColumns(const DbValue* values) { m_columns = values; }
  void SetRule(const QString& rule) { m_rule = rule; }

  // Discards the previous tokens, reads the rule and reduces it.
  RuleResult Evaluate();
  // The work of the last Evaluate: characters read, token evaluations and characters copied into
  // texts. For a rule on short column values it grows linearly with the length of the rule,
  // however deep its brackets and calls nest.
  int64_t Steps() const { return m_steps; }
  // The first token of the list as the last Evaluate left it (also after 5 or 6); Empty when
  // that is no value.
  DbValue GetValue() const;
  // Destroys the tokens of both lists.
  void Clear();
  // Puts a token in front of the tail of the live list.
  void Append(std::unique_ptr<RuleToken> token);
  // Lets the tokens rewrite the list, from the left and again from the left after every rewrite,
  // until none applies; the code of the first token left.
  RuleResult Reduce();

private:
  void StartLists();
  // Reads the rule into the live list; a result when the reading itself ends the evaluation.
  std::optional<RuleResult> Tokenize();
  // Appends the value of column index; RuleNull for the zero date.
  std::optional<RuleResult> AppendColumn(int index);
  // Appends what a recognised name makes; RuleError for ASSIGN.
  std::optional<RuleResult> AppendName(int functionIndex);

  int16_t m_columnCount = 0;
  const DbValue* m_columns = nullptr;
  QString m_rule;
  int64_t m_steps = 0;
  RuleToken* m_live = nullptr;  // head sentinel of the live list
  RuleToken* m_tail = nullptr;  // tail sentinel of the live list
  RuleToken* m_spent = nullptr; // head sentinel of the spent list
};
