#pragma once

#include <QString>

#include <cstdint>

class QListWidget;
class QPlainTextEdit;

// The text format of the selected text element: its text, and the list of the fields the form
// kind offers as placeholders, one of which is appended as "[%NAME]" when it is chosen.
class TextFormatList {
public:
  TextFormatList();

  QListWidget* FieldList() const { return m_fields; }
  QPlainTextEdit* TextEdit() const { return m_text; }

  // The placeholder list of the form kind.
  void Fill(int16_t formKind);
  // Shown for text elements only.
  void ShowFor(int16_t kind);
  void Show(const QString& text);
  QString Text() const;
  bool HasChosenField() const;
  // Appends the chosen field's placeholder and unselects it, so the same one can follow.
  void InsertChosenField();

private:
  QListWidget* m_fields;
  QPlainTextEdit* m_text;
};
