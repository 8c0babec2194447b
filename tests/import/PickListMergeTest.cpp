/*
 * Tests the merge of pick lists (media types, addresses, word lists, and the keyword and location
 * trees) from a second library file into the program's database. It checks both the rows that get
 * added and the id maps that record which source id became which own id. Each test builds its
 * source with MergeLibrary and closes it. MergeAll then copies the source to a working copy, opens
 * it, runs the five merges in a fixed order and closes it again, and closing must delete the copy.
 * The later tests cover the MergeSource lifecycle on its own: failed copies, a refused password,
 * leftover views and the temp_store setting.
 */
#include "import/PickListMerge.h"

#include "data/backup/GzFile.h"
#include "data/connection/DatabasePassword.h"
#include "data/engine/DbException.h"
#include "data/engine/Transaction.h"
#include "import/IdMap.h"
#include "import/MergeLibrary.h"
#include "import/MergeSource.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class PickListMergeTest : public ::testing::Test {
protected:
  // Members are initialized in declaration order, so m_db exists before any pick-list object takes
  // &m_db.db(). Each tree is also built before the list that receives its address.
  PickListMergeTest()
      : m_keyTree(&m_db.db()), m_keywords(&m_db.db(), &m_keyTree), m_locTree(&m_db.db()),
        m_locations(&m_db.db(), &m_locTree), m_media(&m_db.db()), m_address(&m_db.db()),
        m_text(&m_db.db()) {}

  QString SourcePath() const { return m_sources.filePath(u"tavik_laptop.db"_s); }
  // The working copy lives in the program database's folder, apart from the sources' folder. The
  // last MergeSource test relies on this when it picks this very path as the source.
  QString WorkingCopy() const { return m_db.dir().filePath(u"tavik_work.db"_s); }

  // Opens the source and runs every pick-list merge; false when one of them failed.
  bool MergeAll(const QString& chosen, const QString& password = {}) {
    MergeSource source(m_db.db());
    EXPECT_TRUE(source.MakeWorkingCopy(chosen, WorkingCopy()));
    // An empty password adds nothing to the connection string, rather than an empty ";PWD="
    // suffix.
    source.Open(password.isEmpty() ? QString() : u";PWD="_s + password);
    PickListMerge merge(
        source, m_maps,
        {m_media, m_address, m_text, m_keywords, m_keyTree, m_locations, m_locTree});
    // && stops at the first merge that returns false, so the later merges do not run and the
    // result is false. Their order is media, addresses, texts, keywords, locations.
    const bool merged = merge.MergeMediaTypes() && merge.MergeAddresses() && merge.MergeTexts() &&
                        merge.MergeKeywords() && merge.MergeLocations();
    source.Close();
    // Closing the source must remove the working copy whether the merges succeeded or not.
    EXPECT_FALSE(QFileInfo::exists(WorkingCopy()));
    return merged;
  }
  // Snapshot of every row of all seven own pick-list tables, compared before and after a merge to
  // prove that nothing was added.
  QStringList OwnPickLists() {
    QStringList rows;
    for (const QString& table : {u"MediaTab"_s, u"AddressTab"_s, u"TextTab"_s, u"KeywordsTab"_s,
                                 u"KeyTreeTab"_s, u"LocationsTab"_s, u"LocTreeTab"_s})
      rows << MergeTableRows(m_db.db(), table);
    return rows;
  }
  // std::nullopt when the source id has no entry in the map.
  static std::optional<int32_t> Mapped(const IdMap& map, int32_t id) { return map.Find(id); }

  FakePlatform m_platform;
  ProgramDatabase m_db;
  TempDir m_sources;
  KeyTree m_keyTree;
  Keywords m_keywords;
  LocTree m_locTree;
  Locations m_locations;
  Media m_media;
  Address m_address;
  Text m_text;
  MergeMaps m_maps;
};

