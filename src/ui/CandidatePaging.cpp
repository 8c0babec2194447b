/*
 * Keeps the shown title's index within the count and words its heading.
 */
#include "ui/CandidatePaging.h"

using namespace Qt::StringLiterals;

void CandidatePaging::Step(int delta) {
  if (m_nCount <= 1) return;
  m_nIndex = (m_nIndex + delta) % m_nCount;
  // The % keeps a negative sign, so -1 from index 0 becomes the last index.
  if (m_nIndex < 0) m_nIndex = m_nCount - 1;
}

QString CandidatePaging::Heading() const {
  if (m_nCount <= 1) return u"Bereits vorhandener Titel:"_s;
  return u"Bereits vorhandener Titel ("_s + QString::number(m_nIndex + 1) + u" von "_s +
         QString::number(m_nCount) + u"):"_s;
}
