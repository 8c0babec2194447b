/*
 * Checks and converts the settings dialog's values. VariableFields ties each switch to a pointer
 * into the record, so CheckVariableFieldNames trims the record's own names before checking them.
 * The other functions turn check boxes into stored numbers or judge the inventory numbering.
 */
#include "admin/SettingsChecks.h"

#include "common/TextHelpers.h"
#include "data/tables/ConfigRecords.h"

using namespace Qt::StringLiterals;

std::array<SettingsChecks::VariableField, SettingsChecks::kVariableFieldCount>
SettingsChecks::VariableFields(ConfigRecords& record) {
  // The comment switches stand for the last field of titles, copies and users, whose names are
  // Var4Name and Var3Name.
  return {{
      {record.m_Book_Var1, &record.m_Book_Var1Name},
      {record.m_Book_Var2, &record.m_Book_Var2Name},
      {record.m_Book_Var3, &record.m_Book_Var3Name},
      {record.m_Book_Comments, &record.m_Book_Var4Name},
      {record.m_Inv_Var1, &record.m_Inv_Var1Name},
      {record.m_Inv_Var2, &record.m_Inv_Var2Name},
      {record.m_Inv_Comments, &record.m_Inv_Var3Name},
      {record.m_User_Var1, &record.m_User_Var1Name},
      {record.m_User_Var2, &record.m_User_Var2Name},
      {record.m_User_Comments, &record.m_User_Var3Name},
  }};
}

QString SettingsChecks::CheckVariableFieldNames(std::span<const VariableField> fields) {
  for (const VariableField& field : fields)
    Trimmed(*field.name);
  // Each check runs over all fields before the next one starts, so an empty tenth name is reported
  // before a too long first one.
  for (const VariableField& field : fields) {
    if (field.inUse && field.name->isEmpty())
      return u"Wenn Sie ein variables Feld aktivieren, müssen Sie auch eine Bezeichnung dafür "
             u"eingeben !"_s;
  }
  for (const VariableField& field : fields) {
    // Exactly 20 characters still pass.
    if (field.inUse && field.name->size() > kMaxVariableNameLength)
      return u"Bezeichnungen für variable Felder dürfen maximal 20 Zeichen lang sein !"_s;
  }
  for (const VariableField& field : fields) {
    if (field.inUse && (field.name->contains(u'\'') || field.name->contains(u'"')))
      return u"Bezeichnungen für variable Felder dürfen keine einfachen oder doppelten "
             u"Anführungszeichen enthalten !"_s;
  }
  return QString();
}

int16_t SettingsChecks::OpeningDaysMask(const std::array<bool, 7>& openSundayFirst) {
  int16_t mask = 0;
  for (size_t day = 0; day < openSundayFirst.size(); ++day) {
    // Sunday and Saturday open give 1 | 64 = 65.
    if (openSundayFirst[day]) mask = static_cast<int16_t>(mask | (1 << day));
  }
  return mask;
}

QString SettingsChecks::CheckOpeningDays(int16_t mask) {
  return mask == 0 ? u"Sie müssen wenigstens an einem Tag geöffnet haben."_s : QString();
}

SettingsChecks::FirstNumberCheck
SettingsChecks::CheckFirstAutoInvNumber(int32_t first, int32_t next, bool takeOverOld) {
  // -1 means not set; 0 and anything below -1 are refused.
  if (first == 0 || first < -1)
    return {FirstNumber::Refused,
            u"Die 'erste automatische Inventarnummer' muß, wenn Sie sie festsetzen wollen, größer "
            u"als Null sein."_s};
  const bool notFixed = next < 0;
  // With the old numbers taken over, first = 1 with next = -5 is refused.
  if (first == 1 && notFixed && takeOverOld)
    return {FirstNumber::Refused,
            u"Sie müssen die 'erste automatische Inventarnummer' auf einen Wert größer '1' "
            u"setzen, wenn Sie 'Fremd-Inv.Nr. übernehmen' aktiviert haben !"_s};
  // first = 100 with next = -1 asks for confirmation, naming 100; once next is 0 or more the
  // numbering is fixed and any first not refused above is accepted.
  if (first > 0 && notFixed)
    return {FirstNumber::ToConfirm,
            u"Beachten Sie bitte: Sie können den Wert 'erste automatische Inventarnummer' nicht "
            u"mehr verändern, wenn Sie ihn einmal festgesetzt haben. Wenn Sie ihn auf '1' "
            u"setzen, können Sie keinen Altbestand mehr erfassen. Sind Sie sicher, daß sie ihn "
            u"auf den Wert '"_s +
                QString::number(first) + u"' setzen wollen ?"_s};
  return {FirstNumber::Accepted, QString()};
}

int16_t SettingsChecks::MarkHandling(bool perTitle, bool never) {
  // perTitle wins when both are set.
  if (perTitle) return 1;
  return never ? 2 : 0;
}
