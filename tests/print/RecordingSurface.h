#pragma once

#include "print/PrintSurface.h"

#include <QImage>
#include <QPainter>

// A print surface that only counts: pages begun, the document ended or aborted. It fails the
// start of page failPage (1 = the first), so tests see how a run reacts to a printer error.
class RecordingSurface : public PrintSurface {
public:
  explicit RecordingSurface(int failPage = 0) : m_failPage(failPage) {}
  ~RecordingSurface() override {
    if (m_painter.isActive()) m_painter.end();
  }

  bool Begin(const QString& documentName) override {
    documentNameSeen = documentName;
    m_painter.begin(&m_image);
    return StartPage();
  }
  bool NewPage() override { return StartPage(); }
  bool End() override {
    ended = true;
    m_painter.end();
    return true;
  }
  void Abort() override {
    aborted = true;
    if (m_painter.isActive()) m_painter.end();
  }
  QPainter& Painter() override { return m_painter; }

  QString documentNameSeen;
  int pages = 0;
  bool ended = false;
  bool aborted = false;

private:
  bool StartPage() {
    if (pages + 1 == m_failPage) return false;
    ++pages;
    return true;
  }

  int m_failPage;
  QImage m_image{8, 8, QImage::Format_RGB32};
  QPainter m_painter;
};
