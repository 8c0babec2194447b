#include "platform/WholeFileWriter.h"

#include "platform/LinuxPlatform.h"

#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The files of the folder, the temporary ones included.
QStringList FilesIn(const TempDir& dir) { return QDir(dir.path()).entryList(QDir::Files); }

TEST(WholeFileWriterTest, AFullFileSystemKeepsTheOldFile) {
  TempDir dir;
  const QString target = dir.filePath(u"tavik.ini"_s);
  ASSERT_TRUE(dir.writeFile(u"tavik.ini"_s, "[TAVIK]\nPort=4099\n"));
  // A file-size limit fails writes beyond it as a full disk does (EFBIG); in a child, so the
  // limit binds nothing else. The child reports by its exit code whether the write failed.
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    WholeFileWriter writer(target);
    const bool written = writer.Open() && writer.Write(QByteArray(4096, 'x')) && writer.Commit();
    _exit(written ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as written";
  EXPECT_EQ(dir.readFile(u"tavik.ini"_s), "[TAVIK]\nPort=4099\n");
  EXPECT_EQ(FilesIn(dir), QStringList{u"tavik.ini"_s});
}

TEST(WholeFileWriterTest, EveryFailingStepKeepsTheOldFileAndLeavesNothingBehind) {
  FakePlatform platform;
  TempDir dir;
  const QString target = dir.filePath(u"sicherung.gz"_s);
  ASSERT_TRUE(dir.writeFile(u"sicherung.gz"_s, "alt"));
  // Steps: two writes, the sync, the rename (the folder's sync after it is not checked).
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    platform.failFileStep(step);
    WholeFileWriter writer(target);
    ASSERT_TRUE(writer.Open());
    // Both parts are written whatever the first one's answer.
    const bool first = writer.Write("ne", 2);
    const bool second = writer.Write("u", 1);
    const bool written = first && second;
    EXPECT_FALSE(written && writer.Commit());
    EXPECT_EQ(dir.readFile(u"sicherung.gz"_s), "alt");
    EXPECT_EQ(FilesIn(dir), QStringList{u"sicherung.gz"_s});
  }
  platform.failFileStep(0);
  EXPECT_TRUE(WholeFileWriter::WriteFile(target, "neu"));
  EXPECT_EQ(dir.readFile(u"sicherung.gz"_s), "neu");
  // Without replace an existing file stays.
  EXPECT_FALSE(WholeFileWriter::WriteFile(target, "anders", false));
  EXPECT_EQ(dir.readFile(u"sicherung.gz"_s), "neu");
  EXPECT_EQ(FilesIn(dir), QStringList{u"sicherung.gz"_s});
}

// A file whose every write permission was taken away (an administrator pinning the server
// values in tavik.ini) stays as it is, also for an account that could write it anyway (root):
// the write fails as a plain write would, and the folder keeps no temporary file.
TEST(WholeFileWriterTest, AWriteProtectedFileIsNotReplaced) {
  TempDir dir;
  const QString target = dir.filePath(u"tavik.ini"_s);
  const QByteArray path = QFile::encodeName(target);
  const auto mode = [&path] {
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(0);
  };
  const struct {
    mode_t mode;
    bool replaced;
  } cases[] = {{0444, false}, {0440, false}, {0400, false}, {0644, true}, {0600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(dir.writeFile(u"tavik.ini"_s, "[TAVIK]\nServerport=4099\n"));
    ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
    errno = 0;
    EXPECT_EQ(WholeFileWriter::WriteFile(target, "[TAVIK]\nServerport=5000\n"), c.replaced);
    if (!c.replaced) {
      EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(WholeFileWriter::CopyFile(target, target), c.replaced);
    // The profile writer, which the settings file goes through, honours it too.
    EXPECT_EQ(LinuxPlatform().WritePrivateProfileString(u"TAVIK"_s, u"Servercomputer"_s,
                                                        u"bibserver"_s, target),
              c.replaced);
    EXPECT_EQ(dir.readFile(u"tavik.ini"_s),
              c.replaced ? "[TAVIK]\nServerport=5000\nServercomputer=bibserver\n"
                         : "[TAVIK]\nServerport=4099\n");
    EXPECT_EQ(mode(), c.mode);
    EXPECT_EQ(FilesIn(dir), QStringList{u"tavik.ini"_s});
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
  }
}

} // namespace
