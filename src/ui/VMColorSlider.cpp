/*
 * Fills the slider's background with the body panel colour, read once at construction. Without
 * auto-fill, the Window colour would not be painted behind it.
 */
#include "ui/VMColorSlider.h"

#include "ui/PanelColors.h"

#include <QPalette>

VMColorSlider::VMColorSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent), m_crBack(PanelColors::Body()) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, m_crBack);
  setPalette(palette);
  setAutoFillBackground(true);
}
