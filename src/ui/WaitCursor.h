#pragma once

#include <QCursor>
#include <QGuiApplication>

// The wait cursor while the object lives, restored on every way out. End() gives it up early,
// for a question or a message; Begin() shows it again.
class WaitCursor {
public:
  WaitCursor() { Begin(); }
  ~WaitCursor() { End(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void Begin() {
    if (m_on) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_on = true;
  }
  void End() {
    if (!m_on) return;
    QGuiApplication::restoreOverrideCursor();
    m_on = false;
  }

private:
  bool m_on = false;
};
