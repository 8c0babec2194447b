#include "catalogue/PublicSearch.h"

#include "catalogue/TitleExtractCondition.h"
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
constexpr int16_t kContains = 6;
constexpr int16_t kEveryWord = 8;

// The title text in the search form the titles keep.
QString TitleExtract(const QString& title) {
  QString text = title.trimmed();
  text.replace(u'\'', u' ');
  return NormalizeSearchText(text, {}, {});
}

} // namespace

void CopySearchSwitches(const ConfigRecords& settings) {
  g_bSearchPress = settings.m_Book_Press;
  g_bSearchMark = settings.m_Inv_Mark;
  g_bSearchKeywords = settings.m_Book_Keywords;
  g_bSearchMedium = settings.m_Book_Medium;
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
    where += CurrentConjunction() + TitleExtractCondition::Build(extract);
  const qsizetype titleEnd = where.size();

  if (g_bSearchAuthor) {
    QString author;
    AddTextCondition(author, u"SearchAuthor"_s, criteria.author, QString(), kEveryWord,
                     CurrentConjunction() + u'(');
    if (!author.isEmpty()) {
      AddTextCondition(author, u"SearchPublisher"_s, criteria.author, QString(), kEveryWord,
                       u" OR "_s);
      where += author + u')';
    }
  }
  if (g_bSearchPress) AddTextCondition(where, u"Press"_s, criteria.press, QString(), kContains);
  if (g_bSearchMedium) AddNumberCondition(where, u"MediumID"_s, criteria.mediumId, -1, kEqual);
  if (g_bSearchMark) {
    QString mark;
    AddTextCondition(mark, u"InvsTab.Mark"_s, criteria.mark, QString(), kEqual);
    where += mark;
    result.joinCopies = !mark.isEmpty();
  }
  if (titleEnd > 0 && where.size() == titleEnd)
    result.titleKeys = TitleExtractCondition::IndexKeys(extract);
  return result;
}

bool HasTooFewCriteria(const PublicSearchCondition& condition,
                       const PublicSearchCriteria& criteria) {
  return g_bSearchKeywords && condition.where.isEmpty() && criteria.keywordIds.isEmpty();
}

int32_t FindTitles(Books& books, const PublicSearchCondition& condition,
                   const PublicSearchCriteria& criteria) {
  const QString keywordIds = g_bSearchKeywords ? criteria.keywordIds : QString();
  const int32_t found =
      books.Find(condition.where, 2, keywordIds, condition.joinCopies, condition.titleKeys);
  return found > 0 ? found : 0;
}

int32_t RunPublicSearch(Books& books, const PublicSearchCriteria& criteria) {
  return FindTitles(books, BuildPublicSearchCondition(criteria), criteria);
}
