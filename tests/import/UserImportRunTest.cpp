/*
 * Runs UserImportRun against a fresh program database and checks what it writes to UsersTab and
 * ConfigTab. The fixture's schema maps the four source columns to surname, first name, identifier
 * and class, and fixes status, permission and teacher by constant rules; only the class is flagged
 * for update. Import wraps one run with every record selected and collects the ids passed to the
 * card callback. It returns the counts, or nothing when the run fails. Matching records to stored
 * users is tested directly through UserImportMatches, and Dump captures the state before and after
 * runs that must write nothing.
 */
#include "import/UserImportRun.h"

#include "common/Clock.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "import/ImportSourceError.h"
#include "import/MemorySourceTable.h"
#include "import/UserImportMatches.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// Pupil records: surname, first name, identifier, class.
std::vector<DbValue> Pupil(const QString& surname, const QString& name, const QString& id,
                           const QString& group) {
  // A null identifier becomes a Null value rather than empty text, so the identifier rule X2
  // yields Null for that record.
  return {DbValue(surname), DbValue(name), id.isNull() ? DbValue() : DbValue(id), DbValue(group)};
}

class UserImportRunTest : public ::testing::Test {
protected:
  // m_schema starts as an empty schema, not the defaults, so every entry not set here has no rule
  // and no update flag.
  UserImportRunTest() {
    m_schema.rules[1] = u"X0"_s;
    m_schema.rules[2] = u"X1"_s;
    m_schema.rules[3] = u"X2"_s;
    m_schema.rules[9] = u"X3"_s;   // N, the class
    m_schema.rules[13] = u"1"_s;   // R, status
    m_schema.rules[14] = u"1=1"_s; // S, permission
    m_schema.rules[15] = u"1=2"_s; // T, teacher
    m_schema.update[9] = true;     // a known user takes the new class only
  }

  // A failAt of -1 is reached by no record index, so the source reads every record.
  std::optional<UserImportCounts> Import(const std::vector<std::vector<DbValue>>& records,
                                         bool updateOnly = false, int32_t failAt = -1) {
    MemorySourceTable table({u"Name"_s, u"Vorname"_s, u"Kennung"_s, u"Klasse"_s}, records);
    table.failAt = failAt;
    UserImportRun run(m_db.db(), table, m_schema);
    // Every record is selected and updateOnly is passed through; each new user's id goes to
    // m_cards, and no progress callback is given.
    return run.Run(
        std::vector<bool>(records.size(), true), updateOnly,
        [this](int32_t userId) { m_cards.push_back(userId); }, nullptr);
  }

  // Every column of every user, and the settings row, as text: the state a failed run must keep.
  QString Dump() {
    QString text;
    // Reads both tables column by column, so any changed value, including the code counter in
    // ConfigTab, shows up as a difference.
    for (const QString& table : {u"UsersTab"_s, u"ConfigTab"_s}) {
      Statement rows(m_db.db(), u"SELECT * FROM "_s + table);
      while (rows.Step()) {
        for (int c = 0; c < rows.ColumnCount(); ++c)
          text += rows.ColumnText(c) + u'|';
        text += u'\n';
      }
    }
    return text;
  }
  int64_t Users() { return m_db.Scalar(u"SELECT COUNT(*) FROM UsersTab"_s); }
  // The column name is pasted into the SQL as given, so bracketed names such as [Group] must be
  // passed with their brackets.
  QString Field(const QString& column, int32_t userId) {
    return m_db.Text(u"SELECT "_s + column + u" FROM UsersTab WHERE UserID="_s +
                     QString::number(userId));
  }

  FakePlatform m_fake;
  ProgramDatabase m_db;
  UserImportSchema m_schema;
  std::vector<int32_t> m_cards;
};

