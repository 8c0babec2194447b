#include "data/schema/SchemaTransaction.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/schema/Schema.h"
#include "support/DamagedSchemas.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The engine's DROP deletes the schema row whose kind and name equal its object's as texts. A
// change whose DROP missed its row (an index's row over the freed pages, a trigger still stored)
// is found before the commit and rolled back: the file stays as sound as it was.
TEST(SchemaTransactionTest, AChangeThatDidNotTakeEffectIsRolledBack) {
  struct Case {
    const char* name;
    QString damage;
    QString drop;
  };
  const Case cases[] = {
      {"index whose row names it in other letter case",
       u"UPDATE sqlite_master SET name='GroupsTab_UserId' WHERE name='GroupsTab_UserID'"_s,
       u"DROP INDEX GroupsTab_UserID"_s},
      {"trigger whose row is of kind Trigger",
       u"UPDATE sqlite_master SET type='Trigger' WHERE name='UsersTab_UserCode_required_insert'"_s,
       u"DROP TRIGGER UsersTab_UserCode_required_insert"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database db;
    db.Open(u":memory:"_s);
    CreateSchema(db);
    DamageSchema(db, {c.damage});
    const QStringList before = StoredSchema(db);
    try {
      SchemaTransaction transaction(db);
      db.ExecuteNative(c.drop);
      transaction.Commit();
      ADD_FAILURE() << "committed";
    } catch (const DbException& error) {
      EXPECT_EQ(error.Code(), DbException::kSchemaNotMendable);
    }
    EXPECT_EQ(StoredSchema(db), before);
    EXPECT_TRUE(PassesIntegrityCheck(db));
  }
}

} // namespace
