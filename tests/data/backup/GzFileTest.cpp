/*
 * Checks CompressFileToGz and ExpandGzToFile, which write and read gzip files in blocks of
 * kGzBlockSize. Both return a byte count, -1 on failure: compressing gives the size of the gzip
 * file, expanding the size of the expanded data. The files must be readable by the system's
 * gunzip, and files made by gzip must expand as well, so the test runs both programs through
 * QProcess. A failed expansion leaves no target file, not even one that existed before.
 */
#include "data/backup/GzFile.h"
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Compressible but not trivial: about 300 KB of numbered lines, several blocks of 65,000 bytes.
QByteArray SampleBytes() {
  QByteArray bytes;
  // Multiplying by 7919 modulo 100003 scatters the line numbers, so the data compresses without
  // being one repeated line.
  for (int i = 0; bytes.size() < 300'000; ++i)
    bytes += "Zeile " + QByteArray::number(i * 7919 % 100003) + " Bücherei\n";
  return bytes;
}

} // namespace

TEST(GzFileTest, RoundTripOfSeveralBlocksMatchesGzip) {
  TempDir dir;
  const QByteArray original = SampleBytes();
  // More than four blocks, so the block loop runs several times and ends on a partial block.
  ASSERT_GT(original.size(), 4 * kGzBlockSize);
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, original));

  const int64_t compressed =
      CompressFileToGz(dir.filePath(u"tavik.db"_s), dir.filePath(u"sicherung.gz"_s));
  ASSERT_GT(compressed, 0);
  EXPECT_EQ(compressed, QFile(dir.filePath(u"sicherung.gz"_s)).size());
  // The numbered lines compress to less than half their size.
  EXPECT_LT(compressed, original.size() / 2);

  // The system's gunzip reads our backup ...
  QProcess gunzip;
  gunzip.start(u"gunzip"_s, {u"-c"_s, dir.filePath(u"sicherung.gz"_s)});
  // Waits without a time limit; gunzip must be found on the search path.
  ASSERT_TRUE(gunzip.waitForFinished(-1));
  EXPECT_EQ(gunzip.exitCode(), 0);
  EXPECT_EQ(gunzip.readAllStandardOutput(), original);

  // ... and we read it back whole.
  EXPECT_EQ(ExpandGzToFile(dir.filePath(u"sicherung.gz"_s), dir.filePath(u"zurueck.db"_s)),
            original.size());
  EXPECT_EQ(dir.readFile(u"zurueck.db"_s), original);

  // A file gzip made expands as well.
  QProcess gzip;
  // gzip -c writes to standard output, which goes straight into the file.
  gzip.setStandardOutputFile(dir.filePath(u"system.gz"_s));
  gzip.start(u"gzip"_s, {u"-c"_s, dir.filePath(u"tavik.db"_s)});
  ASSERT_TRUE(gzip.waitForFinished(-1));
  EXPECT_EQ(ExpandGzToFile(dir.filePath(u"system.gz"_s), dir.filePath(u"aus-gzip.db"_s)),
            original.size());
  EXPECT_EQ(dir.readFile(u"aus-gzip.db"_s), original);
}

TEST(GzFileTest, MissingSourceCreatesNoTarget) {
  TempDir dir;
  EXPECT_EQ(CompressFileToGz(dir.filePath(u"fehlt.db"_s), dir.filePath(u"sicherung.gz"_s)), -1);
  EXPECT_FALSE(QFile::exists(dir.filePath(u"sicherung.gz"_s)));
  EXPECT_EQ(ExpandGzToFile(dir.filePath(u"fehlt.gz"_s), dir.filePath(u"zurueck.db"_s)), -1);
  EXPECT_FALSE(QFile::exists(dir.filePath(u"zurueck.db"_s)));
}

TEST(GzFileTest, EmptyDamagedOrForeignSourcesFail) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, SampleBytes()));
  ASSERT_GT(CompressFileToGz(dir.filePath(u"tavik.db"_s), dir.filePath(u"gut.gz"_s)), 0);
  const QByteArray good = dir.readFile(u"gut.gz"_s);
  QByteArray flipped = good;
  // XOR with 0x55 changes bits of one byte in the middle of the compressed data.
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);

  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"truncated", good.left(good.size() / 2)},
      {"no trailer", good.left(good.size() - 4)},
      {"damaged", flipped},
      {"no gzip at all", QByteArray("SQLite format 3\0 plain file", 27)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(dir.writeFile(u"kaputt.gz"_s, c.bytes));
    // An older target file exists in each case, and a failed expansion must remove it as well.
    ASSERT_TRUE(dir.writeFile(u"zurueck.db"_s, "alt"));
    EXPECT_EQ(ExpandGzToFile(dir.filePath(u"kaputt.gz"_s), dir.filePath(u"zurueck.db"_s)), -1);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"zurueck.db"_s))); // no half-written copy
  }
}

TEST(GzFileTest, EmptyFileRoundTripsToZeroBytes) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"leer.db"_s, QByteArray()));
  // An empty file still gives a gzip file of more than zero bytes, and it expands to an existing
  // file of zero bytes.
  ASSERT_GT(CompressFileToGz(dir.filePath(u"leer.db"_s), dir.filePath(u"leer.gz"_s)), 0);
  EXPECT_EQ(ExpandGzToFile(dir.filePath(u"leer.gz"_s), dir.filePath(u"zurueck.db"_s)), 0);
  EXPECT_TRUE(QFile::exists(dir.filePath(u"zurueck.db"_s)));
}
