/*
 * Classifies keys for the scan reader and the dialogs: either Enter key, Enter without modifiers,
 * and keys that only modify.
 */
#include "ui/KeyKinds.h"

#include <QKeyEvent>

namespace KeyKinds {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsPlainEnter(const QKeyEvent& key) {
  // The keypad flag is masked off so the number block's Enter still counts as plain.
  return IsEnterKey(key.key()) && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

} // namespace KeyKinds
