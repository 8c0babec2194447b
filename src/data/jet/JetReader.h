#pragma once

#include <QString>

class Database;

// Reads the database files of the Windows program: Jet (Access 97, and Access 2000 to 2003)
// files, read only through mdbtools. The tables are copied with their columns and rows into a
// database of this program, keys and values unchanged, so that the structure upgrade can work on
// the result. The Jet file itself is never written.
//
// Column types follow the database's mapping: Text(n) -> TEXT with its length check, Memo -> TEXT,
// Byte/Integer/Long -> INTEGER, AutoNumber -> INTEGER PRIMARY KEY AUTOINCREMENT, Date/Time -> REAL
// (the stored days since 30.12.1899), Currency -> INTEGER (the stored ten-thousandths), Yes/No ->
// INTEGER 0/1, Single/Double/Decimal -> REAL, Replication ID -> TEXT ("{xxxxxxxx-...}"), Binary
// -> BLOB. Values come from the stored bytes, not from mdbtools' text forms; text is read as
// Windows-1252 (Jet 3) or UTF-16 (Jet 4). OLE object columns (pictures, documents) are left out:
// no table of the program has one and nothing in this program could show them.
//
// The reader library loops, overruns its buffers or exhausts memory on some damaged files: the
// program itself never calls this class, only its helper program does (JetReaderProcess).
class JetReader {
public:
  // True when the file begins with a Jet database header ("Standard Jet DB" at offset 4).
  static bool IsJetFile(const QString& path);

  // Creates every user table of the Jet file in target and copies its rows, in one transaction.
  // A file that cannot be read, or a table that already exists in target, raises DbException and
  // leaves target as it was.
  static void CopyInto(const QString& jetPath, Database& target);

  // The names of the user tables (neither system nor hidden), sorted, into target's new table
  // HandOverTables::kTablesTable. Raises DbException.
  static void ListTablesInto(const QString& jetPath, Database& target);
  // One user table for the import into target's new hand-over tables (HandOverTables), in one
  // transaction; values stored as CopyInto stores them (a Replication ID its text, Decimal a
  // REAL). Binary and OLE columns are left out. Raises DbException.
  static void CopyTableInto(const QString& jetPath, const QString& table, Database& target);
};
