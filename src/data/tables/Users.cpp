/*
 * Selects, adds, edits and reads users in UsersTab. Find builds one SELECT from a mode, an
 * optional group filter and the caller's conditions, and the selectors by id and card number go
 * through it. New users show the next stored user code. Update takes that code from the settings
 * counter only if the user kept it, in the same transaction as the write. The getters format
 * members for display, and the password is stored only in encoded form.
 */
#include "data/tables/Users.h"

#include "common/CodeEntryState.h"
#include "common/CodeTables.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/engine/TrimmedFields.h"
#include "data/tables/Config.h"

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace {

// The next free user code as stored, for display until the user is written.
int32_t StoredNextUserCode(Database& db) {
  Statement query(db, u"SELECT Misc_NextUserCode FROM ConfigTab"_s);
  return query.Step() && !query.IsNull(0) ? static_cast<int32_t>(query.ColumnInt64(0)) : -1;
}

// Takes the next free user code from the stored settings row, inside the caller's transaction;
// through the program's settings object when it works on this database, so its record stays in
// step.
int32_t TakeUserCode(Database* db) {
  if (g_pConfig && g_pConfig->GetDatabase() == db)
    return g_pConfig->TakeNumbers(ConfigCounter::NextUserCode, 1);
  Config config(db);
  return config.TakeNumbers(ConfigCounter::NextUserCode, 1);
}

} // namespace

Users::Users(Database* db) : RecordTable(u"UsersTab"_s, db, u"SELECT * FROM UsersTab"_s) {}

int32_t Users::Find(const QString& where, int16_t mode, int32_t groupId) {
  // Mode 2 with no condition and no group would select every user, so it returns 0 instead.
  if (where.isEmpty() && mode == 2 && groupId == -1) return 0;
  QString conditions = where;
  if (groupId >= 0) {
    conditions += CurrentConjunction() +
                  u"UserID IN (SELECT DISTINCT UserID FROM GroupUsersTab WHERE GroupID="_s +
                  QString::number(groupId) + u')';
  }
  QString sql;
  // Mode 0 selects users without a loan and mode 1 users with one, each with conditions appended.
  // Mode 2 selects with conditions only. Mode 4 runs where as the whole statement and ignores the
  // group filter. Any other mode selects nothing.
  switch (mode) {
    case 0:
      sql =
          u"SELECT * FROM UsersTab WHERE UserID NOT IN (SELECT DISTINCT UserID From LendsTab) "_s +
          conditions;
      break;
    case 1:
      sql = u"SELECT * FROM UsersTab WHERE UserID IN (SELECT DISTINCT UserID From LendsTab) "_s +
            conditions;
      break;
    case 2:
      // mid(4) drops the leading " AND" that callers put before their first condition.
      sql = u"SELECT * FROM UsersTab WHERE"_s + conditions.mid(4);
      break;
    case 4:
      sql = where;
      break;
    default:
      return 0;
  }
  // Select's -1 on error is returned as 0, so callers see only "none found".
  return std::max(Select(sql), 0);
}

bool Users::SelectByID(int32_t userId) {
  return Find(u" AND UserID="_s + QString::number(userId), 2, -1) > 0;
}

int32_t Users::SelectByCode(int32_t cardNumber) {
  // A card number is the user code followed by one exemplar digit. For example, 12345 gives code
  // 1234 and digit 5.
  const int32_t code = cardNumber / 10;
  int32_t digit = cardNumber % 10 - (g_ReplacementCardPrinting ? 1 : 0);
  // With replacement card printing the digit is lowered by one and wraps, so 12340 expects
  // exemplar 9. The result is -1 when no user has the code and -2 when the exemplar differs.
  if (digit < 0) digit += 10;
  if (Find(u" AND UserCode="_s + QString::number(code), 2, -1) <= 0) return -1;
  if (m_pSet->m_CardExemplar != digit) return -2;
  return m_pSet->m_UserID;
}

