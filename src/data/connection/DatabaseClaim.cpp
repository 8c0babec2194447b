/*
 * Takes the platform's claim on the database, counts its holders and keeps the claim only when
 * none is counted, releasing it in the destructor. The state is fixed in the constructor;
 * StillAlone counts again just before the swap.
 */
#include "data/connection/DatabaseClaim.h"

#include "common/MessageQuestion.h"
#include "platform/DatabaseLockFile.h"
#include "platform/Platform.h"

using namespace Qt::StringLiterals;

DatabaseClaim::DatabaseClaim(QString databasePath) : m_path(std::move(databasePath)) {
  Platform& platform = Platform::Instance();
  if (!platform.ClaimDatabase(m_path)) {
    // With the claim refused, the state is Held only when no lock file is planted and the count
    // can be read; otherwise it is Unknown.
    const bool countable =
        !DatabaseLockFile::IsPlanted(m_path) && platform.CountDatabaseUsers(m_path) >= 0;
    m_state = countable ? State::Held : State::Unknown;
    return;
  }
  const int16_t holders = platform.CountDatabaseUsers(m_path);
  // Example: 0 holders gives Claimed, 2 gives Held and -1 gives Unknown; only Claimed keeps the
  // claim.
  m_state = holders == 0 ? State::Claimed : holders > 0 ? State::Held : State::Unknown;
  if (m_state != State::Claimed) platform.ReleaseDatabaseClaim(m_path);
}

DatabaseClaim::~DatabaseClaim() {
  if (m_state == State::Claimed) Platform::Instance().ReleaseDatabaseClaim(m_path);
}

bool DatabaseClaim::StillAlone() const {
  return m_state == State::Claimed && Platform::Instance().CountDatabaseUsers(m_path) == 0;
}

void DatabaseClaim::TellUnknown() {
  MessageQuestion::Ask(u"Es kann nicht geprüft werden, ob andere Arbeitsplätze die Datenbank "
                       u"benutzen. Die Datenbank bleibt deshalb unverändert."_s,
                       u"OK"_s);
}
