#pragma once

class Database;

// The engine's table of the last auto-numbers handed out (sqlite_sequence), from which every new
// row of a table with an auto-number key takes its key (TableRowWriter::ReserveAutoNumber). A
// tampered one makes every new row of such a table fail: without the table the engine calls the
// file malformed, a number at the end of the range leaves no key free ("disk full"), one that is
// no whole number hands out 1 again. The open mends it from the tables' largest keys (and so
// does a restore's trial): a missing table is made again, and a table's row that is missing,
// there twice, no whole number, below the largest key or beyond the 32-bit keys the program reads
// is replaced by one with the largest right number (the table's largest key when none is right);
// a table that never had a row needs none. A table whose largest key is the last of the 32-bit
// keys keeps that number, and its new rows are refused.
class SequenceCheck {
public:
  // In a transaction of its own (SchemaTransaction); true when it changed anything.
  static bool Mend(Database& db);
};
