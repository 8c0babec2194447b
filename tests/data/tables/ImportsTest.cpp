/*
 * Checks that Imports keeps its import schemes per type. SelectType decides which schemes the
 * selection holds and which type Add gives a new one, and finds by id or by name look only inside
 * the selected type.
 */
#include "data/tables/Imports.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ImportsTest, SchemasAreKeptByType) {
  FakePlatform platform;
  Database db;
  db.Open(u":memory:"_s);
  CreateSchema(db);

  Imports imports(&db);
  imports.SelectType(2);
  EXPECT_EQ(imports.GetCount(), 0);
  // Added while type 2 is selected, so this scheme belongs to type 2.
  imports.Add(u"Schülerliste"_s, u"[Name]=Spalte 1"_s);
  imports.SelectType(1);
  imports.Add(u"Lehrer"_s, u"[Name]=A"_s);
  imports.Add(u"Eltern"_s, u"[Name]=B"_s);

  imports.SelectType(2);
  ASSERT_EQ(imports.GetCount(), 1);
  imports.SetPos(0);
  EXPECT_EQ(imports.GetName(), u"Schülerliste"_s);
  EXPECT_EQ(imports.GetScheme(), u"[Name]=Spalte 1"_s);
  const int32_t id = imports.GetImportID();

  // Names compare as the database compares texts: whole, case ignored.
  EXPECT_TRUE(imports.FindName(u"SCHÜLERLISTE"_s));
  EXPECT_FALSE(imports.FindName(u"Schüler"_s));
  EXPECT_FALSE(imports.FindName(u"Lehrer"_s)); // another type

  imports.SelectType(1);
  EXPECT_EQ(imports.GetCount(), 2);
  // The id found under type 2 is not found under type 1.
  EXPECT_FALSE(imports.FindID(id));
  ASSERT_TRUE(imports.FindName(u"eltern"_s));
  imports.Edit(u"Eltern 2024"_s, u"[Name]=C"_s);
  // Edit and Delete act on the row FindName made current; after selecting type 1 again, only
  // Lehrer is left.
  imports.Delete();
  imports.SelectType(1);
  ASSERT_EQ(imports.GetCount(), 1);
  imports.SetPos(0);
  EXPECT_EQ(imports.GetName(), u"Lehrer"_s);
  EXPECT_TRUE(platform.messages().empty());
}

} // namespace
