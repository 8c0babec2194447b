/*
 * Counts a second only while counting. Every tenth count either restarts the count on changed
 * criteria or, once 120 unchanged seconds are reached, empties them.
 */
#include "catalogue/IdleCriteria.h"

bool IdleCriteria::Tick(Texts& texts, bool counting) {
  if (!counting) return false;
  ++m_nIdleSeconds;
  if (m_nIdleSeconds % kCompareEvery != 0) return false;
  if (texts != m_snapshot) {
    m_nIdleSeconds = 0;
    m_snapshot = texts;
    return false;
  }
  if (m_nIdleSeconds < kClearAfter) return false;
  for (QString& text : texts)
    text.clear();
  m_snapshot = texts;
  m_nIdleSeconds = 0;
  return true;
}
