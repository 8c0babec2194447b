#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

class ConfigRecords;

// The checks the settings dialog makes on "OK", on plain values: no display, no database.
class SettingsChecks {
public:
  static constexpr int kMaxVariableNameLength = 20;
  static constexpr int kVariableFieldCount = 10;

  // A variable field's switch and its name (in the record being edited).
  struct VariableField {
    bool inUse;
    QString* name;
  };
  // The ten variable fields of record in the order they are checked: titles V1 to V4, copies V1
  // to V3, users V1 to V3.
  static std::array<VariableField, kVariableFieldCount> VariableFields(ConfigRecords& record);
  // Trims every name, then looks at the switched-on fields: first for an empty name, then for
  // one too long, then for one with a quote. The refusal of the first failing check, "" when all
  // pass.
  static QString CheckVariableFieldNames(std::span<const VariableField> fields);

  // The opening days' mask from the weekdays Sunday (bit 0) to Saturday (bit 6).
  static int16_t OpeningDaysMask(const std::array<bool, 7>& openSundayFirst);
  // The refusal of a mask without an open day, else "".
  static QString CheckOpeningDays(int16_t mask);

  // What becomes of the first automatic inventory number.
  enum class FirstNumber {
    Accepted,  // nothing to do: not set, or numbering already fixed
    Refused,   // the notice text is shown and the number goes back to -1 (not set)
    ToConfirm, // the text is the question: "Ja" fixes the numbering, "Nein" resets it to -1
  };
  struct FirstNumberCheck {
    FirstNumber verdict;
    QString text;
  };
  // first and next: Misc_FirstAutoInvNumber and Misc_NextAutoInvNumber (negative until the
  // numbering is fixed); takeOverOld: "Fremd-Inv.Nr. übernehmen" is checked.
  static FirstNumberCheck CheckFirstAutoInvNumber(int32_t first, int32_t next, bool takeOverOld);

  // Misc_MarkHandling from the radios: 1 duplicates among a title's copies, 2 no duplicates at
  // all, else 0 (no check).
  static int16_t MarkHandling(bool perTitle, bool never);
};
