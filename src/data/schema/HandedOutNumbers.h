#pragma once

#include <QString>

#include <cstdint>

// A counter of the settings hands its numbers out one after another, so the numbers it handed out
// lie close together: between two of them lie only those of rows deleted since, never more than
// kWidestGap. A number further than that beyond the one before it (typed by hand or imported, such
// as a code at the end of the range a card carries) is none the counter handed out, nor is any
// number beyond it: such a number never decides where the counter goes on, and never stops it.
class HandedOutNumbers {
public:
  // Wider than the gap any library leaves by deleting rows: the five-digit numbers.
  static constexpr int64_t kWidestGap = 100'000;

  // The first number of numbers (a query with the one column n) from from on that lies further
  // than kWidestGap beyond the one before it, as an expression (from an expression too, a number
  // or a parameter); NULL when there is none. The smallest number from from on is the first the
  // counter handed out.
  static QString FirstBeyondSql(const QString& numbers, const QString& from);
};
