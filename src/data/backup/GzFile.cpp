#include "data/backup/GzFile.h"

#include "data/connection/DatabaseFiles.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <vector>

namespace {

// zlib's own buffers, larger than its 8 KiB default, so that a block costs few system calls.
constexpr unsigned kZlibBuffer = 256 * 1024;
// The gzip wrapper around the deflate stream, with zlib's default memory use: what gzopen(..,
// "wb") writes.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kDefaultMemoryLevel = 8;

// Deflates what is in stream's input into writer; false when a write failed.
bool Deflate(z_stream& stream, int flush, std::vector<unsigned char>& packed,
             WholeFileWriter& writer) {
  do {
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    // With room to write, deflate only reports a stream it was not given (not the case here).
    deflate(&stream, flush);
    const auto have = static_cast<int64_t>(packed.size() - stream.avail_out);
    if (!writer.Write(reinterpret_cast<const char*>(packed.data()), have)) return false;
  } while (stream.avail_out == 0);
  return true;
}

} // namespace

int64_t CompressFileToGz(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return -1;
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kDefaultMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    return -1;
  // Written whole, with the group and permissions of the database beside it.
  WholeFileWriter out(target, DatabaseBeside(target));
  std::vector<char> block(kGzBlockSize);
  std::vector<unsigned char> packed(kZlibBuffer);
  bool ok = out.Open();
  for (int flush = Z_NO_FLUSH; ok && flush != Z_FINISH;) {
    const qint64 got = in.read(block.data(), kGzBlockSize);
    if (got < 0) {
      ok = false;
      break;
    }
    flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = reinterpret_cast<Bytef*>(block.data());
    stream.avail_in = static_cast<uInt>(got);
    ok = Deflate(stream, flush, packed, out);
  }
  deflateEnd(&stream);
  if (!ok || !out.Commit()) return -1;
  const QFileInfo written(target);
  return written.isFile() ? written.size() : -1;
}

int64_t ExpandGzToFile(const QString& source, const QString& target) {
  if (!QFileInfo(source).isFile() || !QFile(source).open(QIODevice::ReadOnly)) return -1;
  gzFile in = gzopen(QFile::encodeName(source).constData(), "rb");
  if (!in) return -1;
  gzbuffer(in, kZlibBuffer);
  // Written whole, with the group and permissions of the database beside it; whatever stood at
  // target goes, also when the expansion fails.
  WholeFileWriter out(target, DatabaseBeside(target));
  // zlib copies a file that is no gzip stream (an empty one included) through unchanged; that is
  // no backup.
  bool ok = !gzdirect(in) && out.Open();
  int64_t size = 0;
  std::vector<char> block(kGzBlockSize);
  while (ok) {
    const int got = gzread(in, block.data(), kGzBlockSize);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = out.Write(block.data(), got);
    size += got;
  }
  // A stream cut off before its end reads without error up to the cut; zlib reports it here.
  if (gzclose(in) != Z_OK) ok = false;
  if (!ok || !out.Commit()) {
    QFile::remove(target);
    return -1;
  }
  return size;
}
