/*
 * Computes the text functions of import rules from arguments that are already values. The first
 * argument must be a text and the rest numbers or texts depending on the function; any mismatch
 * gives nullptr instead of a result. The helpers count UTF-16 characters and limit positions and
 * counts to the text.
 */
#include "import/TextFunctionToken.h"

#include "common/CharClasses.h"

#include <algorithm>

namespace {

QString TrimmedOfCSpace(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsCSpace(text[begin]))
    ++begin;
  while (end > begin && IsCSpace(text[end - 1]))
    --end;
  return text.mid(begin, end - begin);
}

// Each character mapped on its own, so the length stays ("ß" has no one-letter capital).
QString CaseMappedText(const QString& text, bool upper) {
  QString result = text;
  for (QChar& c : result)
    c = upper ? c.toUpper() : c.toLower();
  return result;
}

// At most count characters from start, both limited to the text.
QString SliceOfText(const QString& text, qsizetype start, qsizetype count) {
  // Example: "abc" with start 5 and count 2 becomes start 3 and count 0, an empty text; a negative
  // count also gives an empty text.
  start = std::clamp<qsizetype>(start, 0, text.size());
  count = std::clamp<qsizetype>(count, 0, text.size() - start);
  return text.mid(start, count);
}

QString MidOfText(const QString& text, int32_t start, int32_t count) {
  const qsizetype from = std::max<qsizetype>(start, 0);
  // A negative start counts from 0; a count of -1 means up to the end, and a count below -1 gives
  // an empty text.
  if (from >= text.size() || count < -1) return QString();
  return SliceOfText(text, from, count == -1 ? text.size() : count);
}

int32_t FindOneOfCharacters(const QString& text, const QString& characters) {
  for (qsizetype i = 0; i < text.size(); ++i)
    if (characters.contains(text[i])) return static_cast<int32_t>(i);
  return -1;
}

// Case-sensitive, by code point.
int32_t CompareByCodePoint(const QString& a, const QString& b) {
  // Comparing UCS-4 values rather than UTF-16 units orders characters beyond U+FFFF by their code
  // point.
  const QList<uint> left = a.toUcs4();
  const QList<uint> right = b.toUcs4();
  const auto order =
      std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace

std::unique_ptr<RuleToken> TextFunctionToken::Compute(const Arguments& arguments) const {
  const int arity = Arity(FunctionIndex());
  if (arguments[0]->GetKind() != Str) return nullptr;
  const QString& text = arguments[0]->Text();
  // The further arguments are numbers for LEFT, RIGHT and MID, a text for the others.
  const bool positions =
      FunctionIndex() == FnLeft || FunctionIndex() == FnRight || FunctionIndex() == FnMid;
  for (int i = 1; i < arity; ++i)
    if (arguments[i]->GetKind() != (positions ? Num : Str)) return nullptr;

  switch (FunctionIndex()) {
    case FnTrim:
      return MakeText(TrimmedOfCSpace(text));
    case FnUpper:
      return MakeText(CaseMappedText(text, true));
    case FnLower:
      return MakeText(CaseMappedText(text, false));
    case FnLeft:
      return MakeText(SliceOfText(text, 0, arguments[1]->Number()));
    case FnRight: {
      // Example: RIGHT("abc", 5) clamps the count to 3 and slices from position 0, giving the
      // whole text.
      const qsizetype count = std::clamp<qsizetype>(arguments[1]->Number(), 0, text.size());
      return MakeText(SliceOfText(text, text.size() - count, count));
    }
    case FnMid:
      return MakeText(MidOfText(text, arguments[1]->Number(), arguments[2]->Number()));
    case FnLen:
      return MakeNumber(static_cast<int32_t>(text.size()));
    case FnInStr:
      // indexOf gives the 0-based position, or -1 when the second text does not occur.
      return MakeNumber(static_cast<int32_t>(text.indexOf(arguments[1]->Text())));
    case FnFindOneOf:
      return MakeNumber(FindOneOfCharacters(text, arguments[1]->Text()));
    // Every other function index lands here and is compared as CMPSTR, giving -1, 0 or 1.
    default:
      return MakeNumber(CompareByCodePoint(text, arguments[1]->Text()));
  }
}
