/*
 * Checks Invs, the table of copies, on the LibraryTest fixture. It covers how a typed media code
 * is rewritten for lookup when the global g_bCustomerRule switch is on, and that a selection
 * limited to one code finds what a search of the whole table finds. It also covers the order and
 * filters of Find, and how AddNew, Edit and Update store values and their null forms. The
 * formatted texts are checked in their German form, and a refused write answers -1 with one
 * message.
 */
#include "data/tables/Invs.h"

#include "support/LibraryRows.h"

using namespace Qt::StringLiterals;

namespace {

class InvsTest : public LibraryTest {
protected:
  // g_bCustomerRule is global, so it is turned off after each test and cannot reach the next one.
  void TearDown() override { g_bCustomerRule = false; }
};

// One lookup case: the code as typed, the state of the customer switch, and the code
// MediaCodeForLookup should give back.
struct CodeCase {
  QString typed;
  bool customerRule;
  QString lookedUp;
};

} // namespace

TEST_F(InvsTest, CustomerRuleRewritesOnlyTheCustomersSeries) {
  // With the switch on, -012347 and -145519 have their last digit replaced by 0, while -145520,
  // -145521 and -145529 stay as typed. Codes without a leading "-" or of only six characters stay
  // unchanged, and so does every code with the switch off.
  const CodeCase cases[] = {
      {u"-012347"_s, true, u"-012340"_s},  {u"-145519"_s, true, u"-145510"_s},
      {u"-145520"_s, true, u"-145520"_s},  {u"-145521"_s, true, u"-145521"_s},
      {u"-145529"_s, true, u"-145529"_s},  {u"0123475"_s, true, u"0123475"_s}, // no "-"
      {u"-01234"_s, true, u"-01234"_s},                                        // six characters
      {u"-012347"_s, false, u"-012347"_s},                                     // switch off
  };
  for (const CodeCase& c : cases)
    EXPECT_EQ(Invs::MediaCodeForLookup(c.typed, c.customerRule), c.lookedUp)
        << c.typed.toStdString() << " " << c.customerRule;

  const int32_t book = AddTitle(u"Titel"_s);
  const int32_t card = AddCopy(book, 12340); // carries -012340
  AddCopy(book, 12347);                      // carries -012347
  Invs invs(&m_db);
  g_bCustomerRule = true;
  // FindMCode answers the copy's InvID and makes that copy current; under the switch, the typed
  // -012347 is looked up as -012340 and so finds copy 12340.
  EXPECT_EQ(invs.FindMCode(u"-012347"_s), card);
  EXPECT_EQ(invs.GetInvNumber(), 12340);
  // A code that no copy carries answers -1.
  EXPECT_EQ(invs.FindMCode(u"-099999'"_s), -1);
  g_bCustomerRule = false;
  // With the switch off, the same code finds copy 12347 instead.
  EXPECT_NE(invs.FindMCode(u"-012347"_s), card);
}

// Code entry's selection of only the copies carrying a code finds what FindMCode finds in the
// whole table, also under the customer switch and for a code given to a copy afterwards.
TEST_F(InvsTest, SelectionByCodeFindsWhatTheWholeTableFinds) {
  const int32_t book = AddTitle(u"Titel"_s);
  AddCopy(book, 12340);
  AddCopy(book, 12347);
  Invs all(&m_db);
  for (const bool customerRule : {false, true}) {
    g_bCustomerRule = customerRule;
    for (const QString& code : {u"-012340"_s, u"-012347"_s, u"-099999"_s, u"x'"_s}) {
      // A selection built for one code is compared with the full table, for matching codes, a
      // non-matching code and a code containing a quote, under both switch states.
      Invs byCode(&m_db, code);
      EXPECT_EQ(byCode.FindMCode(code), all.FindMCode(code))
          << code.toStdString() << " " << customerRule;
    }
  }
  g_bCustomerRule = false;
  // The selection for -055555 starts empty. Once copy 12347 is given that code, Requery brings it
  // in and FindMCode agrees with the full table.
  Invs later(&m_db, u"-055555"_s);
  EXPECT_EQ(later.GetCount(), 0);
  m_db.Execute(u"UPDATE InvsTab SET MCode='-055555' WHERE InvNumber=12347"_s);
  later.Requery();
  EXPECT_EQ(later.FindMCode(u"-055555"_s), all.FindMCode(u"-055555"_s));
  EXPECT_GE(later.GetInvID(), 0);
}

