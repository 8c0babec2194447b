#pragma once

#include <QProgressBar>

// The progress bar of the progress window. StepIt advances by the step and, past the end of the
// range, starts again from its beginning; every change is painted at once, so the bar moves while
// the caller keeps the user-interface thread busy.
class ProgressControl : public QProgressBar {
  Q_OBJECT

public:
  explicit ProgressControl(QWidget* parent = nullptr);

  void SetRange(int lower, int upper);
  void SetPos(int position);
  void SetStep(int step);
  void StepIt();

private:
  int m_step = 10;
};
