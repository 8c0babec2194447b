#pragma once

#include <QPlainTextEdit>

// A multi-line entry field that holds at most a number of characters, a line break counting as
// one, as a one-line field with a maximum length does: a key that would type beyond it types
// nothing, and pasted or dropped text is cut to what still fits. A text set in code is shown as
// it is.
class LimitedTextEdit : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit LimitedTextEdit(int maxChars, QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  // How many characters may still come in place of the selected ones.
  qsizetype Room() const;

  int m_nMaxChars;
};
