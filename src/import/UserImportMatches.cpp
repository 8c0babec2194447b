/*
 * Keeps every user as an Entry of trimmed, folded surname, name and identifier, with three hash
 * indexes from each folded field to entry positions and a map from UserID to position. The
 * constructor loads UsersTab in UserID order through Put, and Put also serves the run's later
 * writes. Put replaces a known user's entry in place after unlinking its old keys, so the
 * positions held in other buckets stay valid. Find takes its candidates from the bucket of the
 * first non-empty term and filters them by the other terms.
 */
#include "import/UserImportMatches.h"

#include "data/engine/JetTextKeys.h"
#include "data/engine/Statement.h"

#include <algorithm>

UserImportMatches::UserImportMatches(Database& db) {
  Statement users(db, QStringLiteral("SELECT UserID, Surname, Name, Identifier FROM UsersTab "
                                     "ORDER BY UserID"));
  while (users.Step())
    Put(static_cast<int32_t>(users.ColumnInt64(0)), users.ColumnText(1), users.ColumnText(2),
        users.ColumnText(3));
}

// A missing key does nothing; a bucket left empty stays in the index.
void UserImportMatches::Unlink(Index& index, const QString& key, size_t entry) {
  const auto found = index.find(key);
  if (found == index.end()) return;
  std::erase(found->second, entry);
}

void UserImportMatches::Put(int32_t userId, const QString& surname, const QString& name,
                            const QString& identifier) {
  Entry entry{userId, JetTextKeys::TrimmedFolded(surname), JetTextKeys::TrimmedFolded(name),
              JetTextKeys::TrimmedFolded(identifier)};
  // Reusing the user's position keeps every other entry's position in the buckets unchanged.
  size_t at = 0;
  if (const auto known = m_byUser.find(userId); known != m_byUser.end()) {
    at = known->second;
    Unlink(m_bySurname, m_entries[at].surname, at);
    Unlink(m_byName, m_entries[at].name, at);
    Unlink(m_byIdentifier, m_entries[at].identifier, at);
    m_entries[at] = std::move(entry);
  } else {
    at = m_entries.size();
    m_entries.push_back(std::move(entry));
    m_byUser.emplace(userId, at);
  }
  const Entry& stored = m_entries[at];
  // Empty fields are indexed as well, under the empty key; Find never looks that key up, since it
  // skips empty terms.
  m_bySurname[stored.surname].push_back(at);
  m_byName[stored.name].push_back(at);
  m_byIdentifier[stored.identifier].push_back(at);
}

int32_t UserImportMatches::Find(const QString& surname, const QString& name,
                                const QString& identifier) const {
  const QString terms[3] = {JetTextKeys::TrimmedFolded(surname), JetTextKeys::TrimmedFolded(name),
                            JetTextKeys::TrimmedFolded(identifier)};
  const Index* indexes[3] = {&m_bySurname, &m_byName, &m_byIdentifier};
  // Candidates come from the first term given; the others must agree.
  int first = 0;
  // Terms are tried in the order surname, name, identifier.
  while (first < 3 && terms[first].isEmpty())
    ++first;
  if (first == 3) return -1;
  const auto bucket = indexes[first]->find(terms[first]);
  if (bucket == indexes[first]->end()) return -1;
  int32_t best = -1;
  for (const size_t at : bucket->second) {
    const Entry& entry = m_entries[at];
    if ((!terms[0].isEmpty() && entry.surname != terms[0]) ||
        (!terms[1].isEmpty() && entry.name != terms[1]) ||
        (!terms[2].isEmpty() && entry.identifier != terms[2]))
      continue;
    // The lowest UserID wins whatever the bucket order: a bucket holding users 5 and 2 that both
    // agree gives 2.
    if (best < 0 || entry.userId < best) best = entry.userId;
  }
  return best;
}
