#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QPlainTextEdit;

// The help window: the help text stored for a help id (HelpTab), or a text the caller hands
// over, in a read-only scrolling field; "Zurück" closes it. Run modally.
class VMHelpDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kText = 183;
  static constexpr uint16_t kTextMode = 0xFFFF;

  // The text of help id textId.
  VMHelpDlg(uint16_t textId, QWidget* parent);
  // The given text.
  VMHelpDlg(const QString& text, QWidget* parent);

  // The text the window shows.
  QString DescriptiveText() const override;

protected:
  bool OnInitDialog() override;

private:
  VMHelpDlg(uint16_t textId, const QString& text, QWidget* parent);

  QString m_strText;
  QPlainTextEdit* m_edtText;
  uint16_t m_nTextID;
};
