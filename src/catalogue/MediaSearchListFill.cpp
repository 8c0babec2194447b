/*
 * Fills the media search list in two modes: titles mode collects every selected title's id, loads
 * their copy counts in one batch and builds one row per title, while copies mode reads the copies
 * of up to 500 titles per statement and builds one row per copy. Cells builds each row from the
 * shown fields: the found count passed in, a loaded copy count, a copy text, or a title text
 * cached per title. Cells reads the current record, so Books (and in copies mode Invs) must be
 * positioned on the row's title and copy before each call.
 */
#include "catalogue/MediaSearchListFill.h"

#include "catalogue/TitleCopyCounts.h"
#include "catalogue/TitleTexts.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

MediaSearchListFill::MediaSearchListFill(Books& books, Invs& invs, Media* media, Address* address,
                                         Locations* locations, TitleCopyCounts& copyCounts,
                                         const QString& copyCondition,
                                         std::vector<int16_t> shownFields)
    : m_books(books), m_invs(invs), m_pMedia(media), m_copyCounts(copyCounts),
      m_copyCondition(copyCondition), m_shownFields(std::move(shownFields)),
      m_copyTexts(address, locations) {}

void MediaSearchListFill::LoadCopyCounts(std::span<const int32_t> bookIds) {
  // After an engine error (shown) the titles are counted one by one.
  ErrorGuard::Run(false, [&] { m_copyCounts.Load(*g_pDatabase, bookIds, m_copyCondition); });
}

// A title in the batch gives its loaded found count; any other costs one Invs::Find, whose
// negative result is clamped to 0.
int32_t MediaSearchListFill::FoundCopiesOf(int32_t bookId) {
  if (const std::optional<int32_t> found = m_copyCounts.Count(bookId, 108)) return *found;
  return std::max(0, m_invs.Find(m_copyCondition, bookId, QString()));
}

// Loading replaces only this title's entry in the shared counts, so the dialog's next fill sees
// the new numbers too.
int32_t MediaSearchListFill::ReloadTitle() {
  const int32_t bookId = m_books.GetBookID();
  LoadCopyCounts(std::span(&bookId, 1));
  return FoundCopiesOf(bookId);
}

QStringList MediaSearchListFill::Cells(int32_t foundOfTitle) {
  const int32_t bookId = m_books.GetBookID();
  // The cache belongs to the current title: consecutive copies of one title reuse it, and any
  // other title clears it first.
  if (bookId != m_cachedTitle) {
    m_titleCells.clear();
    m_cachedTitle = bookId;
  }
  QStringList cells;
  for (const int16_t field : m_shownFields) {
    // Field 108 shows the count passed in rather than the loaded one, so copies mode, which passes
    // 0, shows 0 there.
    if (field == 108) {
      cells.append(QString::number(foundOfTitle));
    } else if (const std::optional<int32_t> count = m_copyCounts.Count(bookId, field)) {
      cells.append(QString::number(*count));
    } else if (field >= 35 && field <= 66) {
      cells.append(m_copyTexts.Text(field, m_invs));
    } else {
      // The title cells of a title's copies are the same for each of them.
      auto cached = m_titleCells.constFind(field);
      if (cached == m_titleCells.cend())
        cached = m_titleCells.insert(field, TitleCellText(field, m_books, m_pMedia));
      cells.append(*cached);
    }
  }
  return cells;
}

std::vector<ResultListModel::Row>
MediaSearchListFill::TitleRows(int32_t count, QHash<int32_t, int32_t>& foundOfTitle,
                               int32_t& foundCopies) {
  std::vector<ResultListModel::Row> rows;
  std::vector<int32_t> bookIds;
  bookIds.reserve(static_cast<size_t>(std::max(0, count)));
  // Two passes: the first collects every id so the counts load in one batch, and the second builds
  // the rows from them.
  for (int32_t position = 0; position < count; ++position) {
    m_books.SetPos(position);
    bookIds.push_back(m_books.GetBookID());
  }
  LoadCopyCounts(bookIds);
  for (int32_t position = 0; position < count; ++position) {
    m_books.SetPos(position);
    const int32_t bookId = m_books.GetBookID();
    const int32_t found = FoundCopiesOf(bookId);
    // Added to the caller's running total rather than replacing it.
    foundCopies += found;
    foundOfTitle.insert(bookId, found);
    rows.push_back({bookId, Cells(found)});
  }
  return rows;
}

bool MediaSearchListFill::CopyRows(int32_t count, int32_t maximum, int32_t& foundCopies,
                                   std::vector<ResultListModel::Row>& rows) {
  // The copies of many titles come in one statement; the titles are listed in their order, each
  // with its copies in the order of their keys, until the listing limit is passed.
  constexpr int32_t kTitlesPerRead = 500;
  // One record set is reused for every batch; each read refills it.
  RecordSet copies(m_invs.GetDatabase());
  for (int32_t first = 0; first < count; first += kTitlesPerRead) {
    // Batches keep each IN list to at most 500 ids; with count 1200 the reads cover positions 0 to
    // 499, 500 to 999 and 1000 to 1199.
    const int32_t end = std::min(count, first + kTitlesPerRead);
    std::vector<int32_t> bookIds;
    for (int32_t position = first; position < end; ++position) {
      m_books.SetPos(position);
      bookIds.push_back(m_books.GetBookID());
    }
    // An error ends the listing with false, and the rows of earlier batches stay in rows.
    if (!ErrorGuard::Run(false,
                         [&] { m_invs.ReadCopiesOfTitles(copies, m_copyCondition, bookIds); }))
      return false;
    QHash<int32_t, std::vector<int32_t>> copiesOfTitle;
    // Rows are grouped by title so each title's copies follow the selection's title order instead
    // of the statement's order.
    for (int32_t row = 0; row < copies.GetRecordCount(); ++row) {
      copies.SetAbsolutePosition(row);
      copiesOfTitle[copies.GetFieldValue(u"BookID"_s).ToLong()].push_back(row);
    }
    for (int32_t position = first; position < end; ++position) {
      m_books.SetPos(position);
      const std::vector<int32_t> titleCopies = copiesOfTitle.value(m_books.GetBookID());
      for (const int32_t row : titleCopies) {
        copies.SetAbsolutePosition(row);
        // Puts Invs on this copy so Cells reads its fields.
        m_invs.TakeJoinedRow(copies);
        rows.push_back({m_invs.GetInvID(), Cells(0)});
      }
      foundCopies += static_cast<int32_t>(titleCopies.size());
      // Checked only after a whole title, so a title's copies are never split: with maximum 100,
      // 98 already found and a title of 5 copies, all five are listed, foundCopies becomes 103 and
      // the result is true.
      if (foundCopies > maximum) return true;
    }
  }
  // Every title was listed without passing maximum.
  return false;
}
