#include "import/SourceFixtures.h"
#include "platform/HandOverFolder.h"
#include "support/ReaderPrograms.h"
#include "support/TemporaryFolderAt.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The temporary folder has no room for what the reader program hands over: the import says so in
// German and names the folder, and leaves nothing of the source in it.
TEST(HandOverTableTest, AFullTemporaryFolderIsNamed) {
  TempDir dir;
  TempDir temporary;
  CopyImportFixtures(dir, {u"mdb/testV1997.mdb"_s, u"paradox/GENERAL.DB"_s});
  const ReaderProgramInstead fullFolder(WriteFullFolderReader(dir));
  const TemporaryFolderAt folderAt(temporary.path());
  const std::pair<QString, ImportSourceKind> sources[] = {
      {u"testV1997.mdb"_s, ImportSourceKind::Access},
      {u"GENERAL.DB"_s, ImportSourceKind::Paradox},
  };
  for (const auto& [file, kind] : sources) {
    EXPECT_EQ(ReadExpectingRefusal(dir.filePath(file), kind),
              u"Der Ordner für temporäre Dateien '"_s + temporary.path() +
                  u"' ist voll. Bitte schaffen Sie dort Platz und versuchen Sie es noch "
                  u"einmal."_s)
        << file.toStdString();
    EXPECT_TRUE(
        QDir(temporary.path())
            .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
  }
}

} // namespace
