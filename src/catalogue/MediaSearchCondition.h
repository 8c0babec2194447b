#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

// The conditions of the staff media search: its field rows, or one number to look up, turned
// into the title condition of Books::Find and the copy condition of Invs::Find. Typed text enters
// them only through the condition builders (quoted literals, quotes turned into blanks); numbers,
// dates and amounts are written by the builders from the checked values.
//
//   MediaSearchRow row;
//   row.field = 3;
//   row.text = u"Garten"_s;
//   const MediaSearchConditions found = MediaSearchCondition::Build(std::span(&row, 1));
//   books.Find(found.title, 2, keywordIds, !found.copy.isEmpty());
struct MediaSearchRow {
  // Field dictionary number; -1 for a row without a field.
  int16_t field = -1;
  QString text;
  // What the row's checked entry field keeps: an id, code, "ja" 1 / "nein" 0 or a number (-1
  // none), a range of whole numbers (-1 for a bound not given), dates and amounts (null: unset).
  int32_t value = -1;
  int32_t numFrom = -1;
  int32_t numTo = -1;
  OleDate date = OleDate::MakeNull();
  OleDate dateFrom = OleDate::MakeNull();
  OleDate dateTo = OleDate::MakeNull();
  Currency amount = Currency::MakeNull();
  Currency amountFrom = Currency::MakeNull();
  Currency amountTo = Currency::MakeNull();
};

struct MediaSearchConditions {
  // Restricts the titles; holds the copy fragments too.
  QString title;
  // The fragments on copy columns, in row order; empty when none.
  QString copy;
};

class MediaSearchCondition {
public:
  // The look-ups of "Nr. ... anzeigen..", in the order the value prompt offers them (its choice
  // minus one).
  enum class Number : int16_t { MediaCode = 0, Isbn, InvNumber, Mark, BillNumber };

  // The fields the rows offer, in the order of their lists.
  static constexpr std::array<int16_t, 38> kSearchFields = {
      1,  3,  6,  9,  11, 10, 12, 14, 18, 19, 20, 17, 31, 143, 32, 142, 37, 38,  39,
      40, 41, 42, 43, 44, 45, 47, 48, 49, 50, 51, 52, 53, 54,  55, 46,  57, 141, 103};

  // The check options a row's entry field is registered with for the field: dates and amounts
  // take a range (dates none after today); the others the field's own entry.
  static uint32_t EditOptions(int16_t field);
  // The field kind a row's entry field is registered with: "Ausleihungen" (57) takes a whole
  // number or a range as "Exemplare" (103) does, not the "ja"/"nein" of its list column.
  static int16_t EditKind(int16_t field);

  // The conditions of the rows under the current conjunction of the builders.
  static MediaSearchConditions Build(std::span<const MediaSearchRow> rows);
  // The conditions of a look-up other than by media code, under " AND " (which it sets).
  static MediaSearchConditions ForNumber(Number kind, const QString& value);
  // The copy condition of the one copy (" AND InvsTab.InvID=n").
  static QString ForCopy(int32_t invId);
  // An ISBN as typed, as stored: without hyphens and blanks, upper case.
  static QString CleanIsbn(const QString& typed);
};
