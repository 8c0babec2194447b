/*
 * Common base of the prompt dialogs: OnInitDialog leaves one panel and hides the minimize button,
 * and PaintClient writes the prompt after the base has painted the panels, so the text lies over
 * them.
 */
#include "ui/VMPromptDlg.h"

#include "ui/DialogFonts.h"

#include <QPainter>

VMPromptDlg::VMPromptDlg(uint16_t helpId, int templateId, const QString& prompt,
                         const QRect& promptRect, QWidget* parent)
    : VMDialog(helpId, templateId, parent), m_strPrompt(prompt), m_rcPrompt(promptRect) {}

bool VMPromptDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  UseOnePanel();
  return true;
}

void VMPromptDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  painter.setFont(DialogFonts::WithCellHeight(QStringLiteral("Arial"), 20));
  painter.setPen(Qt::black);
  painter.drawText(m_rcPrompt, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_strPrompt);
}
