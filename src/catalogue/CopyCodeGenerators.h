#pragma once

#include <QString>

#include <cstdint>

// The values a series of copies gets from a start value: shelf-mark counters, media codes and
// inventory numbers counted on by the copy's index, and the last value of a series for the
// previews. No database, no display.
class CopyCodeGenerators {
public:
  // The text of a start that cannot be counted that far.
  static const QString kInvalid;

  // The counter of copy index (0 for the first): a number keeps the start's length with leading
  // zeros (at most four of them), a single letter moves on in its case up to "z"; "#?" otherwise.
  // Numbers are counted on 64 bits; a start too long for that gives "#?".
  static QString FormatMarkCounter(const QString& start, int32_t index);
  // The code with n added to its last run of digits, counted as a digit string with carry: the
  // zeros keep the code's length and a result that needs more room grows. Without a digit the
  // code gets n behind it.
  static QString IncrementCodeText(const QString& code, int32_t n);
  // The number typed as decimal digits only that fits 32 bits, or false.
  static bool ParseInvNumber(const QString& text, int32_t& number);
  // The last of count inventory numbers from start: "" for an empty start, "#?" for one that is
  // not digits only or whose series passes the 32-bit range.
  static QString LastGeneratedInvNumber(const QString& start, int32_t count);
  // The last of count media codes from start: "" for an empty start; "#?" for a foreign start
  // shorter than the foreign codes stored (auxCodeLength) and for an own start ("-") unless codes
  // are printed in advance and it is "-" with at least six digits only.
  static QString LastGeneratedMCode(const QString& start, int32_t count, int16_t auxCodeLength,
                                    bool cardsInAdvance);
};
