/*
 * Checks how a print job replaces placeholders such as [%NACHNAME] with values of the current
 * title, copy, user, loan, return and group. SetUp writes a small library into the database and
 * publishes the info record through the global g_pInfoSet, and TearDown clears that global and the
 * list globals again. JobAt builds a job, loads its layout and runs a script of selections up to
 * the first emit, so the records are positioned before any value is read. Values are read either
 * through a text element (Printed), by field number (PlaceholderValue) or by name
 * (LookupPlaceholder). The clock is fixed at 10.03.2026, so dates of today print the same in every
 * run.
 */
#include "PrintJobTest.h"

#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "data/tables/Info.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "print/ListTexts.h"
#include "print/TextElement.h"

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Record ids of the rows written in SetUp. Copy 5 carries every field and a tax of 7, copy 9 a tax
// of 0 and copy 10 the stored code 'AB12'. User 20 is a lender with telephone and password, 22 a
// reader, 23 the user with card exemplar 9, and 21 leads group 4.
enum : int32_t {
  kTitle = 1,
  kCopy = 5,
  kCopyWithoutTax = 9,
  kForeignCopy = 10,
  kUser = 20,
  kLeader = 21,
  kReader = 22,
  kCardUser = 23,
  kGroup = 4,
  kLoan = 30,
  kSingleReturn = 40,
  kGroupReturn = 41,
};

// Formats an amount the way the job prints it, so the expected texts follow the currency format in
// use.
QString Amount(double value) { return CurrencyToStr(Currency::FromDouble(value), false); }

