/*
 * Holds where the layout editor's preview stands, switches it between its normal place and a view
 * over the whole screen, and paints the selected element's layout. NoteTestPrint sets the flag
 * that SampleScript passes to LayoutSampleScript::For, so a catalogue card's test print decides
 * whether later previews show the list rows.
 */
#include "print/LayoutPreview.h"

#include "print/LayoutElement.h"
#include "print/LayoutSampleScript.h"
#include "print/PrintJob.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

std::vector<JobScriptEntry> LayoutPreview::SampleScript(int16_t formKind) const {
  return LayoutSampleScript::For(formKind, m_cardScriptWithList);
}

void LayoutPreview::NoteTestPrint(int16_t formKind, const PrintJob& job) {
  // Only catalogue cards change the flag. A test print of any other form kind leaves it as it was.
  if (formKind == kCatalogueCardForm)
    m_cardScriptWithList = job.FindFirstOfKind(kListElement) != nullptr;
}

void LayoutPreview::Zoom(QWidget& window, const QWidget& leftNeighbour) {
  // The first call saves the window and preview rectangles, and the next call restores them.
  if (!m_enlarged) {
    m_savedWindow = window.geometry();
    m_savedRect = m_rect;
    const QScreen* desktop =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = desktop ? desktop->availableGeometry() : window.geometry();
    window.setFixedSize(available.size());
    window.setGeometry(available);
    // The enlarged preview starts 16 pixels right of the neighbour and keeps 6 pixels from the top
    // and 9 from the right and bottom.
    const int left = leftNeighbour.geometry().right() + 16;
    m_rect = QRect(QPoint(left, 6), QPoint(window.width() - 9, window.height() - 9));
  } else {
    window.setFixedSize(m_savedWindow.size());
    window.setGeometry(m_savedWindow);
    m_rect = m_savedRect;
  }
  m_enlarged = !m_enlarged;
}

void LayoutPreview::Paint(QPainter& painter, PrintJob& job, LayoutElement* selected,
                          int16_t formKind) const {
  // selected is dereferenced, so it must not be null. A detail list is replaced by the job's first
  // list, and without a list nothing is painted.
  if (selected->Kind() == kDetailListElement) {
    selected = job.FindFirstOfKind(kListElement);
    if (!selected) return;
  }
  // Saving and restoring keeps the clip from reaching later painting.
  painter.save();
  painter.setClipRect(m_rect);
  job.DrawPreview(SampleScript(formKind), nullptr, selected, painter);
  painter.restore();
}
