#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The field dictionary: every field that lists, searches, list printing, layouts and exports can
// address, by field number. The numbers and the placeholder names are part of the stored data
// (list-column setups store numbers, layouts store "[%" + placeholder + "]"), so they never change.
// Sections are opened and closed by marker entries whose four texts are the marker itself.
inline constexpr int kFieldCount = 146;
// Placeholders are looked up among the entries before the closing "FELDER_ENDE".
inline constexpr int kPlaceholderFieldCount = 145;

// SQL expression over BooksTab, InvsTab and UsersTab (the label for computed fields).
extern const std::array<QStringView, kFieldCount> FieldSqlNames;
// Bare column name in its table (the label for computed fields).
extern const std::array<QStringView, kFieldCount> FieldColumnNames;
// Placeholder name of layouts.
extern const std::array<QStringView, kFieldCount> FieldVariableNames;
// The labels as built into the program, before the settings rename the variable fields.
extern const std::array<QStringView, kFieldCount> FieldDefaultDisplayNames;

// The labels shown to the operator; the variable fields' labels are renamed from the settings.
extern std::array<QString, kFieldCount> FieldDisplayNames;
// Whether the library uses a field; all true until the settings record clears some.
extern std::array<bool, kFieldCount> FieldInUse;

// Every label back to its built-in text.
void ResetFieldDisplayNames();
// Every field in use.
void ResetFieldInUse();

// The field whose placeholder name is exactly name (case-sensitive), or -1.
int FindPlaceholderField(const QString& name);
// What a layout prints for a placeholder name that no field has.
QString UnknownPlaceholderText(const QString& name);
