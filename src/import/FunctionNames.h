#pragma once

#include <array>
#include <string_view>

// Function indices of the import rule language: the functions, the reserved name ASSIGN, the
// operators, the truth values and NoFunction, the index of every token that is no function.
enum RuleFunction : int {
  FnTrim = 0,
  FnStr,
  FnNum,
  FnDate,
  FnCur,
  FnBool,
  FnYear,
  FnMonth,
  FnDay,
  FnUpper,
  FnLower,
  FnLeft,
  FnRight,
  FnMid,
  FnLen,
  FnInStr,
  FnFindOneOf,
  FnCmpStr,
  FnAssign,
  OpPlus,
  OpMinus,
  OpTimes,
  OpDivide,
  OpEqual,
  OpLess,
  OpGreater,
  OpLessEqual,
  OpGreaterEqual,
  OpNotEqual,
  NameJa,
  NameNein,
  NoFunction,
};

// The names by function index. The tokenizer matches entries 0 to 30; "NOFUNC" is never matched.
inline constexpr std::array<std::string_view, 32> FunctionNames = {
    "TRIM",      "STR",    "NUM",    "DATE", "CUR",   "BOOL", "YEAR", "MONTH",
    "DAY",       "UPPER",  "LOWER",  "LEFT", "RIGHT", "MID",  "LEN",  "INSTR",
    "FINDONEOF", "CMPSTR", "ASSIGN", "+",    "-",     "*",    "/",    "=",
    "<",         ">",      "<=",     ">=",   "<>",    "JA",   "NEIN", "NOFUNC"};
