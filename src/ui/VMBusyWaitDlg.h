#pragma once

#include "ui/VMDialog.h"

#include <QString>

class QPushButton;

// The window of a long wait for another workstation's write (BusyWaitWindow): it says that TAVIK
// waits and for how many seconds at most, over the one button "Nicht mehr warten", which Escape
// and the close box give too. Enter gives nothing: a scanner's Enter must not end the wait.
class VMBusyWaitDlg : public VMDialog {
  Q_OBJECT

public:
  explicit VMBusyWaitDlg(QWidget* parent);

  void SetSecondsLeft(int seconds);
  // Staff stopped the wait.
  bool Stopped() const { return m_bStopped; }

  QString DescriptiveText() const override { return Text(); }

protected:
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { m_bStopped = true; }
  void PaintClient(QPainter& painter) override;
  void showEvent(QShowEvent* event) override;

private:
  QString Text() const;

  QPushButton* m_btnStop;
  int m_nSecondsLeft = 0;
  bool m_bStopped = false;
};
