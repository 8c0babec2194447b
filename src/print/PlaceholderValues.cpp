#include "print/PlaceholderValues.h"

#include "common/CodeTables.h"
#include "common/Conversions.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Info.h"
#include "print/ListTexts.h"
#include "print/PrintJob.h"
#include "print/PrintTables.h"
#include "services/CodeEntry.h"
#include "services/StopWords.h"

using namespace Qt::StringLiterals;

namespace {

// Letter kind of the return receipts; form kinds of the group receipts and group overviews.
constexpr int16_t kReturnReceipt = 1;
constexpr int16_t kGroupLoansForm = 6;
constexpr int16_t kGroupLoansOverviewForm = 8;

enum PlaceholderField : int {
  kFieldMedium = 1,
  kFieldSeries = 2,
  kFieldAbstract = 32,
  kFieldKeywords = 16,
  kFieldShelfMark = 37,
  kFieldAcquisition = 38,
  kFieldDealer = 39,
  kFieldBillNumber = 40,
  kFieldBillDate = 41,
  kFieldPrice = 42,
  kFieldPricePaid = 43,
  kFieldOwner = 44,
  kFieldLocation = 45,
  kFieldCopyComments = 46,
  kFieldCatalogized = 47,
  kFieldLendable = 48,
  kFieldStatus = 49,
  kFieldDismission = 50,
  kFieldRecipient = 51,
  kFieldDismissionDate = 52,
  kFieldProceeds = 53,
  kFieldCopyVariable1 = 54,
  kFieldCopyVariable2 = 55,
  kFieldTax = 56,
  kFieldLendTimes = 57,
  kFieldMediaCode = 66,
  kFieldMediaBarcode = 67,
  kFieldSurname = 70,
  kFieldUserVariable2 = 81,
  kFieldUserStatus = 82,
  kFieldPermission = 83,
  kFieldTeacher = 84,
  kFieldAccount = 85,
  kFieldActualized = 87,
  kFieldBirthday = 74,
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
  kFieldInventoryNumber = 132,
  kFieldPickListEntry = 133,
  kFieldLendableCopies = 135,
  kFieldEmptyColumn = 139,
  kFieldAvailable = 140,
};

// Status 1: a reader, whose card never shows a password.
constexpr int16_t kReaderStatus = 1;

QString Decimal(int64_t value) { return QString::number(value); }

QString Amount(const Currency& amount) { return CurrencyToStr(amount, false); }

// The section markers, reserved fields and fields that only list columns fill.
bool HasNoValue(int field) {
  return field == 0 || (field >= 21 && field <= 30) || (field >= 33 && field <= 36) ||
         (field >= 58 && field <= 65) || field == 68 || field == 69 || field == 86 ||
         (field >= 88 && field <= 97) || (field >= 101 && field <= 103) || field == 108 ||
         field == 116 || field == 117 || field == 119 || field == 120 || field == 124 ||
         field == 134 || (field >= 136 && field <= 138) || field >= 141;
}

} // namespace

PlaceholderValues::PlaceholderValues(PrintJob& job)
    : m_job(job), m_tables(job.Tables()), m_returnReceipt(job.LetterKind() == kReturnReceipt) {}

QString PlaceholderValues::Unknown(int field) { return u"FEHLER ("_s + Decimal(field) + u')'; }

QString PlaceholderValues::Of(int field) {
  QString value;
  ErrorGuard::Run(false, [&] { value = Value(field); });
  return value;
}

