/*
 * Drives UserImportCheck over in-memory source tables and checks its verdict, its messages and the
 * cells it shows for each record. Each test builds a six-column table with CheckedSource and a
 * schema with CheckedSchema whose rules pass on those records. It then alters one rule or record
 * to provoke a single finding. The check does its work while it is constructed, so Passed,
 * Messages and Rows are read right after construction. A reader error thrown while reading leaves
 * the constructor instead.
 */
#include "import/UserImportCheck.h"

#include "common/Currency.h"
#include "common/FieldDictionary.h"
#include "common/OleDate.h"
#include "import/ImportSourceError.h"
#include "import/MemorySourceTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Columns: X0 surname, X1 first name, X2 gender, X3 class, X4 amount, X5 a date column whose
// records may hold values of other kinds.
std::vector<DbValue> CheckedPupil(const QString& surname, const QString& gender = u"w"_s,
                                  const QString& group = u"5a"_s, int64_t cents = 0,
                                  DbValue date = DbValue(OleDate(2015, 3, 1))) {
  // Currency::FromRaw counts ten-thousandths, as the range cases show: cents are multiplied by
  // 100, so 100000 cents becomes 1000,00 and 100001 is just past the allowed range.
  return {DbValue(surname),
          DbValue(u"Anna"_s),
          DbValue(gender),
          DbValue(group),
          DbValue(Currency::FromRaw(cents * 100)),
          std::move(date)};
}

MemorySourceTable CheckedSource(std::vector<std::vector<DbValue>> records) {
  // The declared column types give X4 a currency kind and X5 a date kind. Rules reading them
  // return those kinds even when a record holds a value of another kind, as the last Verdicts case
  // does.
  return MemorySourceTable({u"Name"_s, u"Vorname"_s, u"G"_s, u"Klasse"_s, u"Konto"_s, u"Tag"_s},
                           std::move(records),
                           {DaoText, DaoText, DaoText, DaoText, DaoCurrency, DaoDate});
}

// A schema that passes on good records.
UserImportSchema CheckedSchema() {
  // Points entries 1, 2, 4, 5, 9 and 16 at columns X0, X1, X2, X5, X3 and X4, whose values meet
  // the type and value checks those entries make.
  UserImportSchema schema = UserImportSchema::Defaults();
  schema.rules[1] = u"X0"_s;
  schema.rules[2] = u"X1"_s;
  schema.rules[4] = u"X2"_s;
  schema.rules[5] = u"X5"_s;
  schema.rules[9] = u"X3"_s;
  schema.rules[16] = u"X4"_s;
  return schema;
}

TEST(UserImportCheckTest, TheTargetsComeFromTheSchemaAndTheLabels) {
  // Resets the display names so the labels asserted below are the default ones, whatever ran
  // before.
  ResetFieldDisplayNames();
  const UserImportTargets targets = UserImportCheck::Targets();
  EXPECT_EQ(targets[0].type, DaoBoolean);
  EXPECT_EQ(targets[1].type, DaoText);
  EXPECT_EQ(targets[1].label, u"Nachname"_s);
  EXPECT_GT(targets[1].size, 0);
  EXPECT_EQ(targets[5].type, DaoDate);
  EXPECT_EQ(targets[13].type, DaoInteger);
  EXPECT_EQ(targets[14].type, DaoBoolean);
  EXPECT_EQ(targets[16].type, DaoCurrency);
  EXPECT_EQ(targets[16].label, u"Konto"_s);
}

