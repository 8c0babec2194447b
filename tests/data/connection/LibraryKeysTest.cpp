#include "support/StartedLibrary.h"

#include "data/connection/DatabaseConnection.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/SequenceCheck.h"
#include "data/tables/Books.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using LibraryKeysTest = StartedLibraryTest;

int64_t Count(Database& db, const QString& sql) {
  Statement statement(db, sql, Statement::Dialect::Native);
  return statement.Step() ? statement.ColumnInt64(0) : -1;
}

} // namespace

// A title whose key is the largest the program's 32-bit keys hold: a new title would get one
// that reads back negative, and its copies would be refused. The new title is refused in German
// instead, and nothing is written.
TEST_F(LibraryKeysTest, ANewRecordBeyondTheLastKeyIsRefusedInGerman) {
  const QString library = StartDatabaseWith([](Database& db) {
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title, SearchTitle) VALUES (2147483647, "
                     u"'Letzter Titel', 'letzter titel')"_s);
  });
  ASSERT_TRUE(QFile::copy(library, DatabasePath()));
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  platform.queueMessageAnswer(IDOK);
  Books books(g_pDatabase);
  EXPECT_FALSE(books.AddNew());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            u"Der neue Eintrag kann nicht angelegt werden: In der Tabelle 'BooksTab' ist die "
            u"größte mögliche Nummer (2147483647) schon vergeben. Bitte senden Sie Ihre Datenbank "
            u"an Velmor zur Korrektur eines Datenfehlers."_s);
  EXPECT_EQ(Count(*g_pDatabase, u"SELECT count(*) FROM BooksTab WHERE BookID < 0 OR "
                                u"BookID > 2147483647"_s),
            0);
  EXPECT_EQ(Count(*g_pDatabase, u"SELECT seq FROM sqlite_sequence WHERE name='BooksTab'"_s),
            2147483647);
  // The open leaves that number as it is from then on.
  EXPECT_FALSE(SequenceCheck::Mend(*g_pDatabase));
}
