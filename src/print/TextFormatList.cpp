/*
 * Backs the text-format part of the layout editor: a list of the form kind's placeholder fields
 * and a plain text edit. Picking a field appends its placeholder to the text and clears the pick,
 * so the same field can be picked again.
 */
#include "print/TextFormatList.h"

#include "common/FieldDictionary.h"
#include "print/ElementValues.h"
#include "print/LayoutFieldLists.h"

#include <QListWidget>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TextFormatList::TextFormatList() : m_fields(new QListWidget), m_text(new QPlainTextEdit) {
  // Tab leaves the edit instead of typing a tab character into the layout text.
  m_text->setTabChangesFocus(true);
}

void TextFormatList::Fill(int16_t formKind) {
  m_fields->clear();
  for (const int field : LayoutFieldLists::TextFields(formKind)) {
    auto* item = new QListWidgetItem(LayoutFieldLists::EntryText(field));
    // The field number rides in UserRole; InsertChosenField reads it back to look up the variable
    // name.
    item->setData(Qt::UserRole, field);
    m_fields->addItem(item);
  }
}

void TextFormatList::ShowFor(int16_t kind) {
  m_fields->setVisible(kind == kTextElement);
  m_text->setVisible(kind == kTextElement);
}

void TextFormatList::Show(const QString& text) { m_text->setPlainText(text); }

QString TextFormatList::Text() const { return m_text->toPlainText(); }

bool TextFormatList::HasChosenField() const { return m_fields->currentRow() >= 0; }

void TextFormatList::InsertChosenField() {
  // This expects a current row, so callers check HasChosenField first.
  const int field = m_fields->item(m_fields->currentRow())->data(Qt::UserRole).toInt();
  {
    // Clearing the row while blocked keeps currentRowChanged from reaching the dialog, which would
    // otherwise treat it as another pick.
    const QSignalBlocker quiet(m_fields);
    m_fields->setCurrentRow(-1);
  }
  // The placeholder always goes at the end of the text; for example, a field named NAME adds
  // "[%NAME]".
  m_text->setPlainText(m_text->toPlainText() + u"[%"_s +
                       FieldVariableNames[static_cast<size_t>(field)].toString() + u']');
}
