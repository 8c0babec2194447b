#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/AbstractRecords.h"

#include <QString>

#include <cstdint>

// Abstracts that readers write about titles: at most one per title and user.
class Abstracts : public RecordTable<AbstractRecords> {
public:
  explicit Abstracts(Database* db);

  // The abstract of that user for that title becomes current.
  bool Find(int32_t bookId, int32_t userId);
  // Whether the user has written any abstract.
  bool FindUser(int32_t userId);
  // Whether the current abstract is still stored: another workstation may have accepted or
  // deleted it since it was read. Not guarded.
  bool IsStored() const;

  QString GetAbstract() const { return m_pSet->m_Abstract; }
  int32_t GetBookID() const { return m_pSet->m_BookID; }
  int32_t GetUserID() const { return m_pSet->m_UserID; }

  // Guarded writes (engine errors are shown); false after an error.
  bool Add(int32_t bookId, int32_t userId, const QString& text);
  bool Edit(const QString& text);
};
