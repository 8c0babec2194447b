#pragma once

#include "print/JobScript.h"

#include <QRect>

#include <cstdint>
#include <vector>

class LayoutElement;
class PrintJob;
class QPainter;
class QWidget;

// The layout editor's preview: where on the editor it stands, the enlarged view over the whole
// screen, and the sample values it and the test print fill the layout with.
class LayoutPreview {
public:
  const QRect& Rect() const { return m_rect; }
  void SetRect(const QRect& rect) { m_rect = rect; }
  bool IsEnlarged() const { return m_enlarged; }

  std::vector<JobScriptEntry> SampleScript(int16_t formKind) const;
  // Before a test print: a catalogue card without a list prints, and from then on shows, the
  // card alone.
  void NoteTestPrint(int16_t formKind, const PrintJob& job);
  // Enlarges window over the available screen, the preview right of leftNeighbour, or brings
  // both back.
  void Zoom(QWidget& window, const QWidget& leftNeighbour);
  // The selected element's layout in the preview; a detail list is shown as part of its list.
  void Paint(QPainter& painter, PrintJob& job, LayoutElement* selected, int16_t formKind) const;

private:
  QRect m_rect;
  bool m_enlarged = false;
  QRect m_savedWindow;
  QRect m_savedRect;
  // The catalogue card's script: eleven list rows, or the card alone after a test print of a
  // card without a list.
  bool m_cardScriptWithList = true;
};