// Every source entry has an own match, so the snapshot must stay the same and every source id must
// map to an existing own id.
TEST_F(PickListMergeTest, ASourceWhoseEntriesAllExistAddsNoneAndMapsEveryId) {
  const int32_t ownBook = m_media.Add(u"Buch"_s);
  const int32_t ownDealer = m_address.Add(u"Buchhandlung Merz"_s, {}, {}, {}, {}, {});
  m_text.SelectType(6);
  m_text.Add(u"Klett"_s, 0);
  const int32_t ownA = m_keywords.Add(u"Tiere"_s);
  m_keyTree.Add(ownA, 1);
  const int32_t ownB = m_keywords.Add(u"Vögel"_s);
  m_keyTree.Add(ownB, ownA);
  const int32_t ownRoom = m_locations.Add(u"Raum 1"_s);
  m_locTree.Add(ownRoom, 1);
  const QStringList before = OwnPickLists();

  MergeLibrary source(SourcePath());
  source.AddKeyword(u"Platzhalter"_s); // shifts the source ids against the own ones
  // Removes the tree row of keyword 2. A keyword without a tree row adds nothing, which the
  // unchanged snapshot at the end requires.
  source.db().ExecuteNative(u"DELETE FROM KeyTreeTab WHERE KeywordID=2"_s);
  const int32_t book = source.AddMedium(u"Buch"_s);
  // Differs from "Buch" only in case. The mapping below expects both source ids to map to the one
  // own medium.
  const int32_t bookAgain = source.AddMedium(u"BUCH"_s);
  const int32_t dealer = source.AddAddress(u"Buchhandlung Merz"_s);
  source.AddText(6, u"Klett"_s);
  const int32_t tiere = source.AddKeyword(u"Tiere"_s);
  // Lower-case "vögel" below "Tiere" must still find own "Vögel" below own "Tiere".
  const int32_t voegel = source.AddKeyword(u"vögel"_s, tiere);
  const int32_t room = source.AddLocation(u"Raum 1"_s);
  source.Close();
  ASSERT_TRUE(MergeAll(SourcePath()));

  EXPECT_EQ(OwnPickLists(), before);
  EXPECT_EQ(Mapped(m_maps.media, book), ownBook);
  EXPECT_EQ(Mapped(m_maps.media, bookAgain), ownBook);
  EXPECT_EQ(Mapped(m_maps.addresses, dealer), ownDealer);
  EXPECT_EQ(Mapped(m_maps.keywords, tiere), ownA);
  EXPECT_EQ(Mapped(m_maps.keywords, voegel), ownB);
  EXPECT_EQ(Mapped(m_maps.locations, room), ownRoom);
}

// Own B sits below C, while the source's B sits below A. The same name under another father path
// is a different entry, so A, A/B and A/B/Blatt are all added.
TEST_F(PickListMergeTest, TreesMatchByThePathOfNamesAndNewAddressesBringTheirNameOnly) {
  const int32_t ownC = m_keywords.Add(u"C"_s);
  m_keyTree.Add(ownC, 1);
  const int32_t ownB = m_keywords.Add(u"B"_s);
  m_keyTree.Add(ownB, ownC);
  MergeLibrary source(SourcePath());
  const int32_t a = source.AddKeyword(u"A"_s);
  const int32_t b = source.AddKeyword(u"B"_s, a);
  source.AddKeyword(u"Blatt"_s, b);
  const int32_t shelf = source.AddLocation(u"Regal"_s);
  source.AddLocation(u"Fach 2"_s, shelf);
  const int32_t dealer = source.AddAddress(u"Verlag Ost"_s);
  const int32_t dealerAgain = source.AddAddress(u"Verlag Ost"_s);
  source.Close();
  ASSERT_TRUE(MergeAll(SourcePath()));

  // The flag chooses the keyword tree (true) or the location tree (false).
  EXPECT_EQ(MergeTreePaths(m_db.db(), true),
            (QStringList{u"A"_s, u"A/B"_s, u"A/B/Blatt"_s, u"C"_s, u"C/B"_s}));
  EXPECT_NE(Mapped(m_maps.keywords, b), ownB);
  EXPECT_EQ(MergeTreePaths(m_db.db(), false), (QStringList{u"Regal"_s, u"Regal/Fach 2"_s}));
  // A new address keeps only its name and leaves the other columns empty. The two equal source
  // names give a single row, and both ids map to id 1.
  EXPECT_EQ(MergeTableRows(m_db.db(), u"AddressTab"_s), QStringList{u"1|Verlag Ost|||||"_s});
  EXPECT_EQ(Mapped(m_maps.addresses, dealer), 1);
  EXPECT_EQ(Mapped(m_maps.addresses, dealerAgain), 1);
}

