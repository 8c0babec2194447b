#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/BookKeywordRecords.h"

#include <cstdint>

// The links between titles and keywords. SelectBook chooses the title that Add links to.
class BookKeywords : public RecordTable<BookKeywordRecords> {
public:
  explicit BookKeywords(Database* db);

  // The title's links become the selection (the caller reads GetCount); guarded. The title is
  // kept for Add only when the selection opened.
  void SelectBook(int32_t bookId);
  bool FindKeyword(int32_t keywordId);
  int32_t GetKeywordID() const { return m_pSet->m_KeywordID; }
  // Links the keyword to the title of the last SelectBook; guarded.
  void Add(int32_t keywordId);
};
