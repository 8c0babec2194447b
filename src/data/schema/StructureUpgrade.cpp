#include "data/schema/StructureUpgrade.h"

#include "common/CodeEntryState.h"
#include "common/MessageQuestion.h"
#include "data/connection/DatabaseConnection.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Statement.h"
#include "data/schema/DataChecks.h"
#include "data/schema/ForeignKeysOff.h"
#include "data/schema/Schema.h"
#include "data/schema/SequenceCheck.h"
#include "data/schema/TitleIndex.h"
#include "data/schema/UpgradeSteps.h"

#include <QHash>

#include <new>

using namespace Qt::StringLiterals;

namespace {

// The tables that take part in relations, by the names staff know them under.
QString StaffTableName(const QString& table) {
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
  return names.value(table, table);
}

// The rows whose relation the old file broke, one line per relation: the upgrade keeps them, and
// the operator learns which they are.
QStringList BrokenRelations(Database& db) {
  Statement check(db,
                  u"SELECT \"table\", parent, Count(*) FROM pragma_foreign_key_check "
                  u"GROUP BY \"table\", parent ORDER BY \"table\", parent"_s,
                  Statement::Dialect::Native);
  QStringList lines;
  while (check.Step()) {
    const int64_t rows = check.ColumnInt64(2);
    lines << StaffTableName(check.ColumnText(0)) + u": "_s + QString::number(rows) +
                 (rows == 1 ? u" Datensatz ohne seinen Eintrag in der Tabelle "_s
                            : u" Datensätze ohne ihren Eintrag in der Tabelle "_s) +
                 StaffTableName(check.ColumnText(1));
  }
  return lines;
}

// One open's work on the file: the data checks, the upgrade of an older structure, the checks of
// the indexes the upgrade made possible, the title index. On trial (a restore's check of a
// backup) it asks and shows nothing and keeps the run's flag of copies without a code as it is;
// its caller rolls all of it back.
class OpenUpdate {
public:
  OpenUpdate(Database& db, const UpgradeEnvironment& environment, bool onTrial)
      : m_db(db), m_environment(environment), m_onTrial(onTrial),
        m_checks(db, onTrial ? m_copiesWithoutCodeOnTrial : g_bCopiesWithoutCode) {}

  // The title index is rebuilt whenever it does not match, which covers an upgraded file (its
  // rebuilt BooksTab lost the triggers), a restored one, one written without the triggers and
  // damage inside it that a search would meet only for some titles, or never (its own checks,
  // which the library's verdict also runs before the open's work and before a restore's trial).
  int Run() {
    const int result = UpgradeToCurrent();
    if (result != 0) return result;
    SequenceCheck::Mend(m_db);
    TitleIndex::Ensure(m_db);
    return result;
  }

private:
  int UpgradeToCurrent() {
    int32_t version = 0;
    const int checked = m_checks.Run(version);
    ShowChecksMessages();
    if (checked != 0) return checked;
    if (version == kStructureVersion) return 0;
    if (version > kStructureVersion) {
      Tell(u"Dieses Programm befindet sich auf einem älteren Stand als die "
           u"Datenbankstruktur. Bitte installieren Sie die aktuelle Version von TAVIK."_s);
      return 5;
    }
    const int holders = m_environment.countHolders ? m_environment.countHolders() : -1;
    if (holders > 1) {
      Tell(u"Da gerade von anderen Arbeitsplätzen auf die Datenbank zugegriffen wird und nicht "
           u"sicher ist, ob die Datenbankstruktur aktualisiert werden muß, kann TAVIK im Moment "
           u"nicht gestartet werden."_s);
      return 6;
    }
    // On trial the questions keep their first answers: they only fill settings.
    UpgradeSteps steps(m_db, version, m_environment.afterStage);
    if (!m_onTrial) steps.AskQuestions();
    {
      ForeignKeysOff foreignKeysOff(m_db);
      steps.Run();
    }
    if (!m_onTrial) steps.ShowNotices(BrokenRelations(m_db));
    // The indexes the data checks keep are created now that their columns exist.
    const int repaired = m_checks.RepairIndexes();
    ShowChecksMessages();
    return repaired;
  }

  void Tell(const QString& text) {
    if (!m_onTrial) MessageQuestion::Ask(text, u"OK"_s);
  }
  void ShowChecksMessages() {
    if (!m_onTrial) m_checks.ShowMessages();
  }

  Database& m_db;
  const UpgradeEnvironment& m_environment;
  const bool m_onTrial;
  bool m_copiesWithoutCodeOnTrial = false;
  DataChecks m_checks;
};

} // namespace

int UpdateDB(Database& db, const UpgradeEnvironment& environment) {
  // Found afresh at every open: a library read in since may have a code on every copy.
  g_bCopiesWithoutCode = false;
  try {
    return OpenUpdate(db, environment, false).Run();
  } catch (const DbException& error) {
    // A damaged file goes on to the open's recovery, which can write the hard-disk copy back.
    if (error.IsDamage()) throw;
    if (error.Code() == DbException::kSchemaNotMendable) {
      // The step that would have left the file unreadable or damaged was undone; the open cannot
      // mend it.
      MessageQuestion::Ask(DataChecks::RepairNowText(), u"OK"_s);
      return 10;
    }
    // The engine's text for support, inside the checks' own message of a fault they cannot mend.
    ErrorGuard::ShowDbError(error, DataChecks::RepairNowText());
    return 10;
  } catch (const std::bad_alloc&) {
    ErrorGuard::ShowMemoryError();
    return 3;
  }
}

int UpdateDB() {
  return UpdateDB(*g_pDatabase, {[] { return int(CountCurrentDatabaseUsers()); }, {}});
}

int UpdateDBOnTrial(Database& db) { return OpenUpdate(db, {}, true).Run(); }
