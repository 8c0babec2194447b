/*
 * Tests the pure checks in SettingsChecks: names of the variable fields, the mask of opening days,
 * the verdict on the first automatic inventory number, and the mark handling read from two radio
 * buttons. A check that passes returns an empty text; a refusal returns the full message, and the
 * tests compare it whole. SettingsVariableNames feeds the name check pointers into its own array,
 * so a test can see that the check trims the names in place.
 */
#include "admin/SettingsChecks.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The three refusals of the name check, compared as exact texts.
const QString kEmptyName =
    u"Wenn Sie ein variables Feld aktivieren, müssen Sie auch eine Bezeichnung dafür eingeben !"_s;
const QString kLongName =
    u"Bezeichnungen für variable Felder dürfen maximal 20 Zeichen lang sein !"_s;
const QString kQuotedName = u"Bezeichnungen für variable Felder dürfen keine einfachen oder "
                            u"doppelten Anführungszeichen enthalten !"_s;

// Ten variable fields, all switched off with the name "Feld".
struct SettingsVariableNames {
  // The empty braces value-initialise the array, so every slot starts switched off.
  std::array<bool, SettingsChecks::kVariableFieldCount> inUse{};
  std::array<QString, SettingsChecks::kVariableFieldCount> names;
  SettingsVariableNames() { names.fill(u"Feld"_s); }
  // Each field points into names, so whatever trimming the check does stays visible in this helper
  // after the call; fields must not outlive it.
  QString Check() {
    std::array<SettingsChecks::VariableField, SettingsChecks::kVariableFieldCount> fields{};
    for (size_t i = 0; i < fields.size(); ++i)
      fields[i] = {inUse[i], &names[i]};
    return SettingsChecks::CheckVariableFieldNames(fields);
  }
};

// Names are trimmed before they are checked, and only switched-on fields are checked. Every field
// is checked for an empty name before any is checked for length, and for length before any is
// checked for quotes. For example, "  " plus 20 x plus " " trims to 20 characters and passes.
TEST(SettingsChecksTest, VariableFieldNamesAreTrimmedThenCheckedInOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, QString>> switchedOn; // slot and name
    std::vector<std::pair<size_t, QString>> switchedOff;
    QString refusal;
  };
  // Twenty characters is the longest name accepted and twenty-one the shortest refused.
  const QString twenty(20, u'x');
  const QString twentyOne(21, u'x');
  const Case cases[] = {
      {"names of fields in use pass", {{0, u"Reihe"_s}, {9, u"Bemerkungen"_s}}, {}, {}},
      {"blanks only count as empty", {{0, u"   "_s}}, {}, kEmptyName},
      {"the fourth title field is checked too", {{3, QString()}}, {}, kEmptyName},
      {"the last user field is checked too", {{9, QString()}}, {}, kEmptyName},
      {"20 characters pass", {{4, twenty}}, {}, {}},
      {"21 characters are refused", {{4, twentyOne}}, {}, kLongName},
      {"blanks around 20 characters are trimmed", {{4, u"  "_s + twenty + u" "_s}}, {}, {}},
      {"a single quote", {{7, u"Kind's"_s}}, {}, kQuotedName},
      {"a double quote", {{8, u"\"Pate\""_s}}, {}, kQuotedName},
      // Empty names are looked for in every field before any length.
      {"empty before long", {{1, twentyOne}, {6, QString()}}, {}, kEmptyName},
      {"long before quoted", {{2, u"a'b"_s}, {5, twentyOne}}, {}, kLongName},
      {"fields switched off are not checked",
       {},
       {{0, QString()}, {1, twentyOne}, {2, u"a\"b"_s}},
       {}},
  };
  // A fresh helper per case keeps the switches and names of one case out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsVariableNames fields;
    for (const auto& [slot, name] : c.switchedOn) {
      fields.inUse[slot] = true;
      fields.names[slot] = name;
    }
    // Names in switched-off slots change, but inUse stays false for them, so none of them may
    // cause a refusal.
    for (const auto& [slot, name] : c.switchedOff)
      fields.names[slot] = name;
    EXPECT_EQ(fields.Check(), c.refusal);
  }
}

