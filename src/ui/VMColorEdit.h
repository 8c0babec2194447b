#pragma once

#include <QColor>
#include <QLineEdit>

// An entry field on the body panel colour, as it stood when the field was made.
class VMColorEdit : public QLineEdit {
  Q_OBJECT

public:
  explicit VMColorEdit(QWidget* parent = nullptr);

  QColor BackColor() const { return m_crBack; }

private:
  QColor m_crBack;
};
