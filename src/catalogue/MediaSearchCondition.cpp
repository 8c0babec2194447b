#include "catalogue/MediaSearchCondition.h"

#include "catalogue/TitleIndexConditions.h"

#include "common/Conversions.h"
#include "common/TextHelpers.h"
#include "data/engine/ConditionBuilders.h"
#include "ui/EntryFields.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// How a field's row is turned into a condition.
enum class MediaSearchTest : uint8_t {
  None,
  Number,    // column = value
  Contains,  // the trimmed column contains the text
  MainTitle, // the series, main title or subtitle contains the text (search form)
  Authors,   // the author or the editor holds every word (search form)
  Lendable,  // column = True / False
  Date,      // exact date, else a range
  Amount,    // exact amount, else a range
  LendTimes, // exact number, else a range
  CopyCount, // the title's number of copies, exact or a range
  Lent,      // a copy on loan, or none
  HasText,   // the memo holds text, or is empty
};

struct MediaSearchField {
  int16_t field;
  MediaSearchTest test;
  QStringView column;
  // A test on a copy column: part of the copy condition too.
  bool copy;
};

const MediaSearchField* FindMediaSearchField(int16_t field) {
  using enum MediaSearchTest;
  static constexpr MediaSearchField kMediaSearchFields[] = {
      {1, Number, u"MediumID", false},
      {3, MainTitle, u"", false},
      {6, Authors, u"", false},
      {9, Contains, u"BooksTab.City", false},
      {10, Contains, u"Year", false},
      {11, Contains, u"Press", false},
      {12, Contains, u"Language", false},
      {14, Contains, u"Additional", false},
      {17, Contains, u"BooksTab.Comments", false},
      {18, Contains, u"BooksTab.Variable1", false},
      {19, Contains, u"BooksTab.Variable2", false},
      {20, Contains, u"BooksTab.Variable3", false},
      {31, Contains, u"Script", false},
      {32, Contains, u"Abstract", false},
      {37, Contains, u"InvsTab.Mark", true},
      {40, Contains, u"BillNumber", true},
      {46, Contains, u"InvsTab.Comments", true},
      {54, Contains, u"InvsTab.Variable1", true},
      {55, Contains, u"InvsTab.Variable2", true},
      {38, Number, u"Acquisition", true},
      {39, Number, u"DealerID", true},
      {44, Number, u"OwnerID", true},
      {45, Number, u"InvsTab.LocationID", true},
      {49, Number, u"InvsTab.Status", true},
      {50, Number, u"Dismission", true},
      {51, Number, u"RecipientID", true},
      {48, Lendable, u"Lendable", true},
      {41, Date, u"BillDate", true},
      {47, Date, u"Catalogized", true},
      {52, Date, u"DismissionDate", true},
      {42, Amount, u"Price", true},
      {43, Amount, u"PricePaid", true},
      {53, Amount, u"Proceeds", true},
      {57, LendTimes, u"LendTimes", true},
      {103, CopyCount, u"", false},
      {141, Lent, u"", true},
      {142, HasText, u"Abstract", false},
      {143, HasText, u"Script", false},
  };
  const auto found = std::find_if(std::begin(kMediaSearchFields), std::end(kMediaSearchFields),
                                  [field](const MediaSearchField& f) { return f.field == field; });
  return found == std::end(kMediaSearchFields) ? nullptr : found;
}

// Comparison codes of the builders.
constexpr int16_t kSearchEqual = 0;
constexpr int16_t kSearchAtMost = 3;
constexpr int16_t kSearchAtLeast = 5;

// The exact value, else "(" lower ">=" [" AND " upper "<="] ")", else upper "<=" alone. append
// adds the test of one bound (exact, lower or upper) with a code and conjunction, nothing when
// that bound is unset.
enum class RangeBound : uint8_t { Exact, Lower, Upper };

template <class Append> void AppendRange(QString& where, const Append& append) {
  const QString conjunction = CurrentConjunction();
  const qsizetype before = where.size();
  append(RangeBound::Exact, kSearchEqual, QString());
  if (where.size() != before) return;
  append(RangeBound::Lower, kSearchAtLeast, conjunction + u"("_s);
  if (where.size() != before) {
    append(RangeBound::Upper, kSearchAtMost, kConjunctionAnd);
    where += u")"_s;
    return;
  }
  append(RangeBound::Upper, kSearchAtMost, QString());
}

template <class T>
const T& BoundOf(RangeBound bound, const T& exact, const T& lower, const T& upper) {
  return bound == RangeBound::Exact ? exact : (bound == RangeBound::Lower ? lower : upper);
}

