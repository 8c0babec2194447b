#include "data/schema/StructureUpgrade.h"

#include "common/CodeEntryState.h"
#include "common/MessageQuestion.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/schema/DataChecks.h"
#include "data/schema/ForeignKeysOff.h"
#include "data/schema/Schema.h"
#include "data/schema/SequenceCheck.h"
#include "data/schema/StructureCheck.h"
#include "data/schema/TitleIndex.h"
#include "data/schema/UpgradeSteps.h"

#include <sqlite3.h>

#include <new>

using namespace Qt::StringLiterals;

namespace {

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
  // rebuilt BooksTab lost the triggers), a restored one and one written without the triggers.
  // Damage inside it, which a search would meet only for some titles or never, is the library's
  // verdict's to find before the open's work and before a restore's trial; it judges only a
  // current structure, so an upgraded file's index gets its own whole check here.
  int Run() {
    const int result = UpgradeToCurrent();
    if (result != 0) return result;
    SequenceCheck::Mend(m_db);
    TitleIndex::Ensure(m_db, m_upgraded ? TitleIndex::Depth::Whole : TitleIndex::Depth::Current);
    return result;
  }

private:
  int UpgradeToCurrent() {
    const int32_t version = m_checks.Run();
    ShowChecksMessages();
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
    m_upgraded = true;
    UpgradeSteps steps(m_db, version, m_environment.afterStage);
    if (!m_onTrial) steps.AskQuestions();
    {
      ForeignKeysOff foreignKeysOff(m_db);
      steps.Run();
    }
    if (!m_onTrial) steps.ShowNotices();
    // The indexes the data checks keep are created now that their columns exist.
    m_checks.RepairIndexes();
    ShowChecksMessages();
    return 0;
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
  bool m_upgraded = false;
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
    // What the open's steps cannot take is the library's damage, judged by the rule the trial of
    // a copy follows before it takes the library's place: the recovery writes a sound copy back.
    // The step that failed was undone.
    if (StructureCheck::FailsTheOpen(error))
      throw DbException(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT);
    // The engine's text for support, inside the checks' own message of a fault they cannot mend.
    ErrorGuard::ShowDbError(error, DataChecks::RepairNowText());
    return 10;
  } catch (const std::bad_alloc&) {
    ErrorGuard::ShowMemoryError();
    return 3;
  }
}

int UpdateDBOnTrial(Database& db) { return OpenUpdate(db, {}, true).Run(); }
