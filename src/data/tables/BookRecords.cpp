/*
 * Binds each BooksTab column, by name, to the BookRecords member that carries it, so the inherited
 * record set fills these members when it reads a row and writes them back on update. The calls run
 * in the order the header declares the members, from BookID to Abstract, and each string is the
 * column name the record set looks up.
 */
#include "data/tables/BookRecords.h"

using namespace Qt::StringLiterals;

BookRecords::BookRecords(Database* db) : RecordSet(db) {
  Bind(u"BookID"_s, &m_BookID);
  Bind(u"MediumID"_s, &m_MediumID);
  Bind(u"Mark"_s, &m_Mark);
  Bind(u"Title"_s, &m_Title);
  Bind(u"SearchTitle"_s, &m_SearchTitle);
  Bind(u"Subtitle"_s, &m_Subtitle);
  Bind(u"SearchSubtitle"_s, &m_SearchSubtitle);
  Bind(u"Series"_s, &m_Series);
  Bind(u"SearchSeries"_s, &m_SearchSeries);
  Bind(u"Volume"_s, &m_Volume);
  Bind(u"Author"_s, &m_Author);
  Bind(u"SearchAuthor"_s, &m_SearchAuthor);
  Bind(u"Publisher"_s, &m_Publisher);
  Bind(u"SearchPublisher"_s, &m_SearchPublisher);
  Bind(u"Edition"_s, &m_Edition);
  Bind(u"City"_s, &m_City);
  Bind(u"Press"_s, &m_Press);
  Bind(u"Year"_s, &m_Year);
  Bind(u"Language"_s, &m_Language);
  Bind(u"Pages"_s, &m_Pages);
  Bind(u"Additional"_s, &m_Additional);
  Bind(u"ISBN"_s, &m_ISBN);
  Bind(u"Comments"_s, &m_Comments);
  Bind(u"Variable1"_s, &m_Variable1);
  Bind(u"Variable2"_s, &m_Variable2);
  Bind(u"Variable3"_s, &m_Variable3);
  Bind(u"Script"_s, &m_Script);
  Bind(u"Abstract"_s, &m_Abstract);
}
