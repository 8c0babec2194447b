/*
 * Finds a title's first significant word: leading numbers and stop words are cut off in turn, and
 * what is left is cut before its first blank. The second overload first reads the stop words from
 * the stop-word rows of TextTab.
 */
#include "services/StopWords.h"

#include "common/TextHelpers.h"
#include "data/engine/Database.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"

using namespace Qt::StringLiterals;

namespace {

// A leading number ("3 Musketiere") is dropped when a word follows it.
void DropLeadingNumber(QString& t) {
  if (t.isEmpty() || t[0] < u'0' || t[0] > u'9') return;
  // The search starts behind the first digit, and a number with no blank after it ("1984") stays
  // as it is.
  const qsizetype blank = t.indexOf(u' ', 1);
  if (blank < 0) return;
  t = t.mid(blank);
  Trimmed(t);
}

bool StartsWithWord(const QString& t, const QString& word) {
  const QString prefix = word + u' ';
  return t.size() >= prefix.size() &&
         t.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

} // namespace

QString StripStopWords(const QString& title, const QStringList& stopWords) {
  QString whole = title;
  Trimmed(whole);
  QString t = title;
  // A µ counts as a blank, so it separates words like one.
  ReplaceChars(t, u"µ", u" ");
  Trimmed(t);

  DropLeadingNumber(t);
  for (qsizetype i = 0; i < stopWords.size() && !t.isEmpty(); ++i) {
    if (!StartsWithWord(t, stopWords[i])) continue;
    t = t.mid(stopWords[i].size());
    Trimmed(t);
    DropLeadingNumber(t);
    // After ++i the loop starts again at the first stop word: with "der" and "die", "Die der Hund"
    // loses "Die", then "der".
    i = -1; // every stop word may follow the one just cut
  }

  // When everything was cut, the trimmed original title is used, so its own first word is
  // returned.
  if (t.isEmpty()) t = whole;
  const qsizetype blank = t.indexOf(u' ', 1);
  if (blank > 0) t.truncate(blank);
  return t;
}

QString StripStopWords(const QString& title) {
  Text texts(g_pDatabase);
  QStringList stopWords;
  const int32_t count = texts.SelectType(TextTypes::StopWords);
  for (int32_t i = 0; i < count; ++i) {
    texts.SetPos(i);
    stopWords.append(texts.GetText());
  }
  return StripStopWords(title, stopWords);
}
