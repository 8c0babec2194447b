#pragma once

#include "ui/VMPromptDlg.h"

#include <QString>

#include <cstdint>

class QLineEdit;

// Asks for one line of text under a prompt. DoModal gives 1 (OK, Value() holds the text, which
// may be empty) or 2 (Cancel).
class VMInputDlg : public VMPromptDlg {
  Q_OBJECT

public:
  static constexpr int kEdit = 183;

  // maxChars limits the entry (0: no limit).
  VMInputDlg(const QString& prompt, const QString& initial, uint16_t maxChars, QWidget* parent);

  const QString& Value() const { return m_strValue; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;

private:
  QString m_strValue;
  uint16_t m_nMaxChars;
  QLineEdit* m_edtValue;
};
