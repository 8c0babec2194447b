/*
 * Builds and tests a ForeignCodeForm. Learn folds each stored code into a sorted set of lengths,
 * two flags for ASCII letters and digits, and a string of other characters. HasLength and Writes
 * then test typed keys against what was learnt.
 */
#include "common/ForeignCodeForm.h"

#include <algorithm>

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

} // namespace

void ForeignCodeForm::Learn(QStringView code) {
  if (code.isEmpty()) return;
  m_learnt = true;
  const int length = static_cast<int>(code.size());
  // lower_bound keeps m_lengths sorted and free of repeats, which HasLength's binary_search relies
  // on; learning lengths 5, 3, 5 gives {3, 5}.
  const auto at = std::lower_bound(m_lengths.begin(), m_lengths.end(), length);
  if (at == m_lengths.end() || *at != length) m_lengths.insert(at, length);
  for (const QChar c : code) {
    if (IsAsciiDigit(c)) {
      m_digits = true;
    } else if (IsAsciiLetter(c)) {
      m_letters = true;
    } else if (!m_others.contains(c)) {
      m_others += c;
    }
  }
}

bool ForeignCodeForm::HasLength(qsizetype length) const {
  return std::binary_search(m_lengths.begin(), m_lengths.end(), static_cast<int>(length));
}

ForeignCodeForm ForeignCodeForm::AtLength(int length) const {
  ForeignCodeForm form = *this;
  form.m_lengths.clear();
  // A length of 0 or less leaves no length, so HasLength is false for every length.
  if (length > 0) form.m_lengths.push_back(length);
  return form;
}

bool ForeignCodeForm::Writes(QStringView keys) const {
  // Nothing learnt yet: the letters and digits labels of other systems are mostly printed in.
  const bool letters = m_letters || !Known();
  const bool digits = m_digits || !Known();
  const bool written = std::all_of(keys.begin(), keys.end(), [&](QChar c) {
    return (digits && IsAsciiDigit(c)) || (letters && IsAsciiLetter(c)) || m_others.contains(c);
  });
  // Empty keys never pass. Where digits count, one digit must appear: with nothing learnt, "AB"
  // fails and "AB1" passes.
  return written && !keys.isEmpty() &&
         (!digits || std::any_of(keys.begin(), keys.end(), IsAsciiDigit));
}
