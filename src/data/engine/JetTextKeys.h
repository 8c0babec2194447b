#pragma once

#include <QString>

// Keys of look-ups built in memory, so that two texts get one key exactly when the database's
// text comparison calls them equal.
namespace JetTextKeys {

// The text with its case folded as the collation folds it ("MÜLLER" and "müller" share a key,
// "Müller" and "Muller" do not).
QString Folded(const QString& text);
// The same after dropping the blanks at both ends, as the database's Trim does.
QString TrimmedFolded(const QString& text);

} // namespace JetTextKeys