TEST_F(UserImportRunTest, NewUsersGetCodesPasswordsCardsAndTheirFields) {
  // Pins the time the run reads, so the Actualized stamp can be compared exactly.
  const FixedClock clock(OleDate(2026, 8, 31, 7, 30));
  const auto counts = Import({Pupil(u"Muster"_s, u"Anna"_s, u"A1"_s, u"5a"_s),
                              Pupil(u"Beispiel"_s, u"Ben"_s, u"B2"_s, u"6b"_s),
                              Pupil(u"Probe"_s, u"Carla"_s, u"C3"_s, u"7c"_s)});
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 3);
  EXPECT_EQ(counts->updated, 0);
  ASSERT_EQ(Users(), 3);
  EXPECT_EQ(m_cards.size(), 3u);
  // The sets collapse duplicates: three distinct codes and three distinct passwords mean each new
  // user got its own.
  std::set<int64_t> codes;
  std::set<int64_t> passwords;
  for (const int32_t userId : m_cards) {
    codes.insert(
        m_db.Scalar(u"SELECT UserCode FROM UsersTab WHERE UserID="_s + QString::number(userId)));
    passwords.insert(
        m_db.Scalar(u"SELECT Password FROM UsersTab WHERE UserID="_s + QString::number(userId)));
    EXPECT_NEAR(Field(u"Actualized"_s, userId).toDouble(), OleDate(2026, 8, 31, 7, 30).value(),
                1e-9);
    EXPECT_EQ(Field(u"Status"_s, userId), u"1"_s);
    // The permission rule 1=1 is true and is stored as nonzero; the teacher rule 1=2 is false and
    // is stored as 0.
    EXPECT_NE(Field(u"Permission"_s, userId), u"0"_s);
    EXPECT_EQ(Field(u"Teacher"_s, userId), u"0"_s);
  }
  EXPECT_EQ(codes.size(), 3u);
  EXPECT_EQ(passwords.size(), 3u); // the few passwords of a small run differ
  EXPECT_FALSE(passwords.count(0));
  EXPECT_EQ(Field(u"Surname"_s, m_cards[1]), u"Beispiel"_s);
  EXPECT_EQ(Field(u"Name"_s, m_cards[1]), u"Ben"_s);
  EXPECT_EQ(Field(u"Identifier"_s, m_cards[1]), u"B2"_s);
  EXPECT_EQ(Field(u"[Group]"_s, m_cards[1]), u"6b"_s);
  // After three new users were given codes, the counter for the next user code stands at 4.
  EXPECT_EQ(m_db.Scalar(u"SELECT Misc_NextUserCode FROM ConfigTab"_s), 4);
}

TEST_F(UserImportRunTest, KnownUsersChangeOnlyTheirFlaggedEntries) {
  // A stored user with code 70, status 4 and card exemplar 2, as the checks below read back; its
  // class and password are then set apart from the import's values.
  const int32_t known = m_db.AddUser(70, u"Muster"_s, u"Anna"_s, 4, 2, u"A1"_s);
  m_db.db().Execute(u"UPDATE UsersTab SET [Group]='4a', Password=123 WHERE UserID=?"_s,
                    {DbValue(known)});
  const FixedClock clock(OleDate(2026, 8, 31, 8, 0));
  // Surname, first name and identifier differ from the stored ones only in case and surrounding
  // blanks, yet the record matches the stored user.
  const auto counts = Import({Pupil(u"  MUSTER "_s, u"anna"_s, u"a1"_s, u"5a"_s)});
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 0);
  EXPECT_EQ(counts->updated, 1);
  EXPECT_EQ(Users(), 1);
  // Updated users get no card callback; only new users do.
  EXPECT_TRUE(m_cards.empty());
  EXPECT_EQ(Field(u"[Group]"_s, known), u"5a"_s);
  EXPECT_EQ(Field(u"Surname"_s, known), u"Muster"_s); // not flagged: kept as stored
  // Status has a rule but no update flag, so the stored 4 stays; code, password and card exemplar
  // are kept the same way.
  EXPECT_EQ(Field(u"Status"_s, known), u"4"_s);
  EXPECT_EQ(Field(u"UserCode"_s, known), u"70"_s);
  EXPECT_EQ(Field(u"Password"_s, known), u"123"_s);
  EXPECT_EQ(Field(u"CardExemplar"_s, known), u"2"_s);
  // Actualized is stamped on an update, though no flag asks for it.
  EXPECT_NEAR(Field(u"Actualized"_s, known).toDouble(), OleDate(2026, 8, 31, 8, 0).value(), 1e-9);
}

TEST_F(UserImportRunTest, AStatusRuleGivingNullWritesStatusZeroToANewUser) {
  m_schema.rules[13] = QString(); // an empty rule gives Null
  const auto counts = Import({Pupil(u"Muster"_s, u"Anna"_s, u"A1"_s, u"5a"_s)});
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 1);
  ASSERT_EQ(m_cards.size(), 1u);
  // A Null status is written to a new user as 0.
  EXPECT_EQ(Field(u"Status"_s, m_cards[0]), u"0"_s);
}

