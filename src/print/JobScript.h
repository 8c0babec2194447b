/*
 * One job script instruction: an opcode and its operand, compared memberwise.
 */
#pragma once

#include <cstdint>

struct JobScriptEntry {
  uint16_t opcode;
  int32_t operand;

  friend bool operator==(const JobScriptEntry&, const JobScriptEntry&) = default;
};
