/*
 * Keeps the links of one title at a time: SelectBook narrows the set and remembers the title in
 * m_lParentID, which Add then writes as BookID.
 */
#include "data/tables/BookKeywords.h"

using namespace Qt::StringLiterals;

BookKeywords::BookKeywords(Database* db)
    : RecordTable(u"BookKeywordsTab"_s, db, u"SELECT * FROM BookKeywordsTab"_s) {}

void BookKeywords::SelectBook(int32_t bookId) {
  // A negative result from Select leaves the previous title in place for Add.
  if (Select(u"SELECT * FROM BookKeywordsTab WHERE BookKeywordsTab.BookID="_s +
             QString::number(bookId)) >= 0)
    m_lParentID = bookId;
}

bool BookKeywords::FindKeyword(int32_t keywordId) { return FindKey(u"KeywordID"_s, keywordId); }

void BookKeywords::Add(int32_t keywordId) {
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_BookID = m_lParentID;
    m_pSet->m_KeywordID = keywordId;
    m_pSet->Update();
  });
}
