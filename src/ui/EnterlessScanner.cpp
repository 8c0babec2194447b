/*
 * Counts Enter-less bursts in a row; true exactly at the kScans-th.
 */
#include "ui/EnterlessScanner.h"

bool EnterlessScanner::Ended(bool withEnter) {
  m_withoutEnter = withEnter ? 0 : m_withoutEnter + 1;
  return m_withoutEnter == kScans;
}
