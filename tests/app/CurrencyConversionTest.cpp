/*
 * Tests converting stored money amounts when the platform's currency symbol no longer matches the
 * library's. It covers the amount arithmetic, the rate entry check, and whole runs of
 * ConvertCurrency on a database whose fees, royalty, copy prices and user accounts are in DM. Each
 * run scripts its dialogs in the order they appear (question, any rate prompts, closing message).
 * It then reads every stored amount back as one string, so a partial conversion shows as a
 * mismatch. Amounts are raw integers in ten-thousandths, so 100000 is 10,00.
 */
#include "AppTest.h"

#include "app/CurrencyConversion.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "ui/VMInputDlg.h"

#include <QLineEdit>

#include <ostream>

using namespace Qt::StringLiterals;

namespace {

// One conversion: a raw amount in ten-thousandths, the rate it is divided by, and the raw result,
// which always lands on whole cents (a multiple of 100).
struct AmountCase {
  int64_t tenThousandths;
  double rate;
  int64_t expected;
};
// Lets gtest name a failing case by its input, for example "100000 / 2", instead of printing the
// struct's bytes.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.tenThousandths << " / " << c.rate; }

class ConvertAmountTest : public ::testing::TestWithParam<AmountCase> {};

// ConvertAmount divides by the rate and cuts towards zero to cents. For example, 100000 at rate
// 2.0 gives 50000 (5,00), and -100000 at the DM rate gives -51100 rather than -51200.
TEST_P(ConvertAmountTest, DividesAndCutsToCents) {
  const AmountCase& c = GetParam();
  EXPECT_EQ(ConvertAmount(Currency::FromRaw(c.tenThousandths), c.rate),
            Currency::FromRaw(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ConvertAmountTest,
    ::testing::Values(AmountCase{100000, kDmPerEuro, 51100},     // 10,00 DM -> 5,11 €
                      AmountCase{-100000, kDmPerEuro, -51100},   // cut towards 0
                      AmountCase{12345600, kDmPerEuro, 6312200}, // 1.234,56 DM -> 631,22 €
                      AmountCase{51100, kEuroPerDm, 99900},      // 5,11 € -> 9,99 DM
                      AmountCase{0, kDmPerEuro, 0}, AmountCase{100000, 2.0, 50000},
                      // The quotient's ten significant digits are cut, never a value first
                      // rounded to ten-thousandths.
                      AmountCase{22100, kDmPerEuro, 11200},   // 2,21 DM -> 1,12 €
                      AmountCase{35400, kDmPerEuro, 18000},   // 3,54 DM -> 1,80 €
                      AmountCase{194800, kDmPerEuro, 99500},  // 19,48 DM -> 9,95 €
                      AmountCase{195583, kDmPerEuro, 100000}, // exactly 10,00 €
                      AmountCase{-22100, kDmPerEuro, -11200},
                      // 1089,8799998 € written as 1089.88; 1335,0299995 DM as 1335.03.
                      AmountCase{21316200, kDmPerEuro, 10898800},  // 2.131,62 DM -> 1.089,88 €
                      AmountCase{6825900, kEuroPerDm, 13350300})); // 682,59 € -> 1.335,03 DM

// A null amount comes out as a plain zero, not null, which is why the copy without prices reads
// 0/0/0 after a conversion.
TEST(ConvertAmount, EmptyAmountBecomesZero) {
  EXPECT_EQ(ConvertAmount(Currency::MakeNull(), kDmPerEuro), Currency());
}

// Comma and dot both serve as decimal sign. Zero, negatives, a bare whole number such as "2",
// trailing junk and empty text are refused, while "2,0" passes.
TEST(ReadConversionRate, AcceptsOnlyNumbersThatReadBackUnchangedAndAboveZero) {
  EXPECT_EQ(ReadConversionRate(u"1,95583"_s), 1.95583);
  EXPECT_EQ(ReadConversionRate(u"2,0"_s), 2.0);
  EXPECT_EQ(ReadConversionRate(u"0.5"_s), 0.5);
  for (const QString& refused : {u"0,0"_s, u"-2,0"_s, u"2"_s, u"abc"_s, u"1,9x"_s, u""_s})
    EXPECT_FALSE(ReadConversionRate(refused)) << refused.toStdString();
}

class CurrencyConversionTest : public AppTest {
protected:
  // Fees 1,00 and 0,50, royalty 10,00; two copies (one without prices); two users; amounts in DM.
  void MakeDmDatabase(const QStringList& more = {}) {
    // Raw values: fees 10000 and 5000, royalty 100000, the first copy's price 12345600 with paid
    // 100000 and proceeds -100000, and accounts +100000 and -100000. The second copy leaves its
    // three price columns null. The next user code and copy code are set past the two rows of each
    // inserted here.
    QStringList rows = {
        u"UPDATE InfoTab SET Misc_CurSymbol = 'DM'"_s,
        u"UPDATE ConfigTab SET Lend_FirstFee = 10000, Lend_DailyFee = 5000, "
        u"Misc_AbstractRoyalty = 100000"_s,
        u"INSERT INTO BooksTab (Title) VALUES ('Momo')"_s,
        u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status, Price, PricePaid, "
        u"Proceeds) VALUES (1, 1, '-000001', 1, 1, 12345600, 100000, -100000)"_s,
        u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, Status) "
        u"VALUES (1, 2, '-000002', 1, 1)"_s,
        u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, Permission, "
        u"Teacher, Account) VALUES (1, 'Kern', 'Eva', 0, 1, 1, 0, 100000)"_s,
        u"INSERT INTO UsersTab (UserCode, Surname, Name, CardExemplar, Status, Permission, "
        u"Teacher, Account) VALUES (2, 'Ott', 'Jan', 0, 1, 1, 0, -100000)"_s,
        u"UPDATE ConfigTab SET Misc_NextUserCode = 3, Misc_NextMCode = 3"_s};
    // Extra statements run after the base rows, so they can override them.
    rows << more;
    MakeDatabase(rows);
    // Opening last loads the program-wide records (g_pConfigSet, g_pInfoSet) from these DM rows,
    // as a real start would.
    OpenProgramDatabase();
  }
  QString StoredAmounts() {
    QString text;
    // Builds one string: the config fees and royalty joined by '/', then each copy's
    // Price/PricePaid/Proceeds with NULL written as 'null', then the accounts, then the symbol,
    // all separated by spaces.
    Read(u"SELECT (SELECT Lend_FirstFee || '/' || Lend_DailyFee || '/' || Misc_AbstractRoyalty "
         u"FROM ConfigTab) || ' ' || (SELECT group_concat(ifnull(Price, 'null') || '/' || "
         u"ifnull(PricePaid, 'null') || '/' || ifnull(Proceeds, 'null'), ' ') FROM InvsTab) || "
         u"' ' || (SELECT group_concat(Account, ' ') FROM UsersTab) || ' ' || "
         u"(SELECT Misc_CurSymbol FROM InfoTab)"_s,
         [&](Statement& s) { text = s.ColumnText(0); });
    return text;
  }
  void ExpectQuestion(int button) {
    // In the tests below, button 2 goes on to the conversion and button 1 declines it.
    dialogs.ExpectMessage(
        u"Die Systemeinstellung für das Währungssymbol (Gebietsschema) wurde geändert. Sie sollten "
        u"jetzt "
        u"die Währungsbeträge in TAVIK (hauptsächlich die Preisangaben bei den Medienexemplaren "
        u"und die Benutzer-Konten) von DM in die neue Währung € umrechnen lassen. Wollen Sie dies "
        u"jetzt tun ?"_s,
        button);
  }
  // This is StoredAmounts of the untouched DM database; each test that must change nothing
  // compares against it.
  static constexpr const char16_t* kUnconverted =
      u"10000/5000/100000 12345600/100000/-100000 null/null/null 100000 -100000 DM";
};

// The platform's symbol is left as it is, so the question names €. Each amount is divided by the
// DM rate and cut to cents: 10000 becomes 5100, 5000 becomes 2500, and nulls become 0. The loaded
// config record follows the table.
TEST_F(CurrencyConversionTest, ConvertsEveryAmountFromDmToEuro) {
  MakeDmDatabase();
  ExpectQuestion(2);
  dialogs.ExpectMessage(u"Die Preisangaben bei den Medienexemplaren, die Benutzer-Konten, die "
                        u"Mahngebühren und die Abstract-Vergütung wurden umgerechnet."_s,
                        1);
  ConvertCurrency();
  EXPECT_EQ(StoredAmounts(), u"5100/2500/51100 6312200/51100/-51100 0/0/0 51100 -51100 €"_s);
  EXPECT_EQ(g_pConfigSet->m_Lend_FirstFee, Currency::FromRaw(5100));
  EXPECT_EQ(g_pInfoSet->m_Misc_CurSymbol, u"€"_s);
}

// Declining leads to a notice that symbol and amounts now disagree, and both stay as they were.
TEST_F(CurrencyConversionTest, CancelledQuestionChangesNothing) {
  MakeDmDatabase();
  ExpectQuestion(1);
  dialogs.ExpectMessage(
      u"Beachten Sie bitte: Das Währungssymbol der Systemeinstellung (Gebietsschema) wird in TAVIK "
      u"dazu verwendet, Währungsbeträge anzuzeigen. Da sich das Symbol geändert hat, Sie jedoch "
      u"die Beträge nicht umrechnen lassen haben, paßt das neue Symbol im Moment nicht zu den "
      u"Beträgen. Machen Sie entweder die Änderung des Symbols in der Systemeinstellung "
      u"(Gebietsschema) rückgängig oder lassen Sie die Beträge in TAVIK beim nächsten Programmstart umrechnen."_s,
      1);
  ConvertCurrency();
  EXPECT_EQ(StoredAmounts(), QString::fromUtf16(kUnconverted));
}

// Records how many transactions were open whenever a system message stood.
class TransactionWatchingPlatform : public FakePlatform {
public:
  // The depth is taken before the message is shown, so it is the depth while the message stands.
  // -1 means no database object existed.
  int SystemMessageBox(const QString& text, unsigned style) override {
    openTransactions.push_back(g_pDatabase != nullptr ? g_pDatabase->TransactionDepth() : -1);
    return FakePlatform::SystemMessageBox(text, style);
  }
  std::vector<int> openTransactions;
};

TEST_F(CurrencyConversionTest, FailedWriteRollsTheWholeConversionBack) {
  TransactionWatchingPlatform watching;
  // The local reference shadows the fixture's platform, so the queued answer and the recorded
  // messages below are those of the watching platform.
  FakePlatform& platform = watching;
  MakeDmDatabase();
  // A trigger of the connection: the open leaves the library only the schema's own.
  g_pDatabase->ExecuteNative(u"CREATE TEMP TRIGGER KeepAccounts BEFORE UPDATE OF Account ON "
                             u"UsersTab BEGIN SELECT RAISE(ABORT, 'Konto gesperrt'); END"_s);
  ExpectQuestion(2);
  dialogs.ExpectMessage(u"Die Währungsbeträge konnten nicht umgerechnet werden. Es wurde nichts "
                        u"geändert; die Umrechnung wird beim nächsten Programmstart erneut "
                        u"angeboten."_s,
                        1);
  // Answers the engine error's system message, the only system message expected here.
  platform.queueMessageAnswer(IDOK);
  ConvertCurrency();
  // The users table showed its engine error itself.
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"Konto gesperrt"_s));
  // The engine message comes after the rollback, never while the lock is held.
  EXPECT_EQ(watching.openTransactions, std::vector<int>{0});
  // Whatever ran before the aborted users update is undone too. Table rows, the loaded config
  // record and the symbol all keep their DM values.
  EXPECT_EQ(StoredAmounts(), QString::fromUtf16(kUnconverted));
  EXPECT_EQ(g_pConfigSet->m_Lend_FirstFee, Currency::FromRaw(10000));
  EXPECT_EQ(g_pInfoSet->m_Misc_CurSymbol, u"DM"_s);
}

