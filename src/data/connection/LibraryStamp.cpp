#include "data/connection/LibraryStamp.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "platform/Platform.h"

#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Where the header keeps the change counter and the application id.
constexpr int kChangeCounterAt = 24;
// The count the header's database size is valid for: the engine writes it with the counter.
constexpr int kVersionValidForAt = 92;
constexpr int kApplicationIdAt = 68;
constexpr int kHeaderRead = kApplicationIdAt + 4;
static_assert(kHeaderRead == LibraryStamp::kHeaderBytes);

using Header = std::array<unsigned char, kHeaderRead>;

uint32_t BigEndian(const Header& header, int at) {
  return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
         uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]);
}

// The first bytes of every database file: a file without them (garbage, a file cut to nothing)
// carries no stamp, whatever bytes lie where one would be.
constexpr char kDatabaseHeader[] = "SQLite format 3";

bool IsDatabaseHeader(const Header& header) {
  return std::equal(std::begin(kDatabaseHeader), std::end(kDatabaseHeader), header.begin(),
                    [](char expected, unsigned char read) { return expected == char(read); });
}

LibraryStamp StampOf(const Header& header) {
  return {BigEndian(header, kApplicationIdAt), BigEndian(header, kChangeCounterAt)};
}

} // namespace

std::optional<LibraryStamp> LibraryStamp::OfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return OfHeader(file.read(kHeaderRead));
}

std::optional<LibraryStamp> LibraryStamp::OfHeader(const QByteArray& bytes) {
  Header header{};
  if (bytes.size() < kHeaderRead) return std::nullopt;
  std::copy_n(bytes.constData(), kHeaderRead, reinterpret_cast<char*>(header.data()));
  if (!IsDatabaseHeader(header)) return std::nullopt;
  return StampOf(header);
}

std::optional<LibraryStamp> LibraryStamp::OfOpenFile(sqlite3_file* file) {
  Header header{};
  if (!file || !file->pMethods ||
      file->pMethods->xRead(file, header.data(), kHeaderRead, 0) != SQLITE_OK)
    return std::nullopt;
  return StampOf(header);
}

sqlite3_file* LibraryStamp::OpenFileOf(Database& db) {
  sqlite3_file* file = nullptr;
  if (!db.Handle() ||
      sqlite3_file_control(db.Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
    return nullptr;
  return file;
}

namespace {

bool HasNumber(Database& db) {
  Statement stored(db, u"PRAGMA application_id"_s, Statement::Dialect::Native);
  return stored.Step() && stored.ColumnInt64(0) != 0;
}

} // namespace

void LibraryStamp::Give(Database& db) {
  if (HasNumber(db)) return;
  Transaction give(db);
  if (HasNumber(db)) return;
  uint32_t number = 0;
  while (number == 0)
    number = QRandomGenerator::global()->generate();
  // The engine keeps the number as a signed 32-bit value.
  db.ExecuteNative(u"PRAGMA application_id = "_s + QString::number(int32_t(number)));
  give.Commit();
}

bool LibraryStamp::Give(const QString& path) {
  try {
    Database db;
    db.Open(path, false);
    Give(db);
    return true;
  } catch (const DbException&) {
    return false;
  }
}

bool LibraryStamp::CarryOn(const QString& path, const LibraryStamp& state) {
  QFile file(path);
  Header header{};
  if (!file.open(QIODevice::ReadWrite) ||
      file.read(reinterpret_cast<char*>(header.data()), kHeaderRead) != kHeaderRead)
    return false;
  const LibraryStamp now = StampOf(header);
  if (state.library == 0 || now.library != state.library || now.Continues(state)) return true;
  const char count[4] = {char(state.changes >> 24), char(state.changes >> 16),
                         char(state.changes >> 8), char(state.changes)};
  for (const int at : {kChangeCounterAt, kVersionValidForAt})
    if (!file.seek(at) || file.write(count, 4) != 4) return false;
  // The file takes the library's name next: its new count must be on the disk before it does.
  return file.flush() && Platform::Instance().SyncFile(file.handle());
}

bool LibraryStamp::Continues(const LibraryStamp& earlier) const {
  // The counter runs round after 2^32 commits: later is less than half the round ahead.
  return library == earlier.library && int32_t(changes - earlier.changes) >= 0;
}
