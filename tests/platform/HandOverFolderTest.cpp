#include "platform/HandOverFolder.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A child process that makes a hand-over folder in parent with a file of records in it, reports
// the folder through a pipe and waits: a program in the middle of an import, until it is killed.
class FolderHolderProcess {
public:
  explicit FolderHolderProcess(const QString& parent) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(fds[0]);
      HandOverFolder folder(parent);
      QFile records(folder.FilePath(u"table.db"_s));
      const QByteArray path = folder.IsValid() && records.open(QIODevice::WriteOnly) &&
                                      records.write("Schüler") > 0 && records.flush()
                                  ? QFile::encodeName(folder.Path())
                                  : QByteArray();
      [[maybe_unused]] const ssize_t written = ::write(fds[1], path.constData(), path.size());
      ::close(fds[1]);
      for (;;)
        ::pause();
    }
    ::close(fds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while (m_pid > 0 && (got = ::read(fds[0], buffer, sizeof buffer)) > 0)
      m_path += QFile::decodeName(QByteArray(buffer, got));
    ::close(fds[0]);
  }
  ~FolderHolderProcess() { Kill(); }
  FolderHolderProcess(const FolderHolderProcess&) = delete;
  FolderHolderProcess& operator=(const FolderHolderProcess&) = delete;

  // The folder; empty when the child could not make it.
  const QString& Path() const { return m_path; }
  void Kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

private:
  pid_t m_pid = -1;
  QString m_path;
};

bool Link(const QString& target, const QString& link) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

TEST(HandOverFolderTest, AFolderIsMadeLockedAndGoesWithItsFiles) {
  TempDir parent;
  QString path;
  {
    HandOverFolder folder(parent.path());
    ASSERT_TRUE(folder.IsValid()) << folder.ErrorText().toStdString();
    path = folder.Path();
    EXPECT_TRUE(path.startsWith(parent.path() + u"/tavik-handover-"_s));
    EXPECT_TRUE(QFileInfo(path).isDir());
    for (const QString& name : {u"table.db"_s, u"table.db-journal"_s}) {
      QFile file(folder.FilePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // This program uses it: a start of another program leaves it alone.
    EXPECT_EQ(HandOverFolder::ClearLeftovers(parent.path()), 0);
    EXPECT_TRUE(QFile::exists(path + u"/table.db"_s));
  }
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QDir(parent.path())
                  .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

// A killed import left its folder with the source's records; the next start removes it, and only
// it: not the folder of a program still running, nor anything a link leads to.
TEST(HandOverFolderTest, AStartClearsOnlyTheFoldersOfEndedPrograms) {
  TempDir parent;
  TempDir outside;
  ASSERT_TRUE(outside.writeFile(u"schueler.txt"_s, "Anna;Bernd"));
  FolderHolderProcess killed(parent.path());
  FolderHolderProcess running(parent.path());
  ASSERT_FALSE(killed.Path().isEmpty());
  ASSERT_FALSE(running.Path().isEmpty());
  killed.Kill();
  // In the killed program's folder, a link to a file outside; beside the folders, a link named
  // like one, a plain file named like one and a folder of another name.
  ASSERT_TRUE(Link(outside.filePath(u"schueler.txt"_s), killed.Path() + u"/link"_s));
  ASSERT_TRUE(Link(outside.path(), parent.filePath(u"tavik-handover-link"_s)));
  ASSERT_TRUE(parent.writeFile(u"tavik-handover-datei"_s, "x"));
  ASSERT_TRUE(QDir(parent.path()).mkdir(u"tavik-anderes"_s));

  EXPECT_EQ(HandOverFolder::ClearLeftovers(parent.path()), 1);

  EXPECT_FALSE(QFileInfo::exists(killed.Path()));
  EXPECT_TRUE(QFile::exists(running.Path() + u"/table.db"_s));
  EXPECT_EQ(outside.readFile(u"schueler.txt"_s), "Anna;Bernd");
  EXPECT_TRUE(QFileInfo(parent.filePath(u"tavik-handover-link"_s)).isSymLink());
  EXPECT_EQ(parent.readFile(u"tavik-handover-datei"_s), "x");
  EXPECT_TRUE(QFileInfo(parent.filePath(u"tavik-anderes"_s)).isDir());

  running.Kill();
  EXPECT_EQ(HandOverFolder::ClearLeftovers(parent.path()), 1);
  EXPECT_FALSE(QFileInfo::exists(running.Path()));
}

TEST(HandOverFolderTest, AFolderThatCannotBeMadeSaysWhere) {
  TempDir parent;
  const QString missing = parent.filePath(u"fehlt"_s);
  HandOverFolder folder(missing);
  EXPECT_FALSE(folder.IsValid());
  EXPECT_TRUE(folder.ErrorText().startsWith(u"Im Ordner für temporäre Dateien '"_s + missing +
                                            u"' kann kein Ordner angelegt werden ("_s))
      << folder.ErrorText().toStdString();
}
