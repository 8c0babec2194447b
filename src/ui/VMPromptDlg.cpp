#include "ui/VMPromptDlg.h"

#include "ui/DialogFonts.h"

#include <QPainter>

VMPromptDlg::VMPromptDlg(uint16_t helpId, int templateId, const QString& prompt,
                         const QRect& promptRect, QWidget* parent)
    : VMDialog(helpId, templateId, parent), m_strPrompt(prompt), m_rcPrompt(promptRect) {}

bool VMPromptDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  // One panel in the header colour: the header band reaches down over the body, and the footer
  // band is painted in the header colour too.
  m_rcPanels[HeaderPanel][0].bottom = m_rcPanels[BodyPanel][0].bottom;
  m_rcPanels[BodyPanel][0] = {};
  m_rcPanels[HeaderPanel][1] = m_rcPanels[FooterPanel][0];
  m_rcPanels[FooterPanel][0] = {};
  m_bNoTitle = true;
  return true;
}

void VMPromptDlg::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintPanels(painter, QString());
  painter.setFont(DialogFonts::WithCellHeight(QStringLiteral("Arial"), 20));
  painter.setPen(Qt::black);
  painter.drawText(m_rcPrompt, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_strPrompt);
}
