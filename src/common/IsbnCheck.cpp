/*
 * Normalises typed ISBN and ISSN text and checks its check character. Check strips case, blanks,
 * dashes, a leading "ISSN" and a final dot, picks the kind by length and form, and hands the text
 * to the matching weighted-sum test.
 */
#include "common/IsbnCheck.h"

using namespace Qt::StringLiterals;

namespace IsbnCheck {

namespace {

// "X" stands for 10. The sum helpers run only after HasCheckForm, so no other letter reaches
// digitValue here.
int DigitValue(QChar c) { return c == u'X' ? 10 : c.digitValue(); }

// Digits throughout, except that the last character may be "X" when allowX.
bool HasCheckForm(const QString& text, bool allowX) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool last = i == text.size() - 1;
    if (!(c >= u'0' && c <= u'9') && !(allowX && last && c == u'X')) return false;
  }
  return true;
}

bool IssnOk(const QString& text) {
  int sum = 0;
  for (int i = 0; i < 7; ++i)
    sum += (8 - i) * DigitValue(text[i]);
  // Weights run from 8 down to 2, and the check digit brings the sum to a multiple of 11, with 11
  // folded to 0. A remainder of 1 needs 10, that is "X".
  return DigitValue(text[7]) == (11 - sum % 11) % 11;
}

bool Isbn10Ok(const QString& text) {
  int sum = 0;
  for (int i = 0; i < 9; ++i)
    sum += (i + 1) * DigitValue(text[i]);
  // Weights run from 1 to 9, and the check equals the sum mod 11, with "X" for 10.
  return sum % 11 == DigitValue(text[9]);
}

bool Isbn13Ok(const QString& text) {
  int sum = 0;
  for (int i = 0; i < 12; ++i)
    sum += (i % 2 == 0 ? 1 : 3) * DigitValue(text[i]);
  // Weights alternate 1, 3, 1, 3, and the check brings the total to a multiple of 10.
  return DigitValue(text[12]) == (10 - sum % 10) % 10;
}

} // namespace

Result Check(const QString& input) {
  QString text = input.trimmed().toUpper();
  text.remove(u' ');
  text.remove(u'-');
  if (text.startsWith(u"ISSN"_s)) text.remove(0, 4);
  if (text.endsWith(u'.')) text.chop(1);

  Result result;
  // ISSN is tested first, so every eight-character text is an ISSN; its stored form gets the
  // removed prefix back.
  if (text.size() == 8 && HasCheckForm(text, true)) {
    result.kind = Kind::Issn;
    result.text = u"ISSN"_s + text;
    result.checkDigitOk = IssnOk(text);
  } else if (text.size() == 10 && HasCheckForm(text, true)) {
    result.kind = Kind::Isbn10;
    result.text = text;
    result.checkDigitOk = Isbn10Ok(text);
  } else if (text.size() == 13 && HasCheckForm(text, false) &&
             (text.startsWith(u"978"_s) || text.startsWith(u"979"_s))) {
    result.kind = Kind::Isbn13;
    result.text = text;
    result.checkDigitOk = Isbn13Ok(text);
  }
  return result;
}

} // namespace IsbnCheck
