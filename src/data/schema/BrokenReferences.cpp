#include "data/schema/BrokenReferences.h"

#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"

#include <QHash>

#include <cstdint>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The header's user version of a library whose relations are kept whole. Any other value, 0 of
// every file made before, leaves its references to be emptied once.
constexpr int64_t kRelationsKeptWhole = 1;

// The tables that take part in relations, by the names staff know them under.
QString StaffTableName(const QString& table) {
  // The map is built once, on the first call.
  static const QHash<QString, QString> names = {
      {u"AbstractsTab"_s, u"Abstracts"_s},
      {u"AddressTab"_s, u"Adressen"_s},
      {u"BookKeywordsTab"_s, u"Schlagwörter der Titel"_s},
      {u"BooksTab"_s, u"Titel"_s},
      {u"CardSetLayoutsTab"_s, u"Layouts der Karten-Sets"_s},
      {u"CardSetsTab"_s, u"Karten-Sets"_s},
      {u"CoordinatesTab"_s, u"Markierungen im Standortbild"_s},
      {u"ElementsTab"_s, u"Layout-Elemente"_s},
      {u"GroupUsersTab"_s, u"Gruppenteilnehmer"_s},
      {u"GroupsTab"_s, u"Gruppen"_s},
      {u"InvsTab"_s, u"Exemplare"_s},
      {u"KeyTreeTab"_s, u"Schlagwortbaum"_s},
      {u"KeywordsTab"_s, u"Schlagwörter"_s},
      {u"LayoutsTab"_s, u"Layouts"_s},
      {u"LendsTab"_s, u"Ausleihen"_s},
      {u"LocTreeTab"_s, u"Standortbaum"_s},
      {u"LocationsTab"_s, u"Standorte"_s},
      {u"MediaTab"_s, u"Medienarten"_s},
      {u"PrintTab"_s, u"Druckaufträge"_s},
      {u"ReturnsTab"_s, u"Rückgaben"_s},
      {u"UsersTab"_s, u"Benutzer"_s},
  };
  // A table missing from the map is shown under its stored name.
  return names.value(table, table);
}

} // namespace

bool BrokenReferences::KeptWhole(Database& db) {
  Statement version(db, u"PRAGMA user_version"_s, Statement::Dialect::Native);
  // A file that was never stamped has a user version of 0, and gets false here.
  return version.Step() && version.ColumnInt64(0) == kRelationsKeptWhole;
}

QStringList BrokenReferences::Empty(Database& db) {
  struct Broken {
    QString table;
    int64_t rowid;
    QString parent;
    int64_t relation;
  };
  // The block ends the check statement before any row is updated. The updates therefore never run
  // while the check is still stepping over the rows they change.
  std::vector<Broken> broken;
  {
    // Ordering by table and parent puts the rows of one relation next to each other, which the
    // grouping below relies on.
    Statement check(db,
                    u"SELECT \"table\", rowid, parent, fkid FROM pragma_foreign_key_check "
                    u"ORDER BY \"table\", parent"_s,
                    Statement::Dialect::Native);
    while (check.Step())
      broken.push_back(
          {check.ColumnText(0), check.ColumnInt64(1), check.ColumnText(2), check.ColumnInt64(3)});
  }
  // One line per relation, in the order of the tables' names.
  std::vector<std::pair<QString, int64_t>> relations;
  for (const Broken& row : broken) {
    Statement column(db, u"SELECT \"from\" FROM pragma_foreign_key_list(?1) WHERE id=?2"_s,
                     Statement::Dialect::Native);
    column.Bind(1, DbValue(row.table));
    column.BindInt64(2, row.relation);
    // A relation whose column is not found leaves its row unchanged and uncounted.
    if (!column.Step()) continue;
    // The table and column names come from the file, so they are quoted.
    Statement empty(db,
                    u"UPDATE "_s + QuoteIdentifier(row.table) + u" SET "_s +
                        QuoteIdentifier(column.ColumnText(0)) + u"=NULL WHERE rowid=?1"_s,
                    Statement::Dialect::Native);
    empty.BindInt64(1, row.rowid);
    empty.Step();
    // The tab joins both staff names into one key, which the output splits again.
    const QString line = StaffTableName(row.table) + u'\t' + StaffTableName(row.parent);
    // For example, three LendsTab rows missing their UsersTab entry become the single pair
    // "Ausleihen\tBenutzer" with a count of 3.
    if (relations.empty() || relations.back().first != line) relations.emplace_back(line, 0);
    ++relations.back().second;
  }
  // The version is written even when nothing was broken, so the check runs only once.
  db.ExecuteNative(u"PRAGMA user_version = "_s + QString::number(kRelationsKeptWhole));
  QStringList lines;
  // The pair above gives "Ausleihen: 3 Datensätze ohne ihren Eintrag in der Tabelle Benutzer". A
  // count of 1 takes the singular wording.
  for (const auto& [line, rows] : relations)
    lines << line.section(u'\t', 0, 0) + u": "_s + QString::number(rows) +
                 (rows == 1 ? u" Datensatz ohne seinen Eintrag in der Tabelle "_s
                            : u" Datensätze ohne ihren Eintrag in der Tabelle "_s) +
                 line.section(u'\t', 1, 1);
  return lines;
}

QString BrokenReferences::Paragraph(const QStringList& lines) {
  // With an empty list, only the introduction remains.
  return u"Die folgenden Datensätze verwiesen auf Einträge, die es in der Datenbank nicht gibt. "
         u"Sie wurden übernommen, ihr Verweis auf den fehlenden Eintrag wurde entfernt; sie "
         u"können gelöscht werden:\n"_s +
         lines.join(u'\n');
}
