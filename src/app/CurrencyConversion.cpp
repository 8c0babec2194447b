/*
 * Converts the stored money amounts to a new currency when the locale's currency symbol differs
 * from the one recorded in the information record. ConvertCurrency asks the operator and gets a
 * rate from ConversionRate, which is fixed for DM and € and prompted otherwise.
 * ConvertStoredAmounts then rewrites the settings' fees, the copies' prices and the users'
 * accounts inside one transaction, recording the new symbol last. ConvertAmount does the
 * arithmetic for each amount.
 */
#include "app/CurrencyConversion.h"

#include "common/Conversions.h"
#include "common/MessageQuestion.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "data/tables/Invs.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "ui/VMInputDlg.h"
#include "ui/WaitCursor.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRateMaxChars = 10;
// Currency raw values are ten-thousandths of a unit: raw / 10000 gives units, and cents * 100
// gives raw again.
constexpr double kTenThousandthsPerUnit = 10000.0;
constexpr int64_t kTenThousandthsPerCent = 100;

double AskConversionRate(const QString& from, const QString& to) {
  VMInputDlg prompt(u"Geben Sie den Umrechnungskurs ein für "_s + from + u" nach "_s + to +
                        u" (DM nach € wäre z.B. 1,95583):"_s,
                    QString(), kRateMaxChars, nullptr);
  // The prompt comes back, still holding the entry, until it is accepted or cancelled.
  while (prompt.DoModal() != IDCANCEL) {
    // A refused entry just shows the prompt again with the text kept; only cancel leaves the loop,
    // returning 0.0, which ConvertCurrency treats as no conversion.
    if (const std::optional<double> rate = ReadConversionRate(prompt.Value())) return *rate;
  }
  return 0.0;
}

bool ConvertCopies(double rate) {
  Invs copies(g_pDatabase);
  // A negative count skips the loop and makes the result false; zero copies count as success.
  const int32_t count = copies.SelectAll();
  for (int32_t position = 0; position < count; ++position) {
    copies.SetPos(position);
    // Any failed edit or update returns false at once; the caller then rolls back the whole
    // transaction, so rows converted before it are not kept.
    if (!copies.Edit()) return false;
    copies.SetPrice(ConvertAmount(copies.GetPrice(), rate));
    copies.SetPricePaid(ConvertAmount(copies.GetPricePaid(), rate));
    copies.SetProceeds(ConvertAmount(copies.GetProceeds(), rate));
    if (copies.Update() < 0) return false;
  }
  return count >= 0;
}

bool ConvertAccounts(double rate) {
  Users users(g_pDatabase);
  const int32_t count = users.Find(u"SELECT * FROM UsersTab"_s, 4, -1);
  for (int32_t position = 0; position < count; ++position) {
    users.SetPos(position);
    if (!users.Edit()) return false;
    users.SetAccount(ConvertAmount(users.GetAccount(), rate));
    if (!users.Update()) return false;
  }
  // An empty user table also returns true.
  return true;
}

} // namespace

Currency ConvertAmount(const Currency& amount, double rate) {
  // An invalid amount is returned as an empty Currency instead of being divided.
  if (!amount.IsValid()) return Currency();
  // The quotient is written with ten significant digits and that text is cut to cents, so
  // 2.131,62 DM (1089,8799998 €) give 1.089,88 € and 2,21 DM (1,129955056 €) give 1,12 €.
  const QString text =
      DoubleToStr(static_cast<double>(amount.raw()) / kTenThousandthsPerUnit / rate, true);
  // Only text in plain point form is cut digit by digit below; text with an exponent, or without a
  // point, is truncated as a whole number.
  if (text.contains(u'e') || !text.contains(u'.')) {
    // Ten significant digits of a quotient this large hold no cents.
    return Currency::FromDouble(std::trunc(text.toDouble()));
  }
  const qsizetype point = text.indexOf(u'.');
  // The sign is taken off before cutting, so negatives are truncated toward zero: "-1.129955056"
  // gives -1,12, not -1,13.
  const bool negative = text.startsWith(u'-');
  const QString whole = text.mid(negative ? 1 : 0, point - (negative ? 1 : 0));
  // Padding with "00" before taking two characters turns "3.5" into cents "50" and a bare "3."
  // into "00".
  const QString cents = QString(text.mid(point + 1) + u"00"_s).left(2);
  // For "1089.8799998": whole 1089, cents 88, raw (108900 + 88) * 100 = 10898800, that is
  // 1.089,88.
  const int64_t raw = (whole.toLongLong() * 100 + cents.toLongLong()) * kTenThousandthsPerCent;
  return Currency::FromRaw(negative ? -raw : raw);
}

std::optional<double> ReadConversionRate(const QString& text) {
  QString typed = text;
  // Both "," and "." are accepted as the decimal mark by turning commas into points before parsing
  // and comparing.
  typed.replace(u',', u'.');
  const double rate = StrToDouble(typed);
  // Written as !(rate > 0.0) so that NaN, which compares false, is refused along with zero and
  // negative rates.
  if (DoubleToStr(rate, true) != typed || !(rate > 0.0)) return std::nullopt;
  return rate;
}