// The source holds a tree cycle, a keyword that is its own father with a second root row, and Null
// names in keywords, media and texts. The merge must still succeed.
TEST_F(PickListMergeTest, DamagedTreesEndTheWalkAndMissingNamesAreSkipped) {
  MergeLibrary source(SourcePath());
  const int32_t a = source.AddKeyword(u"A"_s);
  const int32_t b = source.AddKeyword(u"B"_s, a);
  // A second tree row of A below B closes a cycle; C names itself as its father.
  source.db().ExecuteNative(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?1, ?2)"_s,
                            {DbValue(a), DbValue(b)});
  const int32_t c = source.AddKeyword(u"C"_s);
  source.db().ExecuteNative(u"UPDATE KeyTreeTab SET FatherID=?1 WHERE KeywordID=?1"_s,
                            {DbValue(c)});
  source.db().ExecuteNative(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (?1, 1)"_s,
                            {DbValue(c)});
  source.db().ExecuteNative(u"INSERT INTO KeywordsTab (Name) VALUES (NULL)"_s);
  source.db().ExecuteNative(
      u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (last_insert_rowid(), 1)"_s);
  source.db().ExecuteNative(u"INSERT INTO MediaTab (Name) VALUES (NULL)"_s);
  source.db().ExecuteNative(u"INSERT INTO TextTab (TypeID, Text, [Order]) VALUES (5, NULL, 0)"_s);
  source.Close();
  ASSERT_TRUE(MergeAll(SourcePath()));

  // The walk stops at the cycle instead of looping. C shows up once under the root, and no entry
  // with a Null name appears.
  EXPECT_EQ(MergeTreePaths(m_db.db(), true), (QStringList{u"A"_s, u"A/B"_s, u"C"_s}));
  // Also counts the text 'NULL', so a Null name that was turned into that string would fail too.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM KeywordsTab WHERE Name IS NULL OR Name='NULL'"_s),
            0);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM MediaTab"_s), 0);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM TextTab WHERE TypeID=5"_s), 0);
}

// 3000 nested keywords are merged on a thread with a 512 KiB stack.
TEST_F(PickListMergeTest, ADeepTreeIsWalkedWithinASmallCallStack) {
  // A chain of keywords, each below the one before, deeper than a walk that calls itself per
  // level could go on the stack given to it here.
  constexpr int kDepth = 3000;
  MergeLibrary source(SourcePath());
  int32_t father = 1;
  {
    // One transaction lets the 3000 inserts commit once instead of once per keyword.
    Transaction chain(source.db());
    for (int level = 0; level < kDepth; ++level)
      father = source.AddKeyword(u"Ebene "_s + QString::number(level), father);
    chain.Commit();
  }
  source.Close();
  // Turns off SQLite's syncing of the own database so the 3000 merged rows write quickly. Results
  // do not depend on it.
  m_db.db().ExecuteNative(u"PRAGMA synchronous=OFF"_s);

  bool merged = false;
  // The lambda captures by reference. merged is written on the thread and read only after wait()
  // returns.
  std::unique_ptr<QThread> walk(QThread::create([&] { merged = MergeAll(SourcePath()); }));
  walk->setStackSize(512 * 1024);
  walk->start();
  ASSERT_TRUE(walk->wait());
  EXPECT_TRUE(merged);
  // Rows whose keyword is its own father are left out of the count, so exactly the 3000 chain rows
  // must remain.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM KeyTreeTab WHERE KeywordID<>FatherID"_s), kDepth);
  // father now holds the deepest source keyword, which must map to the own row named "Ebene 2999".
  EXPECT_EQ(Mapped(m_maps.keywords, father),
            m_db.Scalar(u"SELECT KeywordID FROM KeywordsTab WHERE Name='Ebene 2999'"_s));
}

