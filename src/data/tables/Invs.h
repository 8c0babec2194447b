#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/InvRecords.h"

#include <QString>

#include <cstdint>
#include <span>

// The customer switch: set by the database open when the institution's name contains
// "Kestrel-Schule"; FindMCode then applies the customer's code rule.
extern bool g_bCustomerRule;

// The copies of the titles (InvsTab): copies of a title, the copy search, look-ups by id,
// inventory number and media code, display texts of single fields, and writes in steps.
class Invs : public RecordTable<InvRecords> {
public:
  explicit Invs(Database* db);
  // Only the copies carrying the media code (looked up as FindMCode looks it up), in InvID
  // order: a code look-up without reading the keys of every copy. FindMCode and Requery work on
  // this selection.
  Invs(Database* db, const QString& mediaCode);

  // The copies of the title ordered by shelf mark, inventory year and number; a negative id
  // selects all copies. The count, -1 after an error (shown).
  int32_t SelectBook(int32_t bookId);
  int32_t SelectAll();
  // Copy search: condition begins with a conjunction of the condition builders (or is empty),
  // bookId >= 0 restricts it to one title, order is an ORDER BY clause or empty. An order by
  // "LocationsTab.Name" joins the locations; copies without a location stay in the result.
  // The count; 0 without condition and title (selection unchanged); -1 after an error (shown).
  int32_t Find(const QString& condition, int32_t bookId, const QString& order);
  // The copies that Find(condition, bookId, "") selects for each of the titles, in one statement:
  // InvsTab's rows by BookID and then InvID (as each title's copies come from its index), read at
  // once into rows (a read-only set) whose rows TakeJoinedRow makes current. Engine errors reach
  // the caller.
  void ReadCopiesOfTitles(RecordSet& rows, const QString& condition,
                          std::span<const int32_t> bookIds) const;
  // The copy that carries the media code becomes current; its InvID, -1 when none. The code is
  // looked up as MediaCodeForLookup gives it under the customer switch.
  int32_t FindMCode(const QString& code);
  bool FindID(int32_t invId) { return FindKey(QStringLiteral("InvID"), invId); }
  bool FindInvNumber(int32_t number) { return FindKey(QStringLiteral("InvNumber"), number); }

  // The code FindMCode looks for. The customer rule: a code "-" + six digits or more whose
  // number is at most 145520 is looked up with its seventh character "0".
  static QString MediaCodeForLookup(const QString& code, bool customerRule);

  // Writes: AddNew (the new InvID is known at once, loan counters 0) or Edit, the setters, then
  // Update, which makes the written copy current and returns its InvID (-1 after an error).
  bool AddNew();
  bool Edit();
  int32_t Update();
  void CancelUpdate() { m_pSet->CancelUpdate(); }

  // Display texts; "" for a NULL field.
  QString GetInvNumberText() const;
  QString GetAcquisitionText() const;
  QString GetBillDateText() const;
  QString GetPriceText() const;
  QString GetPricePaidText() const;
  QString GetTaxText() const;
  QString GetCatalogizedText() const;
  QString GetLendableText() const;
  QString GetStatusText() const;
  QString GetDismissionText() const;
  QString GetDismissionDateText() const;
  QString GetProceedsText() const;

  int32_t GetInvID() const { return m_pSet->m_InvID; }
  int32_t GetBookID() const { return m_pSet->m_BookID; }
  QString GetMCode() const { return m_pSet->m_MCode; }
  int16_t GetLendTimes() const { return m_pSet->m_LendTimes; }
  int16_t GetLendSince() const { return m_pSet->m_LendSince; }
  int32_t GetInvNumber() const { return m_pSet->m_InvNumber; }
  int16_t GetInvYear() const { return m_pSet->m_InvYear; }
  QString GetMark() const { return m_pSet->m_Mark; }
  QString GetBillNumber() const { return m_pSet->m_BillNumber; }
  QString GetComments() const { return m_pSet->m_Comments; }
  bool GetLendable() const { return m_pSet->m_Lendable; }
  int16_t GetStatus() const { return m_pSet->m_Status; }
  QString GetVariable1() const { return m_pSet->m_Variable1; }
  QString GetVariable2() const { return m_pSet->m_Variable2; }
  // -1 for NULL.
  int32_t GetLocationID() const { return OrMinusOne(m_pSet->m_LocationID); }
  int32_t GetDealerID() const { return OrMinusOne(m_pSet->m_DealerID); }
  int32_t GetOwnerID() const { return OrMinusOne(m_pSet->m_OwnerID); }
  int32_t GetRecipientID() const { return OrMinusOne(m_pSet->m_RecipientID); }
  int16_t GetAcquisition() const { return OrMinusOne(m_pSet->m_Acquisition); }
  int16_t GetDismission() const { return OrMinusOne(m_pSet->m_Dismission); }
  // -1.0 for NULL.
  float GetTax() const;
  // A null value for NULL.
  Currency GetPrice() const { return m_pSet->m_Price; }
  Currency GetPricePaid() const { return m_pSet->m_PricePaid; }
  Currency GetProceeds() const { return m_pSet->m_Proceeds; }
  OleDate GetBillDate() const { return m_pSet->m_BillDate; }
  OleDate GetDismissionDate() const { return m_pSet->m_DismissionDate; }

