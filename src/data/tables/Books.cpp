/*
 * Builds the SQL behind Books and runs it through the inherited RecordTable helpers. Find puts
 * together the title search from the caller's conditions, keyword sub-queries and a join with
 * InvsTab. SelectGroup and GetExemplars query loans, returns and copy counts; every id is turned
 * into a number before it is concatenated into the statement. Writes go AddNew or Edit, then
 * Update, each inside Guarded, and each first makes sure the open selection can be written,
 * re-opening the full table when it cannot.
 */
#include "data/tables/Books.h"

#include "common/Conversions.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/TrimmedFields.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Base statement shared by both constructors and by MakeUpdatable, which re-opens the whole table
// with it.
const QString kTable = u"SELECT * FROM BooksTab"_s;

// The sub-query of titles that carry a keyword matching keywordCondition.
QString KeywordSubquery(const QString& keywordCondition) {
  // For a condition of KeywordID=7 this yields a test that BooksTab.BookID appears among the
  // titles linked to keyword 7 in BookKeywordsTab.
  return u"BooksTab.BookID IN (SELECT BooksTab.BookID FROM BooksTab, BookKeywordsTab WHERE "_s +
         keywordCondition + u" AND BooksTab.BookID=BookKeywordsTab.BookID)"_s;
}

} // namespace

Books::Books(Database* db) : RecordTable(u"BooksTab"_s, db, kTable + u" ORDER BY BookID"_s) {}

// Only the number produced by QString::number enters the WHERE clause.
Books::Books(Database* db, int32_t bookId)
    : RecordTable(u"BooksTab"_s, db, kTable + u" WHERE BookID="_s + QString::number(bookId)) {}

int32_t Books::Find(const QString& where, [[maybe_unused]] int16_t lent, const QString& keywordIds,
                    bool joinCopies, const QString& titleKeys) {
  QString conditions = where;
  // With no caller conditions the conjunction is forced to AND, so keyword parts are always joined
  // by the known conjunction.
  if (conditions.isEmpty()) SetConjunctionAnd();
  const QString conjunction = CurrentConjunction();

  // Ids enter the statement as numbers read from the list, never as the list's text.
  QStringList ids;
  // For "3, 12,,5" the parts are "3", " 12" and "5", giving ids 3, 12 and 5; a part that is blank
  // after trimming is dropped.
  for (const QString& part : keywordIds.split(u',', Qt::SkipEmptyParts)) {
    if (!part.trimmed().isEmpty()) ids.append(QString::number(StrToLong(part)));
  }
  if (!ids.isEmpty()) {
    // Under OR one sub-query with an IN list suffices, since any one keyword qualifies; under AND
    // each id gets its own sub-query, so ids 3 and 12 add two sub-queries and a title must match
    // both.
    if (conjunction == kConjunctionOr) {
      conditions += conjunction +
                    KeywordSubquery(u"BookKeywordsTab.KeywordID IN ("_s + ids.join(u',') + u')');
    } else {
      for (const QString& id : ids)
        conditions += conjunction + KeywordSubquery(u"BookKeywordsTab.KeywordID="_s + id);
    }
  }
  // No where text and no usable ids: nothing is run and the current selection stays as it is.
  if (conditions.isEmpty()) return 0;

  // The copies are joined so that conditions may name their columns; without joinCopies a title
  // without copies is still found.
  const QString sql = u"SELECT DISTINCT BooksTab.* FROM BooksTab"_s +
                      (joinCopies ? u" INNER JOIN"_s : u" LEFT JOIN"_s) +
                      u" InvsTab ON BooksTab.BookID=InvsTab.BookID WHERE ("_s + conditions.mid(4) +
                      u')';
  // titleKeys lists exactly the titles of where alone, so it is passed only when no keyword
  // sub-query or copy join narrows the result.
  return Select(sql, false, ids.isEmpty() && !joinCopies ? titleKeys : QString());
}

bool Books::SelectByID(int32_t bookId) {
  // An error returns -1 and no match returns 0, so both give false.
  return Find(u" AND BooksTab.BookID="_s + QString::number(bookId), 2) > 0;
}

void Books::SelectGroup(int32_t groupId, const QString& since) {
  // Without since the current loans in LendsTab are read; with since the ReturnsTab rows, filtered
  // by return date.
  const QString loans = since.isEmpty() ? u"LendsTab"_s : u"ReturnsTab"_s;
  QString sql = u"SELECT DISTINCT BooksTab.* FROM "_s + loans +
                u", BooksTab, InvsTab WHERE InvsTab.InvID="_s + loans +
                u".InvID AND InvsTab.BookID=BooksTab.BookID AND "_s + loans + u".GroupID="_s +
                QString::number(groupId);
  // since is passed as a quoted literal; groupId enters only as a number.
  if (!since.isEmpty())
    sql += u" AND ReturnsTab.Returned>=DateValue("_s + SqlLiterals::Quote(since) + u')';
  Select(sql);
}