TEST_F(CurrencyConversionTest, AmountsAnotherWorkstationConvertedAreNotConvertedAgain) {
  MakeDmDatabase();
  // The other workstation converted after this one read the information record.
  g_pDatabase->Execute(u"UPDATE InfoTab SET Misc_CurSymbol = '€'"_s);
  // The check goes by the symbol stored in the table, not by the loaded record. It stops with
  // AlreadyConverted and leaves the amounts undivided.
  EXPECT_EQ(ConvertStoredAmounts(u"DM"_s, u"€"_s, kDmPerEuro), ConversionResult::AlreadyConverted);
  EXPECT_EQ(StoredAmounts(),
            u"10000/5000/100000 12345600/100000/-100000 null/null/null 100000 -100000 €"_s);
}

TEST_F(CurrencyConversionTest, OtherCurrenciesAskForTheRateUntilItIsUsable) {
  // With a symbol other than €, the run asks for the rate after the question.
  platform.setCurrencySymbol(u"CHF"_s);
  MakeDmDatabase();
  dialogs.ExpectMessage(
      u"Die Systemeinstellung für das Währungssymbol (Gebietsschema) wurde geändert. Sie sollten "
      u"jetzt "
      u"die Währungsbeträge in TAVIK (hauptsächlich die Preisangaben bei den Medienexemplaren "
      u"und die Benutzer-Konten) von DM in die neue Währung CHF umrechnen lassen. Wollen Sie "
      u"dies jetzt tun ?"_s,
      2);
  QStringList shown;
  // Three refused entries reopen the prompt and the fourth, 2,0, is taken, so four prompts are
  // scripted in order.
  for (const QString& entry : {u"abc"_s, u"0,0"_s, u"-2,0"_s, u"2,0"_s}) {
    dialogs.Expect<VMInputDlg>([&shown, entry](VMInputDlg& prompt) {
      // The prompt comes back with the refused entry.
      shown << qobject_cast<QLineEdit*>(prompt.GetDlgItem(VMInputDlg::kEdit))->text();
      ScriptedDialogs::SetText(prompt, VMInputDlg::kEdit, entry);
      ScriptedDialogs::Press(prompt, IDOK);
    });
  }
  dialogs.ExpectMessage(u"Die Preisangaben bei den Medienexemplaren, die Benutzer-Konten, die "
                        u"Mahngebühren und die Abstract-Vergütung wurden umgerechnet."_s,
                        1);
  ConvertCurrency();
  EXPECT_EQ(shown, (QStringList{u""_s, u"abc"_s, u"0,0"_s, u"-2,0"_s}));
  // At rate 2,0 each amount halves exactly, so 12345600 becomes 6172800 and 100000 becomes 50000.
  EXPECT_EQ(StoredAmounts(), u"5000/2500/50000 6172800/50000/-50000 0/0/0 50000 -50000 CHF"_s);
}

TEST_F(CurrencyConversionTest, CancelledRatePromptChangesNothing) {
  platform.setCurrencySymbol(u"CHF"_s);
  MakeDmDatabase();
  dialogs.ExpectMessage(
      u"Die Systemeinstellung für das Währungssymbol (Gebietsschema) wurde geändert. Sie sollten "
      u"jetzt "
      u"die Währungsbeträge in TAVIK (hauptsächlich die Preisangaben bei den Medienexemplaren "
      u"und die Benutzer-Konten) von DM in die neue Währung CHF umrechnen lassen. Wollen Sie "
      u"dies jetzt tun ?"_s,
      2);
  // Cancelling the rate prompt ends the run with no closing message and nothing written.
  dialogs.Expect<VMInputDlg>([](VMInputDlg& prompt) { ScriptedDialogs::Press(prompt, IDCANCEL); });
  ConvertCurrency();
  EXPECT_EQ(StoredAmounts(), QString::fromUtf16(kUnconverted));
}

} // namespace