// All ten names are trimmed, including those of fields that are switched off, and the trimming
// still happens when the check refuses. The blank name in slot 4 trims to empty, which is what the
// check reports.
TEST(SettingsChecksTest, EveryNameIsTrimmedEvenWhenRefused) {
  SettingsVariableNames fields;
  fields.names = {u" a "_s, u"b "_s, u" c"_s, u"d"_s, u"  "_s,
                  u"f"_s,   u"g"_s,  u"h"_s,  u"i"_s, u" j"_s};
  fields.inUse[4] = true;
  EXPECT_EQ(fields.Check(), kEmptyName);
  EXPECT_EQ(fields.names, (std::array<QString, 10>{u"a"_s, u"b"_s, u"c"_s, u"d"_s, QString(),
                                                   u"f"_s, u"g"_s, u"h"_s, u"i"_s, u"j"_s}));
}

// Day i sets bit i. The first day alone gives 1, the second to sixth days give 2+4+8+16+32 = 62,
// and the seventh alone gives 64. A mask of 0 is refused; 64 passes.
TEST(SettingsChecksTest, OpeningDays) {
  EXPECT_EQ(SettingsChecks::OpeningDaysMask({true, false, false, false, false, false, false}), 1);
  EXPECT_EQ(SettingsChecks::OpeningDaysMask({false, true, true, true, true, true, false}), 62);
  EXPECT_EQ(SettingsChecks::OpeningDaysMask({false, false, false, false, false, false, true}), 64);
  EXPECT_EQ(SettingsChecks::CheckOpeningDays(0),
            u"Sie müssen wenigstens an einem Tag geöffnet haben."_s);
  EXPECT_EQ(SettingsChecks::CheckOpeningDays(64), QString());
}

// Here -1 means not set and is accepted. Any other value of zero or below is refused, even when a
// next number exists (-2 with 40). A value of 1 is refused when old inventory numbers are taken
// over; otherwise a positive value needs confirmation by a question quoting it. Once a next number
// is known (250 with 250, or 1 with 17), the value is accepted without asking.
TEST(SettingsChecksTest, FirstAutomaticInventoryNumber) {
  using enum SettingsChecks::FirstNumber;
  const QString notPositive = u"Die 'erste automatische Inventarnummer' muß, wenn Sie sie "
                              u"festsetzen wollen, größer als Null sein."_s;
  const QString oneWithOld = u"Sie müssen die 'erste automatische Inventarnummer' auf einen Wert "
                             u"größer '1' setzen, wenn Sie 'Fremd-Inv.Nr. übernehmen' aktiviert "
                             u"haben !"_s;
  // Builds the confirmation question with the value inserted between quotes, as the check is
  // expected to word it.
  const auto question = [](const QString& value) -> QString {
    return u"Beachten Sie bitte: Sie können den Wert 'erste automatische Inventarnummer' nicht "
           u"mehr verändern, wenn Sie ihn einmal festgesetzt haben. Wenn Sie ihn auf '1' setzen, "
           u"können Sie keinen Altbestand mehr erfassen. Sind Sie sicher, daß sie ihn auf den "
           u"Wert '"_s +
           value + u"' setzen wollen ?"_s;
  };
  struct Case {
    int32_t first;
    int32_t next;
    bool takeOverOld;
    SettingsChecks::FirstNumber verdict;
    QString text;
  };
  const Case cases[] = {
      {-1, -1, true, Accepted, {}},          // not set
      {0, -1, false, Refused, notPositive},  //
      {-5, -1, false, Refused, notPositive}, //
      {-2, 40, false, Refused, notPositive}, //
      {1, -1, true, Refused, oneWithOld},    //
      {1, -1, false, ToConfirm, question(u"1"_s)},
      {250, -1, true, ToConfirm, question(u"250"_s)},
      {250, 250, false, Accepted, {}}, // fixed already
      {1, 17, true, Accepted, {}},     // fixed at 1 earlier
  };
  for (const Case& c : cases) {
    // Traces the first number, the next number and the take-over flag, so a failure names the
    // case.
    SCOPED_TRACE(testing::Message() << c.first << " " << c.next << " " << c.takeOverOld);
    const SettingsChecks::FirstNumberCheck check =
        SettingsChecks::CheckFirstAutoInvNumber(c.first, c.next, c.takeOverOld);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.text, c.text);
  }
}

// Neither radio gives 0, the first gives 1, and the second gives 2.
TEST(SettingsChecksTest, MarkHandlingFromTheRadios) {
  EXPECT_EQ(SettingsChecks::MarkHandling(false, false), 0);
  EXPECT_EQ(SettingsChecks::MarkHandling(true, false), 1);
  EXPECT_EQ(SettingsChecks::MarkHandling(false, true), 2);
}

} // namespace
