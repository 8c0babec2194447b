#pragma once

#include <QString>

#include <cstdint>

// Leafing through the titles a duplicate check found, one at a time: a step wraps around at both
// ends, and the heading over the title shown names its position when there are several.
class CandidatePaging {
public:
  explicit CandidatePaging(int32_t count) : m_nCount(count) {}

  int32_t Index() const { return m_nIndex; }
  int32_t Count() const { return m_nCount; }
  // One step of the arrows (+1 or -1); nothing to leaf through with one title or none.
  void Step(int delta);
  // "Bereits vorhandener Titel:" for a single title, else with "(i von n)".
  QString Heading() const;

private:
  int32_t m_nCount;
  int32_t m_nIndex = 0;
};
