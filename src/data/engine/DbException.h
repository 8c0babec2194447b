#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one error type of the database layer: an engine failure with the engine's own description.
class DbException : public std::exception {
public:
  // Errors of this layer that an operator can meet; the error guard words them in German. Jet's
  // numbers where Jet has the error, else numbers of their own beyond SQLite's result codes.
  // A record set has no current row.
  static constexpr int kNoCurrentRecord = 3021;
  // The row a record set stood on was deleted by another connection.
  static constexpr int kRecordDeleted = 3167;
  // A position outside a record set's rows.
  static constexpr int kInvalidArgument = 3001;
  // A bookmark of a row that is no longer in the record set.
  static constexpr int kInvalidBookmark = 3159;
  // A statement or table object on a database that is not open.
  static constexpr int kDatabaseNotOpen = 0x10100;
  // The engine rolled the program's transaction back by itself for a cause not known here.
  static constexpr int kTransactionLost = 0x10200;
  // A fault of the schema that the open cannot mend: a change the engine could not have loaded
  // again, that did not take effect or left the file unsound (SchemaTransaction), a column whose
  // values a rebuild would lose. What was changed is rolled back: the file is as it was.
  static constexpr int kSchemaNotMendable = 0x10300;
  // A file that is no database of this program (another program's): not-a-database by its
  // primary code, so it counts as damage, but said in a sentence of this layer.
  static constexpr int kForeignDatabase = 0x10000 | 26;
  // The lock file beside the database cannot be made or is no plain file: cannot-open by its
  // primary code, said in a sentence of this layer.
  static constexpr int kLockFileUnusable = 0x10000 | 14;
  // Values stored in a table that its rules as the schema has them refuse (a text longer than
  // its column, a key twice), under a stored statement that lost the rule: damage, by its
  // primary code, which a rebuild of the table would not survive. Said in a sentence of this
  // layer.
  static constexpr int kRefusedValues = 0x10500 | 11;
  // A table whose largest key is the largest the program's 32-bit keys hold: a new row would
  // get one that reads back negative. Said in a sentence of this layer.
  static constexpr int kKeysExhausted = 0x10400;
  // A write refused because every write of the connection was stopped (Database::StopWrites):
  // read-only by its primary code, said in the German sentence the stop gave.
  static constexpr int kWritesStopped = 0x10600 | 8;
  // A table, a column or a row that the program needs is not in the database: the library is
  // damaged or no longer whole (a file cut short reads as one without tables).
  static constexpr int kMissingPart = 0x10700;
  // A call this layer refuses that the program should never make (a row written without AddNew
  // or Edit, a column place out of range): the program's fault, not the operator's.
  static constexpr int kProgramFault = 0x10800;

  // systemError: the system's error number behind an engine code that comes from the file
  // system (a file that could not be opened), 0 when there is none.
  explicit DbException(const QString& description, int code = 0, int systemError = 0);

  // The engine's description, shown to the operator as it stands.
  const QString& Description() const { return m_description; }
  // The engine's result code (SQLite extended code), one of the codes above, or 0 for the other
  // errors of this layer.
  int Code() const { return m_code; }
  // The system's error number (errno) behind it, 0 when unknown.
  int SystemError() const { return m_systemError; }

  // True for the errors that mean the file itself is damaged or no database (SQLite's corrupt and
  // not-a-database): the case in which a copy may be put in its place. A busy, locked,
  // unreachable, write-protected or refused file is not damaged.
  bool IsDamage() const;
  // True for another workstation's lock that outlasted the wait (BusyWait.h): nothing is wrong
  // with the file, and the same step a moment later goes through.
  bool IsBusy() const;

  // True for the error after which the engine had rolled the program's open transaction back by
  // itself, and for its copies thrown by the statements after it (Database::TransactionLost).
  bool EndedTransaction() const { return m_endedTransaction; }
  // This error, marked so.
  DbException EndingTransaction() const;

  // Errors above that several places of the layer raise.
  static DbException RecordDeleted();
  static DbException DatabaseNotOpen();

  const char* what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_description;
  QByteArray m_utf8;
  int m_code;
  int m_systemError;
  bool m_endedTransaction = false;
};
