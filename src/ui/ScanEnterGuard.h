#pragma once

#include "ui/KeyKinds.h"

class QEvent;

// A scanner ends every code with an Enter. Code fields take a code by themselves once it is
// complete, without waiting for that Enter: the login and the code prompts end, the desk and the
// replacement cards take it and clear the field, and reading it may open a message box (an unknown
// code, a wrong password). The Enter would then act wherever the focus is next: open the wrong
// dialog, confirm an empty prompt, press the default button ("Drucken"), or answer the message box
// before anyone has read it.
//
// After a code was taken the guard drops that one Enter: the first key press that follows, when it
// is a plain Enter pressed at most a scan's key gap after the code's last key. The gap is measured
// on the times the keyboard stamped on its key events, not on when the program gets round to them,
// so a busy machine that handles the scan late drops its Enter all the same, whether the Enter was
// still waiting when the code was taken or reaches the next window or box. An Enter pressed later,
// or any other key first, goes where it always went. A key without an input time (one the program
// made up itself) never counts as part of a scan.
//
// A code refused at its first character has its message open while the scan still types: every
// key that follows the one before it within a scan's key gap is dropped, up to that scan's Enter.
//
// Which of the two tells a scan's keys: where the keyboard's reader (ScanReader) reads (the
// dialogs that take codes and the boxes over them), its verdict decides, and an Enter belongs to
// the scan only where the reader says so (the guard's own gap counts for nothing there). The
// guard's own gap (kScanKeyGap) judges only the keys the reader does not read: the login and the
// windows outside the code dialogs.
class ScanEnterGuard {
public:
  // The longest pause between two keys of one scan, in the keyboard's milliseconds, for the keys
  // the reader does not read: scanners type a key every few milliseconds, nobody answers a new
  // window this fast.
  static constexpr unsigned long long kScanKeyGap = 200;
  // The longest pause before the Enter a hand types behind a password, as everyone does: the
  // password is taken at its full length, and that Enter would act in the window that follows.
  static constexpr unsigned long long kTypedEnterGap = 1500;

  // A code field has just taken a complete code typed or scanned into it (before anything its
  // reading shows); its Enter is dropped when it follows the last key within enterGap.
  static void CodeTaken(unsigned long long enterGap = kScanKeyGap);
  // A code field has refused a code by its first character (a user card scanned where only media
  // codes are read) and shows why: the rest of that scan, its Enter included, is dropped, so that
  // the message stays until a key typed later answers it.
  static void CodeRefused();
  // Sees every key event of the application before anyone else, with what the keyboard's reader
  // made of it; true when it is to be dropped.
  static bool Drops(const QEvent& event, KeyKinds::ScanVerdict verdict);
  // No Enter awaited and no key seen, as at the program's start.
  static void Reset();
};
