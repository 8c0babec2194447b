#include "data/schema/CreateStatement.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What the engine names the object of a stored statement: every quoting style, comments between
// the words, a database in front of the name, IF NOT EXISTS, and a trigger's column list before
// its table.
TEST(CreateStatementTest, ReadsWhatTheStatementCreatesAsTheEngineDoes) {
  struct Case {
    QString sql;
    QString kind;
    QString name;
    QString table;
  };
  const Case cases[] = {
      {u"CREATE TABLE \"BooksTab\" (\"BookID\" INTEGER)"_s, u"table"_s, u"BooksTab"_s,
       u"BooksTab"_s},
      {u"CREATE TABLE sqlite_sequence(name,seq)"_s, u"table"_s, u"sqlite_sequence"_s,
       u"sqlite_sequence"_s},
      {u"CREATE TABLE 'BooksTitleIndex_data'(id INTEGER PRIMARY KEY, block BLOB)"_s, u"table"_s,
       u"BooksTitleIndex_data"_s, u"BooksTitleIndex_data"_s},
      {u"CREATE VIRTUAL TABLE BooksTitleIndex USING fts5(SearchTitle)"_s, u"table"_s,
       u"BooksTitleIndex"_s, u"BooksTitleIndex"_s},
      {u"create unique index [Invs\"Tab_MCode] on `Invs``Tab`(MCode)"_s, u"index"_s,
       u"Invs\"Tab_MCode"_s, u"Invs`Tab"_s},
      {u"CREATE INDEX IF NOT EXISTS \"main\" . \"A\"\"b\" ON t(x)"_s, u"index"_s, u"A\"b"_s,
       u"t"_s},
      {u"CREATE /* on */ TEMP TRIGGER -- ON\n tg BEFORE UPDATE OF \"on\", [ON] "
       u"ON \"main\".LendsTab BEGIN SELECT 1; END"_s,
       u"trigger"_s, u"tg"_s, u"LendsTab"_s},
      {u"CREATE TRIGGER Ä INSTEAD OF DELETE ON v BEGIN SELECT 1; END"_s, u"trigger"_s, u"Ä"_s,
       u"v"_s},
      {u"CREATE VIEW v AS SELECT 1"_s, u"view"_s, u"v"_s, u"v"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    const std::optional<CreateStatement> statement = CreateStatement::Parse(c.sql);
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->kind, c.kind);
    EXPECT_EQ(statement->name, c.name);
    EXPECT_EQ(statement->table, c.table);
  }
  for (const QString& sql : {u""_s, u"SELECT 1"_s, u"CREATE INDEX \"open ON t(x)"_s,
                             u"CREATE INDEX i t(x)"_s, u"CREATE TRIGGER tg AFTER INSERT"_s})
    EXPECT_FALSE(CreateStatement::Parse(sql)) << sql.toStdString();
}

// The engine folds the ASCII letters of names only.
TEST(CreateStatementTest, NamesAreTheSameInAnyCaseOfTheirAsciiLetters) {
  EXPECT_TRUE(SameName(u"GroupsTab_UserID"_s, u"groupstab_userid"_s));
  EXPECT_FALSE(SameName(u"GroupsTab_UserID"_s, u"GroupsTab_UserIE"_s));
  EXPECT_FALSE(SameName(u"Ä"_s, u"ä"_s));
}

} // namespace
