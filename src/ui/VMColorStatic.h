#pragma once

#include <QColor>
#include <QLabel>

// A label on a panel colour: the body colour as it stood when the label was made, or the colour
// given with SetColor.
class VMColorStatic : public QLabel {
  Q_OBJECT

public:
  explicit VMColorStatic(QWidget* parent = nullptr);

  void SetColor(const QColor& color);
  QColor BackColor() const { return m_crBack; }

private:
  QColor m_crBack;
};
