#include "data/schema/UserCodeCounter.h"

#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/SchemaConformer.h"
#include "data/tables/Users.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The codes as the counter hands them out: whole numbers (a value of another kind is no code the
// counter gave).
const QString kCodes = u"(SELECT UserCode FROM UsersTab WHERE typeof(UserCode) = 'integer')"_s;

const QString kLeftAsItIs = u" Die Benutzercodes bleiben, wie sie sind."_s;

} // namespace

bool UserCodeCounter::Fits(Database& db) {
  const SchemaConformer stored(db);
  if (!stored.HasColumn(u"ConfigTab"_s, u"Misc_NextUserCode"_s) ||
      !stored.HasColumn(u"UsersTab"_s, u"UserCode"_s))
    return true;
  Statement counter(db,
                    u"SELECT count(*) FROM ConfigTab AS c WHERE typeof(c.Misc_NextUserCode) = "
                    u"'integer' AND c.Misc_NextUserCode <= ?2 AND c.Misc_NextUserCode > (SELECT "
                    u"coalesce(max(UserCode), 0) FROM "_s +
                        kCodes + u") AND (c.Misc_NextUserCode <= ?1 OR EXISTS (SELECT 1 FROM "_s +
                        kCodes + u" WHERE UserCode >= ?1 AND UserCode < c.Misc_NextUserCode))"_s,
                    Statement::Dialect::Native);
  counter.BindInt64(1, Users::kLargestFiveDigitCode);
  counter.BindInt64(2, std::numeric_limits<int32_t>::max());
  return counter.Step() && counter.ColumnInt64(0) == 1;
}

QString UserCodeCounter::DerivedSql() {
  return u"SELECT coalesce(max(UserCode), 0) + 1 FROM "_s + kCodes;
}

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
