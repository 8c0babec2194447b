/*
 * Draws the held keys in one lazily made label laid over the field. Show creates or reparents the
 * label, tints it in the field's placeholder colour and places it after the caret. Hide only hides
 * it, and Shown reads its text back while it is visible.
 */
#include "ui/HeldKeysEcho.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

// The label belongs to whichever field holds it; the QPointer is null if that field has already
// deleted it.
HeldKeysEcho::~HeldKeysEcho() { delete m_label.data(); }

void HeldKeysEcho::Show(QWidget* field, const QString& keys) {
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (edit == nullptr || edit->isReadOnly() || keys.isEmpty()) {
    Hide();
    return;
  }
  if (m_label == nullptr) {
    m_label = new QLabel;
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setFocusPolicy(Qt::NoFocus);
    m_label->setObjectName(QStringLiteral("heldKeysEcho"));
  }
  if (m_label->parentWidget() != edit) m_label->setParent(edit);
  QPalette palette = m_label->palette();
  palette.setColor(QPalette::WindowText, edit->palette().color(QPalette::PlaceholderText));
  m_label->setPalette(palette);
  m_label->setFont(edit->font());
  m_label->setText(keys);
  // Behind the caret (past the frame and the field's margin), as far as the field reaches.
  constexpr int kFrameAndMargin = 4;
  const QFontMetrics metrics(edit->font());
  const int caret = metrics.horizontalAdvance(edit->text().left(edit->cursorPosition()));
  // Example: caret at 50 pixels, no text margin, field 200 wide: left is 54. Keys 30 pixels wide
  // get width 32, capped at 144 so the label stays inside the field.
  const int left = std::min(edit->width(), kFrameAndMargin + edit->textMargins().left() + caret);
  const int width =
      std::min(metrics.horizontalAdvance(keys) + 2, std::max(0, edit->width() - left - 2));
  m_label->setGeometry(left, 0, width, edit->height());
  m_label->show();
  m_label->raise();
}

void HeldKeysEcho::Hide() {
  if (m_label != nullptr) m_label->hide();
}

QString HeldKeysEcho::Shown() const {
  return m_label != nullptr && m_label->isVisible() ? m_label->text() : QString();
}
