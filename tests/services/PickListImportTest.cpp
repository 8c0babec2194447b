/*
 * Tests how PickListImport writes planned pick-list lines into the keyword tree, the text lists
 * and the media kinds of a library database. Each test builds a small library in a fresh
 * ProgramDatabase, plans its lines with PickListTextFile, and checks the returned counts, the
 * stored rows and the messages that FakePlatform records. Rows and Subtree read the tables back
 * through g_pDatabase, so a rebuilt tree can be compared with the indented lines it was planned
 * from. The failure cases raise errors with triggers or with a second connection that holds the
 * write lock. They then check whether the import's transaction had ended before any message was
 * shown.
 */
#include "services/PickListImport.h"

#include "common/CodeEntryState.h"
#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// An empty library whose keyword tree holds its root and the keyword "Ziel", and three media kinds.
class PickListImportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The root is its own father in KeyTreeTab, and Subtree depends on this: it skips the rows
    // whose KeywordID equals their FatherID.
    const int32_t root = db.Insert(u"INSERT INTO KeywordsTab (Name) VALUES ('Schlagwörter')"_s, {});
    db.Insert(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?, ?)"_s,
              {DbValue(root), DbValue(root)});
    target = db.Insert(u"INSERT INTO KeywordsTab (Name) VALUES ('Ziel')"_s, {});
    db.Insert(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?, ?)"_s,
              {DbValue(target), DbValue(root)});
    for (const QString& name : {u"Buch"_s, u"CD"_s, u"Spiel"_s})
      db.Insert(u"INSERT INTO MediaTab (Name) VALUES (?)"_s, {DbValue(name)});
  }

  // Every row of a query, its columns joined by "|".
  static QStringList Rows(const QString& sql) {
    // Reads through g_pDatabase, the same connection the imports write with.
    Statement query(*g_pDatabase, sql, Statement::Dialect::Native);
    QStringList rows;
    while (query.Step()) {
      QStringList columns;
      for (int column = 0; column < query.ColumnCount(); ++column)
        columns << query.ColumnText(column);
      rows << columns.join(u'|');
    }
    return rows;
  }
  // The keywords below fatherId, depth first, one blank per level (the export's form).
  static QStringList Subtree(int32_t fatherId, int level = 0) {
    QStringList lines;
    const QStringList children =
        Rows(u"SELECT k.KeywordID, k.Name FROM KeywordsTab k JOIN KeyTreeTab t ON "
             u"t.KeywordID=k.KeywordID WHERE t.FatherID="_s +
             QString::number(fatherId) + u" AND t.KeywordID<>t.FatherID ORDER BY k.KeywordID"_s);
    for (const QString& child : children) {
      const qsizetype bar = child.indexOf(u'|');
      // One blank per level rebuilds the indentation that PlanTree reads, so an exactly rebuilt
      // tree reads back as the imported lines; for example, Dackel on level 2 comes back as two
      // blanks and Dackel.
      lines << QString(level, u' ') + child.mid(bar + 1);
      // Recurses on the child's id, which is the text before the first bar.
      lines << Subtree(child.left(bar).toInt(), level + 1);
    }
    return lines;
  }

  FakePlatform platform;
  ProgramDatabase db;
  int32_t target = -1;
};

} // namespace

