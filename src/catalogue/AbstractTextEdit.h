#pragma once

#include <QPlainTextEdit>
#include <QString>

// The multi-line text field of abstracts and title notes. Stored texts have CR LF line ends (the
// separator the confirmation puts before a kept abstract is stored data); the field shows plain
// lines and gives the text back with CR LF. Enter makes a new line. Typed() tells a change the
// operator made; filling the field in code is no change.
class AbstractTextEdit : public QPlainTextEdit {
  Q_OBJECT

public:
  explicit AbstractTextEdit(QWidget* parent = nullptr);

  // Shows stored text; emits no Typed().
  void SetStoredText(const QString& text);
  // The text as it is stored, with CR LF.
  QString StoredText() const;
  // Puts the caret at the end of the text and the focus into the field.
  void FocusAtEnd();

signals:
  void Typed();

private:
  bool m_bFilling = false;
};
