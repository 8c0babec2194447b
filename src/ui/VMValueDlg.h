#pragma once

#include "ui/VMPromptDlg.h"

#include <QString>

#include <array>
#include <cstdint>

class QLineEdit;
class VMTransparentButton;

// Asks for one value and a choice among up to six alternatives (radio buttons, the first
// preselected). The first two buttons always show; the others only with a caption. DoModal gives
// 1 with a non-empty, trimmed Value() and Choice() 1 to 6, or 2 (Cancel).
class VMValueDlg : public VMPromptDlg {
  Q_OBJECT

public:
  static constexpr int kEdit = 183;
  static constexpr std::array<int, 6> kChoiceIds = {339, 342, 346, 348, 351, 354};

  VMValueDlg(const QString& prompt, const std::array<QString, 6>& choices, QWidget* parent);

  const QString& Value() const { return m_strValue; }
  uint16_t Choice() const { return m_nChoice; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  void OnOK() override;

private:
  uint16_t m_nChoice = 0;
  std::array<QString, 6> m_strChoices;
  std::array<VMTransparentButton*, 6> m_btnChoices{};
  QString m_strValue;
  QLineEdit* m_edtValue;
};
