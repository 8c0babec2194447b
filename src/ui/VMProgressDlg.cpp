/*
 * A modeless progress window: OnInitDialog merges the panels into one header-coloured panel and
 * sets the bar to count from 0 to the step count, and PaintClient writes the message above the
 * bar.
 */
#include "ui/VMProgressDlg.h"

#include "ui/DialogFonts.h"
#include "ui/ProgressControl.h"

#include <QPainter>

VMProgressDlg::VMProgressDlg(const QString& text, int32_t steps, QWidget* parent)
    : VMDialog(44, 141, parent), m_ctlProgress(new ProgressControl), m_strText(text),
      m_nSteps(steps) {
  SetTemplateSize(268, 129);
  AddControl(kProgressControl, m_ctlProgress, QRect(20, 98, 228, 12));
}

VMProgressDlg::~VMProgressDlg() = default;

void VMProgressDlg::DestroyWindow() {
  VMDialog::DestroyWindow();
  // This must come after the base call; nothing may touch a member after this line.
  delete this;
}

bool VMProgressDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();

  // One panel in the header colour over the whole client area.
  m_rcPanels[HeaderPanel][0].bottom = m_rcPanels[FooterPanel][0].bottom;
  // An all-zero first rectangle ends a panel list, so the body and footer draw nothing.
  m_rcPanels[BodyPanel][0] = {};
  m_rcPanels[FooterPanel][0] = {};
  m_bNoTitle = true;
  CenterOnDesktop();

  m_ctlProgress->SetRange(0, m_nSteps);
  m_ctlProgress->SetPos(0);
  m_ctlProgress->SetStep(1);
  UpdateData(false);
  return true;
}

void VMProgressDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  painter.setFont(DialogFonts::WithCellHeight(QStringLiteral("Arial"), 20));
  painter.setPen(Qt::black);
  painter.drawText(QRect(30, 30, 375 - 30, 140 - 30),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_strText);
}
