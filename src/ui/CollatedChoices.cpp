/*
 * Compares texts with the database engine's collation on their UTF-8 bytes, and inserts a choice
 * before the first entry that sorts after it.
 */
#include "ui/CollatedChoices.h"

#include "data/engine/JetText.h"

#include <QComboBox>
#include <QListWidget>

namespace CollatedChoices {

int Compare(const QString& a, const QString& b) {
  const QByteArray first = a.toUtf8();
  const QByteArray second = b.toUtf8();
  return JetText::Compare(first.constData(), static_cast<size_t>(first.size()), second.constData(),
                          static_cast<size_t>(second.size()));
}

int AddToCombo(QComboBox& box, const QString& text, const QVariant& data) {
  int index = 0;
  // Because of <= 0 an equal entry is passed, so a duplicate lands behind those already there. The
  // scan is linear, with one Compare per entry.
  while (index < box.count() && Compare(box.itemText(index), text) <= 0)
    ++index;
  box.insertItem(index, text, data);
  return index;
}

int AddToList(QListWidget& list, const QString& text, const QVariant& data) {
  int index = 0;
  while (index < list.count() && Compare(list.item(index)->text(), text) <= 0)
    ++index;
  // Once inserted, the item belongs to the list, and the data is kept under Qt::UserRole.
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, data);
  list.insertItem(index, item);
  return index;
}

} // namespace CollatedChoices
