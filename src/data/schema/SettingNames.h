#pragma once

#include <QString>

// The values of the one-row tables, the settings (ConfigTab) and the library's facts (InfoTab), as
// staff know them: the caption of the control that sets one (the settings dialog's, or that of the
// dialog whose choice it remembers) and where that control is. Every notice that names such a
// value names it so, never by its column or table.
class SettingNames {
public:
  // column as staff read it: the name in quotes, and where they meet it in brackets ("'Mahnwesen'
  // (Grundeinstellungen, Ausleihe)"). A column without a name here (none of the schema's) reads
  // as itself.
  static QString Of(const QString& column);
};
