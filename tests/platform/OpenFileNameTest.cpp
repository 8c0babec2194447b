#include "platform/OpenFileName.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The open file is found wherever it went while it was open: renamed, its folder renamed, moved
// to another folder; deleted it has no name, and a new file under its old name is not it.
TEST(OpenFileNameTest, TheOpenFileIsFoundWhereItLiesNow) {
  TempDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(u"daten"_s));
  ASSERT_TRUE(QDir(dir.path()).mkpath(u"anderswo"_s));
  const QString first = dir.filePath(u"daten/tavik.db"_s);
  ASSERT_TRUE(dir.writeFile(u"daten/tavik.db"_s, "bibliothek"));
  QFile open(first);
  ASSERT_TRUE(open.open(QIODevice::ReadOnly));
  const FileIdentity file = *FileIdentity::Of(first);

  OpenFileName::Found found = OpenFileName::Of(file);
  EXPECT_EQ(found.state, OpenFileName::State::Named);
  EXPECT_EQ(found.path, first);

  struct Step {
    const char* name;
    QString from;
    QString to;
    QString liesAt;
  };
  const Step steps[] = {
      {"renamed", first, dir.filePath(u"daten/alt.db"_s), dir.filePath(u"daten/alt.db"_s)},
      {"its folder renamed", dir.filePath(u"daten"_s), dir.filePath(u"daten-alt"_s),
       dir.filePath(u"daten-alt/alt.db"_s)},
      {"moved to another folder", dir.filePath(u"daten-alt/alt.db"_s),
       dir.filePath(u"anderswo/tavik.db"_s), dir.filePath(u"anderswo/tavik.db"_s)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(QDir().rename(step.from, step.to));
    found = OpenFileName::Of(file);
    EXPECT_EQ(found.state, OpenFileName::State::Named);
    EXPECT_EQ(found.path, step.liesAt);
  }

  // Deleted, and another file under its last name: held open, but nameless.
  ASSERT_TRUE(QFile::remove(dir.filePath(u"anderswo/tavik.db"_s)));
  ASSERT_TRUE(dir.writeFile(u"anderswo/tavik.db"_s, "eine andere"));
  found = OpenFileName::Of(file);
  EXPECT_EQ(found.state, OpenFileName::State::Nameless);
  EXPECT_TRUE(found.path.isEmpty());

  open.close();
  EXPECT_EQ(OpenFileName::Of(file).state, OpenFileName::State::NotOpen);
}
