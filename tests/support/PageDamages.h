#pragma once

#include "data/engine/Database.h"
#include "data/engine/Statement.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>

// Damage of a library file's pages as a failing disk leaves it, written into the closed file's
// bytes, past the engine. Page numbers are the engine's (page 1 at offset 0).

namespace PageDamages {

inline int64_t NumberOf(const QString& path, const QString& sql) {
  Database db;
  db.Open(path, false);
  Statement read(db, sql, Statement::Dialect::Native);
  return read.Step() ? read.ColumnInt64(0) : -1;
}

inline int64_t PageSize(const QString& path) {
  return NumberOf(path, QStringLiteral("PRAGMA page_size"));
}

inline bool WriteAt(const QString& path, int64_t offset, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadAt(const QString& path, int64_t offset, int64_t size) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return {};
  return file.read(size);
}

inline QByteArray BigEndian32(uint32_t value) {
  QByteArray bytes(4, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[3 - i] = char((value >> (8 * i)) & 0xFF);
  return bytes;
}

inline uint32_t ReadBigEndian32(const QByteArray& bytes) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value = (value << 8) | uint8_t(bytes[i]);
  return value;
}

// The varint of the file format at bytes[at]; at moves behind it.
inline uint64_t ReadVarint(const QByteArray& bytes, int& at) {
  uint64_t value = 0;
  for (int i = 0; i < 9; ++i) {
    const uint8_t byte = uint8_t(bytes[at++]);
    if (i == 8) return (value << 8) | byte;
    value = (value << 7) | (byte & 0x7F);
    if (byte < 0x80) break;
  }
  return value;
}

// A leaf page of table's tree whose rows keep nothing on overflow pages keeps only the row
// stored last in it, at the page's end, as a page written over by an older state of itself
// leaves it: the tree stays well formed and every page is accounted for (the quick check
// passes), and the table has lost the page's other rows, which its indexes still hold (the full
// check names only the indexes' counts). The number of rows lost; -1 when the table has no such
// leaf.
inline int64_t KeepOneRowOfALeaf(const QString& path, const QString& table) {
  int64_t page = -1;
  {
    Database db;
    db.Open(path, false);
    Statement leaf(
        db,
        QStringLiteral("SELECT d.pageno FROM dbstat AS d WHERE d.name=?1 AND d.pagetype='leaf' "
                       "AND d.ncell > 1 AND NOT EXISTS (SELECT 1 FROM dbstat AS o WHERE o.name=?1 "
                       "AND o.pagetype='overflow' AND substr(o.path, 1, length(d.path)) = d.path) "
                       "ORDER BY d.ncell DESC LIMIT 1"),
        Statement::Dialect::Native);
    leaf.Bind(1, DbValue(table));
    if (!leaf.Step()) return -1;
    page = leaf.ColumnInt64(0);
  }
  const int64_t size = PageSize(path);
  QByteArray bytes = ReadAt(path, (page - 1) * size, size);
  const int cells = (uint8_t(bytes[3]) << 8) | uint8_t(bytes[4]);
  int last = 0;
  for (int i = 0; i < cells; ++i)
    last = std::max(last, (uint8_t(bytes[8 + 2 * i]) << 8) | uint8_t(bytes[9 + 2 * i]));
  int at = last;
  const uint64_t payload = ReadVarint(bytes, at);
  ReadVarint(bytes, at); // the rowid
  if (at + int64_t(payload) != size) return -1;
  const QByteArray offset = BigEndian32(uint32_t(last)).right(2);
  bytes[1] = bytes[2] = bytes[7] = '\0'; // no free blocks, no fragments
  bytes[3] = '\0';
  bytes[4] = char(1);
  bytes.replace(5, 2, offset);
  bytes.replace(8, 2, offset);
  return WriteAt(path, (page - 1) * size, bytes) ? cells - 1 : -1;
}

// The root page of table is added to the free list as well (the file must have a free-list trunk
// page with room): the next write that takes a free page overwrites the table.
inline bool ListRootPageAsFree(const QString& path, const QString& table) {
  const int64_t root = NumberOf(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                                     "type='table' AND name='") +
                                          table + u'\'');
  const int64_t size = PageSize(path);
  const uint32_t trunk = ReadBigEndian32(ReadAt(path, 32, 4));
  if (root <= 0 || trunk == 0) return false;
  const int64_t trunkOffset = (int64_t(trunk) - 1) * size;
  const uint32_t leaves = ReadBigEndian32(ReadAt(path, trunkOffset + 4, 4));
  if ((leaves + 3) * 4 > uint32_t(size)) return false;
  const uint32_t freePages = ReadBigEndian32(ReadAt(path, 36, 4));
  return WriteAt(path, trunkOffset + 8 + 4 * int64_t(leaves), BigEndian32(uint32_t(root))) &&
         WriteAt(path, trunkOffset + 4, BigEndian32(leaves + 1)) &&
         WriteAt(path, 36, BigEndian32(freePages + 1));
}

// The pages of two tables of one page each exchanged: each table's tree is well formed and every
// page is accounted for, and each table holds the other's rows. False when either table has more
// than one page.
inline bool SwapPagesOfTables(const QString& path, const QString& first, const QString& second) {
  int64_t pages[2] = {-1, -1};
  const QString tables[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    if (NumberOf(path, QStringLiteral("SELECT count(*) FROM dbstat WHERE name='") + tables[i] +
                           u'\'') != 1)
      return false;
    pages[i] = NumberOf(path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE "
                                             "type='table' AND name='") +
                                  tables[i] + u'\'');
  }
  const int64_t size = PageSize(path);
  const QByteArray firstPage = ReadAt(path, (pages[0] - 1) * size, size);
  const QByteArray secondPage = ReadAt(path, (pages[1] - 1) * size, size);
  return firstPage.size() == size && secondPage.size() == size &&
         WriteAt(path, (pages[0] - 1) * size, secondPage) &&
         WriteAt(path, (pages[1] - 1) * size, firstPage);
}

// The library made a file that vacuums itself (the engine keeps maps of its pages) with free
// pages on its free list, as one that vacuums only when told to holds them.
inline void MakeVacuumingItself(const QString& path) {
  Database db;
  db.Open(path, false);
  db.ExecuteNative(QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL"));
  db.ExecuteNative(QStringLiteral("VACUUM"));
  db.ExecuteNative(QStringLiteral("CREATE TABLE Scratch (x)"));
  db.ExecuteNative(QStringLiteral(
      "INSERT INTO Scratch SELECT randomblob(3000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION "
      "ALL SELECT i + 1 FROM n WHERE i < 20) SELECT i FROM n)"));
  db.ExecuteNative(QStringLiteral("DROP TABLE Scratch"));
}

// A header byte of the file (18 and 19 are the format's write and read versions).
inline bool SetHeaderByte(const QString& path, int offset, uint8_t value) {
  return WriteAt(path, offset, QByteArray(1, char(value)));
}

} // namespace PageDamages
