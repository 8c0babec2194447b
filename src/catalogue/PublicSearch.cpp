/*
 * Builds the public search's condition from the reader's criteria and the switches copied from the
 * settings, then selects the matching titles. CopySearchSwitches must run before any build, since
 * the switches decide which criteria take part. Building also sets the program's current
 * conjunction, which each CurrentConjunction call reads while the condition grows.
 */
#include "catalogue/PublicSearch.h"

#include "catalogue/TitleIndexConditions.h"
#include "data/engine/ConditionBuilders.h"
#include "data/tables/Books.h"
#include "data/tables/ConfigRecords.h"

using namespace Qt::StringLiterals;

bool g_bSearchPress = false;
bool g_bSearchMark = false;
bool g_bSearchKeywords = false;
bool g_bSearchMedium = false;
bool g_bSearchAuthor = false;

namespace {

constexpr int16_t kEqual = 0;

// The title text in the search form the titles keep.
QString TitleExtract(const QString& title) {
  QString text = title.trimmed();
  // A single quote becomes a blank before the text is normalised.
  text.replace(u'\'', u' ');
  return NormalizeSearchText(text, {}, {});
}

} // namespace

void CopySearchSwitches(const ConfigRecords& settings) {
  g_bSearchPress = settings.m_Book_Press;
  g_bSearchMark = settings.m_Inv_Mark;
  g_bSearchKeywords = settings.m_Book_Keywords;
  g_bSearchMedium = settings.m_Book_Medium;
  // One switch covers both the author and the publisher setting.
  g_bSearchAuthor = settings.m_Book_Author || settings.m_Book_Publisher;
}

PublicSearchCondition BuildPublicSearchCondition(const PublicSearchCriteria& criteria) {
  if (criteria.all) {
    SetConjunctionAnd();
  } else {
    SetConjunctionOr();
  }
  PublicSearchCondition result;
  QString& where = result.where;

  // Title, subtitle or series contains the text, in any case.
  const QString extract = TitleExtract(criteria.title);
  if (!criteria.title.isEmpty())
    where += CurrentConjunction() + TitleIndexConditions::TitleContains(extract);
  // Marks where the title group ends; if nothing is appended after it, the title was the only
  // criterion.
  const qsizetype titleEnd = where.size();

  if (g_bSearchAuthor) {
    const QString author = TitleIndexConditions::AuthorOrEditor(criteria.author);
    if (!author.isEmpty()) where += CurrentConjunction() + author;
  }
  if (g_bSearchPress) {
    const QString press = TitleIndexConditions::Contains(u"Press"_s, criteria.press);
    if (!press.isEmpty()) where += CurrentConjunction() + press;
  }
  if (g_bSearchMedium) AddNumberCondition(where, u"MediumID"_s, criteria.mediumId, -1, kEqual);
  if (g_bSearchMark) {
    QString mark;
    // Built apart so that joinCopies can tell whether a mark condition was added at all.
    AddTextCondition(mark, u"InvsTab.Mark"_s, criteria.mark, QString(), kEqual);
    where += mark;
    result.joinCopies = !mark.isEmpty();
  }
  // With only a title, where's size still equals titleEnd and the index look-up is used; an author
  // after it grows where and skips it. A titleEnd of 0 means no title was given.
  if (titleEnd > 0 && where.size() == titleEnd)
    result.titleKeys = TitleIndexConditions::TitleKeys(extract);
  return result;
}

bool HasTooFewCriteria(const PublicSearchCondition& condition,
                       const PublicSearchCriteria& criteria) {
  // Without the keyword criterion offered, an empty condition is let through.
  return g_bSearchKeywords && condition.where.isEmpty() && criteria.keywordIds.isEmpty();
}

int32_t FindTitles(Books& books, const PublicSearchCondition& condition,
                   const PublicSearchCriteria& criteria) {
  const QString keywordIds = g_bSearchKeywords ? criteria.keywordIds : QString();
  return books.Find(condition.where, 2, keywordIds, condition.joinCopies, condition.titleKeys);
}

int32_t RunPublicSearch(Books& books, const PublicSearchCriteria& criteria) {
  return FindTitles(books, BuildPublicSearchCondition(criteria), criteria);
}
