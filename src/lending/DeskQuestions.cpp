/*
 * Asks the lending desk's confirmation questions before a loan, an extension or a payment is
 * written. Each check reads the record it needs through the desk's table objects and returns true
 * at once when nothing is unusual. Otherwise it returns the operator's answer from DeskGoesOn. The
 * records found stay current in invs, lends and users for the desk's later steps. AskPayment loops
 * on its own until an amount parses or the operator cancels.
 */
#include "lending/DeskQuestions.h"

#include "common/CodeTables.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/engine/RecordSet.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// Asks with "Abbruch" first (Escape gives it: nothing happens) and the answer that goes on second;
// true when the operator goes on.
bool DeskGoesOn(const QString& question, const QString& goOn, QWidget* parent) {
  VMMessageDlg ask(question, u"Abbruch"_s, goOn, QString(), parent);
  // Only the second button, the go-on answer, returns 2; "Abbruch" and Escape give anything else.
  return ask.DoModal() == 2;
}

} // namespace

DeskQuestions::DeskQuestions(Invs& invs, Lends& lends, Users& users, QWidget* parent)
    : m_invs(invs), m_lends(lends), m_users(users), m_parent(parent) {}

bool DeskQuestions::CopyLendable(int32_t invId) {
  // No row (or a failed find) means the copy is gone, so no question is asked.
  if (m_invs.Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) <= 0)
    return false;
  // Any status other than 1 is named through CopyStatusNames. Ignoring it still leads on to the
  // lendable check, so both questions can come in turn.
  if (m_invs.GetStatus() != 1 &&
      !DeskGoesOn(u"Dieses Medienexemplar ist als '"_s +
                      CodeText(CopyStatusNames, m_invs.GetStatus()) + u"' vermerkt !"_s,
                  u"Ignorieren"_s, m_parent))
    return false;
  return m_invs.GetLendable() ||
         DeskGoesOn(u"Dieses Medienexemplar ist nicht ausleihbar !"_s, u"Ignorieren"_s, m_parent);
}

bool DeskQuestions::UserMayBorrow(int32_t userId) {
  m_users.SelectByID(userId);
  // SelectByID makes the user current, so GetPermission reads that user.
  if (!m_users.GetPermission() &&
      !DeskGoesOn(u"Dieser Benutzer darf zur Zeit keine Medien ausleihen !"_s, u"Ignorieren"_s,
                  m_parent))
    return false;
  const int16_t maxBooks = g_pConfigSet->m_Lend_MaxBooks;
  m_lends.SelectLends(userId, -3, -1, -1, QString());
  // The count is compared against the limit. With a limit of 5, a user holding 4 loans passes
  // silently, and one holding 5 is asked.
  return m_lends.GetCount() < maxBooks ||
         DeskGoesOn(u"Ein Benutzer darf nicht mehr als "_s + QString::number(maxBooks) +
                        u" Medien ausleihen !"_s,
                    u"Ignorieren"_s, m_parent);
}

bool DeskQuestions::SameTitle(int32_t userId, int32_t invId) {
  if (g_bNoSameTitleWarning) return true;
  if (m_invs.Find(u" AND InvsTab.InvID="_s + QString::number(invId), -1, QString()) <= 0)
    return false;
  m_lends.SelectLends(userId, -2, m_invs.GetBookID(), -1, QString());
  if (m_lends.GetCount() <= 0) return true;
  m_lends.SetPos(0);
  // Only the first loan of the title is compared. If that loan is this very copy, there is nothing
  // to warn about.
  if (m_lends.GetInvID() == invId) return true;
  return DeskGoesOn(u"Der Benutzer hat bereits ein Exemplar dieses Medientitels ausgeliehen !"_s,
                    u"Ignorieren"_s, m_parent);
}

bool DeskQuestions::Extension(const OleDate& due) {
  if (due < m_lends.GetReturn())
    return DeskGoesOn(u"Wollen Sie wirklich das Abgabedatum vorverlegen ?"_s, u"Ja"_s, m_parent);
  const int16_t maxExtensions = g_pConfigSet->m_Lend_MaxExtensions;
  const int16_t extensions = m_lends.GetExtensions();
  // A loan whose extension count is null passes. With a limit of 2, a loan already extended twice
  // is asked about.
  return extensions == RecordSet::kNullShort || extensions < maxExtensions ||
         DeskGoesOn(u"Ein Medienexemplar darf nicht mehr als "_s + QString::number(maxExtensions) +
                        u" mal verlängert werden !"_s,
                    u"Ignorieren"_s, m_parent);
}

std::optional<Currency> DeskQuestions::AskPayment(QWidget* parent) {
  // The examples in the prompt use the program locale's decimal point, for example "2,25" under a
  // German locale.
  const QString separator = ProgramLocale().decimalPoint();
  const QString prompt = u"Geben Sie den Betrag ein, der auf das Konto gutgeschrieben werden "
                         u"soll. (z.B. '2"_s +
                         separator + u"25' oder '-1"_s + separator + u"00')"_s;
  for (;;) {
    VMInputDlg input(prompt, QString(), 6, parent);
    // Each failed parse opens a fresh dialog with an empty value.
    if (input.DoModal() != IDOK) return std::nullopt;
    Currency amount;
    if (StrToPlainCurrency(amount, input.Value())) return amount;
  }
}