// A small library: one title with four copies (one lent), users, a group with its leader, a
// loan and two returns, the keyword and location trees, two addresses.
class PlaceholderTest : public PrintJobTest {
protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    // The result of Insert is dropped. A statement that fails here would show up in the
    // expectations of the tests.
    auto run = [this](const QString& sql, const std::vector<DbValue>& values = {}) {
      m_db.Insert(sql, values);
    };
    run(u"INSERT INTO MediaTab (MediumID, Name) VALUES (3, 'Buch')"_s);
    run(u"INSERT INTO BooksTab (BookID, MediumID, Series, Title, Subtitle, Volume, Author, "
        u"Publisher, Edition, City, Year, Press, Language, Pages, Additional, ISBN, Comments, "
        u"Variable1, Variable2, Variable3, Script, Abstract) VALUES (1, 3, 'Reihe', '1001 Nacht', "
        u"'Roman', '2', 'Ende, Michael', 'Hrsg', '3. Aufl.', 'Stuttgart', '1979', 'Thienemann', "
        u"'deutsch', '480', 'CD', '3522128001', 'Bem', 'bv1', 'bv2', 'bv3', 'Notiz', 'Abstrakt')"_s);
    run(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (2, 'Natur'), (3, 'Tiere')"_s);
    run(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (2, 1), (3, 2)"_s);
    run(u"INSERT INTO BookKeywordsTab (BookID, KeywordID) VALUES (1, 3)"_s);
    run(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (2, 'Bibliothek'), (3, 'Regal A')"_s);
    run(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (2, 1), (3, 2)"_s);
    run(u"INSERT INTO AddressTab (AddressID, Name) VALUES (1, 'Buchhandlung Muster'), "
        u"(2, 'Schulbücherei')"_s);
    // Money columns hold ten-thousandths: Price 150000 prints as Amount(15.0), PricePaid 140000 as
    // 14.0 and Proceeds 20000 as 2.0. The three bound dates fill BillDate, DismissionDate and
    // Catalogized in that order.
    run(u"INSERT INTO InvsTab (InvID, BookID, InvNumber, InvYear, MCode, Mark, BillNumber, "
        u"BillDate, Price, PricePaid, Tax, Comments, Variable1, Variable2, Acquisition, Lendable, "
        u"Status, Dismission, DismissionDate, Proceeds, DealerID, OwnerID, LocationID, LendTimes, "
        u"Catalogized) VALUES (5, 1, 1234, 1999, '-000005', 'ABC 534', 'R1223', ?, 150000, "
        u"140000, 7, 'Exemplar', 'iv1', 'iv2', 0, 1, 1, 1, ?, 20000, 1, 2, 3, 4, ?)"_s,
        {DbValue(OleDate(1998, 5, 5)), DbValue(OleDate(1999, 1, 10)),
         DbValue(OleDate(1999, 3, 10, 12, 32, 10))});
    run(u"INSERT INTO InvsTab (InvID, BookID, InvNumber, MCode, Lendable, Status, Tax) VALUES "
        u"(6, 1, 2, '-000006', 1, 0, NULL), (7, 1, 3, '-000007', 1, 2, NULL), "
        u"(9, 1, 4, '-000009', 1, 1, 0), (10, 1, 5, 'AB12', 0, 1, NULL)"_s);
    // The password is stored encoded from 4711, which [%PASSWORTBARCODE] prints as *.004711*.
    // UserCode 123 with CardExemplar 2 prints as +001232, and Account 15000 prints as Amount(1.5).
    run(u"INSERT INTO UsersTab (UserID, UserCode, Surname, Name, Identifier, Sex, Birthday, "
        u"Street, City, Telephone, \"Group\", Comments, Variable1, Variable2, Status, Permission, "
        u"Teacher, Account, Password, Actualized, CardExemplar) VALUES (20, 123, 'Muster', "
        u"'Erika', '7a', 'w', ?, 'Weg 1', '12345 Stadt', '0234 5', '7a', 'ub', 'uv1', 'uv2', 2, "
        u"1, 1, 15000, ?, ?, 2)"_s,
        {DbValue(OleDate(1975, 4, 1)), DbValue(Users::EncodePassword(4711)),
         DbValue(OleDate(1996, 5, 1))});
    // The reader 22 also has a password, yet its case expects no password barcode, so the barcode
    // does not depend only on a stored password.
    run(u"INSERT INTO UsersTab (UserID, UserCode, Surname, Name, Status, Permission, Teacher, "
        u"CardExemplar, Password) VALUES (21, 124, 'Leiter', 'Lars', 2, 1, 1, 0, NULL), "
        u"(22, 125, 'Leser', 'Lea', 1, 1, 0, 0, ?), (23, 55, 'Karte', 'Kai', 1, 1, 0, 9, NULL)"_s,
        {DbValue(Users::EncodePassword(1234))});
    // Group 4 has leader 21 and members 20 and 21, which gives the group size of 2.
    run(u"INSERT INTO GroupsTab (GroupID, Name, UserID) VALUES (4, 'Klasse 9a', 21)"_s);
    run(u"INSERT INTO GroupUsersTab (GroupID, UserID) VALUES (4, 20), (4, 21)"_s);
    // Loan 30 of copy 5 to user 20 runs from 01.03.2026 to 05.03.2026, which is before the fixed
    // clock date, and has one extension.
    run(u"INSERT INTO LendsTab (LendID, InvID, UserID, Lent, \"Return\", Extensions) "
        u"VALUES (30, 5, 20, ?, ?, 1)"_s,
        {DbValue(OleDate(2026, 3, 1)), DbValue(OleDate(2026, 3, 5))});
    // Return 40 has no group and a penalty of 12000, which prints as 1.2. Return 41 belongs to
    // group 4, so its receipt prints only the due date.
    run(u"INSERT INTO ReturnsTab (ReturnID, InvID, UserID, Lent, \"Return\", Returned, "
        u"Extensions, GroupID, Penalty) VALUES (40, 5, 20, ?, ?, ?, 0, NULL, 12000), "
        u"(41, 5, 20, ?, ?, ?, 0, 4, 0)"_s,
        {DbValue(OleDate(2026, 2, 1)), DbValue(OleDate(2026, 2, 15)), DbValue(OleDate(2026, 2, 20)),
         DbValue(OleDate(2026, 2, 1)), DbValue(OleDate(2026, 2, 15)),
         DbValue(OleDate(2026, 2, 20))});
    // The fee settings feed the loan fee that EveryFieldOfTheValueTable reads back through
    // Lends::GetFee.
    m_db.SetConfig(u"Lend_FirstFee"_s, DbValue(Currency::FromDouble(1.0)));
    m_db.SetConfig(u"Lend_DailyFee"_s, DbValue(Currency::FromDouble(0.5)));
    run(u"UPDATE InfoTab SET Per_Institution='Schule', Per_Library='Bücherei'"_s);
    // Placeholders of the institution and library read g_pInfoSet, so it must point at a live Info
    // until TearDown resets it.
    m_info = std::make_unique<Info>(&m_db.db(), false);
    g_pInfoSet = m_info->GetSet();
  }
  void TearDown() override {
    g_pInfoSet = nullptr;
    g_ListTitle.clear();
    g_ListInfoText.clear();
  }

  // A job of the form and letter kind with the records of script current.
  std::unique_ptr<PrintJob> JobAt(int16_t formKind, int16_t letterKind,
                                  const std::vector<JobScriptEntry>& script,
                                  const QStringList* texts = nullptr, bool sampleMode = false) {
    // The added emit makes every selection of the script run before the job stops. NextStep
    // returning kOpEmit shows the job halted there with its records positioned.
    auto job = NewJob(formKind, sampleMode);
    job->LoadLayout(kLayoutId, letterKind);
    m_script = script;
    m_script.push_back({kOpEmit, -1});
    job->StartScript(m_script, texts);
    EXPECT_EQ(job->NextStep(), kOpEmit);
    return job;
  }

  // Fixes today at 10.03.2026 for the date placeholders, in both sample mode and real mode.
  FixedClock m_clock{OleDate(2026, 3, 10)};
  std::unique_ptr<Info> m_info;
  std::vector<JobScriptEntry> m_script;
};

// Adds a text element of width 50 and one line and returns its printed text, the path that a
// layout text takes through placeholder replacement. Each call adds one more element to the job.
QString Printed(PrintJob& job, const QString& text) {
  auto* element =
      static_cast<TextElement*>(job.AddElement(kTextElement, {0, 0, 50, 1, text, {}, 0, 0}));
  return element->PrintedText(job);
}

TEST_F(PlaceholderTest, TextsWithPlaceholders) {
  QString fortySix;
  for (int i = 0; i < 46; ++i)
    fortySix += u"[%BAND]"_s;
  struct Case {
    const char* name;
    QString text;
    std::vector<JobScriptEntry> script;
    QString expected;
    int16_t formKind = 5;
    int16_t letterKind = 0;
    std::function<void()> setup = {};
    bool sampleMode = false;
  };
  // Fields are filled in order: name, text, script, expected text, form kind, letter kind, setup
  // and sample mode. A text after a colon, as in [%TELEFON:Tel. ], prints only when the field has
  // a value. Unclosed or unknown names stay as written. Of 46 placeholders in one text only 45 are
  // replaced, and the last one stays literal.
  const Case cases[] = {
      {"telephone", u"[%TELEFON:Tel. ][%TELEFON]"_s, {{kOpSelectUser, kUser}}, u"Tel. 0234 5"_s},
      {"no telephone", u"[%TELEFON:Tel. ][%TELEFON]"_s, {{kOpSelectUser, kReader}}, {}},
      {"unclosed",
       u"[%HAUPTTITEL und mehr"_s,
       {{kOpSelectTitle, kTitle}},
       u"[%HAUPTTITEL und mehr"_s},
      {"unknown name", u"[%FOO] und [%FOO:x] [%]"_s, {}, u"[%FOO] und [%FOO:x] [%]"_s},
      {"46 in a row", fortySix, {{kOpSelectTitle, kTitle}}, QString(45, u'2') + u"[%BAND]"_s},
      {"tax 7", u"[%MWST:inkl. MwSt.]"_s, {{kOpSelectCopy, kCopy}}, u"inkl. MwSt."_s},
      {"tax 0", u"[%MWST:inkl. MwSt.]"_s, {{kOpSelectCopy, kCopyWithoutTax}}, {}},
      {"password of a reader", u"[%PASSWORTBARCODE]"_s, {{kOpSelectUser, kReader}}, {}},
      {"password of a lender", u"[%PASSWORTBARCODE]"_s, {{kOpSelectUser, kUser}}, u"*.004711*"_s},
      {"single return receipt",
       u"[%ABGABE]"_s,
       {{kOpSelectReturn, kSingleReturn}},
       u"20.02.2026 (15.02.2026)"_s,
       5,
       1},
      {"group return receipt",
       u"[%ABGABE]"_s,
       {{kOpSelectReturn, kGroupReturn}},
       u"(15.02.2026)"_s,
       6,
       1},
      {"loan receipt", u"[%ABGABE]"_s, {{kOpSelectLoan, kLoan}}, u"05.03.2026"_s, 5, 0},
      {"group leader",
       u"[%GRUPPELEITER]: [%NACHNAME]"_s,
       {{kOpSelectUser, kUser}, {kOpSelectGroup, kGroup}},
       u"Lars Leiter: Leiter"_s},
      {"stored foreign code",
       u"[%MEDIUMCODE] [%MEDIUMBARCODE]"_s,
       {{kOpSelectCopy, kForeignCopy}},
       u"AB12 *AB12*"_s},
      {"replacement card",
       u"[%BENUTZERCODE]"_s,
       {{kOpSelectUser, kCardUser}},
       u"+000550"_s,
       2,
       0,
       [] { g_ReplacementCardPrinting = true; }},
      {"field switched off",
       u"[%TELEFON]"_s,
       {{kOpSelectUser, kUser}},
       {},
       5,
       0,
       [] { FieldInUse[77] = false; }},
      {"field switched off in the designer",
       u"[%TELEFON]"_s,
       {},
       {},
       5,
       0,
       [] { FieldInUse[77] = false; },
       true},
      {"designer", u"[%TELEFON] [%NACHNAME]"_s, {}, u"0234 / 567 890 Mustermann"_s, 5, 0, {}, true},
      // Tables the script never positions have no current record: no first row prints.
      {"a user never positioned", u"[%NACHNAME][%KLASSE]"_s, {{kOpSelectTitle, kTitle}}, {}},
      {"a title and copy never positioned",
       u"[%HAUPTTITEL][%SIGNATUR][%MEDIUMCODE]"_s,
       {{kOpSelectUser, kUser}},
       {}},
      {"a loan never positioned", u"[%ABGABE]"_s, {{kOpSelectUser, kUser}}, {}, 5, 0},
      {"a group never positioned", u"[%GRUPPENBEZEICHNUNG]"_s, {{kOpSelectUser, kUser}}, {}, 6},
  };
  // The setup functions change globals (g_ReplacementCardPrinting, FieldInUse, where 77 is the
  // telephone), so each case resets them and the next case starts from the defaults.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setup) c.setup();
    auto job = JobAt(c.formKind, c.letterKind, c.script, nullptr, c.sampleMode);
    EXPECT_EQ(Printed(*job, c.text), c.expected);
    g_ReplacementCardPrinting = false;
    ResetFieldInUse();
  }
}

TEST_F(PlaceholderTest, EveryFieldOfTheValueTable) {
  g_ListTitle = u"Liste"_s;
  g_ListInfoText = u"Info"_s;
  // The variable fields, which a new database leaves unused.
  for (int field : {18, 19, 20, 54, 55, 80, 81})
    FieldInUse[static_cast<size_t>(field)] = true;
  const QStringList texts = {u"Eintrag"_s};
  auto job = JobAt(5, 0,
                   {{kOpSelectTitle, kTitle},
                    {kOpSelectCopy, kCopy},
                    {kOpSelectUser, kUser},
                    {kOpSelectLoan, kLoan},
                    {kOpSelectGroup, kGroup},
                    {kOpSetEntryText, 0}},
                   &texts);
  // The expected fee comes from Lends for loan 30 rather than a fixed text, so the row follows the
  // fee rule and the configured fees.
  Lends loans(&m_db.db());
  ASSERT_TRUE(loans.FindID(kLoan));
  const QString fee = CurrencyToStr(loans.GetFee(), false);

  struct Row {
    int field;
    QString expected;
  };
  // Field 132 joins InvYear and InvNumber as 1999/1234. The numbers 0, 86, 124, 145, -1 and 146
  // have no value and print as FEHLER followed by the number. The rows run in order against one
  // job, and so the leader switch comes at the end.
  const Row rows[] = {
      {1, u"Buch"_s},
      {2, u"Reihe"_s},
      {3, u"1001 Nacht"_s},
      {4, u"Roman"_s},
      {5, u"2"_s},
      {6, u"Ende, Michael"_s},
      {7, u"Hrsg"_s},
      {8, u"3. Aufl."_s},
      {9, u"Stuttgart"_s},
      {10, u"1979"_s},
      {11, u"Thienemann"_s},
      {12, u"deutsch"_s},
      {13, u"480"_s},
      {14, u"CD"_s},
      {15, u"3522128001"_s},
      {16, u"/Natur/Tiere;  "_s},
      {17, u"Bem"_s},
      {18, u"bv1"_s},
      {19, u"bv2"_s},
      {20, u"bv3"_s},
      {31, u"Notiz"_s},
      {32, u"Abstrakt"_s},
      {118, u"Nacht"_s},
      {128, u"Ende, Michael"_s},
      {104, u"1"_s},
      {105, u"3"_s},
      {106, u"1"_s},
      {107, u"1"_s},
      {135, u"2"_s},
      {140, u"1"_s},
      {132, u"1999/1234"_s},
      {37, u"ABC 534"_s},
      {40, u"R1223"_s},
      {46, u"Exemplar"_s},
      {54, u"iv1"_s},
      {55, u"iv2"_s},
      {38, u"Kauf"_s},
      {48, u"ja"_s},
      {49, u"im Bestand"_s},
      {50, u"Tausch"_s},
      {41, u"05.05.1998"_s},
      {47, u"10.03.1999"_s},
      {52, u"10.01.1999"_s},
      {42, Amount(15.0)},
      {43, Amount(14.0)},
      {53, Amount(2.0)},
      {56, u"7 %"_s},
      {39, u"Buchhandlung Muster"_s},
      {44, u"Schulbücherei"_s},
      {51, QString()},
      {45, u"Bibliothek/Regal A"_s},
      {57, u"4"_s},
      {66, u"-000005"_s},
      {67, u"*-000005*"_s},
      {70, u"Muster"_s},
      {71, u"Erika"_s},
      {72, u"7a"_s},
      {73, u"w"_s},
      {75, u"Weg 1"_s},
      {76, u"12345 Stadt"_s},
      {77, u"0234 5"_s},
      {78, u"7a"_s},
      {79, u"ub"_s},
      {80, u"uv1"_s},
      {81, u"uv2"_s},
      {74, u"01.04.1975"_s},
      {87, u"01.05.1996"_s},
      {82, u"Verleiher"_s},
      {83, u"ja"_s},
      {84, u"ja"_s},
      {85, Amount(1.5)},
      {98, u"+001232"_s},
      {99, u"*+001232*"_s},
      {100, u"*.004711*"_s},
      {127, u"Erika Muster  (7a)"_s},
      {121, u"Frau"_s},
      {109, u"01.03.2026"_s},
      {110, u"05.03.2026"_s},
      {111, u"1"_s},
      {112, fee},
      {122, u"nein"_s},
      {129, u"Klasse 9a"_s},
      {131, u"2"_s},
      {113, u"Schule"_s},
      {114, u"Bücherei"_s},
      {115, u"10.03.2026"_s},
      {125, u"Liste"_s},
      {123, u"Info"_s},
      {126, QString()},
      {133, u"Eintrag"_s},
      {139, QString()},
      {0, u"FEHLER (0)"_s},
      {86, u"FEHLER (86)"_s},
      {124, u"FEHLER (124)"_s},
      {145, u"FEHLER (145)"_s},
      {-1, u"FEHLER (-1)"_s},
      {146, u"FEHLER (146)"_s},
      // Last: the leader becomes the current user.
      {130, u"Lars Leiter"_s},
      {70, u"Leiter"_s},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(job->PlaceholderValue(row.field), row.expected);
  }
  // Guards the fee row from passing on an empty or zero amount.
  EXPECT_NE(fee, Amount(0.0));
  // Not one of the fields shows a message while its value is built.
  EXPECT_TRUE(m_platform.messages().empty());
}

// Each case rewrites the tax of copy 5 before building a new job. Decimals print with a comma and
// a " %" suffix, while 0 and NULL print nothing.
TEST_F(PlaceholderTest, TheTaxRatePrintsInTheGermanForm) {
  struct Case {
    const char* stored;
    QString printed;
  };
  const Case cases[] = {{"7", u"7 %"_s},    {"7.5", u"7,5 %"_s},   {"7.1", u"7,1 %"_s},
                        {"16", u"16 %"_s},  {"0.25", u"0,25 %"_s}, {"0", QString()},
                        {"NULL", QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    m_db.db().ExecuteNative(u"UPDATE InvsTab SET Tax = "_s + QString::fromLatin1(c.stored) +
                            u" WHERE InvID = 5"_s);
    auto job = JobAt(5, 0, {{kOpSelectCopy, kCopy}});
    EXPECT_EQ(Printed(*job, u"[%MWST]"_s), c.printed);
  }
}

// A return receipt takes the fee from the penalty 12000 (1.2) and the lent date from the return
// row, 01.02.2026, not from loan 30 (01.03.2026).
TEST_F(PlaceholderTest, ReturnReceiptsReadTheReturnsHistory) {
  auto job = JobAt(5, 1, {{kOpSelectReturn, kSingleReturn}});
  EXPECT_EQ(job->PlaceholderValue(112), Amount(1.2));
  EXPECT_EQ(job->PlaceholderValue(109), u"01.02.2026"_s);
  EXPECT_EQ(job->PlaceholderValue(122), u"nein"_s);
}

// Names must match exactly, umlauts and ß included. The lower case name and FELDER_ENDE give
// FEHLER with the name in brackets.
TEST_F(PlaceholderTest, NamesAreLookedUpExactly) {
  auto job = JobAt(5, 0, {{kOpSelectUser, kUser}, {kOpSelectGroup, kGroup}});
  EXPECT_EQ(job->LookupPlaceholder(u"IDENTITÄT"_s), u"Erika Muster  (7a)"_s);
  EXPECT_EQ(job->LookupPlaceholder(u"GRUPPENGRÖßE"_s), u"2"_s);
  EXPECT_EQ(job->LookupPlaceholder(u"nachname"_s), u"FEHLER (nachname)"_s);
  EXPECT_EQ(job->LookupPlaceholder(u"FELDER_ENDE"_s), u"FEHLER (FELDER_ENDE)"_s);
}

// Sample mode gives fixed sample texts for the records but still uses the clock and the info
// record. Field 86 gives a bare FEHLER. The password varies, so only its form is checked: "*."
// then digits, a closing star, nine characters.
TEST_F(PlaceholderTest, SampleValues) {
  auto job = JobAt(5, 0, {}, nullptr, true);
  EXPECT_EQ(job->PlaceholderValue(127), u"Paul Mustermann (Jg. '96)"_s);
  EXPECT_EQ(job->PlaceholderValue(118), u"Musterthema"_s);
  EXPECT_EQ(job->PlaceholderValue(115), u"10.03.2026"_s);
  EXPECT_EQ(job->PlaceholderValue(113), u"Schule"_s);
  EXPECT_EQ(job->PlaceholderValue(86), u"FEHLER"_s);
  const QString password = job->PlaceholderValue(100);
  EXPECT_TRUE(password.startsWith(u"*."_s) && password.endsWith(u'*') && password.size() == 9);
}

} // namespace
