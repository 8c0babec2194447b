#pragma once

#include "support/FakePlatform.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/DialogLinks.h"
#include "ui/DialogSettings.h"
#include "ui/PanelColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

// The fixture of the dialog tests: the recording platform and a dialog script of the test's own;
// the program-wide dialog state goes back to its start after each test.
class UiTest : public ::testing::Test {
protected:
  // A key press and release as the keyboard delivers them to receiver.
  static void SendKey(QWidget* receiver, int key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(receiver, &release);
  }

  // Runs the queued calls (posted dialog messages).
  static void RunQueuedCalls() { QCoreApplication::sendPostedEvents(); }

  FakePlatform platform;
  ScriptedDialogs dialogs;
};
