#pragma once

#include <QString>
#include <QStringList>

class Database;
class DbException;

// The one judgement of a library file, wherever one is judged: the open, a restore's and a
// backup's check, the close before it refreshes the hard-disk copy, that copy once written, the
// copy a write-back puts in place, and the compaction. It reads the header's format versions (one
// the engine does not write is damage, never a write-protected file), then opens the file from the
// disk through a connection of its own, so that no page another connection holds in its cache
// stands in for what the disk holds, and reads it under one read transaction:
// - SQLite's full integrity check (which compares every index with its table), or its quick check
//   with the schema's unique indexes compared with their tables where the open reads a large
//   library;
// - the page accounting: the pages of tables and indexes, the free list's pages and, in a file
//   that vacuums itself, the maps of its pages make up the file, no page counted twice (which the
//   full check of some versions misses) and none lost;
// - every row of the schema with its kind, names and statement stored as texts (SchemaRows);
// - ConfigTab and InfoTab with one row each, and the structure version, one this program knows,
//   believed only over the stored tables of that version (StructureVersions): the current
//   structure's tables under an older version are the current library with its version damaged,
//   whose upgrade would rewrite its codes, settings and layouts;
// - every key within the program's 32-bit keys, and sqlite_sequence stored as the engine makes it;
// - at the current structure, every table of the schema stored with the schema's columns (names
//   compared as the engine compares them): a stored statement that lacks a column reads the
//   records' values in other columns; the schema's relations (where the whole file is read),
//   which another table's rows in a table's place break; and the title index's own integrity
//   check;
// - at every structure version it knows, so that the open mends what the close would find in an
//   upgraded library: the one-row tables' values of their columns' kinds (OneRowValues: one of
//   another kind is written as the program reads it), the user-code counter against the user
//   codes (UserCodeCounter), which decides the start's renumbering of every user code and every
//   new user's code, and the counters of the copies' automatic values against the copies'
//   numbers (CopyCounters).
// An engine error that comes from the file (a statement of its schema the engine cannot carry out)
// is damage as well. Damage of what is derived from the tables alone (indexes, the title index, the
// last keys handed out, the counters, the one-row tables' values of another kind, the version of
// the current structure) is mended only while the tables are whole (no index holds a row its
// table has lost), and every mend is judged again in its transaction, which commits only a sound
// file. What staff must learn of a mend (a counter set anew, a value written as the program reads
// it) is said by the caller that judges at the open.
class LibraryVerdict {
public:
  enum class State {
    Sound,
    Derived, // only what is built from whole tables is damaged (judged without mending)
    Damaged,
    Foreign, // no structure version: not a library of this program
    Newer,   // a structure version newer than the program's, otherwise sound
  };
  enum class Mend { No, Derived };
  // Raised whenever the verdict comes to judge more: a judgement recorded under an earlier one
  // (the record beside the hard-disk copy, CopyRecord) is not taken for this one's.
  static constexpr int kGeneration = 4;
  // How much is read. The full check's comparison of every index with its table, the relations
  // and the title index's own check take about five times the quick check: a start spends that on
  // a school's library (about a quarter of a second), a larger one reads AtOpen: every page (the
  // quick check's walk and the page accounting), the schema, the one-row tables, the structure
  // version over its tables, the unique indexes compared with their tables and the title index at
  // a quick look; the rest of the whole reading (BesideWork) follows right after the open, beside
  // the work.
  enum class Reading { Whole, AtOpen };

  // Judges the file at path; with Mend::Derived, derived damage is mended in the file and the
  // answer is Sound or Damaged, and told (where given) gains a line in German for each mend staff
  // must learn of. A missing or empty file is Damaged. Engine errors that say nothing of the file
  // (a lock held too long, a full disk, an unreadable file) pass to the caller as DbException.
  static State Of(const QString& path, Mend mend, Reading reading = Reading::Whole,
                  QStringList* told = nullptr);
  // What Reading::AtOpen leaves out of the whole reading, on db, a connection of the caller's
  // (of its own thread, beside the program's work): each table's full check, comparing its
  // indexes with it, and each table's relations, in a read transaction of its own, so that other
  // holders commit between tables, then the title index's own check. Sound, Derived or Damaged;
  // nothing is mended. Engine errors that say nothing of the file (an interrupt, a lock held too
  // long, an unreadable file) pass to the caller as DbException.
  static State BesideWork(Database& db);

  // Whether an engine error comes from the file itself (damage, or a statement of its schema the
  // engine cannot carry out), not from the disk, a lock or the memory.
  static bool FromTheFile(const DbException& error);
};
