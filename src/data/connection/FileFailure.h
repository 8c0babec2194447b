#pragma once

#include <QString>

class DbException;

// Why a step on a file of the database folder failed (a copy, a compaction, a judgement, a
// move), in the words staff read: a full disk, a write-protected file or folder, a file that
// cannot be read (one this account may not read is never called write-protected: the advice names
// the file or folder and the group to join), another workstation's lock, too little memory, each
// with what to do about it; any other error by the engine's text behind a sentence of its own.
// Never advice that does not fit, such as reading a backup over a library that is whole.
class FileFailure {
public:
  // The error met on file (the file written or read by the failed step).
  FileFailure(const DbException& error, QString file);

  // Why, as a clause after a comma: ", weil auf dem Laufwerk von '...' kein Platz mehr frei ist".
  QString Because() const;
  // What staff do about it, a sentence of its own ("" when there is nothing they can do).
  QString Advice() const;
  // The step that failed (a clause: "Die Datenbank konnte nicht kopiert werden"), why, and what
  // to do about it, as the sentences staff read.
  QString Sentence(const QString& whatFailed) const;

  // The error of a file step of the program's own (a write, a sync, a rename) that failed just
  // now, from the system's error number: a full disk, a write-protected folder, or one that
  // could not be written.
  static DbException OfLastFileStep(const QString& file);

private:
  enum class Kind { FullDisk, WriteProtected, Unreadable, Unwritable, Busy, Memory, Other };
  Kind m_kind = Kind::Other;
  QString m_file;
  QString m_engineText;
  // Why this account may not read the file (AccessRefusal), "" when it may.
  QString m_refusal;
};