// Which stored user a record matches, by the terms it gives.
TEST_F(UserImportRunTest, MatchesAsTheDatabaseComparesTexts) {
  // Two users share surname and first name and differ only in identifier; the third has a quote
  // and an umlaut.
  const int32_t first = m_db.AddUser(1, u"Muster"_s, u"Anna"_s, 1, 0, u"A1"_s);
  const int32_t second = m_db.AddUser(2, u"Muster"_s, u"Anna"_s, 1, 0, u"A2"_s);
  const int32_t quoted = m_db.AddUser(3, u"O'Muster"_s, u"Öle"_s, 1, 0, {});
  // Find returns the matching user's id or -1. An empty or blank term is not compared, and of
  // several matches the first stored one wins.
  UserImportMatches matches(m_db.db());
  const struct {
    QString surname, name, identifier;
    int32_t expected;
  } cases[] = {
      {u"muster"_s, u" ANNA "_s, u"A2"_s, second},
      {u"Muster"_s, u"Anna"_s, QString(), first}, // empty identifier: any; the first of two
      {u"Muster"_s, u"Anna"_s, u"A3"_s, -1},
      {u"o'muster"_s, u"öle"_s, QString(), quoted},
      {u"Muster"_s, u"Anne"_s, QString(), -1},
      {QString(), QString(), u"a2"_s, second},
      {QString(), u"  "_s, QString(), -1}, // no term finds nobody
  };
  for (const auto& c : cases)
    EXPECT_EQ(matches.Find(c.surname, c.name, c.identifier), c.expected)
        << c.surname.toStdString() << "/" << c.name.toStdString();
  // Put replaces the terms known for a user, so the old surname no longer finds it and the new one
  // does.
  matches.Put(second, u"Neu"_s, u"Anna"_s, u"A2"_s);
  EXPECT_EQ(matches.Find(u"Muster"_s, QString(), u"A2"_s), -1);
  EXPECT_EQ(matches.Find(u"neu"_s, QString(), QString()), second);
}

TEST_F(UserImportRunTest, APupilListedTwiceOrWithAQuoteIsOneUser) {
  // The second record matches the user the first record created in the same run, so it counts as
  // an update; the quote in the surname does not break matching.
  auto counts = Import({Pupil(u"O'Muster"_s, u"Anna"_s, QString(), u"5a"_s),
                        Pupil(u"O'Muster"_s, u"Anna"_s, QString(), u"5b"_s)});
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 1);
  EXPECT_EQ(counts->updated, 1);
  // A later run finds the same user again and moves it to the new class.
  counts = Import({Pupil(u"O'Muster"_s, u"Anna"_s, QString(), u"6a"_s)});
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->updated, 1);
  EXPECT_EQ(Users(), 1);
  // m_cards collects over both runs; its single entry shows only the very first record made a new
  // user.
  EXPECT_EQ(m_cards.size(), 1u);
  EXPECT_EQ(m_db.Text(u"SELECT [Group] FROM UsersTab"_s), u"6a"_s);
}

TEST_F(UserImportRunTest, UpdateOnlyWithoutMatchesWritesNothing) {
  m_db.AddUser(1, u"Muster"_s, u"Anna"_s);
  const QString before = Dump();
  // updateOnly is true and the record matches no one, so no user is added; Dump also shows that no
  // counter or stamp was touched.
  const auto counts = Import({Pupil(u"Probe"_s, u"Carla"_s, QString(), u"7c"_s)}, true);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 0);
  EXPECT_EQ(counts->updated, 0);
  EXPECT_EQ(Dump(), before);
}

TEST_F(UserImportRunTest, OnlySelectedRecordsAreImported) {
  MemorySourceTable table({u"Name"_s, u"Vorname"_s, u"Kennung"_s, u"Klasse"_s},
                          {Pupil(u"A"_s, u"a"_s, {}, u"1"_s), Pupil(u"B"_s, u"b"_s, {}, u"1"_s),
                           Pupil(u"C"_s, u"c"_s, {}, u"1"_s)});
  UserImportRun run(m_db.db(), table, m_schema);
  int steps = 0;
  // Only record 1 is selected, yet the progress callback runs once for each record, selected or
  // not, giving 3 steps.
  const auto counts = run.Run({false, true, false}, false, nullptr, [&steps] { ++steps; });
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 1);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(m_db.Text(u"SELECT Surname FROM UsersTab"_s), u"B"_s);
}

