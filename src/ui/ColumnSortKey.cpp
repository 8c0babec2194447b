#include "ui/ColumnSortKey.h"

#include "common/Conversions.h"
#include "common/Currency.h"
#include "common/TextHelpers.h"
#include "data/JetText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// "d.m.yyyy", optionally followed by "h:mm" or "h:mm:ss": seconds on a continuous line, or
// nothing when the text is no such date. withTime false drops the time of day.
std::optional<int64_t> ReadDate(const QString& text, bool withTime) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid()) return std::nullopt;
  int64_t seconds = date.toJulianDay() * kSecondsPerDay;
  if (withTime && match.hasCaptured(4)) {
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.hasCaptured(6) ? match.captured(6).toInt() : 0);
    if (!time.isValid()) return std::nullopt;
    seconds += time.msecsSinceStartOfDay() / 1000;
  }
  return seconds;
}

int Sign(int64_t a, int64_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareText(const QByteArray& a, const QByteArray& b) {
  const int r = JetText::Compare(a.constData(), static_cast<size_t>(a.size()), b.constData(),
                                 static_cast<size_t>(b.size()));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace

ColumnSortKey::ColumnSortKey(ColumnSortKind kind, const QString& text) {
  if (text.isEmpty()) return;
  m_group = Value;
  switch (kind) {
  case ColumnSortKind::Number:
    m_first = StrToLong(text);
    return;
  case ColumnSortKind::InvNumber:
    m_first = StrToLong(text.left(4));
    m_second = StrToLong(text.mid(5));
    return;
  case ColumnSortKind::Amount: {
    Currency amount;
    if (StrToCurrency(amount, text, true) && amount.IsValid()) {
      m_first = amount.raw();
      return;
    }
    break;
  }
  case ColumnSortKind::Date:
  case ColumnSortKind::DateTime:
    if (const auto seconds = ReadDate(text, kind == ColumnSortKind::DateTime)) {
      m_first = *seconds;
      return;
    }
    break;
  case ColumnSortKind::TextNumber: {
    QString lead;
    QString trail;
    int32_t number = 0;
    SplitTrailingNumber(text, lead, number, trail, false);
    m_lead = lead.trimmed().toUtf8();
    m_first = number;
    m_trail = trail.trimmed().toUtf8();
    return;
  }
  case ColumnSortKind::Text:
    break;
  }
  // Plain texts, and amounts and dates that do not read as one.
  m_group = kind == ColumnSortKind::Text ? Value : Unread;
  m_lead = text.toUtf8();
}

int ColumnSortKey::Compare(const ColumnSortKey& a, const ColumnSortKey& b) {
  if (a.m_group != b.m_group) return a.m_group < b.m_group ? -1 : 1;
  if (const int r = CompareText(a.m_lead, b.m_lead); r != 0) return r;
  if (const int r = Sign(a.m_first, b.m_first); r != 0) return r;
  if (const int r = Sign(a.m_second, b.m_second); r != 0) return r;
  return CompareText(a.m_trail, b.m_trail);
}