TEST_F(PickListMergeTest, TheWordListsOfTheFieldsAreMergedAndNoOthers) {
  MergeLibrary source(SourcePath());
  // Of these types, only 5, 9, 29, 33 and 34 are expected in the own TextTab afterwards, each with
  // its order 0.
  for (const int16_t type : {0, 1, 5, 9, 10, 29, 33, 34, 35})
    source.AddText(type, u"Wort "_s + QString::number(type));
  source.Close();
  ASSERT_TRUE(MergeAll(SourcePath()));
  EXPECT_EQ(m_db.Text(u"SELECT group_concat(TypeID || ':' || Text || ':' || [Order], ',') FROM "
                      u"(SELECT * FROM TextTab ORDER BY TypeID)"_s),
            u"5:Wort 5:0,9:Wort 9:0,29:Wort 29:0,33:Wort 33:0,34:Wort 34:0"_s);
}

TEST_F(PickListMergeTest, CompressedAndJetSourcesAreReadFromTheirWorkingCopy) {
  MergeLibrary source(SourcePath());
  source.AddMedium(u"Zeitschrift"_s);
  source.Close();
  const QString gz = m_sources.filePath(u"tavik_laptop.GZ"_s);
  // The .GZ copy must be written with a positive result before MergeAll gets the compressed path.
  ASSERT_GT(CompressFileToGz(SourcePath(), gz), 0);
  ASSERT_TRUE(MergeAll(gz));
  EXPECT_EQ(m_db.Text(u"SELECT Name FROM MediaTab"_s), u"Zeitschrift"_s);

  // No Jet file of this program's structure can be made here: the converter is a seam that
  // fills the converted copy as the reader would.
  const QString jet = MdbFixture("testV1997.mdb");
  // The conversion receives the source path and the target database. It creates the schema and one
  // medium, so the merge reads 'Karte' from the converted copy.
  MergeSource jetSource(m_db.db(), JetDatabaseConversion([](const QString&, Database& target) {
                          CreateSchema(target);
                          target.ExecuteNative(u"INSERT INTO MediaTab (Name) VALUES ('Karte')"_s);
                        }));
  ASSERT_TRUE(jetSource.MakeWorkingCopy(jet, WorkingCopy()));
  jetSource.Open({});
  PickListMerge merge(jetSource, m_maps,
                      {m_media, m_address, m_text, m_keywords, m_keyTree, m_locations, m_locTree});
  EXPECT_TRUE(merge.MergeMediaTypes());
  jetSource.Close();
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM MediaTab WHERE Name='Karte'"_s), 1);
}

