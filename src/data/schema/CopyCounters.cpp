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
  // What staff read of a first number the settings cannot hold, fixed at the number the counter
  // hands out, fixed past the numbers the copies hold, or set back to unset (%1 as stored, %2 the
  // new number).
  QString firstFromCounter;
  QString firstDerived;
  QString firstUnset;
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
     u"Die gespeicherte nächste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde auf "
     u"-1 (nicht festgesetzt) zurückgesetzt, da noch keine erste automatische Inventarnummer "
     u"festgesetzt ist."_s,
     u"Die gespeicherte erste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde auf %2 "
     u"gesetzt, die nächste automatische Inventarnummer."_s,
     u"Die gespeicherte erste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde auf %2 "
     u"gesetzt, die erste Nummer nach den bereits vergebenen Inventarnummern."_s,
     u"Die gespeicherte erste automatische Inventarnummer (%1) war unbrauchbar. Sie wurde auf -1 "
     u"(nicht festgesetzt) zurückgesetzt; bitte legen Sie sie in den Grundeinstellungen fest."_s},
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
     QString(), QString(), QString(), QString()},
};

// The counter as stored, and the first number it hands out.
struct Stored {
  QString text;                  // as staff read it
  std::optional<int64_t> number; // a whole number
  bool empty = false;
  // The first number it hands out where that is fixed: a whole number of 1 or more it can hand
  // out.
  std::optional<int64_t> first;
  // Not fixed yet: -1, as the settings keep it until staff fix it.
  bool firstUnset = false;
  QString firstText; // as staff read it
  // A number it hands out from: a whole number of the 32-bit numbers it hands out.
  bool Usable() const { return number && *number >= 0 && *number <= kLastNumber; }
  // Set to nothing yet: empty or negative.
  bool Unset() const { return empty || (number && *number < 0); }
  // A first number the settings cannot hold: below 1 but the unset -1, empty, of another kind, or
  // one it cannot hand out.
  bool FirstUnsound() const { return !first && !firstUnset; }
};

Stored Read(Database& db, const Counter& counter) {
  const QString first = counter.firstColumn.isEmpty() ? u"1"_s : counter.firstColumn;
  Statement read(db,
                 u"SELECT "_s + counter.column + u", typeof("_s + counter.column + u"), "_s +
                     first + u", typeof("_s + first + u") FROM ConfigTab"_s,
                 Statement::Dialect::Native);
  Stored stored;
  if (!read.Step()) return stored;
  stored.empty = read.IsNull(0);
  stored.text = stored.empty ? u"leer"_s : read.ColumnText(0);
  if (read.ColumnText(1) == u"integer"_s) stored.number = read.ColumnInt64(0);
  stored.firstText = read.IsNull(2) ? u"leer"_s : read.ColumnText(2);
  if (read.ColumnText(3) == u"integer"_s) {
    const int64_t value = read.ColumnInt64(2);
    if (value >= 1 && value <= kLastNumber) stored.first = value;
    stored.firstUnset = value == -1;
  }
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

// The counter's mend, if it needs one and the numbers leave one, where it hands out numbers from
// first on (none while that is not fixed).
std::optional<CopyCounters::Mend> CounterMend(Database& db, const Counter& counter,
                                              const Stored& stored, std::optional<int64_t> first) {
  const bool usable = stored.Usable();
  if (usable && !Held(db, counter, *stored.number)) return std::nullopt;
  if (!usable && !first) {
    // It hands out nothing until its first number is fixed, which sets it.
    if (stored.Unset()) return std::nullopt;
    return CopyCounters::Mend{counter.column, -1, counter.unset.arg(stored.text)};
  }
  const int64_t from = usable ? *stored.number : *first;
  const std::optional<int64_t> largest = LargestFrom(db, counter, from);
  const int64_t next = largest ? *largest + 1 : from;
  // Every number up to the last one handed out: nothing is left to set it to.
  if (next > kLastNumber) return std::nullopt;
  return CopyCounters::Mend{counter.column, next,
                            usable ? counter.moved.arg(counter.shown(from), counter.shown(next))
                                   : counter.derived.arg(stored.text, counter.shown(next))};
}

// The mends of a first number the settings cannot hold, and of the counter with it. Only fixing
// the first number sets the counter, so a counter that hands out numbers says the numbering was
// fixed, and copies holding numbers it can have handed out say so too: the first number is fixed
// again at the number the counter hands out next (moved past the numbers stored from it on, or
// past the copies' numbers), as the settings fix it, so that numbers below it stay open to old
// stock typed in and no copy stands in the way of the next. A counter still unset, or no number
// among the copies, leaves the numbering to staff: the first number is set back to unset, which
// the settings let them fix.
std::vector<CopyCounters::Mend> FirstMends(Database& db, const Counter& counter,
                                           const Stored& stored) {
  const auto fixedAt = [&](int64_t next, const QString& line) {
    return CopyCounters::Mend{counter.firstColumn, next,
                              line.arg(stored.firstText, counter.shown(next))};
  };
  if (stored.number && *stored.number >= 1 && *stored.number <= kLastNumber) {
    const std::optional<CopyCounters::Mend> moved = CounterMend(db, counter, stored, std::nullopt);
    std::vector<CopyCounters::Mend> mends{
        fixedAt(moved ? moved->value : *stored.number, counter.firstFromCounter)};
    if (moved) mends.push_back(*moved);
    return mends;
  }
  // A negative counter is the settings' own "not fixed"; an empty one or one of another kind is
  // none the program wrote.
  const bool counterUnset = stored.number && *stored.number < 0;
  if (!counterUnset) {
    const std::optional<int64_t> largest = LargestFrom(db, counter, 1);
    if (largest && *largest < kLastNumber) {
      const int64_t next = *largest + 1;
      return {fixedAt(next, counter.firstDerived),
              {counter.column, next, counter.derived.arg(stored.text, counter.shown(next))}};
    }
  }
  std::vector<CopyCounters::Mend> mends{
      {counter.firstColumn, -1, counter.firstUnset.arg(stored.firstText)}};
  if (!stored.Unset()) mends.push_back({counter.column, -1, counter.unset.arg(stored.text)});
  return mends;
}

} // namespace

std::vector<CopyCounters::Mend> CopyCounters::Mends(Database& db) {
  std::vector<Mend> mends;
  for (const Counter& counter : kCounters) {
    if (!Judged(db, counter)) continue;
    const Stored stored = Read(db, counter);
    if (stored.FirstUnsound()) {
      for (Mend& mend : FirstMends(db, counter, stored))
        mends.push_back(std::move(mend));
    } else if (std::optional<Mend> mend = CounterMend(db, counter, stored, stored.first)) {
      mends.push_back(std::move(*mend));
    }
  }
  return mends;
}
