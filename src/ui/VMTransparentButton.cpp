/*
 * Both settings keep the button from filling its background over the panel.
 */
#include "ui/VMTransparentButton.h"

VMTransparentButton::VMTransparentButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_NoSystemBackground);
}
