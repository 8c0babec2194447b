#pragma once

#include "data/engine/Database.h"
#include "data/jet/JetDatabaseConversion.h"

#include <QString>
#include <QStringList>

#include <memory>

class HandOverFolder;

// Another database file of this program that the program takes data from (layouts, media data):
// opened read-only with an untrusted schema, never changed. A Jet file of the Windows program is
// first converted into a temporary SQLite file in a hand-over folder of its own (never beside the
// file) and brought to the current structure; the copy goes when the source closes.
class SourceDatabase {
public:
  // The conversion of Jet files (tests give one with a copier seam).
  explicit SourceDatabase(JetDatabaseConversion conversion = JetDatabaseConversion());
  ~SourceDatabase();
  SourceDatabase(const SourceDatabase&) = delete;
  SourceDatabase& operator=(const SourceDatabase&) = delete;

  // Opens the file at path with the password of connectString (";PWD=" + password, "" for none).
  // Throws DbException with the engine's text; a refused password has
  // DatabasePassword::kInvalidPasswordCode. Any source open before is closed first.
  void Open(const QString& path, const QString& connectString);
  // Throws DbException with the engine's text (no such table, no such column) unless the table
  // has every one of the columns.
  void Require(const QString& table, const QStringList& columns);
  // Closes the file and removes a converted copy.
  void Close();

  // What the operator reads, before the engine's text, when the chosen file cannot be opened or
  // lacks what is required: the guard's sentences would speak of the library's own file.
  static QString UnreadableText();

  bool IsOpen() const { return m_db.IsOpen(); }
  Database& Db() { return m_db; }

private:
  // The converted, upgraded copy of a Jet file; the path to open instead.
  QString ConvertJetFile(const QString& jetPath);

  JetDatabaseConversion m_conversion;
  Database m_db;
  std::unique_ptr<HandOverFolder> m_convertedFolder;
};