QString PlaceholderValues::Value(int field) {
  if (HasNoValue(field)) return Unknown(field);
  if ((field >= kFieldMedium && field <= 20) || field == 31 || field == kFieldAbstract ||
      field == kFieldShortTitle || field == kFieldAuthorOrPublisher ||
      (field >= kFieldOrdered && field <= kFieldLent) || field == kFieldLendableCopies ||
      field == kFieldAvailable)
    return m_tables.hasBook ? TitleValue(field) : QString();
  if ((field >= kFieldShelfMark && field <= kFieldLendTimes) || field == kFieldInventoryNumber)
    return m_tables.hasCopy ? CopyValue(field) : QString();
  if (field == kFieldMediaCode || field == kFieldMediaBarcode) {
    const bool barcode = field == kFieldMediaBarcode;
    // A number set by the script is a code no copy carries yet.
    const int32_t number = m_job.Script().MediaCodeNumber();
    if (number >= 0) return FormatNumber(number, CODE_NEWMEDIA, barcode);
    return m_tables.hasCopy ? FormatNumber(m_tables.copies.GetInvID(), CODE_MEDIA, barcode)
                            : QString();
  }
  if ((field >= kFieldSurname && field <= kFieldActualized) ||
      (field >= kFieldUserCode && field <= kFieldPasswordBarcode) || field == kFieldIdentity ||
      field == kFieldSalutation)
    return m_tables.hasUser ? UserValue(field) : QString();
  if ((field >= kFieldLoanDate && field <= kFieldFee) || field == kFieldGroupLoan)
    return (m_returnReceipt ? m_tables.hasReturn : m_tables.hasLoan) ? LoanValue(field) : QString();
  if (field >= kFieldGroupName && field <= kFieldGroupSize)
    return m_tables.hasGroup ? GroupValue(field) : QString();

  switch (field) {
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
      return m_job.Script().EntryText();
    case kFieldEmptyColumn:
      return {};
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::TitleValue(int field) {
  Books& books = m_tables.books;
  switch (field) {
    case kFieldMedium:
      return m_tables.media.FindID(books.GetMediumID()) ? m_tables.media.GetName() : QString();
    case kFieldSeries:
      return books.GetSeries();
    case 3:
      return books.GetTitle();
    case 4:
      return books.GetSubtitle();
    case 5:
      return books.GetVolume();
    case 6:
      return books.GetAuthor();
    case 7:
      return books.GetPublisher();
    case 8:
      return books.GetEdition();
    case 9:
      return books.GetCity();
    case 10:
      return books.GetYear();
    case 11:
      return books.GetPress();
    case 12:
      return books.GetLanguage();
    case 13:
      return books.GetPages();
    case 14:
      return books.GetAdditional();
    case 15:
      return books.GetISBN();
    case kFieldKeywords:
      m_tables.keywords.LoadForBook(books.GetBookID());
      return m_tables.keywords.GetSelectionText();
    case 17:
      return books.GetComments();
    case 18:
      return books.GetVariable1();
    case 19:
      return books.GetVariable2();
    case 20:
      return books.GetVariable3();
    case 31:
      return books.GetScript();
    case kFieldAbstract:
      return books.GetAbstract();
    case kFieldShortTitle:
      return StripStopWords(books.GetTitle());
    case kFieldAuthorOrPublisher:
      return books.GetAuthor().isEmpty() ? books.GetPublisher() : books.GetAuthor();
    case kFieldOrdered:
    case kFieldInStock:
    case kFieldDeleted:
    case kFieldLent:
      // Copy-count kinds 4-7: ordered, in stock, deleted, lent.
      return Decimal(books.GetExemplars(static_cast<int16_t>(field - kFieldOrdered + 4), 0));
    case kFieldLendableCopies:
      return Decimal(books.GetExemplars(8, 0));
    case kFieldAvailable:
      return Decimal(books.GetAvailableExemplars());
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::CopyValue(int field) {
  Invs& copies = m_tables.copies;
  switch (field) {
    case kFieldShelfMark:
      return copies.GetMark();
    case kFieldAcquisition:
      return copies.GetAcquisitionText();
    case kFieldDealer:
      return AddressName(copies.GetDealerID());
    case kFieldBillNumber:
      return copies.GetBillNumber();
    case kFieldBillDate:
      return copies.GetBillDateText();
    case kFieldPrice:
      return copies.GetPriceText();
    case kFieldPricePaid:
      return copies.GetPricePaidText();
    case kFieldOwner:
      return AddressName(copies.GetOwnerID());
    case kFieldLocation:
      if (copies.GetLocationID() < 0 || !m_tables.locations.FindID(copies.GetLocationID()))
        return {};
      return m_tables.locations.GetPath();
    case kFieldCopyComments:
      return copies.GetComments();
    case kFieldCatalogized:
      return copies.GetCatalogizedText();
    case kFieldLendable:
      return copies.GetLendableText();
    case kFieldStatus:
      return copies.GetStatusText();
    case kFieldDismission:
      return copies.GetDismissionText();
    case kFieldRecipient:
      return AddressName(copies.GetRecipientID());
    case kFieldDismissionDate:
      return copies.GetDismissionDateText();
    case kFieldProceeds:
      return copies.GetProceedsText();
    case kFieldCopyVariable1:
      return copies.GetVariable1();
    case kFieldCopyVariable2:
      return copies.GetVariable2();
    case kFieldTax:
      return copies.GetTaxText();
    case kFieldLendTimes:
      return Decimal(copies.GetLendTimes());
    case kFieldInventoryNumber:
      return copies.GetInvNumberText();
    default:
      return Unknown(field);
  }
}

QString PlaceholderValues::AddressName(int32_t addressId) {
  if (addressId < 0 || !m_tables.addresses.FindID(addressId)) return {};
  return m_tables.addresses.GetName();
}

QString PlaceholderValues::UserValue(int field) {
  Users& users = m_tables.users;
  switch (field) {
    case kFieldSurname:
      return users.GetSurname();
    case 71:
      return users.GetName();
    case 72:
      return users.GetIdentifier();
    case 73:
      return users.GetSex();
    case kFieldBirthday:
      return users.GetBirthdayText();
    case 75:
      return users.GetStreet();
    case 76:
      return users.GetCity();
    case 77:
      return users.GetTelephone();
    case 78:
      return users.GetGroup();
    case 79:
      return users.GetComments();
    case 80:
      return users.GetVariable1();
    case kFieldUserVariable2:
      return users.GetVariable2();
    case kFieldUserStatus:
      return users.GetStatusName();
    case kFieldPermission:
      return users.GetPermissionText();
    case kFieldTeacher:
      return users.GetTeacherText();
    case kFieldAccount:
      return Amount(users.GetAccount());
    case kFieldActualized:
      return users.GetActualizedText();
    case kFieldUserCode:
    case kFieldUserBarcode:
      return FormatNumber(users.GetUserID(), CODE_USER, field == kFieldUserBarcode);
    case kFieldPasswordBarcode:
      if (users.GetStatus() == kReaderStatus) return {};
      return FormatNumber(static_cast<int32_t>(users.GetPassword()), CODE_PASSWORD, true);
    case kFieldIdentity:
      return users.GetDisplayName(false);
    case kFieldSalutation: {
      const QString sex = users.GetSex();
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
  const OleDate due = m_returnReceipt ? returns.GetReturn() : loans.GetReturn();
  switch (field) {
    case kFieldLoanDate:
      return FormatDate(m_returnReceipt ? returns.GetLent() : loans.GetLent(), 0);
    case kFieldDueDate: {
      if (!m_returnReceipt) return FormatDate(due, 0);
      const QString inParentheses = u'(' + FormatDate(due, 0) + u')';
      const int16_t form = m_job.FormKind();
      if (form == kGroupLoansForm || form == kGroupLoansOverviewForm) return inParentheses;
      return FormatDate(returns.GetReturned(), 0) + u' ' + inParentheses;
    }
    case kFieldExtensions:
      return Decimal(m_returnReceipt ? returns.GetExtensions() : loans.GetExtensions());
    case kFieldFee:
      return Amount(m_returnReceipt ? returns.GetPenalty() : loans.GetFee());
    case kFieldGroupLoan: {
      const int32_t group = m_returnReceipt ? returns.GetGroupID() : loans.GetGroupID();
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
      return m_tables.hasUser ? m_tables.users.GetDisplayName(false) : QString();
    case kFieldGroupSize:
      return Decimal(m_tables.groupUsers.SelectGroup(groups.GetGroupID()));
    default:
      return Unknown(field);
  }
}
