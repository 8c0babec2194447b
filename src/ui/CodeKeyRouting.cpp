#include "ui/CodeKeyRouting.h"

#include "services/CodeEntry.h"
#include "ui/EntryEdit.h"
#include "ui/KeyKinds.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace {

// An editable text field: what is typed there is its own text.
bool TakesTypedText(const QWidget* control) {
  if (qobject_cast<const QAbstractSpinBox*>(control) != nullptr) return true;
  if (const auto* rich = qobject_cast<const QTextEdit*>(control)) return !rich->isReadOnly();
  return EntryEdit::IsEntryEdit(control) && !EntryEdit::IsReadOnly(control);
}

// The characters of a typed date: digits, blanks and the separators.
constexpr QStringView kDateCharacters = u"0123456789 ./-";

// typed, a code's prefix, cannot belong to the value of a field that holds only digits, nor to a
// date, unless it is one of a date's separators ("." and "-" begin codes too) typed behind the
// date's first digits.
bool BeginsCode(const QWidget& field, QChar typed, CodeKeyRouting::FieldContent content) {
  if (!IsCodePrefix(typed)) return false;
  if (content == CodeKeyRouting::FieldContent::Digits || !kDateCharacters.contains(typed))
    return true;
  const auto* line = qobject_cast<const QLineEdit*>(&field);
  if (line == nullptr) return false;
  const int caret = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
  return line->text().left(caret).trimmed().isEmpty();
}

} // namespace

void CodeKeyRouting::TakesCodes(QWidget* codeField, CodeWalk walk) {
  m_takesCodes = true;
  m_codeField = codeField;
  m_codeWalk = walk;
}

QWidget* CodeKeyRouting::UsableCodeField() const {
  QWidget* field = m_codeField.data();
  return field != nullptr && field->isEnabled() && field->isVisible() ? field : nullptr;
}

void CodeKeyRouting::FocusCodeField() {
  m_codeField->setFocus(Qt::OtherFocusReason);
  EntryEdit::PutCaretAtEnd(m_codeField);
}

QWidget* CodeKeyRouting::TakeScan() {
  QWidget* field = UsableCodeField();
  if (field == nullptr) return nullptr;
  // A scan kept while a box stood comes when the box is gone: the window takes the keyboard back.
  if (!field->isActiveWindow()) field->activateWindow();
  FocusCodeField();
  EntryEdit::SelectAll(field);
  return field;
}

bool CodeKeyRouting::PassToCodeField(QKeyEvent* event, QWidget* receiver) {
  QWidget* codeField = UsableCodeField();
  if (codeField == nullptr || receiver == codeField) return false;
  // The keys that move, select, copy or call a button by its Alt key stay the control's own.
  const Qt::KeyboardModifiers commandKeys =
      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if ((event->modifiers() & commandKeys) != 0) return false;
  if (TakesTypedText(receiver)) return PassFromTextField(event, receiver);
  auto* menu = qobject_cast<QMenu*>(receiver);
  if (KeyKinds::IsEnterKey(event->key())) {
    // A focused button takes Enter as its press, a menu as its choice.
    if (qobject_cast<QAbstractButton*>(receiver) != nullptr || menu != nullptr) return false;
    FocusCodeField();
    return true;
  }
  const QString text = event->text();
  if (text.isEmpty() || !text.front().isPrint()) return false;
  // The blank presses a focused button or check box, or chooses in a menu; no code begins with
  // one.
  if (text.front() == u' ' && (qobject_cast<QAbstractButton*>(receiver) != nullptr || menu))
    return false;
  if (menu != nullptr) {
    // Hidden, not deleted: the keys typed behind this one still name the menu as theirs.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    menu->hide();
  }
  FocusCodeField();
  QCoreApplication::sendEvent(codeField, event);
  return true;
}

bool CodeKeyRouting::PassFromTextField(QKeyEvent* event, QWidget* field) {
  const auto content = m_fieldContents.constFind(field);
  if (content == m_fieldContents.cend()) return false;
  if (KeyKinds::IsEnterKey(event->key())) {
    // Leaving the field checks what was typed; the next scan is read where the last one was.
    FocusCodeField();
    return true;
  }
  const QString text = event->text();
  if (text.isEmpty() || !BeginsCode(*field, text.front(), *content)) return false;
  FocusCodeField();
  QCoreApplication::sendEvent(m_codeField, event);
  return true;
}
