#pragma once

#include <QString>

#include <array>

// The idle rule of the search form: once a second the counter rises while counting is on; every
// tenth second the criteria are compared with the snapshot taken at the last comparison. A change
// restarts the count; criteria left unchanged until the count reaches 120 seconds are emptied.
// The count stands still (and keeps its value) while counting is off, i.e. while a search and its
// result list run.
class IdleCriteria {
public:
  static constexpr int kCriteria = 6;
  static constexpr int kCompareEvery = 10;
  static constexpr int kClearAfter = 120;
  using Texts = std::array<QString, kCriteria>;

  // One second passed; texts are the current criteria, emptied here when the rule clears them.
  // True when they were emptied.
  bool Tick(Texts& texts, bool counting);

  int IdleSeconds() const { return m_nIdleSeconds; }

private:
  int m_nIdleSeconds = 0;
  Texts m_snapshot;
};