TEST_F(PickListImportTest, KeywordFileRecreatesItsSubtreeAndASecondImportDoublesIt) {
  KeyTree tree(g_pDatabase);
  Keywords keywords(g_pDatabase, &tree);
  const QStringList lines{u"Tiere"_s, u" Hunde"_s, u"  Dackel"_s, u" Katzen"_s, u"Pflanzen"_s};
  // Cleared first, so the check below shows that the import itself set the flag.
  g_bPickListsChanged = false;
  const std::optional<PickListImport::Counts> first = PickListImport::KeywordTree(
      *g_pDatabase, keywords, tree, target, PickListTextFile::PlanTree(lines, 100));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->added, 5);
  EXPECT_EQ(Subtree(target), lines);
  EXPECT_TRUE(g_bPickListsChanged);

  const std::optional<PickListImport::Counts> second = PickListImport::KeywordTree(
      *g_pDatabase, keywords, tree, target, PickListTextFile::PlanTree(lines, 100));
  ASSERT_TRUE(second);
  // Keywords are not matched by name against the ones already present, so the second import adds
  // all five again below the same target and counts none as present.
  EXPECT_EQ(second->added, 5);
  EXPECT_EQ(second->present, 0);
  EXPECT_EQ(Subtree(target), lines + lines);
}

TEST_F(PickListImportTest, FlatListsCountNamesPresentWhateverTheirCase) {
  db.Insert(u"INSERT INTO TextTab (TypeID, [Order], Text) VALUES (6, 0, 'Beltz')"_s, {});
  Text text(g_pDatabase);
  const QStringList lines{u"Neuer Verlag"_s, u"NEUER VERLAG"_s, u"beltz"_s, u"O'Brien"_s, u""_s,
                          QString(201, u'v')};
  const std::optional<PickListImport::Counts> counts = PickListImport::Texts(
      *g_pDatabase, text, TextTypes::Publishers, PickListTextFile::PlanFlat(lines, 200));
  ASSERT_TRUE(counts);
  // Of the six lines, the empty one is dropped. NEUER VERLAG matches the Neuer Verlag added just
  // before it, and beltz matches the stored Beltz, whatever their case: that makes 2 present. The
  // other three are added, and the 201-character line is cut to 200.
  EXPECT_EQ(counts->added, 3);
  EXPECT_EQ(counts->present, 2);
  EXPECT_EQ(counts->cut, 1);
  // The quote is removed from O'Brien, and the new rows get the same TypeID, 6, and Order, 0, as
  // the existing publisher row.
  EXPECT_EQ(Rows(u"SELECT TypeID, [Order], Text FROM TextTab ORDER BY rowid"_s),
            (QStringList{u"6|0|Beltz"_s, u"6|0|Neuer Verlag"_s, u"6|0|OBrien"_s,
                         u"6|0|"_s + QString(200, u'v')}));
  EXPECT_EQ(PickListImport::ResultMessage(*counts, 200),
            u"Es wurden 3 Einträge neu hinzugefügt. 2 Einträge waren bereits vorhanden. 1 "
            u"Einträge mußten auf die maximale Länge von 200 Zeichen gekürzt werden."_s);
}

TEST_F(PickListImportTest, MediaKindsExportedAndImportedAreAllPresent) {
  Media media(g_pDatabase);
  const QStringList names = Rows(u"SELECT Name FROM MediaTab"_s);
  ASSERT_FALSE(names.isEmpty());
  // Whole rows are compared, so a changed column in any existing kind would show as well.
  const QStringList before = Rows(u"SELECT * FROM MediaTab ORDER BY MediumID"_s);
  std::vector<PickListTextFile::ExportLine> exported;
  for (const QString& name : names)
    exported.push_back({0, name});
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"media.txt"_s, PickListTextFile::Write(exported)));
  QStringList lines;
  ASSERT_TRUE(PickListTextFile::Read(dir.filePath(u"media.txt"_s), lines));

  const std::optional<PickListImport::Counts> counts =
      PickListImport::MediaKinds(*g_pDatabase, media, PickListTextFile::PlanFlat(lines, 30));
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 0);
  // Every exported name comes back as present, and the table is unchanged.
  EXPECT_EQ(counts->present, names.size());
  EXPECT_EQ(Rows(u"SELECT * FROM MediaTab ORDER BY MediumID"_s), before);
}

