/*
 * Shows how long TAVIK still waits for another workstation, above a stop button. SetSecondsLeft
 * repaints only the text rectangle, where PaintClient draws Text() over the panels. OnInitDialog
 * sets its flags and move instruction before the base call, which reads them.
 */
#include "ui/VMBusyWaitDlg.h"

#include "platform/Platform.h"
#include "ui/DialogFonts.h"

#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// In pixels: the 320 by 100 unit template becomes 480 by 163 pixels, so the text ends at y 115,
// above the button's top at 121.
constexpr QRect kTextRect(15, 15, 463 - 15, 100);

} // namespace

VMBusyWaitDlg::VMBusyWaitDlg(QWidget* parent) : VMDialog(44, 139, parent) {
  SetTemplateSize(320, 100);
  m_btnStop = AddButton(IDCANCEL, u"Nicht mehr warten"_s, QRect(220, 78, 90, 16));
  // Enter on the button would press it.
  m_btnStop->setAutoDefault(false);
}

void VMBusyWaitDlg::SetSecondsLeft(int seconds) {
  if (seconds == m_nSecondsLeft) return;
  m_nSecondsLeft = seconds;
  UpdateClient(kTextRect);
}

bool VMBusyWaitDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  m_bNoCancelPlace = true;
  // Column -1, row 2, size class 1 gives a button 135 wide at x 480 - 145 - 10 = 325 and y 163 -
  // 42 = 121. An id of -1 ends the list.
  m_MoveButtons[0] = {IDCANCEL, -1, 2, 1};
  m_MoveButtons[1] = {-1, 0, 0, 0};
  VMDialog::OnInitDialog();
  UseOnePanel();
  CenterOnDesktop();
  m_btnStop->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMBusyWaitDlg::showEvent(QShowEvent* event) {
  VMDialog::showEvent(event);
  // The keyboard's place is drawn from the start (showing a window forgets it): Space presses the
  // button.
  setAttribute(Qt::WA_KeyboardFocusChange);
}

QString VMBusyWaitDlg::Text() const {
  return u"Ein anderer Arbeitsplatz schreibt gerade in die Datenbank. TAVIK wartet, bis er "
         u"fertig ist (höchstens noch "_s +
         (m_nSecondsLeft == 1 ? u"1 Sekunde"_s : QString::number(m_nSecondsLeft) + u" Sekunden"_s) +
         u")."_s;
}

void VMBusyWaitDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  painter.setFont(DialogFonts::WithCellHeight(u"Arial"_s, 20));
  painter.setPen(Qt::black);
  painter.drawText(kTextRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text());
}
