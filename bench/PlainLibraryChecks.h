#pragma once

#include "PlainSqlite.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

// The twins of the program's judgement of a library file (LibraryVerdict), its start and its
// close: what the engine reads when it checks the file, on a plain connection of its own
// (PlainSqlite.h), and a plain copy of the file with its sync. Where the program does more than
// these reads, a ratio to them shows it, on any machine.
namespace PlainLibraryChecks {

// The indexes of the codes the desk looks up, compared with their tables as the open of a large
// library compares them: as many entries as rows, every row found through the index under its
// own value and key.
constexpr const char* kCodeIndexesHoldTheirTables[] = {
    "SELECT (SELECT count(*) + 0 FROM InvsTab INDEXED BY InvsTab_InvNumber) = "
    "(SELECT count(*) FROM InvsTab NOT INDEXED) AND NOT EXISTS (SELECT 1 FROM InvsTab AS r "
    "NOT INDEXED WHERE NOT EXISTS (SELECT 1 FROM InvsTab AS e INDEXED BY InvsTab_InvNumber "
    "WHERE e.InvNumber IS r.InvNumber AND e.rowid = r.rowid))",
    "SELECT (SELECT count(*) + 0 FROM InvsTab INDEXED BY InvsTab_MCode) = "
    "(SELECT count(*) FROM InvsTab NOT INDEXED) AND NOT EXISTS (SELECT 1 FROM InvsTab AS r "
    "NOT INDEXED WHERE NOT EXISTS (SELECT 1 FROM InvsTab AS e INDEXED BY InvsTab_MCode "
    "WHERE e.MCode IS r.MCode AND e.rowid = r.rowid))",
    "SELECT (SELECT count(*) + 0 FROM UsersTab INDEXED BY UsersTab_UserCode) = "
    "(SELECT count(*) FROM UsersTab NOT INDEXED) AND NOT EXISTS (SELECT 1 FROM UsersTab AS r "
    "NOT INDEXED WHERE NOT EXISTS (SELECT 1 FROM UsersTab AS e INDEXED BY UsersTab_UserCode "
    "WHERE e.UserCode IS r.UserCode AND e.rowid = r.rowid))",
};

// The statements that read every table's smallest and largest key, one for each table of the
// file (the verdict checks that every key fits the program's numbers).
inline std::vector<std::string> KeyReads(PlainSqlite& db) {
  std::vector<std::string> reads;
  sqlite3_stmt* tables = nullptr;
  if (sqlite3_prepare_v2(db.Handle(),
                         "SELECT name FROM sqlite_master WHERE type='table' AND rootpage > 0 AND "
                         "name NOT LIKE 'sqlite_%' AND name NOT LIKE 'BooksTitleIndex%'",
                         -1, &tables, nullptr) != SQLITE_OK)
    return reads;
  while (sqlite3_step(tables) == SQLITE_ROW)
    reads.push_back("SELECT min(rowid), max(rowid) FROM \"" +
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0))) +
                    "\"");
  sqlite3_finalize(tables);
  return reads;
}

// The verdict's reads of the file at path under one read transaction, on a connection opened for
// them as the verdict opens its own: the full integrity check (whole) or, as the open reads a
// large library, the quick check and the indexes of the codes compared with their tables; the
// page accounting; the one-row tables (their rows counted, their values' kinds read, the
// structure version); every table's keys; the counters (the sequences and the user-code
// counter); the counts that tell whether the title index saw every title; and with the whole
// check the relations of every row, the title index's own check and the read that finds pages of
// terms the index does not list. False when the file is not sound.
inline bool JudgeLikeTheVerdict(const QString& path, bool whole) {
  PlainSqlite db(path);
  db.Execute("BEGIN");
  const bool checked =
      db.Text(whole ? "PRAGMA integrity_check(10000)" : "PRAGMA quick_check") == u"ok";
  db.Execute("SELECT coalesce(sum(pageno), 0) FROM dbstat('main', 1)");
  db.Execute("PRAGMA freelist_count");
  db.Execute("SELECT count(*) FROM ConfigTab");
  db.Execute("SELECT count(*) FROM InfoTab");
  db.Execute("SELECT Version, typeof(Version) FROM InfoTab");
  const std::vector<std::string> keys = KeyReads(db);
  for (const std::string& read : keys)
    db.Execute(read.c_str());
  db.Execute("SELECT count(*) FROM sqlite_sequence WHERE typeof(seq) <> 'integer' OR seq < 0 OR "
             "seq > 2147483647");
  if (!whole)
    for (const char* compare : kCodeIndexesHoldTheirTables)
      db.Execute(compare);
  db.Execute("SELECT * FROM ConfigTab");
  db.Execute("SELECT * FROM InfoTab");
  if (whole) db.Execute("SELECT 1 FROM pragma_foreign_key_check LIMIT 1");
  db.Execute("SELECT count(*) FROM BooksTitleIndex_docsize");
  db.Execute("SELECT count(*) FROM BooksTab");
  if (whole) {
    db.Execute("INSERT INTO BooksTitleIndex(BooksTitleIndex, rank) VALUES('integrity-check', 1)");
    db.Execute("SELECT 1 FROM BooksTitleIndex_data AS page WHERE page.id >> 37 > 0 AND "
               "(page.id >> 31) & 63 = 0 AND hex(substr(page.block, 3, 2)) < "
               "printf('%04X', length(page.block)) AND NOT EXISTS (SELECT 1 FROM "
               "BooksTitleIndex_idx AS term WHERE term.segid = page.id >> 37 AND "
               "term.pgno >> 1 = page.id & 2147483647) LIMIT 1");
  }
  db.Execute("SELECT count(*) FROM ConfigTab AS c WHERE c.Misc_NextUserCode > 100000 AND NOT "
             "EXISTS (SELECT 1 FROM UsersTab AS u WHERE u.UserCode >= 100000 AND u.UserCode < "
             "c.Misc_NextUserCode)");
  db.Execute("COMMIT");
  return checked && !db.Failed();
}

// A plain copy of the file at source to target, in blocks of 1 MB, synced to the disk.
inline bool CopyWithSync(const QString& source, const QString& target) {
  QFile from(source);
  const int to = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!from.open(QIODevice::ReadOnly) || to < 0) {
    if (to >= 0) ::close(to);
    return false;
  }
  std::vector<char> block(1 << 20);
  bool written = true;
  for (qint64 read = 0; written && (read = from.read(block.data(), qint64(block.size()))) > 0;)
    written = ::write(to, block.data(), size_t(read)) == read;
  written = written && ::fsync(to) == 0;
  return ::close(to) == 0 && written;
}

} // namespace PlainLibraryChecks
