/*
 * Loads copy counts for a list of titles into a hash keyed by title id and answers per-field
 * look-ups from it. Load fills a local hash first, so an exception from either statement leaves
 * the stored counts untouched; on success it merges them in, replacing earlier entries of those
 * titles. Count maps the list's column numbers onto the stored columns.
 */
#include "catalogue/TitleCopyCounts.h"

#include "data/engine/Statement.h"

#include <QStringList>

using namespace Qt::StringLiterals;

void TitleCopyCounts::Load(Database& db, std::span<const int32_t> bookIds,
                           const QString& copyCondition) {
  if (bookIds.empty()) return;
  // Taken over only when both statements succeeded.
  QHash<int32_t, std::array<int32_t, kColumns>> loaded;
  QStringList ids;
  ids.reserve(static_cast<qsizetype>(bookIds.size()));
  for (const int32_t id : bookIds) {
    ids.append(QString::number(id));
    // Every requested title gets a zero row, so a title without copies still counts as loaded and
    // Count gives 0 rather than nothing.
    loaded.insert(id, {});
  }
  const QString titles = u"InvsTab.BookID IN ("_s + ids.join(u',') + u')';
  {
    // Loans are counted per loan row, as Books::GetExemplars counts them.
    Statement counts(db,
                     u"SELECT BookID, Count(*), Sum(Status=0), Sum(Status=1), Sum(Status=2), "
                     u"Sum((SELECT Count(*) FROM LendsTab WHERE LendsTab.InvID=InvsTab.InvID)), "
                     u"Sum(Status=1 AND Lendable<>0) FROM InvsTab WHERE "_s +
                         titles + u" GROUP BY BookID"_s,
                     Statement::Dialect::Native);
    while (counts.Step()) {
      auto& row = loaded[static_cast<int32_t>(counts.ColumnInt64(0))];
      for (int column = kAll; column <= kLendable; ++column)
        row[column] = static_cast<int32_t>(counts.ColumnInt64(column + 1));
      // Without a copy condition every copy counts as found.
      row[kFound] = row[kAll];
    }
  }
  if (!copyCondition.isEmpty()) {
    // Reset first, so a title with no copies meeting the condition shows 0 found.
    for (auto& row : loaded)
      row[kFound] = 0;
    // mid(4) skips the first four characters, the conjunction the condition begins with, so the
    // rest can stand in parentheses.
    Statement found(db, u"SELECT InvsTab.BookID, Count(*) FROM InvsTab WHERE ("_s +
                            copyCondition.mid(4) + u") AND "_s + titles +
                            u" GROUP BY InvsTab.BookID"_s);
    while (found.Step())
      loaded[static_cast<int32_t>(found.ColumnInt64(0))][kFound] =
          static_cast<int32_t>(found.ColumnInt64(1));
  }
  // Keys already present are overwritten; other titles loaded before are kept.
  m_counts.insert(loaded);
}

std::optional<int32_t> TitleCopyCounts::Count(int32_t bookId, int16_t field) const {
  const auto title = m_counts.constFind(bookId);
  if (title == m_counts.cend()) return std::nullopt;
  const auto& row = *title;
  switch (field) {
    case 104:
      return row[kOrdered];
    case 105:
      return row[kInStock];
    case 106:
      return row[kDeleted];
    case 107:
      return row[kLent];
    case 108:
      return row[kFound];
    case 135:
      return row[kLendable];
    case 140:
      // Lendable copies minus lent ones; 5 lendable and 2 lent give 3.
      return row[kLendable] - row[kLent];
    default:
      return std::nullopt;
  }
}
