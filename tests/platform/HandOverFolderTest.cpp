#include "platform/HandOverFolder.h"
#include "support/HoldingProcess.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A program in the middle of an import, until it is killed: a hand-over folder in parent with a
// file of records in it, reported by its path (nothing when the folder could not be made).
void HoldHandOverFolder(const QString& parent, const HoldingProcess::Report& report) {
  HandOverFolder folder(parent);
  QFile records(folder.FilePath(u"table.db"_s));
  const bool made = folder.IsValid() && records.open(QIODevice::WriteOnly) &&
                    records.write("Schüler") > 0 && records.flush();
  report(made ? QFile::encodeName(folder.Path()) : QByteArray());
}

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
  HoldingProcess killed([&](const auto& report) { HoldHandOverFolder(parent.path(), report); });
  HoldingProcess running([&](const auto& report) { HoldHandOverFolder(parent.path(), report); });
  const QString killedPath = QFile::decodeName(killed.Reported());
  const QString runningPath = QFile::decodeName(running.Reported());
  ASSERT_FALSE(killedPath.isEmpty());
  ASSERT_FALSE(runningPath.isEmpty());
  killed.Kill();
  // In the killed program's folder, a link to a file outside; beside the folders, a link named
  // like one, a plain file named like one and a folder of another name.
  ASSERT_TRUE(Link(outside.filePath(u"schueler.txt"_s), killedPath + u"/link"_s));
  ASSERT_TRUE(Link(outside.path(), parent.filePath(u"tavik-handover-link"_s)));
  ASSERT_TRUE(parent.writeFile(u"tavik-handover-datei"_s, "x"));
  ASSERT_TRUE(QDir(parent.path()).mkdir(u"tavik-anderes"_s));

  EXPECT_EQ(HandOverFolder::ClearLeftovers(parent.path()), 1);

  EXPECT_FALSE(QFileInfo::exists(killedPath));
  EXPECT_TRUE(QFile::exists(runningPath + u"/table.db"_s));
  EXPECT_EQ(outside.readFile(u"schueler.txt"_s), "Anna;Bernd");
  EXPECT_TRUE(QFileInfo(parent.filePath(u"tavik-handover-link"_s)).isSymLink());
  EXPECT_EQ(parent.readFile(u"tavik-handover-datei"_s), "x");
  EXPECT_TRUE(QFileInfo(parent.filePath(u"tavik-anderes"_s)).isDir());

  running.Kill();
  EXPECT_EQ(HandOverFolder::ClearLeftovers(parent.path()), 1);
  EXPECT_FALSE(QFileInfo::exists(runningPath));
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
