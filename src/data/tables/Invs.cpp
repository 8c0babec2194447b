/*
 * Implements the copy table. Selections are built as SQL over InvsTab: per title, all copies,
 * search, or media code. Look-ups move the current row. Writes run in steps: AddNew or Edit opens
 * the record, the setters fill it, and Update writes it and moves to the written row. Display
 * texts turn NULL markers into empty strings and codes into names.
 */
#include "data/tables/Invs.h"

#include "common/CodeTables.h"
#include "common/Conversions.h"
#include "common/TaxRate.h"

#include <QStringList>

using namespace Qt::StringLiterals;

// False until set; while false, MediaCodeForLookup returns every code unchanged.
bool g_bCustomerRule = false;

namespace {

const QString kAllCopies = u"SELECT * FROM InvsTab"_s;

QString DateText(const OleDate& date) { return date.IsValid() ? FormatDate(date, 0) : QString(); }

// A NULL code gives an empty text instead of a look-up in the code table.
QString CodeOrEmpty(CodeTable table, int16_t code) {
  return code == RecordSet::kNullShort ? QString() : CodeText(table, code);
}

} // namespace

Invs::Invs(Database* db) : RecordTable(u"InvsTab"_s, db, kAllCopies + u" ORDER BY InvID"_s) {}

Invs::Invs(Database* db, const QString& mediaCode)
    : RecordTable(u"InvsTab"_s, db,
                  kAllCopies + u" WHERE MCode="_s +
                      SqlLiterals::Quote(MediaCodeForLookup(mediaCode, g_bCustomerRule)) +
                      u" ORDER BY InvID"_s) {}

int32_t Invs::SelectBook(int32_t bookId) {
  // A negative id selects all copies without the title ordering.
  if (bookId < 0) return Select(kAllCopies);
  return Select(kAllCopies + u" WHERE InvsTab.BookID="_s + QString::number(bookId) +
                u" ORDER BY Mark, InvYear, InvNumber"_s);
}

int32_t Invs::SelectAll() { return Select(kAllCopies); }

int32_t Invs::Find(const QString& condition, int32_t bookId, const QString& order) {
  // With neither filter given, returns 0 without touching the selection, so an empty search leaves
  // the current list as it is.
  if (condition.isEmpty() && bookId < 0) return 0;
  QString where;
  // Both parts are built with a leading " AND", and mid(4) drops the first four characters. For
  // example, condition " AND X=1" with bookId 5 gives where " AND ( X=1) AND InvsTab.BookID=5",
  // and where.mid(4) leaves " ( X=1) AND InvsTab.BookID=5" after WHERE.
  if (!condition.isEmpty()) where = u" AND ("_s + condition.mid(4) + u')';
  if (bookId >= 0) where += u" AND InvsTab.BookID="_s + QString::number(bookId);
  QString sql = u"SELECT InvsTab.* FROM InvsTab"_s;
  // A copy without a location keeps its place in a list sorted by location.
  if (order.contains(u"LocationsTab.Name"_s))
    sql += u" LEFT JOIN LocationsTab ON LocationsTab.LocationID=InvsTab.LocationID"_s;
  sql += u" WHERE"_s + where.mid(4) + order;
  return Select(sql);
}

void Invs::ReadCopiesOfTitles(RecordSet& rows, const QString& condition,
                              std::span<const int32_t> bookIds) const {
  QStringList ids;
  for (const int32_t id : bookIds)
    ids.append(QString::number(id));
  QString sql = u"SELECT InvsTab.* FROM InvsTab WHERE InvsTab.BookID IN ("_s + ids.join(u',') + u')';
  if (!condition.isEmpty()) sql += u" AND ("_s + condition.mid(4) + u')';
  rows.OpenReadOnly(sql + u" ORDER BY InvsTab.BookID, InvsTab.InvID"_s);
}

QString Invs::MediaCodeForLookup(const QString& code, bool customerRule) {
  // Returned as is unless the rule is on and the code is a '-' followed by at least six
  // characters.
  if (!customerRule || code.size() < 7 || !code.startsWith(u'-')) return code;
  if (StrToLong(code.mid(1)) > 145520) return code;
  QString lookup = code;
  // Index 6 is the seventh character: "-000123" becomes "-000120".
  lookup[6] = u'0';
  return lookup;
}

int32_t Invs::FindMCode(const QString& code) {
  const QString lookup = MediaCodeForLookup(code, g_bCustomerRule);
  if (!m_pSet->FindFirst(u"MCode="_s + SqlLiterals::Quote(lookup))) return -1;
  return m_pSet->m_InvID;
}

bool Invs::AddNew() {
  return Guarded([&] {
    m_pSet->AddNew();
    // A new copy starts with both loan counters at 0 rather than NULL.
    m_pSet->m_LendTimes = 0;
    m_pSet->m_LendSince = 0;
  });
}

bool Invs::Edit() {
  return Guarded([&] { m_pSet->Edit(); });
}

int32_t Invs::Update() {
  int32_t written = -1;
  Guarded([&] {
    // The id is read before Update, where AddNew or Edit has already put it; written takes it only
    // when Update and the re-positioning have finished.
    const int32_t invId = m_pSet->m_InvID;
    m_pSet->Update();
    // Moves to the row just written, so the caller's getters read that copy.
    m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
    written = invId;
  });
  return written;
}

float Invs::GetTax() const {
  // NULL maps to -1.0, matching SetTax, where any rate below 0 stores NULL.
  return m_pSet->m_Tax == RecordSet::kNullSingle ? -1.0F : m_pSet->m_Tax;
}

void Invs::SetTax(float value) {
  m_pSet->m_Tax = value;
  if (value < 0.0F) m_pSet->SetFieldNull(&m_pSet->m_Tax);
}

QString Invs::GetInvNumberText() const {
  if (m_pSet->m_InvYear == RecordSet::kNullShort || m_pSet->m_InvNumber == RecordSet::kNullLong)
    return QString();
  // Year and number joined by a slash: year 98 and number 12 give "98/12"; if either is NULL the
  // text is empty.
  return QString::number(m_pSet->m_InvYear) + u'/' + QString::number(m_pSet->m_InvNumber);
}

QString Invs::GetAcquisitionText() const {
  return CodeOrEmpty(AcquisitionNames, m_pSet->m_Acquisition);
}

QString Invs::GetBillDateText() const { return DateText(m_pSet->m_BillDate); }

QString Invs::GetPriceText() const { return CurrencyToStr(m_pSet->m_Price, false); }

QString Invs::GetPricePaidText() const { return CurrencyToStr(m_pSet->m_PricePaid, false); }

QString Invs::GetTaxText() const {
  const float tax = m_pSet->m_Tax;
  return tax == RecordSet::kNullSingle ? QString() : TaxRate::Text(tax);
}

QString Invs::GetCatalogizedText() const { return DateText(m_pSet->m_Catalogized); }

// The bool becomes code 1 or 0 of YesNoNames, so a false Lendable still gets a text.
QString Invs::GetLendableText() const { return CodeText(YesNoNames, m_pSet->m_Lendable ? 1 : 0); }

QString Invs::GetStatusText() const { return CodeOrEmpty(CopyStatusNames, m_pSet->m_Status); }

QString Invs::GetDismissionText() const {
  return CodeOrEmpty(DismissalNames, m_pSet->m_Dismission);
}

QString Invs::GetDismissionDateText() const { return DateText(m_pSet->m_DismissionDate); }

QString Invs::GetProceedsText() const { return CurrencyToStr(m_pSet->m_Proceeds, false); }