bool Users::AddNew() {
  return Guarded([&] {
    m_pSet->AddNew();
    // The offered code is remembered so that Update can tell whether the operator changed it.
    m_lOfferedCode = StoredNextUserCode(*m_pDatabase);
    m_pSet->m_UserCode = m_lOfferedCode;
  });
}

bool Users::Edit() {
  return Guarded([&] { m_pSet->Edit(); });
}

bool Users::Update() {
  return Guarded([&] {
    TrimFields();
    Transaction transaction(*m_pDatabase);
    // Only a new user who kept the offered code takes a code from the counter. The counter is
    // advanced in the same transaction as the row, and both are committed together.
    if (m_pSet->GetEditMode() == RecordSet::EditMode::AddNew &&
        m_pSet->m_UserCode == m_lOfferedCode) {
      const int32_t code = TakeUserCode(m_pDatabase);
      // The throw comes before Commit, so no row and no counter step are committed by this call.
      if (code < 0) throw DbException(u"Es konnte keine neue Benutzernummer vergeben werden."_s);
      m_pSet->m_UserCode = code;
    }
    m_pSet->Update();
    transaction.Commit();
    // Moving to the last modified bookmark keeps the written user current.
    m_pSet->SetBookmark(m_pSet->GetLastModifiedBookmark());
  });
}

bool Users::Delete() {
  return Guarded([&] { m_pSet->Delete(); });
}

void Users::TrimFields() {
  UserRecords& r = *m_pSet;
  // Only the free text fields are trimmed. Sex and the numeric, date and currency members are left
  // as they are.
  TrimTextFields({&r.m_Surname, &r.m_Name, &r.m_Identifier, &r.m_Street, &r.m_City, &r.m_Telephone,
                  &r.m_Group, &r.m_Comments, &r.m_Variable1, &r.m_Variable2});
}

QString Users::GetDisplayName(bool surnameFirst) const {
  // The surname-first form gives "Surname, Name" and the other form gives "Name Surname". A
  // non-empty identifier is appended in parentheses after two spaces.
  QString name = surnameFirst ? QString(m_pSet->m_Surname + u", "_s + m_pSet->m_Name)
                              : QString(m_pSet->m_Name + u' ' + m_pSet->m_Surname);
  if (!m_pSet->m_Identifier.isEmpty()) name += u"  ("_s + m_pSet->m_Identifier + u')';
  return name;
}

QString Users::GetActualizedText() const { return FormatDate(m_pSet->m_Actualized, 0); }

QString Users::GetBirthdayText() const { return FormatDate(m_pSet->m_Birthday, 0); }

QString Users::GetStatusName() const { return CodeText(UserRoleNames, m_pSet->m_Status); }

QString Users::GetPermissionText() const {
  return CodeText(YesNoNames, m_pSet->m_Permission ? 1 : 0);
}

QString Users::GetTeacherText() const { return CodeText(YesNoNames, m_pSet->m_Teacher ? 1 : 0); }

QString Users::GetAccountText() const { return CurrencyToStr(m_pSet->m_Account, true); }

void Users::SetBirthday(const OleDate& value) {
  m_pSet->m_Birthday = value;
  // An invalid date is stored as NULL.
  if (!value.IsValid()) m_pSet->SetFieldNull(&m_pSet->m_Birthday);
}

int32_t Users::EncodePassword(uint32_t password) {
  // The bits are rotated left by two and then masked. DecodePassword undoes these steps in reverse
  // order.
  return static_cast<int32_t>(std::rotl(password, 2) ^ g_ulPasswordMask);
}

uint32_t Users::DecodePassword(int32_t stored) {
  return std::rotr(static_cast<uint32_t>(stored) ^ g_ulPasswordMask, 2);
}

uint32_t Users::GetPassword() const {
  // A NULL column reads as 0, the same value SetPassword stores as NULL, so 0 means no password
  // both ways.
  return m_pSet->IsFieldNull(&m_pSet->m_Password) ? 0 : DecodePassword(m_pSet->m_Password);
}

void Users::SetPassword(uint32_t password) {
  if (password == 0)
    m_pSet->SetFieldNull(&m_pSet->m_Password);
  else
    m_pSet->m_Password = EncodePassword(password);
}