TEST(UserImportCheckTest, Verdicts) {
  ResetFieldDisplayNames();
  const UserImportTargets targets = UserImportCheck::Targets();
  const QString birthdayType =
      u"Das Feld 'Geburtstag' hat einen anderen Datentyp als der Rückgabewert der Vorschrift !"_s;
  // Each case changes the fresh schema and records, then names the expected verdict and the exact
  // message list; an empty list means a failure without any message.
  const struct {
    const char* name;
    std::function<void(UserImportSchema&, std::vector<std::vector<DbValue>>&)> change;
    bool passed;
    QStringList messages;
  } cases[] = {
      {"good records pass", [](auto&, auto&) {}, true, {}},
      {"the unchanged (neu) fails silently",
       [](UserImportSchema& s, auto&) { s = UserImportSchema::Defaults(); },
       false,
       {}},
      {"two empty surnames give one message",
       [](auto&, auto& records) {
         // Both empty surnames break the same rule, and the expected list holds its message once:
         // findings are reported per entry, not per record.
         records.push_back(CheckedPupil(QString()));
         records.push_back(CheckedPupil(QString()));
       },
       false,
       {u"Das Textfeld 'Nachname' muß mindestens ein Zeichen lang sein !"_s}},
      {"an error on one record fails",
       [](UserImportSchema& s, auto& records) {
         // Record 0 now gives "12", an amount, while record 1 keeps "6b", so CUR errors on one
         // record only; that error fails the check without adding a message.
         s.rules[16] = u"CUR(X3)"_s; // "12" is an amount, "6b" is none
         records[0][3] = DbValue(u"12"_s);
       },
       false,
       {}},
      {"a birthday giving text",
       [](UserImportSchema& s, auto&) { s.rules[5] = u"X0"_s; },
       false,
       {birthdayType}},
      {"two fields giving the wrong kind",
       [](UserImportSchema& s, auto&) {
         // With two entries of the wrong kind, the findings merge into one plural sentence naming
         // both fields in entry order.
         s.rules[5] = u"X0"_s;
         s.rules[16] = u"X0"_s;
       },
       false,
       {u"Die Felder 'Geburtstag', 'Konto' haben einen anderen Datentyp als der jeweilige "
        u"Rückgabewert der Vorschrift !"_s}},
      {"gender x",
       [](auto&, auto& records) { records.push_back(CheckedPupil(u"M"_s, u"x"_s)); },
       false,
       {u"Das Textfeld 'Geschlecht' muß entweder ein 'm' oder ein 'w' enthalten oder leer sein !"_s}},
      {"gender W and empty",
       [](auto&, auto& records) {
         // Gender is accepted in either case and may be empty, so "W" and an empty value both
         // pass.
         records.push_back(CheckedPupil(u"M"_s, u"W"_s));
         records.push_back(CheckedPupil(u"N"_s, QString()));
       },
       true,
       {}},
      {"status 3",
       [](UserImportSchema& s, auto&) { s.rules[13] = u"3"_s; },
       false,
       {u"Das Feld 'Status' muß entweder eine 1 (Leser), eine 2 (Verleiher) oder eine 4 "
        u"(Systembetreuer) enthalten !"_s}},
      {"an account of 1000,00",
       [](auto&, auto& records) {
         // 100000 cents is 1000,00, the upper bound itself, which still passes; the next case, one
         // cent higher, fails.
         records.push_back(CheckedPupil(u"M"_s, u"w"_s, u"5a"_s, 100000));
       },
       true,
       {}},
      {"an account of 1000,01",
       [](auto&, auto& records) {
         records.push_back(CheckedPupil(u"M"_s, u"w"_s, u"5a"_s, 100001));
       },
       false,
       {u"Das Feld 'Konto' muß einen Wert im Bereich von -1000,00 bis 1000,00 enthalten !"_s}},
      {"a date entry whose first record gives text",
       [](auto&, auto& records) { records[0][5] = DbValue(u"gestern"_s); },
       false,
       {birthdayType}},
  };
  // Every case starts from the same fresh schema and two good records, so no change carries into
  // the next case.
  for (const auto& c : cases) {
    UserImportSchema schema = CheckedSchema();
    std::vector<std::vector<DbValue>> records = {CheckedPupil(u"Muster"_s),
                                                 CheckedPupil(u"Probe"_s, u"m"_s, u"6b"_s)};
    c.change(schema, records);
    MemorySourceTable table = CheckedSource(records);
    // One targets object, taken after the display-name reset, serves every case.
    const UserImportCheck check(table, schema, targets);
    EXPECT_EQ(check.Passed(), c.passed) << c.name;
    EXPECT_EQ(check.Messages(), c.messages) << c.name;
  }
}

