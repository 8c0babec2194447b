/*
 * Tests the engine's TableBase query object and a small RecordTable class against an in-memory
 * database that is rebuilt for every test. FakePlatform records each message box the code shows
 * and hands out answers queued in advance. For every message a test expects, it queues IDOK first.
 * The tests check that counts, positions and lookups agree with the rows written. Refused reads
 * and writes, and refused deletes, must be reported once, give a failure value and leave the set
 * with no pending edit.
 */
#include "data/engine/TableBase.h"
#include "data/engine/CCrack.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/RecordSet.h"
#include "data/engine/RecordTable.h"

#include "common/Conversions.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Binds the two columns to the members, so the set's current row is readable through m_MediumID
// and m_Name.
class MediumRecords : public RecordSet {
public:
  explicit MediumRecords(Database* db) : RecordSet(db) {
    Bind(u"MediumID"_s, &m_MediumID);
    Bind(u"Name"_s, &m_Name);
  }
  int32_t m_MediumID;
  QString m_Name;
};

// A small table class of the common scheme.
class Media : public RecordTable<MediumRecords> {
public:
  explicit Media(Database* db) : RecordTable(u"MediaTab"_s, db, u"SELECT * FROM MediaTab"_s) {}
  bool FindID(int32_t id) { return FindKey(u"MediumID"_s, id); }
  bool FindByName(const QString& name, bool exact) { return FindName(name, exact); }
  QString GetName() const { return m_pSet->m_Name; }
  int32_t Add(const QString& name) {
    int32_t id = -1;
    Guarded([&] {
      m_pSet->AddNew();
      // The key is read right after AddNew, before Update. id is assigned only once Update has
      // returned, so a write that Guarded catches leaves Add returning -1.
      const int32_t newId = CCrack::VariantToLong(m_pSet->GetFieldValue(u"MediumID"_s));
      m_pSet->m_Name = name;
      m_pSet->Update();
      id = newId;
    });
    return id;
  }
};

class TableBaseTest : public ::testing::Test {
protected:
  // The CHECK on Name lets a test provoke a refused write, and the BooksTab reference lets a
  // delete be refused. "Group" is quoted because GROUP is an SQL keyword.
  void SetUp() override {
    db.Open(u":memory:"_s);
    db.Execute(u"CREATE TABLE MediaTab (MediumID INTEGER PRIMARY KEY AUTOINCREMENT, "
               "Name TEXT COLLATE JET CHECK(length(Name) <= 10))"_s);
    db.Execute(u"CREATE TABLE BooksTab (BookID INTEGER PRIMARY KEY AUTOINCREMENT, "
               "MediumID INTEGER REFERENCES MediaTab(MediumID))"_s);
    db.Execute(u"CREATE TABLE UsersTab (UserID INTEGER PRIMARY KEY AUTOINCREMENT, \"Group\" TEXT "
               u"COLLATE JET, "
               "Actualized REAL)"_s);
    db.Execute(
        u"CREATE TABLE LocationsTab (LocationID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE JET)"_s);
  }
  FakePlatform fake;
  Database db;
};

} // namespace

// With an empty table name, Count shows one message and returns -1.
TEST_F(TableBaseTest, QueryObjectReadsData) {
  TableBase query(QString(), &db);
  fake.queueMessageAnswer(IDOK);
  EXPECT_EQ(query.Count(), -1); // a query object names no table
  ASSERT_EQ(fake.messages().size(), 1u);

  Media media(&db);
  EXPECT_EQ(media.Count(), 0);
  for (const QString& n : {u"Buch"_s, u"CD"_s, u"DVD"_s})
    media.Add(n);
  EXPECT_EQ(media.Count(), 3);

  // MediumID is aliased to Data so that GetDataLong and FindData read it. Sorted by Name
  // descending, the rows are DVD (3), CD (2) and Buch (1), so position 0 gives 3 and FindData(1)
  // lands on Buch.
  EXPECT_EQ(
      query.OpenQuery(u"SELECT MediumID AS Data, Name FROM MediaTab ORDER BY Name DESC"_s, false),
      3);
  EXPECT_EQ(query.GetQueryCount(), 3);
  query.SetQueryPos(0);
  EXPECT_EQ(query.GetValue(u"Name"_s), DbValue(u"DVD"_s));
  EXPECT_EQ(query.GetDataLong(), 3);
  EXPECT_TRUE(query.FindData(1));
  EXPECT_EQ(query.GetValue(u"Name"_s), DbValue(u"Buch"_s));
  EXPECT_FALSE(query.FindData(7));

  db.Execute(
      u"INSERT INTO UsersTab (\"Group\", Actualized) VALUES ('5a', ?), ('5A', ?), ('', ?), (NULL, ?)"_s,
      {DbValue(OleDate(2004, 3, 15, 9, 0, 0)), DbValue(OleDate(2004, 3, 15, 17, 0, 0)),
       DbValue(OleDate(2004, 3, 16, 8, 0, 0)), DbValue()});
  // The empty and NULL groups are not counted, which is why four rows give 1.
  EXPECT_EQ(query.GetGroups(), 1); // "5a" and "5A" are one class
  // There are three non-null Actualized values. The two stamps on 15 March and the one on 16 March
  // must each show up as a plain day in GetData.
  EXPECT_EQ(query.GetUpdates(), 3);
  QList<OleDate> days;
  for (int i = 0; i < query.GetQueryCount(); ++i) {
    query.SetQueryPos(i);
    days << query.GetData().ToDate();
  }
  EXPECT_TRUE(days.contains(OleDate(2004, 3, 15)));
  EXPECT_TRUE(days.contains(OleDate(2004, 3, 16)));
  // LocationsTab has no rows.
  EXPECT_EQ(query.GetLocationIds(), 0);
}

