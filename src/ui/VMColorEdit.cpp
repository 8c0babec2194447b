/*
 * Paints the field's base with the body panel colour, read once at construction.
 */
#include "ui/VMColorEdit.h"

#include "ui/PanelColors.h"

#include <QPalette>

VMColorEdit::VMColorEdit(QWidget* parent) : QLineEdit(parent), m_crBack(PanelColors::Body()) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, m_crBack);
  setPalette(palette);
}
