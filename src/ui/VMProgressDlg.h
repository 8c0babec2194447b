#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class ProgressControl;

// The progress window: a modeless window with a message over a progress bar, created by a long
// operation on the user-interface thread, advanced after each unit of work
// (m_ctlProgress->StepIt()) and closed with DestroyWindow, which also deletes the object. It has no
// buttons.
class VMProgressDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kProgressControl = 252;

  // Create with new; the window deletes itself in DestroyWindow.
  // steps counts 32 bits: a long list printed several times has more than 65,535.
  VMProgressDlg(const QString& text, int32_t steps, QWidget* parent);

  // Hides the window and deletes the object; the pointer must not be used afterwards.
  void DestroyWindow() override;

  QString DescriptiveText() const override { return m_strText; }

  ProgressControl* m_ctlProgress;

protected:
  bool OnInitDialog() override;
  void PaintClient(QPainter& painter) override;

private:
  ~VMProgressDlg() override;

  QString m_strText;
  int32_t m_nSteps;
};