int32_t Books::GetExemplars(int16_t kind, int32_t groupId) {
  // Reads the BookID of the current row, so a title must be current; kind 0 ignores it.
  const QString book = QString::number(m_pSet->m_BookID);
  const QString copies = u"SELECT Count(*) AS Data FROM InvsTab WHERE InvsTab.BookID="_s + book;
  QString sql;
  switch (kind) {
    case 0:
      sql = u"SELECT Count(*) AS Data FROM InvsTab"_s;
      break;
    case 1:
      sql = u"SELECT Count(*) AS Data FROM LendsTab, InvsTab WHERE LendsTab.GroupID="_s +
            QString::number(groupId) + u" AND LendsTab.InvID=InvsTab.InvID AND InvsTab.BookID="_s +
            book;
      break;
    case 2:
      sql = copies;
      break;
    case 4:
      sql = copies + u" AND InvsTab.Status=0"_s;
      break;
    case 5:
      sql = copies + u" AND InvsTab.Status=1"_s;
      break;
    case 6:
      sql = copies + u" AND InvsTab.Status=2"_s;
      break;
    case 7:
      sql = u"SELECT Count(*) AS Data FROM InvsTab, LendsTab WHERE InvsTab.InvID=LendsTab.InvID "
            u"AND InvsTab.BookID="_s +
            book;
      break;
    case 8:
      sql = copies + u" AND InvsTab.Status=1 AND InvsTab.Lendable=True"_s;
      break;
    // Any kind not listed returns -1 without running a query.
    default:
      return -1;
  }
  if (OpenQuery(sql) <= 0) return -1;
  // The count is read from the Data column that every statement above names.
  return GetDataLong();
}

int32_t Books::GetAvailableExemplars() {
  const int32_t lendable = GetExemplars(8);
  // The lent count is queried only when the first count succeeded. Example: 5 copies in stock and
  // lendable, 2 lent, gives 3.
  const int32_t lent = lendable < 0 ? -1 : GetExemplars(7);
  return lent < 0 ? -1 : lendable - lent;
}

void Books::MakeUpdatable(bool keepCurrent) {
  // An open, writable selection is used as it is, which keeps its current row.
  if (m_pSet->IsOpen() && m_pSet->CanUpdate()) return;
  // The BookID is saved before OpenSelection, because re-opening moves the record to another row.
  const bool hadRow = keepCurrent && m_pSet->IsOpen() && m_pSet->GetAbsolutePosition() >= 0;
  const int32_t bookId = m_pSet->m_BookID;
  OpenSelection(*m_pSet, kTable);
  // The title being edited stays the current row, not the table's last one.
  if (hadRow && !FindKey(u"BookID"_s, bookId))
    throw DbException(u"Der Medientitel existiert nicht mehr."_s);
}

bool Books::AddNew() {
  return Guarded([&] {
    // A new row needs no current title, so the old position is not looked up again.
    MakeUpdatable(false);
    m_pSet->AddNew();
  });
}

bool Books::Edit() {
  return Guarded([&] {
    // keepCurrent makes the edit land on the title that was current before the re-open.
    MakeUpdatable(true);
    m_pSet->Edit();
  });
}

bool Books::Update() {
  return Guarded([&] {
    // Trimming comes first so the stored row holds the trimmed texts.
    TrimFields();
    m_pSet->Update();
    // After this, GetBookID reads the written title, including the BookID the engine gave a new
    // row.
    m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
  });
}

void Books::TrimFields() {
  BookRecords& r = *m_pSet;
  TrimTextFields(
      {&r.m_Title,           &r.m_SearchTitle, &r.m_Subtitle,   &r.m_SearchSubtitle, &r.m_Series,
       &r.m_SearchSeries,    &r.m_Volume,      &r.m_Author,     &r.m_SearchAuthor,   &r.m_Publisher,
       &r.m_SearchPublisher, &r.m_Edition,     &r.m_City,       &r.m_Press,          &r.m_Year,
       &r.m_Language,        &r.m_Pages,       &r.m_Additional, &r.m_ISBN,           &r.m_Comments,
       &r.m_Variable1,       &r.m_Variable2,   &r.m_Variable3,  &r.m_Abstract,       &r.m_Script});
}
