#include "data/schema/CopyCounters.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/CreateStatement.h"
#include "data/schema/HandedOutNumbers.h"
#include "data/schema/SchemaConformer.h"

#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The last number a counter hands out: the counter beyond it stays a 32-bit number
// (Config::TakeNumbers).
constexpr int64_t kLastNumber = std::numeric_limits<int32_t>::max() - 1;

// One counter and the numbers the copies hold in its kind.
struct Counter {
  QString column;
  QString copyColumn;
  // The numbers of the copies' values, as the counter hands them out (a value of another form is
  // none it gave).
  QString numbers;
  // The setting that holds the first number it hands out, fixed once it is 1 or more; "" for a
  // counter that starts at 1.
  QString firstColumn;
  // The counter's number as staff read it.
  QString (*shown)(int64_t number);
  // The value a copy gets from the counter's number.
  DbValue (*handedOut)(int64_t number);
  // What staff read of a counter moved past a number a copy holds, derived anew, or set back to
  // unset (%1 as stored, %2 the new number).
  QString moved;
  QString derived;
  QString unset;
};

QString Plain(int64_t number) { return QString::number(number); }

// As a label shows it: "-" and at least six digits.
QString OwnCode(int64_t number) { return u'-' + QString::number(number).rightJustified(6, u'0'); }

DbValue NumberValue(int64_t number) { return DbValue(static_cast<int32_t>(number)); }
DbValue OwnCodeValue(int64_t number) { return DbValue(OwnCode(number)); }

const Counter kCounters[] = {
    {u"Misc_NextAutoInvNumber"_s, u"InvNumber"_s,
     u"SELECT InvNumber AS n FROM InvsTab WHERE typeof(InvNumber) = 'integer'"_s,
     u"Misc_FirstAutoInvNumber"_s, Plain, NumberValue,
     u"Die gespeicherte nächste automatische Inventarnummer (%1) war bereits vergeben. Sie wurde "
     u"auf %2 gesetzt, die erste Nummer nach den bereits vergebenen."_s,
     u"Die gespeicherte nächste automatische Inventarnummer (%1) war unbrauchbar: Ab ihr konnte "
     u"keine Inventarnummer vergeben werden. Sie wurde aus den vergebenen Inventarnummern neu "
     u"bestimmt und ist jetzt %2."_s,
     u"Die gespeicherte nächste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde "
     u"zurückgesetzt, da noch keine erste automatische Inventarnummer festgesetzt ist."_s},
    // Own codes are "-" and digits; eleven characters at most hold a 32-bit number.
    {u"Misc_NextMCode"_s, u"MCode"_s,
     u"SELECT CAST(substr(MCode, 2) AS INTEGER) AS n FROM InvsTab WHERE typeof(MCode) = 'text' "
     u"AND substr(MCode, 1, 1) = '-' AND length(MCode) BETWEEN 2 AND 11 AND substr(MCode, 2) NOT "
     u"GLOB '*[^0-9]*'"_s,
     QString(), OwnCode, OwnCodeValue,
     u"Der gespeicherte nächste TAVIK-eigene Mediencode (%1) war bereits vergeben. Er wurde auf "
     u"%2 gesetzt, den ersten Code nach den bereits vergebenen."_s,
     u"Der gespeicherte nächste TAVIK-eigene Mediencode (%1) war unbrauchbar: Ab ihm konnte kein "
     u"Mediencode vergeben werden. Er wurde aus den vergebenen Mediencodes neu bestimmt und ist "
     u"jetzt %2."_s,
     QString()},
};

// The counter as stored, and the first number it hands out (none while that is not fixed).
struct Stored {
  QString text;                  // as staff read it
  std::optional<int64_t> number; // a whole number
  bool empty = false;
  std::optional<int64_t> first;
  // A number it hands out from: a whole number of the 32-bit numbers it hands out.
  bool Usable() const { return number && *number >= 0 && *number <= kLastNumber; }
  // Set to nothing yet: empty or negative.
  bool Unset() const { return empty || (number && *number < 0); }
};

