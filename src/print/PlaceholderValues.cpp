/*
 * Works out the printed text of a placeholder field from the current rows of a print job's tables.
 * Of runs Value inside ErrorGuard::Run and returns the text Value assigned, or an empty one if no
 * value was assigned. Value first rejects fields without a value and then reads plain text fields
 * through member-pointer tables, one table per record kind. It passes the computed fields to
 * TitleValue, CopyValue, UserValue, LoanValue or GroupValue, each only when its table's has-flag
 * is set, and gives an empty text otherwise. Some lookups move table positions, and the
 * group-leader lookup changes the current user, so the order of fields in a text matters.
 */
#include "print/PlaceholderValues.h"

#include "common/CodeTables.h"
#include "common/Conversions.h"
#include "common/TaxRate.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Info.h"
#include "print/ListTexts.h"
#include "print/PrintJob.h"
#include "print/PrintTables.h"
#include "services/CodeEntry.h"
#include "services/StopWords.h"

#include <span>

using namespace Qt::StringLiterals;

namespace {

// Letter kind of the return receipts; form kinds of the group receipts and group overviews.
constexpr int16_t kReturnReceipt = 1;
// On these form kinds a return receipt's due date prints in parentheses alone, without the return
// date.
constexpr int16_t kGroupLoansForm = 6;
constexpr int16_t kGroupLoansOverviewForm = 8;
// Status 1: a reader, whose card never shows a password.
constexpr int16_t kReaderStatus = 1;

// The fields whose value is worked out rather than read as one text of a record.
enum ComputedField : int {
  // Each value is a stored field number that Value's switch dispatches on; none lies in
  // HasNoValue's ranges.
  kFieldMedium = 1,
  kFieldKeywords = 16,
  kFieldDealer = 39,
  kFieldOwner = 44,
  kFieldLocation = 45,
  kFieldRecipient = 51,
  kFieldTax = 56,
  kFieldLendTimes = 57,
  kFieldMediaCode = 66,
  kFieldMediaBarcode = 67,
  kFieldAccount = 85,
  kFieldUserCode = 98,
  kFieldUserBarcode = 99,
  kFieldPasswordBarcode = 100,
  kFieldOrdered = 104,
  kFieldInStock = 105,
  kFieldDeleted = 106,
  kFieldLent = 107,
  kFieldLoanDate = 109,
  kFieldDueDate = 110,
  kFieldExtensions = 111,
  kFieldFee = 112,
  kFieldInstitution = 113,
  kFieldLibrary = 114,
  kFieldToday = 115,
  kFieldShortTitle = 118,
  kFieldSalutation = 121,
  kFieldGroupLoan = 122,
  kFieldInfoText = 123,
  kFieldListTitle = 125,
  kFieldCriteria = 126,
  kFieldIdentity = 127,
  kFieldAuthorOrPublisher = 128,
  kFieldGroupName = 129,
  kFieldGroupLeader = 130,
  kFieldGroupSize = 131,
  kFieldPickListEntry = 133,
  kFieldLendableCopies = 135,
  kFieldEmptyColumn = 139,
  kFieldAvailable = 140,
};

// Pairs a field number with a const text getter of Table, so that field reads one column through
// the member pointer.
template <class Table> struct TextField {
  int field;
  QString (Table::*get)() const;
};

// The fields that print one text of the current title, copy or user as it stands.
constexpr TextField<Books> kTitleTexts[] = {
    {2, &Books::GetSeries},      {3, &Books::GetTitle},      {4, &Books::GetSubtitle},
    {5, &Books::GetVolume},      {6, &Books::GetAuthor},     {7, &Books::GetPublisher},
    {8, &Books::GetEdition},     {9, &Books::GetCity},       {10, &Books::GetYear},
    {11, &Books::GetPress},      {12, &Books::GetLanguage},  {13, &Books::GetPages},
    {14, &Books::GetAdditional}, {15, &Books::GetISBN},      {17, &Books::GetComments},
    {18, &Books::GetVariable1},  {19, &Books::GetVariable2}, {20, &Books::GetVariable3},
    {31, &Books::GetScript},     {32, &Books::GetAbstract},
};
// Field 132 is listed with the copy texts although its number lies among the computed fields; the
// search is linear, so position in the array does not matter.
constexpr TextField<Invs> kCopyTexts[] = {
    {37, &Invs::GetMark},           {38, &Invs::GetAcquisitionText},
    {40, &Invs::GetBillNumber},     {41, &Invs::GetBillDateText},
    {42, &Invs::GetPriceText},      {43, &Invs::GetPricePaidText},
    {46, &Invs::GetComments},       {47, &Invs::GetCatalogizedText},
    {48, &Invs::GetLendableText},   {49, &Invs::GetStatusText},
    {50, &Invs::GetDismissionText}, {52, &Invs::GetDismissionDateText},
    {53, &Invs::GetProceedsText},   {54, &Invs::GetVariable1},
    {55, &Invs::GetVariable2},      {132, &Invs::GetInvNumberText},
};
constexpr TextField<Users> kUserTexts[] = {
    {70, &Users::GetSurname},      {71, &Users::GetName},
    {72, &Users::GetIdentifier},   {73, &Users::GetSex},
    {74, &Users::GetBirthdayText}, {75, &Users::GetStreet},
    {76, &Users::GetCity},         {77, &Users::GetTelephone},
    {78, &Users::GetGroup},        {79, &Users::GetComments},
    {80, &Users::GetVariable1},    {81, &Users::GetVariable2},
    {82, &Users::GetStatusName},   {83, &Users::GetPermissionText},
    {84, &Users::GetTeacherText},  {87, &Users::GetActualizedText},
};

// Linear search that returns the getter for field, or null when the field is not in the array;
// Value then tries the next array.
template <class Table>
QString (Table::*TextGetter(std::span<const TextField<Table>> fields, int field))() const {
  for (const TextField<Table>& entry : fields)
    if (entry.field == field) return entry.get;
  return nullptr;
}

// The section markers, reserved fields and fields that only list columns fill.
bool HasNoValue(int field) {
  // Fields returning true print "FEHLER (n)" through Unknown; every number from 141 up falls here,
  // so a new field must be taken out of these ranges first.
  return field == 0 || (field >= 21 && field <= 30) || (field >= 33 && field <= 36) ||
         (field >= 58 && field <= 65) || field == 68 || field == 69 || field == 86 ||
         (field >= 88 && field <= 97) || (field >= 101 && field <= 103) || field == 108 ||
         field == 116 || field == 117 || field == 119 || field == 120 || field == 124 ||
         field == 134 || (field >= 136 && field <= 138) || field >= 141;
}

QString Decimal(int64_t value) { return QString::number(value); }

// Account, fee and penalty all format through CurrencyToStr with its second argument false.
QString Amount(const Currency& amount) { return CurrencyToStr(amount, false); }

} // namespace

