/*
 * Tests the Address wrapper on an in-memory database made by CreateSchema. It checks that Add
 * trims its texts and returns the new ID. It checks that Edit stores them as given and that
 * FindName matches whole names or prefixes. A failed Add must return -1 and show one message,
 * recorded by FakePlatform.
 */
#include "data/tables/Address.h"

#include "data/engine/Database.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AddressTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.Open(u":memory:"_s);
    CreateSchema(m_db);
  }

  FakePlatform m_platform;
  Database m_db;
};

TEST_F(AddressTest, AddTrimsEveryTextAndReturnsTheNewIdWhileEditKeepsBlanks) {
  Address address(&m_db);
  // Every field has spaces at one end or both. The comments field, all blanks, reads back as an
  // empty string.
  const int32_t first = address.Add(u"  Buchhandlung Ost "_s, u" Hauptstr. 1"_s, u"12345 Ort "_s,
                                    u" 0123"_s, u"0456 "_s, u"  "_s);
  const int32_t second = address.Add(u"Verlag"_s, {}, {}, {}, {}, {});
  EXPECT_GT(first, 0);
  // The second Add must return a larger ID than the first.
  EXPECT_GT(second, first);

  ASSERT_TRUE(address.FindName(u"Buchhandlung Ost"_s, true));
  EXPECT_EQ(address.GetAddressID(), first);
  QString name, street, postal, phone, fax, comments;
  address.GetFields(name, street, postal, phone, fax, comments);
  EXPECT_EQ(name, u"Buchhandlung Ost"_s);
  EXPECT_EQ(street, u"Hauptstr. 1"_s);
  EXPECT_EQ(postal, u"12345 Ort"_s);
  EXPECT_EQ(phone, u"0123"_s);
  EXPECT_EQ(fax, u"0456"_s);
  EXPECT_EQ(comments, u""_s);

  // Edit keeps the leading and trailing spaces of the name. The reread below proves they were
  // stored, unlike with Add.
  address.Edit(u"  Buchhandlung Ost "_s, street, postal, phone, fax, comments);
  Address reread(&m_db);
  ASSERT_TRUE(reread.FindID(first));
  EXPECT_EQ(reread.GetName(), u"  Buchhandlung Ost "_s);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(AddressTest, FindNameTakesQuotesAsTextAndFindsPrefixes) {
  Address address(&m_db);
  const int32_t id = address.Add(u"O'Brien & Söhne"_s, {}, {}, {}, {}, {});
  address.Add(u"Obst"_s, {}, {}, {}, {}, {});
  // With true, FindName needs the whole name but ignores case, including the ö. An apostrophe in
  // the text does not break the search.
  ASSERT_TRUE(address.FindName(u"o'brien & söhne"_s, true));
  EXPECT_EQ(address.GetAddressID(), id);
  EXPECT_FALSE(address.FindName(u"O'Brien"_s, true));
  // With false, a prefix is enough. "O'B" finds only the first address, because "Obst" does not
  // start with it.
  ASSERT_TRUE(address.FindName(u"O'B"_s, false));
  EXPECT_EQ(address.GetAddressID(), id);
}

TEST_F(AddressTest, AFailedAddShowsTheEngineErrorAndReturnsMinusOne) {
  Address address(&m_db);
  m_platform.queueMessageAnswer(IDOK);
  // A 300-character name must fail: the ID is -1, one message is shown, and no row is left.
  EXPECT_EQ(address.Add(QString(300, u'x'), {}, {}, {}, {}, {}), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(address.Count(), 0);
}

} // namespace
