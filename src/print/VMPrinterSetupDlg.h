#pragma once

#include "ui/VMPromptDlg.h"

#include <QString>
#include <QStringList>

class QComboBox;

// The printer set-up of the print dialogs: the targets a PrinterChoice offers (the CUPS printers
// and the PDF file) in a drop-down list, the current one chosen. DoModal gives 1 with Choice()
// on "OK", 2 on "Abbruch".
class VMPrinterSetupDlg : public VMPromptDlg {
  Q_OBJECT

public:
  static constexpr int kTargetList = 401;

  VMPrinterSetupDlg(const QStringList& targets, const QString& current, QWidget* parent);

  const QString& Choice() const { return m_strChoice; }

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;

private:
  QString m_strChoice;
  QComboBox* m_cmbTargets;
};
