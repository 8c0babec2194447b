#pragma once

#include <QApplication>

// The wait cursor while the media search lists or deletes; it gives way to every question.
class MediaSearchWaitCursor {
public:
  MediaSearchWaitCursor() { Begin(); }
  ~MediaSearchWaitCursor() { End(); }
  MediaSearchWaitCursor(const MediaSearchWaitCursor&) = delete;
  MediaSearchWaitCursor& operator=(const MediaSearchWaitCursor&) = delete;
  void Begin() {
    if (m_on) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_on = true;
  }
  void End() {
    if (!m_on) return;
    QApplication::restoreOverrideCursor();
    m_on = false;
  }

private:
  bool m_on = false;
};