  void SetBookID(int32_t value) { m_pSet->m_BookID = value; }
  void SetMCode(QString value) { m_pSet->m_MCode = std::move(value); }
  void SetLendTimes(int16_t value) { m_pSet->m_LendTimes = value; }
  void SetLendSince(int16_t value) { m_pSet->m_LendSince = value; }
  void SetInvNumber(int32_t value) { m_pSet->m_InvNumber = value; }
  void SetInvYear(int16_t value) { m_pSet->m_InvYear = value; }
  void SetMark(QString value) { m_pSet->m_Mark = std::move(value); }
  void SetBillNumber(QString value) { m_pSet->m_BillNumber = std::move(value); }
  void SetComments(QString value) { m_pSet->m_Comments = std::move(value); }
  void SetCatalogized(const OleDate& value) { m_pSet->m_Catalogized = value; }
  void SetLendable(bool value) { m_pSet->m_Lendable = value; }
  void SetStatus(int16_t value) { m_pSet->m_Status = value; }
  void SetVariable1(QString value) { m_pSet->m_Variable1 = std::move(value); }
  void SetVariable2(QString value) { m_pSet->m_Variable2 = std::move(value); }
  // A negative id or code makes the column NULL.
  void SetLocationID(int32_t value) { SetNumberOrNull(m_pSet->m_LocationID, value); }
  void SetDealerID(int32_t value) { SetNumberOrNull(m_pSet->m_DealerID, value); }
  void SetOwnerID(int32_t value) { SetNumberOrNull(m_pSet->m_OwnerID, value); }
  void SetRecipientID(int32_t value) { SetNumberOrNull(m_pSet->m_RecipientID, value); }
  void SetAcquisition(int16_t value) { SetNumberOrNull(m_pSet->m_Acquisition, value); }
  void SetDismission(int16_t value) { SetNumberOrNull(m_pSet->m_Dismission, value); }
  // A rate below 0 makes the column NULL.
  void SetTax(float value);
  // A value that is not valid makes the column NULL.
  void SetPrice(const Currency& value) { SetValueOrNull(m_pSet->m_Price, value); }
  void SetPricePaid(const Currency& value) { SetValueOrNull(m_pSet->m_PricePaid, value); }
  void SetProceeds(const Currency& value) { SetValueOrNull(m_pSet->m_Proceeds, value); }
  void SetBillDate(const OleDate& value) { SetValueOrNull(m_pSet->m_BillDate, value); }
  void SetDismissionDate(const OleDate& value) { SetValueOrNull(m_pSet->m_DismissionDate, value); }

  void SetAcquisitionNull() { m_pSet->SetFieldNull(&m_pSet->m_Acquisition); }
  void SetDealerIDNull() { m_pSet->SetFieldNull(&m_pSet->m_DealerID); }
  void SetBillDateNull() { m_pSet->SetFieldNull(&m_pSet->m_BillDate); }
  void SetPriceNull() { m_pSet->SetFieldNull(&m_pSet->m_Price); }
  void SetPricePaidNull() { m_pSet->SetFieldNull(&m_pSet->m_PricePaid); }
  void SetOwnerIDNull() { m_pSet->SetFieldNull(&m_pSet->m_OwnerID); }
  void SetDismissionNull() { m_pSet->SetFieldNull(&m_pSet->m_Dismission); }
  void SetRecipientIDNull() { m_pSet->SetFieldNull(&m_pSet->m_RecipientID); }
  void SetDismissionDateNull() { m_pSet->SetFieldNull(&m_pSet->m_DismissionDate); }
  void SetProceedsNull() { m_pSet->SetFieldNull(&m_pSet->m_Proceeds); }

private:
  static int32_t OrMinusOne(int32_t value) { return value == RecordSet::kNullLong ? -1 : value; }
  static int16_t OrMinusOne(int16_t value) { return value == RecordSet::kNullShort ? -1 : value; }
  template <class T> void SetNumberOrNull(T& member, T value) {
    member = value;
    if (value < 0) m_pSet->SetFieldNull(&member);
  }
  template <class T> void SetValueOrNull(T& member, const T& value) {
    member = value;
    if (!value.IsValid()) m_pSet->SetFieldNull(&member);
  }
};
