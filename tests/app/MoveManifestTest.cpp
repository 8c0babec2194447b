#include "app/MoveManifest.h"

#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The list's names become paths in both folders, and a resumed move removes the originals it
// names: a list naming anything but a plain file name (written by hand or damaged) is refused as
// a whole, so nothing outside the two folders is ever touched.
TEST(MoveManifestTest, AListNamingMoreThanAPlainFileIsRefused) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, "database"));
  const std::optional<MoveManifest::Entry> entry =
      MoveManifest::Describe(dir.filePath(u"tavik.db"_s), u"tavik.db"_s);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->size, 8);
  EXPECT_TRUE(MoveManifest::Matches(dir.filePath(u"tavik.db"_s), *entry));

  struct Case {
    QString name;
    bool read;
  };
  const Case cases[] = {{u"tavik.db"_s, true},     {u"nobackupprompt.tavoption"_s, true},
                        {u"../tavik.db"_s, false}, {u"unter/tavik.db"_s, false},
                        {u".."_s, false},          {u"."_s, false},
                        {QString(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    MoveManifest list;
    MoveManifest::Entry named = *entry;
    named.name = c.name;
    list.Add(named);
    const QString path = dir.filePath(u"liste"_s);
    QFile::remove(path);
    ASSERT_TRUE(list.Write(path));
    const std::optional<MoveManifest> read = MoveManifest::Read(path);
    ASSERT_EQ(read.has_value(), c.read);
    if (c.read) {
      ASSERT_EQ(read->Entries().size(), 1);
      EXPECT_EQ(read->Entries()[0].name, c.name);
      EXPECT_TRUE(MoveManifest::Matches(dir.filePath(u"tavik.db"_s), read->Entries()[0]));
    }
  }
  // A file that changed under the same size is no longer the one listed.
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, "datenbnk"));
  EXPECT_FALSE(MoveManifest::Matches(dir.filePath(u"tavik.db"_s), *entry));
}
