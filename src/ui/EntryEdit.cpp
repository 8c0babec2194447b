/*
 * Gives one set of text operations over the two entry edit kinds, choosing the kind for each call
 * by qobject_cast to QLineEdit or QPlainTextEdit. A widget of neither kind is ignored: reads
 * return false or an empty text, and writes do nothing. PutCaretAtEnd is built from Text and
 * SetCursorPosition, so it needs no kind test of its own.
 */
#include "ui/EntryEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace EntryEdit {

bool IsEntryEdit(const QObject* widget) {
  return qobject_cast<const QLineEdit*>(widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

bool IsReadOnly(const QWidget* edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(edit)) return line->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit)) return plain->isReadOnly();
  return false;
}

QString Text(const QWidget* edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(edit)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit)) return plain->toPlainText();
  return QString();
}

void SetText(QWidget* edit, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    line->setText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
    // Setting the same text again would only move the caret and the view.
    if (plain->toPlainText() != text) plain->setPlainText(text);
  }
}

void SetCursorPosition(QWidget* edit, int position) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    line->setCursorPosition(position);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
    // textCursor returns a copy, so the moved cursor takes effect only once it is set back on the
    // edit.
    QTextCursor cursor = plain->textCursor();
    cursor.setPosition(position);
    plain->setTextCursor(cursor);
    plain->ensureCursorVisible();
  }
}

void Insert(QWidget* edit, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    line->insert(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit)) {
    plain->insertPlainText(text);
  }
}

// The position is the text length in UTF-16 units, 5 for "Hallo", which both edits take as the
// end.
void PutCaretAtEnd(QWidget* edit) { SetCursorPosition(edit, static_cast<int>(Text(edit).size())); }

void SelectAll(QWidget* edit) {
  if (auto* line = qobject_cast<QLineEdit*>(edit)) {
    line->selectAll();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit); plain && !plain->isReadOnly()) {
    plain->selectAll();
    plain->ensureCursorVisible();
  }
}

} // namespace EntryEdit
