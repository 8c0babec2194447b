#pragma once

class QKeyEvent;

// What a key is, as the keyboard's reader, the scanner's Enter guard and the dialogs' keys see it.
namespace KeyKinds {

// Return or the number block's Enter, with or without modifiers.
bool IsEnterKey(int key);
// Enter without Shift, Ctrl, Alt or Meta.
bool IsPlainEnter(const QKeyEvent& key);
// Shift and the like, which come with the characters of a scan and decide nothing by themselves.
bool IsModifierKey(int key);

// What the keyboard's reader (ScanReader) made of a key it let through.
enum class ScanVerdict {
  // Part of a scan: its characters or its Enter.
  Scan,
  // Typed by hand.
  Typed,
  // A key the reader does not read (a window outside the code dialogs, a key the program made).
  Unread,
};

} // namespace KeyKinds
