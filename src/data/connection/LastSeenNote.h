#pragma once

#include <QString>

#include <optional>

// Where the library was last seen when the program let go of it outside its name: its file moved
// away while the program held it (a renamed or vanished folder), the library saved into a folder
// staff chose, or its file deleted with no room to save it. A start that then cannot open the
// library names the place, even where the database folder is gone; the next library opened drops
// the note.
//
// The note is "tavik-zuletzt-gesehen.ini" in the program folder. Where the program folder went
// with the library (it is the database folder, renamed), it lies beside it instead, in the folder
// above it, named after it ("<folder>-zuletzt-gesehen.ini"): a start makes a new program folder
// under the old name, and finds it there.
class LastSeenNote {
public:
  // Notes that the library under database lies at where ("" where it lies nowhere: its file was
  // deleted and could not be saved), today. A note that cannot be written (the disk of the
  // program folder full, as it is where the library's deleted file still holds its room while
  // the program's connection is open) is kept to be written once the connection has gone
  // (WriteKept); it changes nothing else: the close has said where the library is.
  static void Write(const QString& database, const QString& where);
  // Writes the note kept at Write, if any.
  static void WriteKept();
  // The note left beside the program folder or in it, if any.
  static std::optional<LastSeenNote> Read();
  // A library is open again: the note has been read.
  static void Drop();

  // The note's two places for programFolder: in it, and beside it.
  static QString PathIn(const QString& programFolder);
  static QString PathBeside(const QString& programFolder);

  // Where the library lay ("" nowhere).
  const QString& Where() const { return m_where; }
  // Whether the library under database still lies where it was seen: a file is there.
  bool StillThere(const QString& database) const;
  // What staff read at the start, as a sentence of its own with a blank before it.
  QString Sentence() const;

private:
  LastSeenNote(QString database, QString where, QString date);

  QString m_database;
  QString m_where;
  QString m_date;
};
