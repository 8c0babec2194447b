#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of BooksTab, bound in column order. The Search columns hold the normalised search
// forms of the column before them; the callers that write a title set them.
class BookRecords : public RecordSet {
public:
  explicit BookRecords(Database* db);

  int32_t m_BookID = kNullLong;
  int32_t m_MediumID = kNullLong;
  QString m_Mark;
  QString m_Title;
  QString m_SearchTitle;
  QString m_Subtitle;
  QString m_SearchSubtitle;
  QString m_Series;
  QString m_SearchSeries;
  QString m_Volume;
  QString m_Author;
  QString m_SearchAuthor;
  QString m_Publisher;
  QString m_SearchPublisher;
  QString m_Edition;
  QString m_City;
  QString m_Press;
  QString m_Year;
  QString m_Language;
  QString m_Pages;
  QString m_Additional;
  QString m_ISBN;
  QString m_Comments;
  QString m_Variable1;
  QString m_Variable2;
  QString m_Variable3;
  QString m_Script;
  QString m_Abstract;
};