TEST_F(PickListImportTest, AFailedAddIsShownAfterTheCommitAndTheImportGoesOn) {
  // RAISE(ABORT) fails only that one insert and leaves the transaction open, so the import can go
  // on with the next entry.
  db.db().Execute(u"CREATE TRIGGER RefuseBad BEFORE INSERT ON KeywordsTab WHEN NEW.Name='Bad' "
                  u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
  KeyTree tree(g_pDatabase);
  Keywords keywords(g_pDatabase, &tree);
  bool transactionOpen = true;
  platform.setMessageObserver(
      [&](const QString&) { transactionOpen = g_pDatabase->TransactionDepth() > 0; });
  platform.queueMessageAnswer(IDOK);
  const std::optional<PickListImport::Counts> counts = PickListImport::KeywordTree(
      *g_pDatabase, keywords, tree, target,
      PickListTextFile::PlanTree({u"Tiere"_s, u" Bad"_s, u"  Kind"_s, u"Pflanzen"_s}, 100));
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 3);
  // The failed entry's child takes its place.
  EXPECT_EQ(Subtree(target), (QStringList{u"Tiere"_s, u" Kind"_s, u"Pflanzen"_s}));
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"refused"_s));
  EXPECT_FALSE(transactionOpen);
}

TEST_F(PickListImportTest, AnotherWorkstationWritingRollsTheWholeImportBackAndItsMessageFollows) {
  KeyTree tree(g_pDatabase);
  Keywords keywords(g_pDatabase, &tree);
  Text text(g_pDatabase);
  Media media(g_pDatabase);
  const QStringList before = Rows(u"SELECT * FROM KeywordsTab ORDER BY 1"_s) +
                             Rows(u"SELECT * FROM TextTab ORDER BY 1"_s) +
                             Rows(u"SELECT * FROM MediaTab ORDER BY 1"_s);
  // The other workstation holds the write lock; this one does not wait for it.
  Database other;
  // A second connection on the same file: BEGIN IMMEDIATE takes the write lock at once and holds
  // it until the ROLLBACK below.
  other.Open(db.dir().filePath(u"library.db"_s), false);
  other.Execute(u"BEGIN IMMEDIATE"_s);
  // With no busy wait, every write through this connection fails at once instead of waiting for
  // the lock.
  g_pDatabase->ExecuteNative(u"PRAGMA busy_timeout=0"_s);
  const PickListTextFile::ImportPlan plan = PickListTextFile::PlanTree({u"Tiere"_s}, 100);
  const struct {
    const char* list;
    std::function<std::optional<PickListImport::Counts>()> import;
  } cases[] = {
      {"keywords",
       [&] { return PickListImport::KeywordTree(*g_pDatabase, keywords, tree, target, plan); }},
      {"texts",
       [&] { return PickListImport::Texts(*g_pDatabase, text, TextTypes::Publishers, plan); }},
      {"media kinds", [&] { return PickListImport::MediaKinds(*g_pDatabase, media, plan); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    // Each list's import returns no counts and shows exactly one message, which names the other
    // workstation.
    EXPECT_FALSE(c.import());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.contains(u"anderen Arbeitsplatz"_s))
        << platform.messages()[0].text.toStdString();
  }
  // A new keyword of the dialog fails the same way.
  platform.clearRecords();
  platform.queueMessageAnswer(IDOK);
  // Adding a single keyword, as the dialog does, returns -1 under the same lock.
  EXPECT_EQ(PickListImport::AddKeyword(keywords, tree, u"Pflanzen"_s, target), -1);
  EXPECT_EQ(platform.messages().size(), 1u);
  other.Execute(u"ROLLBACK"_s);
  // Installs the busy handler again, replacing the zero timeout set above, so the reads and the
  // final import wait for the lock.
  BusyWait::Install(g_pDatabase->Handle());
  EXPECT_EQ(Rows(u"SELECT * FROM KeywordsTab ORDER BY 1"_s) +
                Rows(u"SELECT * FROM TextTab ORDER BY 1"_s) +
                Rows(u"SELECT * FROM MediaTab ORDER BY 1"_s),
            before);
  // Once the lock is gone the same import goes through.
  const std::optional<PickListImport::Counts> counts =
      PickListImport::KeywordTree(*g_pDatabase, keywords, tree, target, plan);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 1);
  EXPECT_EQ(Subtree(target), QStringList{u"Tiere"_s});
}

