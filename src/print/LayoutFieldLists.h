#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the layout editor offers per form kind (0-10): the fields whose placeholders text elements
// may hold, and the fields a list and a detail list can show as columns, in the order shown.
namespace LayoutFieldLists {

std::vector<int> TextFields(int16_t formKind);
std::vector<int> ListFields(int16_t formKind);
std::vector<int> DetailFields(int16_t formKind);

// "#" followed by each text field's placeholder name and "#": the names a job of the form kind
// fills.
QString KnownPlaceholders(int16_t formKind);

// A label layout's subtype from the texts of its text elements: 1 (a label printed in advance)
// when none holds the placeholder of a title or copy field, that is of a field that stands before
// "Medium-Code" in the label's text fields; else 0.
int16_t LabelSubtype(const QStringList& texts);

// The entry text of a field in the editor's lists: its label, with the prefix of its section
// ("Titel-", "Exemplar-", "Benutzer-") when the label equals that of the title's fourth
// variable field, so the variable fields of the three sections can be told apart.
QString EntryText(int field);

} // namespace LayoutFieldLists
