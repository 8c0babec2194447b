#pragma once

#include "net/WaitClock.h"

#include <functional>
#include <numeric>
#include <utility>
#include <vector>

// A clock that only moves when the code under test sleeps (or, with a tick, a little at every
// reading), so waits of seconds take no real time. onSleep runs after every sleep, which lets the
// fake server take its turn.
class FakeWaitClock : public WaitClock {
public:
  int64_t NowMs() override {
    m_now += m_tickPerReading;
    return m_now;
  }
  void Sleep(int milliseconds) override {
    m_sleeps.push_back(milliseconds);
    m_now += milliseconds;
    if (m_onSleep) m_onSleep();
  }

  void SetOnSleep(std::function<void()> onSleep) { m_onSleep = std::move(onSleep); }
  void SetTickPerReading(int milliseconds) { m_tickPerReading = milliseconds; }

  const std::vector<int>& Sleeps() const { return m_sleeps; }
  int TotalSlept() const { return std::accumulate(m_sleeps.begin(), m_sleeps.end(), 0); }

private:
  int64_t m_now = 1'000'000;
  int m_tickPerReading = 0;
  std::vector<int> m_sleeps;
  std::function<void()> m_onSleep;
};
