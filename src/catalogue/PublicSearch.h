#pragma once

#include <QString>

#include <cstdint>

class Books;
class ConfigRecords;

// Which criteria the search form offers, copied from the settings once when the main window
// opens (settings changed later take effect at the next start): publisher name, shelf mark,
// keywords, medium kind, and author or editor.
extern bool g_bSearchPress;
extern bool g_bSearchMark;
extern bool g_bSearchKeywords;
extern bool g_bSearchMedium;
extern bool g_bSearchAuthor;
void CopySearchSwitches(const ConfigRecords& settings);

// The criteria of one public search as the reader gave them.
struct PublicSearchCriteria {
  QString title;
  QString author;
  QString press;
  QString mark;
  int32_t mediumId = -1; // -1: no medium kind chosen
  QString keywordIds;    // the chosen keywords' ids joined by ","
  bool all = true;       // "alle"; false "mindestens eines"
};

// The condition of the public search (under the conjunction the criteria choose, which becomes
// the program's current one): the title group (title, subtitle or series contains the text in
// its search form, any case; typed wildcards and quotes match only themselves or a blank),
// the author group (every word of three or more letters in the author, or every one in the
// editor), the publisher name, the medium kind and the shelf mark (equal, ignoring case), each
// only while its switch is on. joinCopies: a shelf mark is asked for. titleKeys: the title
// index's look-up of the titles, when the title is the only criterion and the index serves it.
struct PublicSearchCondition {
  QString where;
  bool joinCopies = false;
  QString titleKeys;
};
PublicSearchCondition BuildPublicSearchCondition(const PublicSearchCriteria& criteria);

// With the keyword criterion offered, a search needs a condition or a chosen keyword.
bool HasTooFewCriteria(const PublicSearchCondition& condition,
                       const PublicSearchCriteria& criteria);
// Selects the matching titles into books (any loan state; the keywords only while offered); the
// number found, -1 after an error (shown by the table class): a search that did not run found
// nothing it could tell.
int32_t FindTitles(Books& books, const PublicSearchCondition& condition,
                   const PublicSearchCriteria& criteria);
// BuildPublicSearchCondition, then FindTitles.
int32_t RunPublicSearch(Books& books, const PublicSearchCriteria& criteria);
