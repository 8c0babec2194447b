#pragma once

#include "import/SourceTable.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// The description of one text file in the "schema.ini" of its folder, as the text driver of
// Windows reads it: the section named after the file, ";" lines being comments.
struct TextSchema {
  enum class CharacterSet { Ansi, Oem };

  bool colNameHeader = true;
  bool fixedLength = false;
  char delimiter = ',';
  CharacterSet characterSet = CharacterSet::Ansi;
  int maxScanRows = 25; // 0 = all rows
  QString dateTimeFormat;
  QChar decimalSymbol = u',';
  // "ColN=" definitions in the order of N; empty when the section has none.
  std::vector<SourceColumn> columns;

  // The section of fileName in schemaText (its whole text); the defaults when there is none.
  // Raises ImportSourceError (naming schemaPath) for a value it cannot read.
  static TextSchema Read(const QString& schemaPath, const QString& schemaText,
                         const QString& fileName);

  // schemaText with the section of fileName replaced by lines (appended when there was none);
  // the sections of other files stay as they were. Lines are ended by CR LF.
  static QString ReplaceSection(const QString& schemaText, const QString& fileName,
                                const QStringList& lines);
};