// An add after which the engine rolled the whole import back by itself (here a trigger's
// RAISE(ROLLBACK); a full disk or an I/O error does the same) ends the import: the entries after
// it are not written on their own, nothing is kept, and the operator reads that add's cause once,
// after the transaction has ended.
TEST_F(PickListImportTest, AnAddTheEngineUndidEverythingForEndsTheImportAndNothingIsKept) {
  // RAISE(ROLLBACK) rolls back the whole transaction, not only the insert; each of the three
  // tables refuses the name Zwei in this way.
  for (const char* table : {"MediaTab", "TextTab", "KeywordsTab"}) {
    const QString name = QString::fromLatin1(table);
    const QString column = name == u"TextTab"_s ? u"Text"_s : u"Name"_s;
    db.db().Execute(u"CREATE TRIGGER Refuse"_s + name + u" BEFORE INSERT ON "_s + name +
                    u" WHEN NEW."_s + column +
                    u"='Zwei' BEGIN SELECT RAISE(ROLLBACK, 'Die Liste ist gesperrt.'); END"_s);
  }
  KeyTree tree(g_pDatabase);
  Keywords keywords(g_pDatabase, &tree);
  Text text(g_pDatabase);
  Media media(g_pDatabase);
  // KeyTreeTab is included, so a tree link written for Eins before the rollback would also show
  // here.
  const auto stored = [] {
    return Rows(u"SELECT * FROM KeywordsTab ORDER BY 1"_s) +
           Rows(u"SELECT * FROM KeyTreeTab ORDER BY 1, 2"_s) +
           Rows(u"SELECT * FROM TextTab ORDER BY 1"_s) +
           Rows(u"SELECT * FROM MediaTab ORDER BY 1"_s);
  };
  const QStringList before = stored();
  const QStringList lines{u"Eins"_s, u"Zwei"_s, u"Drei"_s, u"Vier"_s};
  // Set as soon as any message appears while a transaction is open, and never cleared between the
  // cases.
  bool transactionOpen = false;
  platform.setMessageObserver(
      [&](const QString&) { transactionOpen |= g_pDatabase->TransactionDepth() > 0; });
  const struct {
    const char* list;
    std::function<std::optional<PickListImport::Counts>()> import;
  } cases[] = {
      {"media kinds",
       [&] {
         return PickListImport::MediaKinds(*g_pDatabase, media,
                                           PickListTextFile::PlanFlat(lines, 30));
       }},
      {"texts",
       [&] {
         return PickListImport::Texts(*g_pDatabase, text, TextTypes::Publishers,
                                      PickListTextFile::PlanFlat(lines, 200));
       }},
      {"keywords",
       [&] {
         return PickListImport::KeywordTree(*g_pDatabase, keywords, tree, target,
                                            PickListTextFile::PlanTree(lines, 100));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    platform.clearRecords();
    platform.queueMessageAnswer(IDOK);
    // Eins was written before Zwei, and the rollback removes it too; Drei and Vier are not written
    // afterwards on their own.
    EXPECT_FALSE(c.import());
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(
        platform.messages()[0].text.endsWith(u"(Meldung der Datenbank: Die Liste ist gesperrt.)"_s))
        << platform.messages()[0].text.toStdString();
    EXPECT_FALSE(transactionOpen);
  }
  // The table objects read the rows as they are stored again.
  ASSERT_TRUE(media.FindName(u"Buch"_s, true));
  EXPECT_FALSE(media.FindName(u"Eins"_s, true));
}
