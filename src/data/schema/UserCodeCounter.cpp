#include "data/schema/UserCodeCounter.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/HandedOutNumbers.h"
#include "data/schema/SchemaConformer.h"
#include "data/tables/Users.h"

using namespace Qt::StringLiterals;

namespace {

// The codes a card carries: whole numbers up to the largest card code.
const QString kCardCodes = u"UsersTab WHERE typeof(UserCode) = 'integer' AND UserCode <= "_s +
                           QString::number(Users::kLargestCardCode);

// The codes as the counter hands them out: codes a card carries (a value of another kind, or a
// code beyond every card, is no code the counter gave), below a lone code far beyond those it
// handed out (HandedOutNumbers): one typed or imported at the end of the codes a card carries left
// it none to hand out.
const QString kCodes =
    u"(SELECT UserCode FROM "_s + kCardCodes + u" AND UserCode < coalesce("_s +
    HandedOutNumbers::FirstBeyondSql(u"SELECT UserCode AS n FROM "_s + kCardCodes, u"1"_s) +
    u", "_s + QString::number(int64_t{Users::kLargestCardCode} + 1) + u"))"_s;

// The largest code the counter gave, 0 below 1: the counter never goes below 1, whatever the codes
// (a renumbering of codes that started at 1 leaves them all below).
const QString kLargestCode =
    u"max((SELECT coalesce(max(UserCode), 0) FROM "_s + kCodes + u"), 0)"_s;

const QString kLeftAsItIs = u" Die Benutzercodes bleiben, wie sie sind."_s;

} // namespace

bool UserCodeCounter::Fits(Database& db) {
  const SchemaConformer stored(db);
  if (!stored.HasColumn(u"ConfigTab"_s, u"Misc_NextUserCode"_s) ||
      !stored.HasColumn(u"UsersTab"_s, u"UserCode"_s))
    return true;
  // Beyond the five-digit codes, each code handed out there moves the counter by one: it lies
  // beyond the largest code by no more than the codes handed out there (those of users deleted
  // since), so a flipped high bit is not believed.
  Statement counter(db,
                    u"SELECT count(*) FROM ConfigTab AS c WHERE typeof(c.Misc_NextUserCode) = "
                    u"'integer' AND c.Misc_NextUserCode > "_s +
                        kLargestCode +
                        u" AND c.Misc_NextUserCode <= ?2 AND (c.Misc_NextUserCode "
                        u"<= ?1 OR c.Misc_NextUserCode <= (SELECT max(UserCode) + "
                        u"1 + count(*) FROM "_s +
                        kCodes + u" WHERE UserCode >= ?1))"_s,
                    Statement::Dialect::Native);
  counter.BindInt64(1, Users::kLargestFiveDigitCode);
  counter.BindInt64(2, int64_t{Users::kLargestCardCode} + 1);
  return counter.Step() && counter.ColumnInt64(0) == 1;
}

QString UserCodeCounter::DerivedSql() { return u"SELECT "_s + kLargestCode + u" + 1"_s; }

QString UserCodeCounter::StoredText(Database& db) {
  Statement read(db, u"SELECT Misc_NextUserCode FROM ConfigTab"_s, Statement::Dialect::Native);
  return read.Step() && !read.IsNull(0) ? read.ColumnText(0) : u"leer"_s;
}

QString UserCodeCounter::MendedLine(const QString& before, const QString& after) {
  return u"Der gespeicherte nächste freie Benutzercode ("_s + before +
         u") paßte nicht zu den vergebenen Benutzercodes. Er wurde aus ihnen neu bestimmt und ist "
         u"jetzt "_s +
         after + u'.';
}

std::optional<QString> UserCodeCounter::RenumberingRefusal(Database& db, int32_t lowering) {
  if (!Fits(db))
    return u"Die Benutzercodes wurden nicht umnumeriert: Der gespeicherte nächste freie "
           u"Benutzercode ("_s +
           StoredText(db) + u") paßt nicht zu den vergebenen Benutzercodes."_s + kLeftAsItIs;
  Statement smallest(db, u"SELECT min(UserCode) FROM "_s + kCodes, Statement::Dialect::Native);
  if (smallest.Step() && !smallest.IsNull(0) && smallest.ColumnInt64(0) - lowering < 1)
    return u"Die Benutzercodes wurden nicht umnumeriert, weil der kleinste Benutzercode ("_s +
           smallest.ColumnText(0) + u") dabei kleiner als 1 würde."_s + kLeftAsItIs;
  return std::nullopt;
}
