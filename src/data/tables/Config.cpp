/*
 * Implements the settings table. The constructor opens the single ConfigTab row and derives the
 * field dictionary's FieldInUse flags from the row's switches through kFieldSwitches; Update
 * derives them again after each save. For counters, StoredCounter reads one column of the stored
 * row by rowid, past the cached record, and WriteCounter puts the new value back through the
 * record so only that column is written. TakeNumbers and RaiseCounter wrap their read and write in
 * one Transaction, and all three counter methods refuse to run while an edit is pending.
 */
#include "data/tables/Config.h"

#include "common/FieldDictionary.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/tables/Users.h"

#include <limits>

using namespace Qt::StringLiterals;

Config* g_pConfig = nullptr;
ConfigRecords* g_pConfigSet = nullptr;

namespace {

// Each field switch and the field-dictionary entries it governs (-1: none).
struct FieldSwitch {
  // member points at the bool switch in the record; field and secondField index FieldInUse.
  bool ConfigRecords::*member;
  int field;
  int secondField;
};

// Each switch governs one entry, except m_User_Sex, which sets entries 73 and 121 together.
constexpr FieldSwitch kFieldSwitches[] = {
    {&ConfigRecords::m_User_Sex, 73, 121},       {&ConfigRecords::m_User_Birthday, 74, -1},
    {&ConfigRecords::m_User_Street, 75, -1},     {&ConfigRecords::m_User_City, 76, -1},
    {&ConfigRecords::m_User_Telephone, 77, -1},  {&ConfigRecords::m_User_Group, 78, -1},
    {&ConfigRecords::m_User_Var1, 80, -1},       {&ConfigRecords::m_User_Var2, 81, -1},
    {&ConfigRecords::m_User_Comments, 79, -1},   {&ConfigRecords::m_Book_Medium, 1, -1},
    {&ConfigRecords::m_Book_Subtitle, 4, -1},    {&ConfigRecords::m_Book_Author, 6, -1},
    {&ConfigRecords::m_Book_Publisher, 7, -1},   {&ConfigRecords::m_Book_Series, 2, -1},
    {&ConfigRecords::m_Book_Volume, 5, -1},      {&ConfigRecords::m_Book_Edition, 8, -1},
    {&ConfigRecords::m_Book_City, 9, -1},        {&ConfigRecords::m_Book_Press, 11, -1},
    {&ConfigRecords::m_Book_Year, 10, -1},       {&ConfigRecords::m_Book_Language, 12, -1},
    {&ConfigRecords::m_Book_Pages, 13, -1},      {&ConfigRecords::m_Book_Additional, 14, -1},
    {&ConfigRecords::m_Book_ISBN, 15, -1},       {&ConfigRecords::m_Book_Keywords, 16, -1},
    {&ConfigRecords::m_Book_Var1, 18, -1},       {&ConfigRecords::m_Book_Var2, 19, -1},
    {&ConfigRecords::m_Book_Var3, 20, -1},       {&ConfigRecords::m_Book_Comments, 17, -1},
    {&ConfigRecords::m_Inv_InvNumber, 35, -1},   {&ConfigRecords::m_Inv_Mark, 37, -1},
    {&ConfigRecords::m_Inv_Acquisition, 38, -1}, {&ConfigRecords::m_Inv_Dealer, 39, -1},
    {&ConfigRecords::m_Inv_BillNumber, 40, -1},  {&ConfigRecords::m_Inv_BillDate, 41, -1},
    {&ConfigRecords::m_Inv_Price, 42, -1},       {&ConfigRecords::m_Inv_PricePaid, 43, -1},
    {&ConfigRecords::m_Inv_Tax, 56, -1},         {&ConfigRecords::m_Inv_Owner, 44, -1},
    {&ConfigRecords::m_Inv_Location, 45, -1},    {&ConfigRecords::m_Inv_Status, 49, -1},
    {&ConfigRecords::m_Inv_Lendable, 48, -1},    {&ConfigRecords::m_Inv_Dismission, 50, -1},
    {&ConfigRecords::m_Inv_Recipient, 51, -1},   {&ConfigRecords::m_Inv_DismissionDate, 52, -1},
    {&ConfigRecords::m_Inv_Proceeds, 53, -1},    {&ConfigRecords::m_Inv_Var1, 54, -1},
    {&ConfigRecords::m_Inv_Var2, 55, -1},        {&ConfigRecords::m_Inv_Comments, 46, -1},
};

// The loans column of the lists is always there.
constexpr int kLoansField = 57;

struct CounterColumn {
  int32_t ConfigRecords::*member;
  // The column name is spliced into the SELECT, so it comes only from the constants in ColumnOf.
  const char16_t* column;
  // The largest number handed out: the counter beyond it stays a 32-bit number.
  int32_t largest = std::numeric_limits<int32_t>::max() - 1;
};

// NextAutoInvNumber, and any other value, falls through to the final return.
CounterColumn ColumnOf(ConfigCounter counter) {
  switch (counter) {
    case ConfigCounter::NextUserCode:
      // A user code no card carries is never handed out.
      return {&ConfigRecords::m_Misc_NextUserCode, u"Misc_NextUserCode", Users::kLargestCardCode};
    case ConfigCounter::NextMCode:
      return {&ConfigRecords::m_Misc_NextMCode, u"Misc_NextMCode"};
    case ConfigCounter::NextAutoInvNumber:
      break;
  }
  return {&ConfigRecords::m_Misc_NextAutoInvNumber, u"Misc_NextAutoInvNumber"};
}

} // namespace

