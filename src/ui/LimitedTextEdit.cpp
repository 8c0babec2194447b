#include "ui/LimitedTextEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

LimitedTextEdit::LimitedTextEdit(int maxChars, QWidget* parent)
    : QPlainTextEdit(parent), m_nMaxChars(maxChars) {}

qsizetype LimitedTextEdit::Room() const {
  const QTextCursor cursor = textCursor();
  // The document counts the paragraph separator behind the last line too.
  const qsizetype length = document()->characterCount() - 1;
  return m_nMaxChars - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
  const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString text = event->text();
  // The keys that type: a line break, or a printable character as the field itself reads them.
  const qsizetype typed =
      lineBreak ? 1 : (!text.isEmpty() && text.front().isPrint() ? text.size() : 0);
  if (typed > 0 && typed > Room()) {
    // Taken, so that it reaches no button either.
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  const qsizetype room = std::max<qsizetype>(Room(), 0);
  if (event->commitString().size() <= room) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  cut.setCommitString(event->commitString().left(room), event->replacementStart(),
                      event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
  QString text = source != nullptr ? source->text() : QString();
  // The field makes one line break of a CR LF.
  text.replace(u"\r\n"_s, u"\n"_s);
  const qsizetype room = std::max<qsizetype>(Room(), 0);
  if (text.size() <= room) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData fitting;
  fitting.setText(text.left(room));
  QPlainTextEdit::insertFromMimeData(&fitting);
}
