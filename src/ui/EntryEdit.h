#pragma once

#include <QString>

class QObject;
class QWidget;

// The text operations of a registered entry field, which is a one-line edit (QLineEdit) or a
// multi-line edit (QPlainTextEdit) that wraps a long text inside its box.
namespace EntryEdit {

bool IsEntryEdit(const QObject* widget);
// An entry field whose text can be read and not typed over.
bool IsReadOnly(const QWidget* edit);
QString Text(const QWidget* edit);
void SetText(QWidget* edit, const QString& text);
// Puts the caret at the position (0 = before the first character) and shows it.
void SetCursorPosition(QWidget* edit, int position);
// Types text at the caret as keys would: a selected text gives way to it.
void Insert(QWidget* edit, const QString& text);
// Puts the caret behind the last character, nothing selected, and shows it.
void PutCaretAtEnd(QWidget* edit);
// Selects the whole text, so that typing replaces it, with the caret at its end in view. A
// read-only multi-line text (a help text, a hint) is left as it is: nothing there is typed over.
void SelectAll(QWidget* edit);

} // namespace EntryEdit
