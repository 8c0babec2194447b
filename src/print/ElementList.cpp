/*
 * Mirrors the attached PrintJob's elements in a QListWidget, each item carrying the element's
 * position in the job as item data. The selection is kept as that position in m_selected and
 * resolved through the job when needed. Attach must come before any call that reaches the job.
 */
#include "print/ElementList.h"

#include "common/CodeTables.h"
#include "print/LayoutElement.h"
#include "print/PrintJob.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

ElementList::ElementList() : m_list(new QListWidget) {}

LayoutElement* ElementList::Selected() const {
  // -1 stands for no selection.
  return m_selected < 0 ? nullptr : m_job->GetElementAt(static_cast<int16_t>(m_selected));
}

bool ElementList::SelectCurrentRow() {
  const int row = m_list->currentRow();
  // The position comes from the item data rather than the row number; Fill makes the two equal.
  m_selected = row < 0 ? -1 : m_list->item(row)->data(Qt::UserRole).toInt();
  return row >= 0;
}

void ElementList::KeepSelectedRow() {
  const QSignalBlocker quiet(m_list);
  m_list->setCurrentRow(m_selected);
}

void ElementList::ShowSelectedText(const QString& text) {
  // An empty text gets a placeholder so the row keeps a visible entry. m_selected must name an
  // existing row.
  m_list->item(m_selected)->setText(text.isEmpty() ? u"(kein Text)"_s : text);
}

int ElementList::CurrentRow() const { return m_list->currentRow(); }

QString ElementList::EntryTextOf(int position) const {
  int16_t kind = 0;
  const ElementValues& values =
      m_job->GetElement(m_job->GetElementAt(static_cast<int16_t>(position)), &kind);
  if (kind == kTextElement && !values.text.isEmpty()) return values.text;
  // Elements that are not text, and text elements with empty text, are listed by their kind's
  // name.
  return ElementKindNames[kind].toString();
}

void ElementList::Fill(int position) {
  // The blocker keeps clearing and refilling from reporting row changes, including the final
  // setCurrentRow.
  const QSignalBlocker quiet(m_list);
  m_list->clear();
  for (int16_t i = 0; i < m_job->GetElementCount(); ++i) {
    auto* item = new QListWidgetItem(EntryTextOf(i));
    item->setData(Qt::UserRole, static_cast<int>(i));
    m_list->addItem(item);
  }
  m_list->setCurrentRow(position);
}

void ElementList::Clear() {
  const QSignalBlocker quiet(m_list);
  m_list->clear();
}

int ElementList::PositionOf(const LayoutElement* element) const {
  for (int16_t i = 0; i < m_job->GetElementCount(); ++i)
    if (m_job->GetElementAt(i) == element) return i;
  return -1;
}