void AppendRowTest(QString& where, const MediaSearchField& f, const MediaSearchRow& row) {
  using enum MediaSearchTest;
  const QString column = f.column.toString();
  const QString conjunction = CurrentConjunction();
  QString text = row.text;
  Trimmed(text);
  switch (f.test) {
    case None:
      break;
    case Number:
      AddNumberCondition(where, column, row.value, -1, kSearchEqual);
      break;
    case Contains: {
      const QString test = TitleIndexConditions::Contains(column, text);
      if (!test.isEmpty()) where += conjunction + test;
      break;
    }
    case MainTitle: {
      // The search form of the text (quotes become blanks); a text of separators only would
      // find every title. The form never begins or ends with a blank, so testing the columns
      // as stored finds what testing them trimmed would.
      const QString extract = NormalizeSearchText(text, {}, {});
      if (!extract.isEmpty()) where += conjunction + TitleIndexConditions::TitleContains(extract);
      break;
    }
    case Authors: {
      const QString authors = TitleIndexConditions::AuthorOrEditor(text);
      if (!authors.isEmpty()) where += conjunction + authors;
      break;
    }
    case Lendable:
      AddBoolCondition(where, column, static_cast<int16_t>(row.value), kSearchEqual);
      break;
    case Date:
      AppendRange(where, [&](RangeBound bound, int16_t code, const QString& c) {
        AddDateCondition(where, column, BoundOf(bound, row.date, row.dateFrom, row.dateTo), code,
                         c);
      });
      break;
    case Amount:
      AppendRange(where, [&](RangeBound bound, int16_t code, const QString& c) {
        AddCurrencyCondition(where, column,
                             BoundOf(bound, row.amount, row.amountFrom, row.amountTo), code, c);
      });
      break;
    case LendTimes:
      AppendRange(where, [&](RangeBound bound, int16_t code, const QString& c) {
        AddNumberCondition(where, column, BoundOf(bound, row.value, row.numFrom, row.numTo), -1,
                           code, c);
      });
      break;
    case CopyCount: {
      const QString count =
          u"(SELECT Count(*) FROM InvsTab WHERE InvsTab.BookID=BooksTab.BookID)"_s;
      if (row.value >= 0) {
        where += conjunction + count + u"="_s + QString::number(row.value);
      } else if (row.numFrom >= 0) {
        where += conjunction + u"("_s + count + u">="_s + QString::number(row.numFrom);
        if (row.numTo >= 0) where += u" AND "_s + count + u"<="_s + QString::number(row.numTo);
        where += u")"_s;
      } else if (row.numTo >= 0) {
        where += conjunction + count + u"<="_s + QString::number(row.numTo);
      }
      break;
    }
    case Lent:
      if (row.value == 1)
        where += conjunction + u"(InvsTab.InvID IN (SELECT DISTINCT InvID FROM LendsTab))"_s;
      else if (row.value == 0)
        where += conjunction + u"(InvsTab.InvID NOT IN (SELECT DISTINCT InvID FROM LendsTab))"_s;
      break;
    case HasText:
      if (row.value == 1)
        where += conjunction + u"Len("_s + column + u")>0"_s;
      else if (row.value == 0)
        where += conjunction + u"(Len("_s + column + u")=0 OR IsNull("_s + column + u")=True)"_s;
      break;
  }
}

} // namespace

uint32_t MediaSearchCondition::EditOptions(int16_t field) {
  switch (field) {
    case 41:
    case 47:
    case 52:
      return EntryFields::kDateRange | EntryFields::kNoFutureDate;
    case 42:
    case 43:
    case 53:
      return EntryFields::kAmountRange;
    default:
      return 0;
  }
}

int16_t MediaSearchCondition::EditKind(int16_t field) { return field == 57 ? 103 : field; }

MediaSearchConditions MediaSearchCondition::Build(std::span<const MediaSearchRow> rows) {
  MediaSearchConditions conditions;
  for (const MediaSearchRow& row : rows) {
    const MediaSearchField* f = FindMediaSearchField(row.field);
    if (f == nullptr) continue;
    QString test;
    AppendRowTest(test, *f, row);
    conditions.title += test;
    if (f->copy) conditions.copy += test;
  }
  return conditions;
}

QString MediaSearchCondition::CleanIsbn(const QString& typed) {
  QString isbn = typed;
  isbn.remove(u'-');
  isbn.remove(u' ');
  return isbn.toUpper();
}

QString MediaSearchCondition::ForCopy(int32_t invId) {
  return u" AND InvsTab.InvID="_s + QString::number(invId);
}

MediaSearchConditions MediaSearchCondition::ForNumber(Number kind, const QString& value) {
  SetConjunctionAnd();
  MediaSearchConditions conditions;
  QString& where = conditions.title;
  switch (kind) {
    case Number::MediaCode:
      // Looked up as a copy, not by a condition.
      break;
    case Number::Isbn:
      AddTextCondition(where, u"ISBN"_s, CleanIsbn(value), QString(), kSearchEqual);
      break;
    case Number::InvNumber:
      if (IsInteger(value, true))
        AddNumberCondition(where, u"InvNumber"_s, StrToLong(value), 0, kSearchEqual);
      conditions.copy = where;
      break;
    case Number::Mark:
      AddTextCondition(where, u"InvsTab.Mark"_s, value, QString(), kSearchEqual);
      conditions.copy = where;
      break;
    case Number::BillNumber:
      AddTextCondition(where, u"BillNumber"_s, value, QString(), kSearchEqual);
      conditions.copy = where;
      break;
  }
  return conditions;
}
