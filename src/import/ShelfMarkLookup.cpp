/*
 * Keeps shelf marks keyed by JetTextKeys::Folded, each with the distinct book ids that use it, in
 * two parts: a committed table read from InvsTab and a pending list for the open transaction.
 * IsTaken looks in both, Commit moves the pending entries into the table and Discard drops them.
 */
#include "import/ShelfMarkLookup.h"

#include "data/engine/JetTextKeys.h"
#include "data/engine/Statement.h"

#include <algorithm>

using namespace Qt::StringLiterals;

ShelfMarkLookup::ShelfMarkLookup(Database& db) {
  Statement marks(db, u"SELECT Mark, BookID FROM InvsTab WHERE Mark IS NOT NULL AND Mark<>''"_s,
                  Statement::Dialect::Native);
  while (marks.Step()) {
    std::vector<int32_t>& titles = m_titles[JetTextKeys::Folded(marks.ColumnText(0))];
    const auto bookId = static_cast<int32_t>(marks.ColumnInt64(1));
    // A mark on several copies of one title records that title only once.
    if (std::find(titles.begin(), titles.end(), bookId) == titles.end()) titles.push_back(bookId);
  }
}

bool ShelfMarkLookup::UsedBy(const std::vector<int32_t>& titles, int32_t otherThan) {
  // Example: a mark used only by title 7 is taken for otherThan -1 or 9, but not for 7.
  if (otherThan < 0) return !titles.empty();
  return std::any_of(titles.begin(), titles.end(),
                     [otherThan](int32_t bookId) { return bookId != otherThan; });
}

bool ShelfMarkLookup::IsTaken(const QString& mark, int32_t otherThan) const {
  const QString key = JetTextKeys::Folded(mark);
  const auto stored = m_titles.constFind(key);
  if (stored != m_titles.constEnd() && UsedBy(*stored, otherThan)) return true;
  return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& pending) {
    return pending.first == key && (otherThan < 0 || pending.second != otherThan);
  });
}

void ShelfMarkLookup::Add(const QString& mark, int32_t bookId) {
  // Duplicates may pile up here; Commit removes them.
  m_pending.emplace_back(JetTextKeys::Folded(mark), bookId);
}

void ShelfMarkLookup::Commit() {
  for (auto& [key, bookId] : m_pending) {
    std::vector<int32_t>& titles = m_titles[key];
    if (std::find(titles.begin(), titles.end(), bookId) == titles.end()) titles.push_back(bookId);
  }
  m_pending.clear();
}

void ShelfMarkLookup::Discard() { m_pending.clear(); }