TEST(UserImportCheckTest, CellsAndTheCriterion) {
  UserImportSchema schema = CheckedSchema();
  // Entry 0 is the criterion: CMPSTR gives 0 only for class "6b", so only the second record meets
  // it.
  schema.rules[0] = u"CMPSTR(X3, \"6b\") = 0"_s;
  schema.rules[7] = u"CUR(X3)"_s; // an error: no class is an amount
  MemorySourceTable table =
      CheckedSource({CheckedPupil(u"Muster"_s), CheckedPupil(u"Probe"_s, u"m"_s, u"6b"_s),
                     CheckedPupil(u"Test"_s, u"m"_s, u"7c"_s)});
  const UserImportCheck check(table, schema, UserImportCheck::Targets());
  ASSERT_EQ(check.Rows().size(), 3u);
  EXPECT_FALSE(check.Rows()[0].criterion);
  EXPECT_TRUE(check.Rows()[1].criterion);
  EXPECT_FALSE(check.Rows()[2].criterion);
  // The criterion's yes/no in the program's German form, never "TRUE".
  EXPECT_EQ(check.Rows()[0].cells[0], u"nein"_s);
  EXPECT_EQ(check.Rows()[1].cells[0], u"ja"_s);
  EXPECT_EQ(check.Rows()[1].cells[1], u"Probe"_s);
  // Entry 6 yields an empty value, shown as "[LEER]"; entry 7's failed CUR shows "[FEHLER]".
  EXPECT_EQ(check.Rows()[1].cells[6], u"[LEER]"_s);
  EXPECT_EQ(check.Rows()[1].cells[7], u"[FEHLER]"_s);
  // The error in entry 7 is enough to fail the check.
  EXPECT_FALSE(check.Passed());
}

TEST(UserImportCheckTest, RecordsAfterAnErrorStillGiveTheirCriterionAndFindings) {
  ResetFieldDisplayNames();
  UserImportSchema schema = CheckedSchema();
  // "6b" is no amount: the first record gives errors, the second the values.
  schema.rules[0] = u"CUR(X3) = 12"_s;
  // Status reads the same amount: on the second record it is 12, which is not 1, 2 or 4, so that
  // record gives the status message although the first record errored.
  schema.rules[13] = u"CUR(X3)"_s;
  MemorySourceTable table = CheckedSource(
      {CheckedPupil(u"Muster"_s, u"w"_s, u"6b"_s), CheckedPupil(u"Probe"_s, u"m"_s, u"12"_s)});
  const UserImportCheck check(table, schema, UserImportCheck::Targets());
  ASSERT_EQ(check.Rows().size(), 2u);
  // A criterion that errors shows "[FEHLER]" and counts as not met.
  EXPECT_EQ(check.Rows()[0].cells[0], u"[FEHLER]"_s);
  EXPECT_FALSE(check.Rows()[0].criterion);
  EXPECT_TRUE(check.Rows()[1].criterion);
  EXPECT_NE(check.Rows()[1].cells[13], u"[FEHLER]"_s);
  // The first record's errors fail the check but add no message of their own, so the list holds
  // only the status finding.
  EXPECT_FALSE(check.Passed());
  EXPECT_EQ(check.Messages(),
            QStringList{u"Das Feld 'Status' muß entweder eine 1 (Leser), eine 2 (Verleiher) oder "
                        u"eine 4 (Systembetreuer) enthalten !"_s});
}

TEST(UserImportCheckTest, RulesSeeTheFirstFiftyColumns) {
  QStringList names;
  std::vector<DbValue> record;
  // Builds 51 text columns, C0 to C50, holding v0 to v50, with no column types given.
  for (int c = 0; c < 51; ++c) {
    names << u"C"_s + QString::number(c);
    record.emplace_back(u"v"_s + QString::number(c));
  }
  MemorySourceTable table(names, {record});
  UserImportSchema schema = CheckedSchema();
  schema.rules[2] = u"X49"_s;
  schema.rules[3] = u"X50"_s;
  const UserImportCheck check(table, schema, UserImportCheck::Targets());
  // X49, the fiftieth column, is visible to rules; X50 lies past the limit and gives an error.
  EXPECT_EQ(check.Rows()[0].cells[2], u"v49"_s);
  EXPECT_EQ(check.Rows()[0].cells[3], u"[FEHLER]"_s);
}

TEST(UserImportCheckTest, AReaderErrorEndsTheTest) {
  MemorySourceTable table = CheckedSource({CheckedPupil(u"Muster"_s), CheckedPupil(u"Probe"_s)});
  // Makes the table fail when record 1, the second one, is read.
  table.failAt = 1;
  // The check does not catch the source's error: it leaves the constructor, so no partial result
  // is left.
  EXPECT_THROW(UserImportCheck(table, CheckedSchema(), UserImportCheck::Targets()),
               ImportSourceError);
}

} // namespace
