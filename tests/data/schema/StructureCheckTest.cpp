#include "data/schema/StructureCheck.h"

#include "data/connection/BundledDatabases.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/tables/TextTypes.h"
#include "support/DamagedSchemas.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The trial of a backup meets work that never ends (here a trigger of the connection looping
// at the checks' first write, the fourth acquisition kind): it ends after a number of the
// engine's steps, as a file the open cannot take, and leaves the file and the connection as
// they were.
TEST(StructureCheckTest, WorkOnTrialThatNeverEndsIsCutOff) {
  TempDir folder;
  ASSERT_TRUE(folder.writeFile(u"sicherung.db"_s, BundledDatabase(BundledKind::Start)));
  Database db;
  db.Open(folder.filePath(u"sicherung.db"_s), false);
  db.ExecuteNative(u"DELETE FROM TextTab WHERE TypeID=?"_s, {TextTypes::Acquisitions});
  db.ExecuteNative(u"INSERT INTO TextTab (TypeID, \"Order\", Text) VALUES (?1, 0, 'Kauf'), "
                   u"(?1, 1, 'Geschenk'), (?1, 2, 'Tausch')"_s,
                   {TextTypes::Acquisitions});
  const QStringList before = StoredSchema(db);
  db.ExecuteNative(u"CREATE TEMP TRIGGER Endless AFTER INSERT ON main.TextTab BEGIN SELECT "
                   u"count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                   u"FROM n) SELECT i FROM n); END"_s);
  try {
    StructureCheck::CanOpen(db);
    ADD_FAILURE() << "the trial ended by itself";
  } catch (const DbException& error) {
    EXPECT_EQ(error.Code(), SQLITE_INTERRUPT);
  }
  db.ExecuteNative(u"DROP TRIGGER temp.Endless"_s);
  EXPECT_EQ(db.TransactionDepth(), 0);
  Statement kinds(db, u"SELECT count(*) FROM TextTab WHERE TypeID=?"_s, Statement::Dialect::Native);
  kinds.Bind(1, TextTypes::Acquisitions);
  ASSERT_TRUE(kinds.Step());
  EXPECT_EQ(kinds.ColumnInt64(0), 3);
  kinds.Reset();
  EXPECT_EQ(StoredSchema(db), before);
  Statement foreignKeys(db, u"PRAGMA foreign_keys"_s, Statement::Dialect::Native);
  ASSERT_TRUE(foreignKeys.Step());
  EXPECT_EQ(foreignKeys.ColumnInt64(0), 1);
  // The same file without the endless work passes.
  foreignKeys.Reset();
  EXPECT_TRUE(StructureCheck::CanOpen(db));
}

} // namespace
