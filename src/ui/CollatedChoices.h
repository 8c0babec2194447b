#pragma once

#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;

// Sorted choice lists in the database's order of texts (German, case ignored), so that they list
// names as a query's ORDER BY would: an entry is inserted at its place.
namespace CollatedChoices {

// Negative, zero or positive.
int Compare(const QString& a, const QString& b);
// The index the entry got.
int AddToCombo(QComboBox& box, const QString& text, const QVariant& data);
int AddToList(QListWidget& list, const QString& text, const QVariant& data);

} // namespace CollatedChoices
