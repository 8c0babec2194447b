/*
 * Binds only the export columns whose flag in choice is set, using the field dictionary's name for
 * each field number. For example, a zero at choice[73] leaves m_Sex unbound, so that column is
 * neither read nor written.
 */
#include "data/tables/UserExportRecords.h"

UserExportRecords::UserExportRecords(Database* exportDb,
                                     std::span<const uint8_t, kFieldCount> choice)
    : RecordSet(exportDb) {
  const auto bind = [&](int field, auto* member) {
    if (choice[static_cast<size_t>(field)]) Bind(FieldColumnNames[field].toString(), member);
  };
  bind(70, &m_Surname);
  bind(71, &m_Name);
  bind(72, &m_Identifier);
  bind(73, &m_Sex);
  bind(74, &m_Birthday);
  bind(75, &m_Street);
  bind(76, &m_City);
  bind(77, &m_Telephone);
  bind(78, &m_Group);
  bind(79, &m_Comments);
  bind(80, &m_Variable1);
  bind(81, &m_Variable2);
  bind(82, &m_Status);
  bind(83, &m_Permission);
  bind(84, &m_Teacher);
  bind(85, &m_Account);
  // Field 86 is skipped, so no password reaches the export.
  bind(87, &m_Actualized);
  bind(98, &m_UserCode);
  bind(99, &m_UserBarcode);
}