TEST_F(PickListMergeTest, ASourceWithAnotherPasswordIsRefusedAndTheLinksGo) {
  MergeLibrary source(SourcePath());
  source.AddMedium(u"Buch"_s);
  source.SetPassword(u"fremd"_s);
  source.Close();
  MergeSource merge(m_db.db());
  ASSERT_TRUE(merge.MakeWorkingCopy(SourcePath(), WorkingCopy()));
  try {
    // Opening without the password must throw a DbException carrying the invalid-password code,
    // and FAIL() catches an Open that succeeds.
    merge.Open({});
    FAIL() << "opened";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Code(), DatabasePassword::kInvalidPasswordCode);
  }
  // Close after a failed Open must still delete the working copy, and nothing may be merged.
  merge.Close();
  EXPECT_FALSE(QFileInfo::exists(WorkingCopy()));
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM MediaTab"_s), 0);

  // The own password opens it; leftovers of an interrupted run are dropped first.
  MergeSource again(m_db.db());
  ASSERT_TRUE(again.MakeWorkingCopy(SourcePath(), WorkingCopy()));
  again.Open(u";PWD=fremd"_s);
  // again stays open with a linked table, as an interrupted run would leave it. A fresh
  // MergeSource's DropLeftovers must remove the temporary view and detach tavik_merge.
  again.LinkTable(MergeSource::kAppendedTab, u"MediaTab"_s);
  MergeSource next(m_db.db());
  next.DropLeftovers();
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM sqlite_temp_master WHERE type='view'"_s), 0);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM pragma_database_list WHERE name='tavik_merge'"_s),
            0);
}

// The merge's savepoint journals stay in memory while the source is open; afterwards the
// connection sorts with the default temporary storage again, with its views and source gone.
TEST_F(PickListMergeTest, JournalsStayInMemoryOnlyWhileTheSourceIsOpen) {
  MergeLibrary library(SourcePath());
  library.AddMedium(u"Buch"_s);
  library.Close();
  // 0 is SQLite's default temporary storage and 2 keeps it in memory.
  EXPECT_EQ(m_db.Scalar(u"PRAGMA temp_store"_s), 0);
  MergeSource source(m_db.db());
  ASSERT_TRUE(source.MakeWorkingCopy(SourcePath(), WorkingCopy()));
  source.Open({});
  source.LinkTable(MergeSource::kAppendedTab, u"MediaTab"_s);
  EXPECT_EQ(m_db.Scalar(u"PRAGMA temp_store"_s), 2);
  // The linked view shows the one medium of the source.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM AppendedTab"_s), 1);
  source.Close();
  EXPECT_EQ(m_db.Scalar(u"PRAGMA temp_store"_s), 0);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM sqlite_temp_master WHERE type='view'"_s), 0);
}

// A missing file and a file that is no gzip both return false and leave no working copy behind.
TEST_F(PickListMergeTest, AFileThatCannotBeCopiedLeavesNoWorkingCopy) {
  MergeSource source(m_db.db());
  EXPECT_FALSE(source.MakeWorkingCopy(m_sources.filePath(u"fehlt.db"_s), WorkingCopy()));
  EXPECT_FALSE(QFileInfo::exists(WorkingCopy()));
  ASSERT_TRUE(m_sources.writeFile(u"kaputt.gz"_s, "kein gzip"));
  EXPECT_FALSE(source.MakeWorkingCopy(m_sources.filePath(u"kaputt.gz"_s), WorkingCopy()));
  EXPECT_FALSE(QFileInfo::exists(WorkingCopy()));
  // The working copy of an earlier run chosen as the source stays as it is.
  ASSERT_TRUE(m_db.dir().writeFile(u"tavik_work.db"_s, "alt"));
  // Source and target are the same path here, so the copy is refused and the old content "alt" is
  // left untouched.
  EXPECT_FALSE(source.MakeWorkingCopy(WorkingCopy(), WorkingCopy()));
  EXPECT_EQ(m_db.dir().readFile(u"tavik_work.db"_s), QByteArray("alt"));
}

// A second Insert for key 3 replaces 30 with 31. An unknown key gives std::nullopt, and Clear
// leaves no entries.
TEST(IdMapTest, InsertingAgainReplacesAndClearEmpties) {
  IdMap map(7);
  map.Insert(3, 30);
  map.Insert(3, 31);
  EXPECT_EQ(map.Find(3), 31);
  EXPECT_EQ(map.Find(4), std::nullopt);
  map.Clear();
  EXPECT_EQ(map.Size(), 0U);
}

} // namespace
