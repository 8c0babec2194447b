#pragma once

#include "common/Currency.h"
#include "common/OleDate.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Builders of the WHERE texts of the search dialogs. Each appends one condition for one field to a
// growing text, preceded by a conjunction (" AND " or " OR  ", both five characters, so callers
// can cut the first one off by length). A value that counts as unset appends nothing.
//
// Comparison codes: 0 equal, 1 unequal, 2 less, 3 less or equal, 4 greater, 5 greater or equal;
// for texts also 6 contains, 7 any of the words, 8 all of the words, 9 begins with. A code that
// the value kind does not support (2 to 5 for texts, 6 to 9 for the others) appends nothing and is
// reported as an internal error.
//
// Typed text enters the statement only as a literal in single quotes, with every single quote
// turned into a blank, so no typed text can end the literal.

// The most words a criterion with code 7 or 8 tests; further words are ignored.
inline constexpr int kMaxCriterionWords = 50;

inline const QString kConjunctionAnd = QStringLiteral(" AND ");
inline const QString kConjunctionOr = QStringLiteral(" OR  ");

// The program-wide conjunction used when a builder gets an empty one; " AND " at program start.
void SetConjunctionAnd();
void SetConjunctionOr();
QString CurrentConjunction();

// A search of its own under a conjunction of its own: sets it while it lives and puts back the one
// it found when it goes, also when the search throws.
class ScopedConjunction {
public:
  explicit ScopedConjunction(const QString& conjunction);
  ~ScopedConjunction();
  ScopedConjunction(const ScopedConjunction&) = delete;
  ScopedConjunction& operator=(const ScopedConjunction&) = delete;

private:
  QString m_found;
};

// field is an SQL expression; a field that contains "Search" is compared in its search form.
void AddTextCondition(QString& where, const QString& field, const QString& value,
                      const QString& unsetValue, int16_t code, const QString& conjunction = {});
void AddNumberCondition(QString& where, const QString& field, int32_t value, int32_t unsetValue,
                        int16_t code, const QString& conjunction = {});
// Compares whole days; a date that is not valid appends nothing.
void AddDateCondition(QString& where, const QString& field, const OleDate& date, int16_t code,
                      const QString& conjunction = {});
// The column holds ten-thousandths, so the amount is written as that count; an amount that is not
// valid appends nothing.
void AddCurrencyCondition(QString& where, const QString& field, const Currency& amount,
                          int16_t code, const QString& conjunction = {});
// The pieces of the text conditions, for conditions built another way where they can be (the
// title index): the text a condition on field compares (trimmed, in search form for a search
// column, single quotes as blanks); the words codes 7 and 8 test of such a text (those of three
// characters or more, the first kMaxCriterionWords); the test that field holds a word, and
// that field, trimmed, contains a text (code 6). Texts enter the tests as given.
QString ConditionText(const QString& field, const QString& value);
QStringList ConditionWords(const QString& text);
QString WordTest(const QString& field, const QString& word);
QString ContainsTest(const QString& field, const QString& text);
// value 0 false, 1 true, anything else appends nothing; always the current conjunction.
void AddBoolCondition(QString& where, const QString& field, int16_t value, int16_t code);

// The search form of a text, as stored in the Search* columns of BooksTab: umlauts and accented
// letters spelled out in lower case, separators (extra, then the fixed set, less the characters
// of keep) turned into blanks, blanks collapsed.
QString NormalizeSearchText(const QString& text, const QString& extra, const QString& keep);
// Makes every run of blanks one blank and trims blanks from both ends, in text itself; returns it.
QString CollapseBlanks(QString& text);