TEST_F(TableBaseTest, InvalidQueryFailsLoudlyOrQuietly) {
  TableBase query(QString(), &db);
  // With the quiet flag set, a failed query gives -1 and shows nothing. Without it, one MB_OK
  // message carries the fixed text and ends with SQLite's error.
  EXPECT_EQ(query.OpenQuery(u"SELECT Missing FROM Nowhere"_s, true), -1);
  EXPECT_TRUE(fake.messages().empty());
  fake.queueMessageAnswer(IDOK);
  EXPECT_EQ(query.OpenQuery(u"SELECT Missing FROM Nowhere"_s, false), -1);
  ASSERT_EQ(fake.messages().size(), 1u);
  EXPECT_TRUE(fake.messages()[0].text.startsWith(u"Die Aktion wurde nicht ausgeführt, weil in der "
                                                 u"Datenbank eine Tabelle oder ein Feld fehlt"_s))
      << fake.messages()[0].text.toStdString();
  EXPECT_TRUE(
      fake.messages()[0].text.endsWith(u"(Meldung der Datenbank: no such table: Nowhere)"_s));
  EXPECT_EQ(fake.messages()[0].style, static_cast<unsigned>(MB_OK));
  // Constructing on a table that does not exist throws instead of reporting.
  EXPECT_THROW(TableBase(u"NoSuchTab"_s, &db), DbException);
}

TEST_F(TableBaseTest, TableClassScheme) {
  {
    Media empty(&db);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_FALSE(empty.FindByName(QString(), false));
  }
  // The doubled quote writes a single apostrophe into O'Reilly.
  db.Execute(u"INSERT INTO MediaTab (Name) VALUES ('Buch'), ('Bücher'), ('O''Reilly'), ('CD')"_s);
  Media media(&db);
  EXPECT_EQ(media.GetCount(), 4);
  EXPECT_EQ(media.GetName(), u"CD"_s); // after opening, the last row is current
  EXPECT_TRUE(media.FindByName(QString(), false));
  EXPECT_EQ(media.GetName(), u"Buch"_s); // an empty prefix matches the first row
  // The exact search ignores case, so o'reilly finds O'Reilly.
  EXPECT_TRUE(media.FindByName(u"o'reilly"_s, true));
  EXPECT_EQ(media.GetName(), u"O'Reilly"_s);
  EXPECT_TRUE(media.FindByName(u"BÜ"_s, false));
  EXPECT_EQ(media.GetName(), u"Bücher"_s);
  // u followed by a combining diaeresis (U+0308) does not match the precomposed ü of Bücher.
  EXPECT_FALSE(media.FindByName(u"Bu"_s + QChar(0x308), true));
  EXPECT_TRUE(media.FindID(1));
  EXPECT_FALSE(media.FindID(99));

  // A refused write is reported, counts as failed, and leaves nothing pending.
  fake.queueMessageAnswer(IDOK);
  // Twenty characters break the length limit of 10. The message holds SQLite's constraint text,
  // and the edit mode is None again.
  EXPECT_EQ(media.Add(u"Much too long a name"_s), -1);
  ASSERT_EQ(fake.messages().size(), 1u);
  EXPECT_TRUE(fake.messages()[0].text.contains(u"CHECK constraint failed"_s));
  EXPECT_EQ(media.GetSet()->GetEditMode(), RecordSet::EditMode::None);
  EXPECT_EQ(media.GetCount(), 4);
  const int32_t id = media.Add(u"Karte"_s);
  EXPECT_EQ(id, 6); // the refused row's number is skipped
  EXPECT_EQ(media.GetCount(), 5);

  db.Execute(u"INSERT INTO BooksTab (MediumID) VALUES (1)"_s);
  ASSERT_TRUE(media.FindID(1));
  fake.queueMessageAnswer(IDOK);
  media.Delete(); // refused: a title uses the medium kind
  EXPECT_EQ(fake.messages().size(), 2u);
  EXPECT_EQ(media.GetCount(), 5);
  ASSERT_TRUE(media.FindID(2));
  media.Delete();
  EXPECT_EQ(media.GetCount(), 4);
  EXPECT_EQ(media.Count(), 4);
  // Reopen with the set's own selection SQL returns the row count.
  EXPECT_EQ(media.Reopen(media.GetSelectionSQL()), 4);
}
