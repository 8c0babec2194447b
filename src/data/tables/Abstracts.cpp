/*
 * Reads and writes AbstractsTab through the bound record set: the finds move the current row,
 * IsStored checks that row against the file by its bookmark, and the guarded writes fill the
 * members and store them with Update.
 */
#include "data/tables/Abstracts.h"

#include "data/engine/Statement.h"

using namespace Qt::StringLiterals;

Abstracts::Abstracts(Database* db)
    : RecordTable(u"AbstractsTab"_s, db, u"SELECT * FROM AbstractsTab"_s) {}

bool Abstracts::Find(int32_t bookId, int32_t userId) {
  return m_pSet->FindFirst(u"BookID="_s + QString::number(bookId) + u" AND UserID="_s +
                           QString::number(userId));
}

bool Abstracts::FindUser(int32_t userId) { return FindKey(u"UserID"_s, userId); }

bool Abstracts::IsStored() const {
  Statement row(*m_pDatabase, u"SELECT 1 FROM AbstractsTab WHERE rowid=?1"_s,
                Statement::Dialect::Native);
  // The bookmark is used as the row's rowid, so a row deleted since it was read gives no result
  // row and false.
  row.BindInt64(1, m_pSet->GetBookmark());
  return row.Step();
}

bool Abstracts::Add(int32_t bookId, int32_t userId, const QString& text) {
  return Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_BookID = bookId;
    m_pSet->m_UserID = userId;
    m_pSet->m_Abstract = text;
    m_pSet->Update();
  });
}

bool Abstracts::Edit(const QString& text) {
  return Guarded([&] {
    m_pSet->Edit();
    m_pSet->m_Abstract = text;
    m_pSet->Update();
  });
}
