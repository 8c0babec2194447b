/*
 * Turns a format string into a list of number and literal tokens once, then matches texts against
 * that list to build an OleDate. Each number part writes into a slot of a value array indexed by
 * Part, and SetDateTime then judges the whole date.
 */
#include "import/TextDateFormat.h"

using namespace Qt::StringLiterals;

namespace {

// The tokens of a format, longest first, so that "yyyy" is not read as "yy" twice.
constexpr int kDatePartCount = 10;

} // namespace

TextDateFormat::TextDateFormat(const QString& format) {
  const std::pair<QString, Part> words[kDatePartCount] = {
      {u"yyyy"_s, Part::Year4}, {u"yy"_s, Part::Year2}, {u"dd"_s, Part::Day},
      {u"mm"_s, Part::Month},   {u"hh"_s, Part::Hour},  {u"nn"_s, Part::Minute},
      {u"ss"_s, Part::Second},  {u"d"_s, Part::Day},    {u"m"_s, Part::Month},
      {u"h"_s, Part::Hour}};
  // At each position the words are tried in table order and without regard to case, so "YYYY"
  // works and "mm" wins over "m"; any other character is added to the literal token before it, or
  // starts one.
  for (qsizetype at = 0; at < format.size();) {
    bool matched = false;
    for (const auto& [word, part] : words) {
      if (format.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
        m_tokens.push_back({part, {}});
        at += word.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (!m_tokens.empty() && m_tokens.back().part == Part::Literal)
      m_tokens.back().literal += format.at(at);
    else
      m_tokens.push_back({Part::Literal, QString(format.at(at))});
    ++at;
  }
}

OleDate TextDateFormat::Parse(const QString& text) const {
  // Indexed by Part; -1 marks day, month and year as not yet read, while hour, minute and second
  // default to 0.
  int values[8] = {-1, -1, -1, -1, -1, 0, 0, 0};
  qsizetype at = 0;
  for (const Token& token : m_tokens) {
    // Stops early when the text is used up and a full date is there: "1-2-2024" matches "d-m-yyyy
    // hh:nn".
    if (at == text.size() && values[int(Part::Day)] >= 0 && values[int(Part::Month)] >= 0 &&
        values[int(Part::Year4)] >= 0)
      break;
    if (token.part == Part::Literal) {
      // Literals must match exactly, case included.
      if (text.mid(at, token.literal.size()) != token.literal) return OleDate::MakeNull();
      at += token.literal.size();
      continue;
    }
    // Every number takes up to two digits (a year up to four); "yy" also takes a full year.
    const qsizetype most = token.part == Part::Year4 || token.part == Part::Year2 ? 4 : 2;
    qsizetype digits = 0;
    while (digits < most && at + digits < text.size() && text.at(at + digits).isDigit())
      ++digits;
    if (digits == 0) return OleDate::MakeNull();
    int value = text.mid(at, digits).toInt();
    // A two-digit year below 30 lands in the 2000s, any other in the 1900s: "29" gives 2029, "30"
    // gives 1930. Three or four digits are taken as they stand.
    if (token.part == Part::Year2 && digits <= 2) value += value < 30 ? 2000 : 1900;
    values[int(token.part == Part::Year2 ? Part::Year4 : token.part)] = value;
    at += digits;
  }
  if (at != text.size() || values[int(Part::Day)] < 0 || values[int(Part::Month)] < 0 ||
      values[int(Part::Year4)] < 0)
    return OleDate::MakeNull();
  OleDate date;
  if (!date.SetDateTime(values[int(Part::Year4)], values[int(Part::Month)], values[int(Part::Day)],
                        values[int(Part::Hour)], values[int(Part::Minute)],
                        values[int(Part::Second)]))
    return OleDate::MakeNull();
  return date;
}
