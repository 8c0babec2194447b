#include "services/AcceptAbstract.h"

#include "common/Currency.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Books.h"
#include "data/tables/Users.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Another workstation accepts the abstract after it was read here and before it is accepted here:
// the check under the write lock finds it gone, so its writer is credited once and the other
// workstation's text stays the title's abstract.
TEST(AcceptAbstractTest, AnAbstractAcceptedElsewhereAfterItWasReadIsNotAcceptedAgain) {
  FakePlatform platform;
  ProgramDatabase db;
  db.SetConfig(u"Misc_AbstractRoyalty"_s, DbValue(Currency::FromRaw(5000)));
  const int32_t book = db.AddTitle(u"Emil und die Detektive"_s);
  const int32_t writer = db.AddUser(4711, u"Muster"_s, u"Eva"_s);
  db.db().Execute(u"UPDATE UsersTab SET Account=20000"_s);
  db.Insert(u"INSERT INTO AbstractsTab (BookID, UserID, Abstract) VALUES (?, ?, ?)"_s,
            {DbValue(book), DbValue(writer), DbValue(u"Emil wird im Zug bestohlen."_s)});
  Abstracts abstracts(g_pDatabase);
  Books books(g_pDatabase);
  Users users(g_pDatabase);
  abstracts.SetPos(0);
  ASSERT_EQ(abstracts.GetBookID(), book);

  Database other;
  other.Open(db.dir().filePath(u"library.db"_s), false);
  other.Execute(u"UPDATE UsersTab SET Account=Account+5000"_s);
  other.Execute(u"UPDATE BooksTab SET Abstract='Dort bestätigt.'"_s);
  other.Execute(u"DELETE FROM AbstractsTab"_s);

  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(AcceptAbstract(abstracts, books, users, u"Hier bestätigt."_s), AcceptResult::Gone);
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            ErrorGuard::OperatorMessage(
                DbException(u"Record is deleted."_s, DbException::kRecordDeleted)));
  EXPECT_EQ(db.Scalar(u"SELECT Account FROM UsersTab"_s), 25000) << "the royalty once";
  EXPECT_EQ(db.Text(u"SELECT Abstract FROM BooksTab"_s), u"Dort bestätigt."_s);
  EXPECT_EQ(abstracts.GetCount(), 0) << "read again";
}

} // namespace
