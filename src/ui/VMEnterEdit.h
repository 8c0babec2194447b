#pragma once

#include <QPlainTextEdit>

// A multi-line entry field in which Enter also presses the OK button of its dialog: the command
// is posted (it runs after the key), and the key goes on to the field as usual.
class VMEnterEdit : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit VMEnterEdit(QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
