#include "data/schema/OneRowValues.h"

#include "common/CodeTables.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/CreateStatement.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"
#include "data/schema/SettingNames.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kTables[] = {u"ConfigTab"_s, u"InfoTab"_s};

// Judged by rules of their own, which derive them from the codes and numbers they hand out.
bool IsCounter(const QString& column) {
  return column == u"Misc_NextUserCode"_s || column == u"Misc_NextMCode"_s ||
         column == u"Misc_NextAutoInvNumber"_s || column == u"Misc_FirstAutoInvNumber"_s;
}

// The kinds of value a column of that type holds as the engine reads it through the column (a
// whole number in a column of fractions reads as a fraction).
QString KindsOf(ColumnType type) {
  switch (type) {
    case ColumnType::DateTime:
    case ColumnType::Single:
    case ColumnType::Double:
      return u"'real', 'integer', 'null'"_s;
    case ColumnType::Text:
    case ColumnType::Memo:
      return u"'text', 'null'"_s;
    default:
      return u"'integer', 'null'"_s;
  }
}

// The type the program reads a column of that kind as.
DbType ReadAs(ColumnType type) {
  switch (type) {
    case ColumnType::YesNo:
      return DbType::Bool;
    case ColumnType::Integer:
      return DbType::Short;
    case ColumnType::Currency:
      return DbType::Currency;
    case ColumnType::DateTime:
      return DbType::Date;
    case ColumnType::Single:
      return DbType::Single;
    case ColumnType::Double:
      return DbType::Double;
    case ColumnType::Text:
    case ColumnType::Memo:
      return DbType::Text;
    default:
      return DbType::Long;
  }
}

// The columns of table judged here that the file stores, each with the condition that its value
// is of its kind.
std::vector<std::pair<const ColumnDef*, QString>> Judged(Database& db, const QString& table) {
  // The stored columns are read once a table, not once a column.
  const QStringList stored = SchemaConformer(db).Columns(table);
  std::vector<std::pair<const ColumnDef*, QString>> judged;
  for (const ColumnDef& column : FindSchemaTable(table)->columns)
    if (!IsCounter(column.name) && NamedAmong(stored, column.name))
      judged.emplace_back(&column, u"typeof("_s + QuoteIdentifier(column.name) + u") IN ("_s +
                                       KindsOf(column.type) + u')');
  return judged;
}

QString Shown(const DbValue& value) {
  if (value.IsNull()) return u"leer"_s;
  if (value.Type() == DbType::Bool) return CodeText(YesNoNames, value.ToBool() ? 1 : 0);
  return value.ToText();
}

} // namespace

bool OneRowValues::OfTheirKinds(Database& db) {
  for (const QString& table : kTables) {
    QStringList fits;
    for (const auto& [column, fit] : Judged(db, table))
      fits << fit;
    if (fits.isEmpty()) continue;
    Statement count(db,
                    u"SELECT count(*) FROM "_s + QuoteIdentifier(table) + u" WHERE NOT ("_s +
                        fits.join(u" AND "_s) + u')',
                    Statement::Dialect::Native);
    if (!count.Step() || count.ColumnInt64(0) != 0) return false;
  }
  return true;
}

std::vector<OneRowValues::Mend> OneRowValues::Mends(Database& db) {
  std::vector<Mend> mends;
  for (const QString& table : kTables) {
    const auto judged = Judged(db, table);
    if (judged.empty()) continue;
    QStringList reads;
    for (const auto& [column, fit] : judged)
      reads << fit << QuoteIdentifier(column->name);
    Statement row(db, u"SELECT "_s + reads.join(u", "_s) + u" FROM "_s + QuoteIdentifier(table),
                  Statement::Dialect::Native);
    if (!row.Step()) continue;
    for (size_t i = 0; i < judged.size(); ++i) {
      const int at = int(2 * i);
      if (row.ColumnInt64(at) != 0) continue;
      const ColumnDef& column = *judged[i].first;
      const DbValue read = row.Column(at + 1).As(ReadAs(column.type));
      mends.push_back({table, column.name, read,
                       u"Für "_s + SettingNames::Of(column.name) +
                           u" war ein Wert gespeichert, der nicht dazu paßte ("_s +
                           row.ColumnText(at + 1) +
                           u"). TAVIK hat ihn durch den Wert ersetzt, mit dem es bisher "
                           u"gearbeitet hat: "_s +
                           Shown(read) + u'.'});
    }
  }
  return mends;
}
