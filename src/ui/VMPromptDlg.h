#pragma once

#include "ui/VMDialog.h"

#include <QRect>
#include <QString>

// The look of the text and value prompts, which look like the message box: one panel in the
// header colour over the whole window, no title, and the prompt drawn in a large font within
// promptRect (client pixels), word-wrapped.
class VMPromptDlg : public VMDialog {
  Q_OBJECT

public:
  QString DescriptiveText() const override { return m_strPrompt; }

protected:
  VMPromptDlg(uint16_t helpId, int templateId, const QString& prompt, const QRect& promptRect,
              QWidget* parent);

  bool OnInitDialog() override;
  void PaintClient(QPainter& painter) override;

  QString m_strPrompt;

private:
  QRect m_rcPrompt;
};
