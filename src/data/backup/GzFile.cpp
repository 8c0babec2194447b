#include "data/backup/GzFile.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <vector>

namespace {

// zlib's own buffers, larger than its 8 KiB default, so that a block costs few system calls.
constexpr unsigned kZlibBuffer = 256 * 1024;

gzFile OpenGz(const QString& path, const char* mode) {
  return gzopen(QFile::encodeName(path).constData(), mode);
}

int64_t Fail(QFile& target) {
  target.close();
  target.remove();
  return -1;
}

} // namespace

int64_t CompressFileToGz(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return -1;
  gzFile out = OpenGz(target, "wb");
  if (!out) return -1;
  gzbuffer(out, kZlibBuffer);

  std::vector<char> block(kGzBlockSize);
  bool ok = true;
  for (;;) {
    const qint64 got = in.read(block.data(), kGzBlockSize);
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (gzwrite(out, block.data(), static_cast<unsigned>(got)) != got) {
      ok = false;
      break;
    }
  }
  in.close();
  if (gzclose(out) != Z_OK) ok = false;
  if (!ok) {
    QFile::remove(target);
    return -1;
  }
  const QFileInfo written(target);
  return written.isFile() ? written.size() : -1;
}

int64_t ExpandGzToFile(const QString& source, const QString& target) {
  if (!QFileInfo(source).isFile() || !QFile(source).open(QIODevice::ReadOnly)) return -1;
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  gzFile in = OpenGz(source, "rb");
  if (!in) return Fail(out);
  gzbuffer(in, kZlibBuffer);
  // zlib copies a file that is no gzip stream (an empty one included) through unchanged; that is
  // no backup.
  if (gzdirect(in)) {
    gzclose(in);
    return Fail(out);
  }

  std::vector<char> block(kGzBlockSize);
  bool ok = true;
  for (;;) {
    const int got = gzread(in, block.data(), kGzBlockSize);
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (out.write(block.data(), got) != got) {
      ok = false;
      break;
    }
  }
  // A stream cut off before its end reads without error up to the cut; zlib reports it here.
  if (gzclose(in) != Z_OK) ok = false;
  if (!ok || !out.flush()) return Fail(out);
  const int64_t size = out.size();
  out.close();
  return size;
}
