/*
 * Checks the file-moving helpers. MoveFileNoReplace and MoveFileByLink must both refuse an
 * existing target and a missing source and leave every file as it was when they fail.
 * MoveDatabaseFile moves a database together with its "-journal" file, and it refuses a target
 * name that is taken or a target that already has a journal.
 */
#include "platform/FileMoves.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

TEST(FileMovesTest, MovesNeverReplaceAFile) {
  using Move = std::function<bool(const QString&, const QString&)>;
  // Each move runs against a fresh TempDir, so the two cannot see each other's files.
  for (const Move& move : {Move(MoveFileNoReplace), Move(MoveFileByLink)}) {
    TempDir dir;
    ASSERT_TRUE(dir.writeFile(u"a"_s, "neu"));
    ASSERT_TRUE(dir.writeFile(u"b"_s, "alt"));
    // "b" exists, so the move fails and both files keep their contents.
    EXPECT_FALSE(move(dir.filePath(u"a"_s), dir.filePath(u"b"_s)));
    EXPECT_EQ(dir.readFile(u"a"_s), "neu");
    EXPECT_EQ(dir.readFile(u"b"_s), "alt");

    EXPECT_TRUE(move(dir.filePath(u"a"_s), dir.filePath(u"c"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"a"_s)));
    EXPECT_EQ(dir.readFile(u"c"_s), "neu");
    // A missing source fails without creating anything under the target name.
    EXPECT_FALSE(move(dir.filePath(u"fehlt"_s), dir.filePath(u"d"_s)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"d"_s)));
  }
}

TEST(FileMovesTest, DatabaseFileMovesWithItsJournal) {
  TempDir dir;
  const QString db = dir.filePath(u"tavik.db"_s);
  const QString copy = dir.filePath(u"kopie.db"_s);
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, "daten"));
  ASSERT_TRUE(dir.writeFile(u"tavik.db-journal"_s, "journal"));

  // The journal is found by appending "-journal": tavik.db-journal travels to kopie.db-journal.
  EXPECT_TRUE(MoveDatabaseFile(db, copy));
  EXPECT_FALSE(DatabaseFileExists(db));
  EXPECT_EQ(dir.readFile(u"kopie.db"_s), "daten");
  EXPECT_EQ(dir.readFile(u"kopie.db-journal"_s), "journal");

  // Without a journal the file moves alone.
  ASSERT_TRUE(RemoveDatabaseFile(copy));
  EXPECT_FALSE(DatabaseFileExists(copy));
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, "daten"));
  EXPECT_TRUE(MoveDatabaseFile(db, copy));
  // Without a journal at the source, none may appear at the target.
  EXPECT_FALSE(QFile::exists(JournalPath(copy)));
}

TEST(FileMovesTest, DatabaseMoveRefusesAStrangeJournalOrAnOccupiedName) {
  TempDir dir;
  const QString db = dir.filePath(u"tavik.db"_s);
  const QString copy = dir.filePath(u"kopie.db"_s);
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, "daten"));

  // A journal left at the target would be rolled into the moved file.
  ASSERT_TRUE(dir.writeFile(u"kopie.db-journal"_s, "fremd"));
  // Refused before anything moves: the source keeps its data and no kopie.db is made.
  EXPECT_FALSE(MoveDatabaseFile(db, copy));
  EXPECT_EQ(dir.readFile(u"tavik.db"_s), "daten");
  EXPECT_FALSE(QFile::exists(copy));

  ASSERT_TRUE(QFile::remove(JournalPath(copy)));
  ASSERT_TRUE(dir.writeFile(u"kopie.db"_s, "alt"));
  // With the journal gone but kopie.db present, the move is still refused and the old file stays.
  EXPECT_FALSE(MoveDatabaseFile(db, copy));
  EXPECT_EQ(dir.readFile(u"kopie.db"_s), "alt");
}
