#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The small minimize button in a dialog's top right corner: two 16 x 14 pictures, one for the
// normal and one for the pressed state; it takes no focus.
class MinimizeButton : public QAbstractButton {
  Q_OBJECT

public:
  explicit MinimizeButton(QWidget* parent);

  static QPixmap NormalPicture();
  static QPixmap PressedPicture();

protected:
  void paintEvent(QPaintEvent* event) override;
};