double ConversionRate(const QString& from, const QString& to) {
  // The symbols must match exactly; any other spelling or pair falls through to the prompt.
  if (to == u"€"_s && from == u"DM"_s) return kDmPerEuro;
  if (to == u"DM"_s && from == u"€"_s) return kEuroPerDm;
  return AskConversionRate(from, to);
}

ConversionResult ConvertStoredAmounts(const QString& from, const QString& to, double rate) {
  // An engine message waits until the transaction has ended, so no other workstation waits on
  // the lock while it stands.
  ErrorGuard::HeldErrors heldErrors;
  Transaction transaction(*g_pDatabase);
  // Another workstation may have converted since the record was read.
  g_pInfoSet->Requery();
  // This return comes before anything has been edited, so the transaction holds no writes.
  if (g_pInfoSet->m_Misc_CurSymbol != from) return ConversionResult::AlreadyConverted;

  // The settings are written first; if the copies or accounts fail later, the rollback undoes this
  // too, and the requery below restores the in-memory record.
  g_pConfig->Edit();
  g_pConfigSet->m_Lend_FirstFee = ConvertAmount(g_pConfigSet->m_Lend_FirstFee, rate);
  g_pConfigSet->m_Lend_DailyFee = ConvertAmount(g_pConfigSet->m_Lend_DailyFee, rate);
  g_pConfigSet->m_Misc_AbstractRoyalty = ConvertAmount(g_pConfigSet->m_Misc_AbstractRoyalty, rate);
  g_pConfig->Update();

  // Short-circuit: the accounts are converted only when all copies succeeded.
  if (!ConvertCopies(rate) || !ConvertAccounts(rate)) {
    transaction.Rollback();
    // The records go back to what is stored.
    g_pConfigSet->Requery();
    g_pInfoSet->Requery();
    heldErrors.ShowFirst();
    return ConversionResult::Failed;
  }

  // The symbol is changed last, inside the same transaction, so any failure leaves the old symbol
  // and the next start offers the conversion again.
  g_pInfo->Edit();
  g_pInfoSet->m_Misc_CurSymbol = to;
  g_pInfo->Update();
  transaction.Commit();
  SetStoredCurrencySymbol(to);
  return ConversionResult::Converted;
}

void ConvertCurrency() {
  const QString symbol = Platform::Instance().LocaleCurrencySymbol();
  const QString stored = g_pInfoSet->m_Misc_CurSymbol;
  // A locale without a symbol says nothing about the currency: the amounts keep theirs.
  if (symbol.isEmpty() || symbol == stored) return;
  // A result of 1 is taken as declining: the warning follows and nothing changes, so the stored
  // symbol still differs and the offer returns at the next start.
  if (MessageQuestion::Ask(u"Die Systemeinstellung für das Währungssymbol (Gebietsschema) wurde "
                           u"geändert. Sie sollten "
                           u"jetzt die Währungsbeträge in TAVIK (hauptsächlich die Preisangaben "
                           u"bei den Medienexemplaren "
                           u"und die Benutzer-Konten) von "_s +
                               stored + u" in die neue Währung "_s + symbol +
                               u" umrechnen lassen. Wollen Sie dies jetzt tun ?"_s,
                           u"Abbruch"_s, u"Ja, umrechnen"_s) == 1) {
    MessageQuestion::Ask(
        u"Beachten Sie bitte: Das Währungssymbol der Systemeinstellung (Gebietsschema) wird in "
        u"TAVIK "
        u"dazu verwendet, Währungsbeträge anzuzeigen. Da sich das Symbol geändert hat, Sie jedoch "
        u"die Beträge nicht umrechnen lassen haben, paßt das neue Symbol im Moment nicht zu den "
        u"Beträgen. Machen Sie entweder die Änderung des Symbols in der Systemeinstellung "
        u"(Gebietsschema) rückgängig oder lassen Sie die Beträge in TAVIK beim nächsten Programmstart umrechnen."_s,
        u"OK"_s);
    return;
  }
  const double rate = ConversionRate(stored, symbol);
  // A cancelled prompt gives 0 and ends here without touching the database.
  if (rate <= 0.0) return;

  // The wait cursor lives only inside this lambda, so it is gone before the result message
  // appears.
  const ConversionResult result = [&] {
    WaitCursor waitCursor;
    return ConvertStoredAmounts(stored, symbol, rate);
  }();
  switch (result) {
    case ConversionResult::Converted:
      MessageQuestion::Ask(u"Die Preisangaben bei den Medienexemplaren, die Benutzer-Konten, die "
                           u"Mahngebühren und die Abstract-Vergütung wurden umgerechnet."_s,
                           u"OK"_s);
      break;
    case ConversionResult::Failed:
      MessageQuestion::Ask(u"Die Währungsbeträge konnten nicht umgerechnet werden. Es wurde nichts "
                           u"geändert; die Umrechnung wird beim nächsten Programmstart erneut "
                           u"angeboten."_s,
                           u"OK"_s);
      break;
    // Another workstation already converted, so nothing is shown.
    case ConversionResult::AlreadyConverted:
      break;
  }
}
