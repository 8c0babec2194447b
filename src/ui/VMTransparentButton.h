#pragma once

#include <QRadioButton>

// A radio button that lets the panel colour behind it show through.
class VMTransparentButton : public QRadioButton {
  Q_OBJECT

public:
  explicit VMTransparentButton(const QString& text = QString(), QWidget* parent = nullptr);
};