// Whether the job is a return receipt is fixed at construction from the letter kind; Value and
// LoanValue choose the returns or the loans table by it.
PlaceholderValues::PlaceholderValues(PrintJob& job)
    : m_job(job), m_tables(job.Tables()), m_returnReceipt(job.LetterKind() == kReturnReceipt) {}

// e.g. field 21 gives "FEHLER (21)".
QString PlaceholderValues::Unknown(int field) { return u"FEHLER ("_s + Decimal(field) + u')'; }

QString PlaceholderValues::Of(int field) {
  QString value;
  ErrorGuard::Run(false, [&] { value = Value(field); });
  return value;
}

QString PlaceholderValues::Value(int field) {
  // No-value fields are answered before any table is read.
  if (HasNoValue(field)) return Unknown(field);
  PrintTables& t = m_tables;
  // The three text arrays are tried in turn; a field found in one prints empty when that table's
  // has-flag is false.
  if (const auto get = TextGetter<Books>(kTitleTexts, field))
    return t.hasBook ? (t.books.*get)() : QString();
  if (const auto get = TextGetter<Invs>(kCopyTexts, field))
    return t.hasCopy ? (t.copies.*get)() : QString();
  if (const auto get = TextGetter<Users>(kUserTexts, field))
    return t.hasUser ? (t.users.*get)() : QString();

  switch (field) {
    case kFieldMedium:
    case kFieldKeywords:
    case kFieldShortTitle:
    case kFieldAuthorOrPublisher:
    case kFieldOrdered:
    case kFieldInStock:
    case kFieldDeleted:
    case kFieldLent:
    case kFieldLendableCopies:
    case kFieldAvailable:
      return t.hasBook ? TitleValue(field) : QString();
    case kFieldDealer:
    case kFieldOwner:
    case kFieldLocation:
    case kFieldRecipient:
    case kFieldTax:
    case kFieldLendTimes:
      return t.hasCopy ? CopyValue(field) : QString();
    case kFieldMediaCode:
    case kFieldMediaBarcode: {
      const bool barcode = field == kFieldMediaBarcode;
      // A number set by the script is a code no copy carries yet.
      const int32_t number = m_job.Script().MediaCodeNumber();
      // Any non-negative script number, 0 included, takes precedence over the current copy and is
      // formatted as a new-media code; only a negative number falls through to the copy.
      if (number >= 0) return FormatNumber(number, CODE_NEWMEDIA, barcode);
      return t.hasCopy ? FormatNumber(t.copies.GetInvID(), CODE_MEDIA, barcode) : QString();
    }
    case kFieldAccount:
    case kFieldUserCode:
    case kFieldUserBarcode:
    case kFieldPasswordBarcode:
    case kFieldIdentity:
    case kFieldSalutation:
      return t.hasUser ? UserValue(field) : QString();
    case kFieldLoanDate:
    case kFieldDueDate:
    case kFieldExtensions:
    case kFieldFee:
    case kFieldGroupLoan:
      // A return receipt reads the returns row and any other job the loans row, so the guard
      // checks the flag of the table LoanValue will read.
      return (m_returnReceipt ? t.hasReturn : t.hasLoan) ? LoanValue(field) : QString();
    case kFieldGroupName:
    case kFieldGroupLeader:
    case kFieldGroupSize:
      return t.hasGroup ? GroupValue(field) : QString();
    // The institution, library and date need no current row and print on any form.
    case kFieldInstitution:
      return g_pInfoSet ? g_pInfoSet->m_Per_Institution : QString();
    case kFieldLibrary:
      return g_pInfoSet ? g_pInfoSet->m_Per_Library : QString();
    case kFieldToday:
      return FormatDate(GetToday(false), 0);
    case kFieldListTitle:
      return g_ListTitle;
    case kFieldInfoText:
      return g_ListInfoText;
    case kFieldCriteria:
      return g_ListCriteria;
    case kFieldPickListEntry:
      // The pick-list entry text comes from the job's script, not from a table.
      return m_job.Script().EntryText();
    case kFieldEmptyColumn:
      // The empty column prints nothing, unlike the FEHLER text of unknown fields.
      return {};
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::TitleValue(int field) {
  Books& books = m_tables.books;
  switch (field) {
    case kFieldMedium:
      // FindID moves the media table to the title's medium; an unknown medium prints empty.
      return m_tables.media.FindID(books.GetMediumID()) ? m_tables.media.GetName() : QString();
    case kFieldKeywords:
      // The keywords are loaded again for the title on every use of this field.
      m_tables.keywords.LoadForBook(books.GetBookID());
      return m_tables.keywords.GetSelectionText();
    case kFieldShortTitle:
      return StripStopWords(books.GetTitle());
    case kFieldAuthorOrPublisher:
      return books.GetAuthor().isEmpty() ? books.GetPublisher() : books.GetAuthor();
    // The four counts are consecutive field numbers, so field - kFieldOrdered + 4 maps 104..107
    // onto kinds 4..7; e.g. kFieldLent (107) gives kind 7.
    case kFieldOrdered:
    case kFieldInStock:
    case kFieldDeleted:
    case kFieldLent:
      // Copy-count kinds 4-7: ordered, in stock, deleted, lent.
      return Decimal(books.GetExemplars(static_cast<int16_t>(field - kFieldOrdered + 4), 0));
    case kFieldLendableCopies:
      return Decimal(books.GetExemplars(8, 0));
    // Available copies come from their own call, not from a count kind.
    case kFieldAvailable:
      return Decimal(books.GetAvailableExemplars());
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::CopyValue(int field) {
  Invs& copies = m_tables.copies;
  switch (field) {
    case kFieldDealer:
      return AddressName(copies.GetDealerID());
    case kFieldOwner:
      return AddressName(copies.GetOwnerID());
    case kFieldRecipient:
      return AddressName(copies.GetRecipientID());
    case kFieldLocation:
      // A negative location ID prints empty without a lookup, and so does an ID that is not found.
      if (copies.GetLocationID() < 0 || !m_tables.locations.FindID(copies.GetLocationID()))
        return {};
      return m_tables.locations.GetPath();
    case kFieldTax:
      return TaxRate::Text(copies.GetTax());
    case kFieldLendTimes:
      return Decimal(copies.GetLendTimes());
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::AddressName(int32_t addressId) {
  // Shared by dealer, owner and recipient. A negative ID and an unknown address both give an empty
  // name, and a found address leaves the address table on that row.
  if (addressId < 0 || !m_tables.addresses.FindID(addressId)) return {};
  return m_tables.addresses.GetName();
}

QString PlaceholderValues::UserValue(int field) {
  Users& users = m_tables.users;
  switch (field) {
    case kFieldAccount:
      return Amount(users.GetAccount());
    case kFieldUserCode:
    case kFieldUserBarcode:
      // Code and barcode differ only in the barcode flag passed to FormatNumber.
      return FormatNumber(users.GetUserID(), CODE_USER, field == kFieldUserBarcode);
    case kFieldPasswordBarcode:
      if (users.GetStatus() == kReaderStatus) return {};
      // The password is narrowed to int32 for FormatNumber and is formatted as a barcode here.
      return FormatNumber(static_cast<int32_t>(users.GetPassword()), CODE_PASSWORD, true);
    case kFieldIdentity:
      return users.GetDisplayName(false);
    case kFieldSalutation: {
      const QString sex = users.GetSex();
      // No sex given prints no salutation; a 'w' in either case picks the second salutation name,
      // and anything else picks the first.
      if (sex.isEmpty()) return {};
      return (sex.contains(u'w', Qt::CaseInsensitive) ? SalutationNames[1] : SalutationNames[0])
          .toString();
    }
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::LoanValue(int field) {
  Lends& loans = m_tables.loans;
  Returns& returns = m_tables.returns;
  // The due date is read once, from the table the receipt kind selects, for the due-date case.
  const OleDate due = m_returnReceipt ? returns.GetReturn() : loans.GetReturn();
  switch (field) {
    case kFieldLoanDate:
      return FormatDate(m_returnReceipt ? returns.GetLent() : loans.GetLent(), 0);
    case kFieldDueDate: {
      // On a return receipt the due date prints in parentheses, after the return date except on
      // the group forms; e.g. returned R and due D gives "R (D)".
      if (!m_returnReceipt) return FormatDate(due, 0);
      const QString inParentheses = u'(' + FormatDate(due, 0) + u')';
      const int16_t form = m_job.FormKind();
      if (form == kGroupLoansForm || form == kGroupLoansOverviewForm) return inParentheses;
      return FormatDate(returns.GetReturned(), 0) + u' ' + inParentheses;
    }
    case kFieldExtensions:
      return Decimal(m_returnReceipt ? returns.GetExtensions() : loans.GetExtensions());
    case kFieldFee:
      // A return receipt prints the penalty, a loan the fee.
      return Amount(m_returnReceipt ? returns.GetPenalty() : loans.GetFee());
    case kFieldGroupLoan: {
      const int32_t group = m_returnReceipt ? returns.GetGroupID() : loans.GetGroupID();
      // A non-negative group ID marks a group loan and selects YesNoNames index 1; anything else
      // selects 0.
      return YesNoNames[group >= 0 ? 1 : 0].toString();
    }
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::GroupValue(int field) {
  Groups& groups = m_tables.groups;
  switch (field) {
    case kFieldGroupName:
      return groups.GetName();
    case kFieldGroupLeader:
      // The leader becomes the current user: the user placeholders that follow print the leader.
      m_tables.hasUser = m_tables.users.SelectByID(groups.GetUserID());
      // If the leader cannot be selected, hasUser becomes false and later user placeholders print
      // empty too.
      return m_tables.hasUser ? m_tables.users.GetDisplayName(false) : QString();
    case kFieldGroupSize:
      // The printed value is whatever SelectGroup returns for the group's ID.
      return Decimal(m_tables.groupUsers.SelectGroup(groups.GetGroupID()));
    default:
      return Unknown(field);
  }
}
