#pragma once

#include <QColor>
#include <QSlider>

// A slider on the body panel colour, as it stood when the slider was made.
class VMColorSlider : public QSlider {
  Q_OBJECT

public:
  explicit VMColorSlider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

  QColor BackColor() const { return m_crBack; }

private:
  QColor m_crBack;
};
