/*
 * Converts stored CR LF text to plain lines and back, and emits Typed() only for changes that
 * SetStoredText did not make.
 */
#include "catalogue/AbstractTextEdit.h"

#include <QTextCursor>

using namespace Qt::StringLiterals;

AbstractTextEdit::AbstractTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_bFilling) emit Typed();
  });
}

void AbstractTextEdit::SetStoredText(const QString& text) {
  QString lines = text;
  // Replace CR LF first, or each pair would become two line breaks.
  lines.replace(u"\r\n"_s, u"\n"_s);
  lines.replace(u'\r', u'\n');
  // setPlainText fires textChanged; this flag keeps that from emitting Typed().
  m_bFilling = true;
  setPlainText(lines);
  m_bFilling = false;
}

QString AbstractTextEdit::StoredText() const {
  QString text = toPlainText();
  text.replace(u'\n', u"\r\n"_s);
  return text;
}

void AbstractTextEdit::FocusAtEnd() {
  setFocus(Qt::OtherFocusReason);
  moveCursor(QTextCursor::End);
}