Config::Config(Database* db) : RecordTable(u"ConfigTab"_s, db, u"SELECT * FROM ConfigTab"_s) {
  // The flags are reset first, so entries without a switch keep the value ResetFieldInUse gives
  // them.
  ResetFieldInUse();
  ApplyFieldSwitches();
}

void Config::Edit() { m_pSet->Edit(); }

void Config::Update() {
  m_pSet->Update();
  // If m_pSet->Update throws, the switches are not applied again and the flags keep their old
  // values.
  ApplyFieldSwitches();
}

void Config::CancelUpdate() { m_pSet->CancelUpdate(); }

void Config::ApplyFieldSwitches() {
  for (const FieldSwitch& fieldSwitch : kFieldSwitches) {
    // Reads the switch through the member pointer from the current record.
    const bool inUse = m_pSet.get()->*fieldSwitch.member;
    FieldInUse[static_cast<size_t>(fieldSwitch.field)] = inUse;
    if (fieldSwitch.secondField >= 0)
      FieldInUse[static_cast<size_t>(fieldSwitch.secondField)] = inUse;
  }
  FieldInUse[kLoansField] = true;
}

void Config::RefuseWhileEditing(const char* operation) const {
  // The counter methods call Edit and Update themselves or overwrite a member, so they refuse
  // while the caller's edit is pending and throw a program-fault DbException.
  if (m_pSet->GetEditMode() != RecordSet::EditMode::None)
    throw DbException(u"Config::"_s + QLatin1StringView(operation) +
                          u"(): the settings record is being edited."_s,
                      DbException::kProgramFault);
}

int64_t Config::StoredCounter(const QString& column) {
  // The record's bookmark serves as the rowid, so the query reads the same row the record holds,
  // as stored now.
  Statement read(*m_pDatabase, u"SELECT "_s + column + u" FROM ConfigTab WHERE rowid=?1"_s,
                 Statement::Dialect::Native);
  read.BindInt64(1, m_pSet->GetBookmark());
  if (!read.Step())
    throw DbException(u"Config: the settings row is missing."_s, DbException::kMissingPart);
  // A NULL column gives -1, which the callers treat as not set.
  return read.IsNull(0) ? -1 : read.ColumnInt64(0);
}

void Config::WriteCounter(int32_t ConfigRecords::*member, int32_t value) {
  // Written through the record, so only this column changes and the record is read back whole.
  int32_t& field = m_pSet.get()->*member;
  m_pSet->Edit();
  field = value;
  m_pSet->SetFieldDirty(&field);
  m_pSet->Update();
}

int32_t Config::TakeNumbers(ConfigCounter counter, int32_t count) {
  RefuseWhileEditing("TakeNumbers");
  // A count of zero or less hands out nothing and writes nothing.
  if (count < 1) return -1;
  const CounterColumn target = ColumnOf(counter);

  // The write lock is taken before the counter is read, so no other connection can hand out the
  // same numbers in between.
  Transaction transaction(*m_pDatabase);
  const int64_t first = StoredCounter(QString::fromUtf16(target.column));
  // first is 64-bit, so first + count cannot overflow here. A NULL (-1) or negative counter is
  // refused. Example: stored 100, count 3 hands out 100, 101 and 102 and stores 103.
  if (first < 0 || first + count - 1 > target.largest) return -1;
  // Only returns after a successful write reach Commit; the -1 returns above leave without
  // writing.
  WriteCounter(target.member, static_cast<int32_t>(first + count));
  transaction.Commit();
  return static_cast<int32_t>(first);
}

int32_t Config::ReadCounter(ConfigCounter counter) {
  RefuseWhileEditing("ReadCounter");
  const CounterColumn target = ColumnOf(counter);
  // No transaction: this is one read, and -1 from NULL stays -1 after the cast.
  const auto stored = static_cast<int32_t>(StoredCounter(QString::fromUtf16(target.column)));
  m_pSet.get()->*target.member = stored;
  return stored;
}

int32_t Config::RaiseCounter(ConfigCounter counter, int32_t value) {
  RefuseWhileEditing("RaiseCounter");
  const CounterColumn target = ColumnOf(counter);
  // Read and written under one write lock, so a counter moved meanwhile is never lowered.
  Transaction transaction(*m_pDatabase);
  const int64_t stored = StoredCounter(QString::fromUtf16(target.column));
  // Example: stored 50 and value 40 leave 50 and return it; stored 30 and value 40 write and
  // return 40.
  if (stored >= value) {
    // Commit also ends the transaction when nothing was written.
    transaction.Commit();
    m_pSet.get()->*target.member = static_cast<int32_t>(stored);
    return static_cast<int32_t>(stored);
  }
  WriteCounter(target.member, value);
  transaction.Commit();
  return value;
}