TEST_F(InvsTest, FindSortedByLocationKeepsCopiesWithoutLocation) {
  const int32_t book = AddTitle(u"Titel"_s);
  const int32_t shelf = AddLocation(u"Regal B"_s);
  const int32_t attic = AddLocation(u"Archiv"_s);
  // Copy 1 stands in Regal B, copy 2 has no location, and copy 3 and another title's copy 4 stand
  // in Archiv.
  AddCopy(book, 1, true, 1, shelf);
  AddCopy(book, 2);
  AddCopy(book, 3, true, 1, attic);
  AddCopy(AddTitle(u"Anderer"_s), 4, true, 1, attic);
  Invs invs(&m_db);

  // Sorting by location name keeps copy 2 although it has no location, and puts it first, since
  // SQLite sorts NULL before any text in ascending order; Archiv then comes before Regal B.
  ASSERT_EQ(invs.Find({}, book, u" ORDER BY LocationsTab.Name"_s), 3);
  std::vector<int32_t> numbers;
  for (int32_t i = 0; i < invs.GetCount(); ++i) {
    invs.SetPos(i);
    numbers.push_back(invs.GetInvNumber());
  }
  EXPECT_EQ(numbers, (std::vector<int32_t>{2, 3, 1}));

  // With no title given, the extra condition and the order apply to all four copies.
  EXPECT_EQ(invs.Find(u" AND InvsTab.Lendable=True"_s, -1, u" ORDER BY InvNumber DESC"_s), 4);
  EXPECT_EQ(invs.Find({}, -1, {}), 0);
  EXPECT_EQ(invs.GetCount(), 4);
  EXPECT_EQ(invs.SelectBook(book), 3);
  EXPECT_EQ(invs.SelectAll(), 4);
  EXPECT_TRUE(invs.FindInvNumber(2));
  // A copy without a location reports -1.
  EXPECT_EQ(invs.GetLocationID(), -1);
  EXPECT_TRUE(m_platform.messages().empty());
}

TEST_F(InvsTest, AddNewUpdateAndTheNullForms) {
  const int32_t book = AddTitle(u"Titel"_s);
  const int32_t location = AddLocation(u"Regal"_s);
  Invs invs(&m_db);
  // AddNew gives the new row its id at once, and Update returns that same id.
  ASSERT_TRUE(invs.AddNew());
  const int32_t id = invs.GetInvID();
  invs.SetBookID(book);
  invs.SetInvNumber(117);
  invs.SetInvYear(2003);
  invs.SetMCode(u"-000117"_s);
  invs.SetStatus(1);
  invs.SetLendable(true);
  invs.SetLocationID(location);
  invs.SetTax(7.1F);
  invs.SetPrice(Currency(12, 5000));
  invs.SetDealerID(-1);
  invs.SetAcquisition(3);
  invs.SetBillDate(OleDate(2003, 4, 5));
  EXPECT_EQ(invs.Update(), id);
  EXPECT_EQ(invs.GetInvID(), id);
  // Columns that were never set, the lend count and the lend start, read back as 0.
  EXPECT_EQ(invs.GetLendTimes(), 0);
  EXPECT_EQ(invs.GetLendSince(), 0);
  EXPECT_EQ(invs.GetStatus(), 1);
  EXPECT_EQ(invs.GetLocationID(), location);
  EXPECT_EQ(invs.GetDealerID(), -1);
  // In the formatted texts, year and number are joined by a slash, the tax has a decimal comma and
  // a percent sign, and the date reads day.month.year; the unset dismission and proceeds give
  // empty texts.
  EXPECT_EQ(invs.GetInvNumberText(), u"2003/117"_s);
  EXPECT_EQ(invs.GetTaxText(), u"7,1 %"_s);
  EXPECT_EQ(invs.GetAcquisitionText(), u"Altbestand"_s);
  EXPECT_EQ(invs.GetStatusText(), u"im Bestand"_s);
  EXPECT_EQ(invs.GetLendableText(), u"ja"_s);
  EXPECT_EQ(invs.GetBillDateText(), u"05.04.2003"_s);
  EXPECT_EQ(invs.GetDismissionText(), QString());
  EXPECT_EQ(invs.GetProceedsText(), QString());

  ASSERT_TRUE(invs.Edit());
  // Each setter's null form is used here: -1 for tax, location and acquisition, a null Currency,
  // and SetBillDateNull. The query then checks that all five columns are stored as NULL, and the
  // getters give the null forms back.
  invs.SetTax(-1.0F);
  invs.SetPrice(Currency::MakeNull());
  invs.SetLocationID(-1);
  invs.SetBillDateNull();
  invs.SetAcquisition(-1);
  ASSERT_EQ(invs.Update(), id);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM InvsTab WHERE Tax IS NULL AND Price IS NULL AND "
                   u"LocationID IS NULL AND BillDate IS NULL AND Acquisition IS NULL"_s),
            1);
  EXPECT_EQ(invs.GetTax(), -1.0F);
  EXPECT_TRUE(invs.GetPrice().IsNull());
  EXPECT_TRUE(invs.GetBillDate().IsNull());
  EXPECT_EQ(invs.GetAcquisition(), -1);
  EXPECT_EQ(invs.GetTaxText(), QString());
  EXPECT_EQ(invs.GetPriceText(), QString());
}

TEST_F(InvsTest, AFailedWriteIsReported) {
  Invs invs(&m_db);
  ASSERT_TRUE(invs.AddNew());
  invs.SetBookID(999); // no such title
  invs.SetInvNumber(1);
  invs.SetMCode(u"-000001"_s);
  // The insert is refused for the missing title: Update answers -1, one message is shown, and no
  // row is written.
  m_platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(invs.Update(), -1);
  EXPECT_EQ(m_platform.messages().size(), 1u);
  EXPECT_EQ(Scalar(u"SELECT Count(*) FROM InvsTab"_s), 0);
}
