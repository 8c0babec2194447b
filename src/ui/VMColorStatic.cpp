#include "ui/VMColorStatic.h"

#include "ui/PanelColors.h"

#include <QPalette>

VMColorStatic::VMColorStatic(QWidget* parent) : QLabel(parent) {
  // Text from outside (database, server, files) must never be read as rich text.
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
  SetColor(PanelColors::Body());
}

void VMColorStatic::SetColor(const QColor& color) {
  m_crBack = color;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, m_crBack);
  setPalette(palette);
}