Stored Read(Database& db, const Counter& counter) {
  const QString first = counter.firstColumn.isEmpty()
                            ? u"1"_s
                            : u"CASE WHEN typeof("_s + counter.firstColumn +
                                  u") = 'integer' AND "_s + counter.firstColumn + u" >= 1 THEN "_s +
                                  counter.firstColumn + u" END"_s;
  Statement read(db,
                 u"SELECT "_s + counter.column + u", typeof("_s + counter.column + u"), "_s +
                     first + u" FROM ConfigTab"_s,
                 Statement::Dialect::Native);
  Stored stored;
  if (!read.Step()) return stored;
  stored.empty = read.IsNull(0);
  stored.text = stored.empty ? u"leer"_s : read.ColumnText(0);
  if (read.ColumnText(1) == u"integer"_s) stored.number = read.ColumnInt64(0);
  if (!read.IsNull(2)) stored.first = read.ColumnInt64(2);
  return stored;
}

// The largest number the counter handed out from from on (HandedOutNumbers), none beyond its last
// number; nothing when there is none.
std::optional<int64_t> LargestFrom(Database& db, const Counter& counter, int64_t from) {
  Statement read(db,
                 u"SELECT max(n) FROM ("_s + counter.numbers +
                     u") WHERE n >= ?1 AND n <= ?2 AND "
                     u"n < coalesce("_s +
                     HandedOutNumbers::FirstBeyondSql(counter.numbers, u"?1"_s) + u", ?2 + 1)"_s,
                 Statement::Dialect::Native);
  read.BindInt64(1, from);
  read.BindInt64(2, kLastNumber);
  if (!read.Step() || read.IsNull(0)) return std::nullopt;
  return read.ColumnInt64(0);
}

// Whether a copy holds the value the counter hands out next: only then does it stand in the way
// of the next copy. Numbers stored beyond a free counter (typed by hand from a ledger) leave it
// alone. The copies' unique index answers this, so the open reads no more than one key.
bool Held(Database& db, const Counter& counter, int64_t number) {
  Statement read(db, u"SELECT 1 FROM InvsTab WHERE "_s + counter.copyColumn + u" = ?1"_s,
                 Statement::Dialect::Native);
  read.Bind(1, counter.handedOut(number));
  return read.Step();
}

bool Judged(Database& db, const Counter& counter) {
  const SchemaConformer stored(db);
  const QStringList settings = stored.Columns(u"ConfigTab"_s);
  return NamedAmong(settings, counter.column) &&
         (counter.firstColumn.isEmpty() || NamedAmong(settings, counter.firstColumn)) &&
         stored.HasColumn(u"InvsTab"_s, counter.copyColumn);
}

// The counter's mend, if it needs one and the numbers leave one.
std::optional<CopyCounters::Mend> MendOf(Database& db, const Counter& counter) {
  const Stored stored = Read(db, counter);
  if (!stored.first) {
    // It hands out nothing until its first number is fixed, which sets it.
    if (stored.Unset() || stored.Usable()) return std::nullopt;
    return CopyCounters::Mend{counter.column, -1, counter.unset.arg(stored.text)};
  }
  const bool usable = stored.Usable();
  if (usable && !Held(db, counter, *stored.number)) return std::nullopt;
  const int64_t from = usable ? *stored.number : *stored.first;
  const std::optional<int64_t> largest = LargestFrom(db, counter, from);
  const int64_t next = largest ? *largest + 1 : from;
  // Every number up to the last one handed out: nothing is left to set it to.
  if (next > kLastNumber) return std::nullopt;
  return CopyCounters::Mend{counter.column, next,
                            usable ? counter.moved.arg(counter.shown(from), counter.shown(next))
                                   : counter.derived.arg(stored.text, counter.shown(next))};
}

} // namespace

std::vector<CopyCounters::Mend> CopyCounters::Mends(Database& db) {
  std::vector<Mend> mends;
  for (const Counter& counter : kCounters) {
    if (!Judged(db, counter)) continue;
    if (std::optional<Mend> mend = MendOf(db, counter)) mends.push_back(std::move(*mend));
  }
  return mends;
}
