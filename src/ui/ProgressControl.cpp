/*
 * Wraps QProgressBar with a step counter that wraps around.
 */
#include "ui/ProgressControl.h"

ProgressControl::ProgressControl(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  setRange(0, 100);
  setValue(0);
}

void ProgressControl::SetRange(int lower, int upper) { setRange(lower, upper); }

void ProgressControl::SetPos(int position) {
  setValue(position);
  // Repainted at once, without waiting for the event loop.
  repaint();
}

void ProgressControl::SetStep(int step) { m_step = step; }

void ProgressControl::StepIt() {
  int next = value() + m_step;
  // For example, with range 0 to 100 and step 10, a value of 95 goes to 0.
  if (next > maximum()) {
    next = minimum();
  }
  SetPos(next);
}
