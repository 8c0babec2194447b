#include "data/schema/CopyCounters.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/SchemaConformer.h"

#include <cstdint>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// One counter and the numbers the copies hold in its kind.
struct Counter {
  QString column;
  QString copyColumn;
  // The numbers of the copies' values, as the counter hands them out (a value of another form is
  // none it gave).
  QString numbers;
  // The counter's number as staff read it.
  QString (*shown)(int64_t number);
  // The value a copy gets from the counter's number.
  DbValue (*handedOut)(int64_t number);
  QString line;
};

QString Plain(int64_t number) { return QString::number(number); }

// As a label shows it: "-" and at least six digits.
QString OwnCode(int64_t number) { return u'-' + QString::number(number).rightJustified(6, u'0'); }

DbValue NumberValue(int64_t number) { return DbValue(static_cast<int32_t>(number)); }
DbValue OwnCodeValue(int64_t number) { return DbValue(OwnCode(number)); }

const Counter kCounters[] = {
    {u"Misc_NextAutoInvNumber"_s, u"InvNumber"_s,
     u"SELECT InvNumber AS n FROM InvsTab WHERE typeof(InvNumber) = 'integer'"_s, Plain,
     NumberValue,
     u"Die gespeicherte nächste automatische Inventarnummer (%1) war bereits vergeben. Sie wurde "
     u"hinter die vergebenen Inventarnummern gesetzt und ist jetzt %2."_s},
    // Own codes are "-" and digits; eleven characters at most hold a 32-bit number.
    {u"Misc_NextMCode"_s, u"MCode"_s,
     u"SELECT CAST(substr(MCode, 2) AS INTEGER) AS n FROM InvsTab WHERE typeof(MCode) = 'text' "
     u"AND substr(MCode, 1, 1) = '-' AND length(MCode) BETWEEN 2 AND 11 AND substr(MCode, 2) NOT "
     u"GLOB '*[^0-9]*'"_s,
     OwnCode, OwnCodeValue,
     u"Der gespeicherte nächste TAVIK-eigene Mediencode (%1) war bereits vergeben. Er wurde hinter "
     u"die vergebenen Mediencodes gesetzt und ist jetzt %2."_s},
};

// The stored counter when it is set, within the 32-bit numbers.
std::optional<int64_t> StoredCounter(Database& db, const Counter& counter) {
  Statement read(db,
                 u"SELECT "_s + counter.column + u" FROM ConfigTab WHERE typeof("_s +
                     counter.column + u") = 'integer' AND "_s + counter.column + u" >= 0"_s,
                 Statement::Dialect::Native);
  if (!read.Step()) return std::nullopt;
  return read.ColumnInt64(0);
}

// The largest number a copy holds from next on, which the counter would hand out (it hands out
// none beyond the 32-bit numbers less one); nothing when there is none.
std::optional<int64_t> LargestFrom(Database& db, const Counter& counter, int64_t next) {
  Statement read(db, u"SELECT max(n) FROM ("_s + counter.numbers + u") WHERE n >= ?1 AND n < ?2"_s,
                 Statement::Dialect::Native);
  read.BindInt64(1, next);
  read.BindInt64(2, std::numeric_limits<int32_t>::max());
  if (!read.Step() || read.IsNull(0)) return std::nullopt;
  return read.ColumnInt64(0);
}

// Whether a copy holds the value the counter hands out next: only then does it stand in the way
// of the next copy. Numbers stored beyond a free counter (typed by hand from a ledger) leave it
// alone. The copies' unique index answers this, so the open reads no more than one key.
bool Held(Database& db, const Counter& counter, int64_t number) {
  if (number > std::numeric_limits<int32_t>::max()) return false;
  Statement read(db, u"SELECT 1 FROM InvsTab WHERE "_s + counter.copyColumn + u" = ?1"_s,
                 Statement::Dialect::Native);
  read.Bind(1, counter.handedOut(number));
  return read.Step();
}

bool Judged(Database& db, const Counter& counter) {
  const SchemaConformer stored(db);
  return stored.HasColumn(u"ConfigTab"_s, counter.column) &&
         stored.HasColumn(u"InvsTab"_s, counter.copyColumn);
}

} // namespace

std::vector<CopyCounters::Move> CopyCounters::Moves(Database& db) {
  std::vector<Move> moves;
  for (const Counter& counter : kCounters) {
    if (!Judged(db, counter)) continue;
    const std::optional<int64_t> next = StoredCounter(db, counter);
    if (!next || !Held(db, counter, *next)) continue;
    const std::optional<int64_t> largest = LargestFrom(db, counter, *next);
    if (!largest) continue;
    moves.push_back({counter.column, *largest + 1,
                     counter.line.arg(counter.shown(*next), counter.shown(*largest + 1))});
  }
  return moves;
}