TEST_F(UserImportRunTest, AFailedWriteSkipsThatUserOnly) {
  // The database refuses one pupil, as it would a value it cannot take.
  for (const char* event : {"INSERT", "UPDATE"})
    m_db.db().Execute(
        u"CREATE TRIGGER RefusePupil%1 BEFORE %1 ON UsersTab WHEN NEW.Surname='Fehler' "
        u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(QLatin1StringView(event)));
  // The refused write is reported in one message box; the queued IDOK answers it, and the run goes
  // on with the next record.
  m_fake.queueMessageAnswer(IDOK);
  const auto counts = Import({Pupil(u"Muster"_s, u"Anna"_s, {}, u"5a"_s),
                              Pupil(u"Fehler"_s, u"Fritz"_s, {}, u"5a"_s),
                              Pupil(u"Probe"_s, u"Carla"_s, {}, u"5a"_s)});
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 2);
  EXPECT_EQ(m_cards.size(), 2u);
  EXPECT_EQ(Users(), 2);
  // The refused pupil leaves no row, while the records before and after it are still added.
  EXPECT_EQ(m_db.Scalar(u"SELECT COUNT(*) FROM UsersTab WHERE Surname='Fehler'"_s), 0);
  ASSERT_EQ(m_fake.messages().size(), 1u);
  // The message carries the database's own error text raised by the trigger.
  EXPECT_TRUE(m_fake.messages()[0].text.contains(u"refused"_s))
      << m_fake.messages()[0].text.toStdString();
}

TEST_F(UserImportRunTest, AReaderErrorLeavesTheDatabaseAsItWas) {
  m_db.AddUser(1, u"Muster"_s, u"Anna"_s);
  const QString before = Dump();
  // Queues the answer for the message box that reports the read error.
  m_fake.queueMessageAnswer(IDOK);
  // With failAt 2, reading the third record fails after two records have already been read.
  const auto counts =
      Import({Pupil(u"Muster"_s, u"Anna"_s, {}, u"5a"_s),
              Pupil(u"Probe"_s, u"Carla"_s, {}, u"7c"_s), Pupil(u"Rest"_s, u"Rita"_s, {}, u"7c"_s)},
             false, 2);
  EXPECT_FALSE(counts);
  // Nothing from the first two records was written: the database, counter included, is exactly as
  // before.
  EXPECT_EQ(Dump(), before);
  ASSERT_EQ(m_fake.messages().size(), 1u);
  // The message names the source's file and the reason its error gives.
  EXPECT_EQ(m_fake.messages()[0].text,
            u"Die Importdatei '/tmp/kurz.txt' kann nicht gelesen werden (Datei zu kurz)."_s);
}

// Another workstation can write while the list is read and its rules evaluated: the write lock is
// taken only for the writes.
TEST_F(UserImportRunTest, TheListIsReadBeforeTheWriteLockIsTaken) {
  // Reading a record, the source tries to write as another workstation would, without waiting.
  class OtherWorkstationReading : public MemorySourceTable {
  public:
    // Opens a second connection to the same file, as another workstation would.
    OtherWorkstationReading(const QString& path, std::vector<std::vector<DbValue>> records)
        : MemorySourceTable({u"Name"_s, u"Vorname"_s, u"Kennung"_s, u"Klasse"_s},
                            std::move(records)) {
      m_other.Open(path, false);
      // With no busy timeout, a write while the file is locked throws at once instead of waiting,
      // so the counters show whether the run held the lock during reading.
      m_other.Execute(u"PRAGMA busy_timeout=0"_s);
    }
    std::vector<DbValue> Record(int32_t r) override {
      try {
        // An update that changes nothing but still needs the write lock.
        m_other.Execute(u"UPDATE ConfigTab SET Misc_NextUserCode=Misc_NextUserCode"_s);
        ++written;
      } catch (const DbException&) {
        ++refused;
      }
      // Then returns the record as the plain memory table would.
      return MemorySourceTable::Record(r);
    }
    int written = 0;
    int refused = 0;

  private:
    Database m_other;
  };
  OtherWorkstationReading table(m_db.db().Path(),
                                {Pupil(u"Muster"_s, u"Anna"_s, u"A1"_s, u"5a"_s),
                                 Pupil(u"Probe"_s, u"Carla"_s, u"C3"_s, u"7c"_s)});
  UserImportRun run(m_db.db(), table, m_schema);
  const auto counts = run.Run({true, true}, false, nullptr, nullptr);
  ASSERT_TRUE(counts);
  EXPECT_EQ(counts->added, 2);
  // Both reads could write, so the run held no write lock while it read the records.
  EXPECT_EQ(table.written, 2);
  EXPECT_EQ(table.refused, 0);
}

} // namespace
