#pragma once

class QEvent;

// A scanner ends every code with an Enter. The login and the code prompts end by themselves once
// their code is complete, so that Enter would act in whatever window comes next: open the wrong
// dialog, confirm an empty prompt, start a text with a blank line.
//
// After such an end the guard drops that one Enter: the first key press that follows, when it is
// a plain Enter pressed at most a scan's key gap after the code's last key. The gap is measured on
// the times the keyboard stamped on its key events, not on when the program gets round to them, so
// a busy machine that handles the scan late drops its Enter all the same, whether the Enter was
// still waiting when the prompt ended or reaches the next window. An Enter pressed later, or any
// other key first, goes where it always went. A key without an input time (one the program made up
// itself) never counts as part of a scan.
class ScanEnterGuard {
public:
  // The longest pause between two keys of one scan, in the keyboard's milliseconds: scanners type
  // a key every few milliseconds, nobody answers a new window this fast.
  static constexpr unsigned long long kScanKeyGap = 200;

  // A prompt has just ended because the code typed or scanned into it is complete.
  static void PromptEnded();
  // Sees every key event of the application before anyone else; true when it is to be dropped.
  static bool Drops(const QEvent& event);
  // No Enter awaited and no key seen, as at the program's start.
  static void Reset();
};
