#pragma once

// Learns from the bursts the keyboard's reader sees that the workstation's scanner sends no Enter:
// kScans bursts of a code's form in a row whose Enter never came, with none between them that an
// Enter ended, in time or late. A hand types a code that fast only by chance, and never three
// times in a row without its Enter.
class EnterlessScanner {
public:
  static constexpr int kScans = 3;

  // A burst of a code's form has ended, with its Enter or without one. True when it is the
  // kScans-th in a row without one: the scanner sends none.
  bool Ended(bool withEnter);
  void Reset() { m_withoutEnter = 0; }

private:
  int m_withoutEnter = 0;
};
