/*
 * Tests a user-import schema's rules against every record of a source and yields each record's
 * cell texts, its criterion flag, and a verdict with German messages. Targets derives each entry's
 * expected DAO type and size from the UsersTab schema. The constructor runs Evaluate, which
 * gathers per-entry results and value findings over all records, and then Judge, which turns them
 * into messages and drops the findings of wrongly typed entries. m_targets is a reference, so the
 * targets passed in must outlive the check.
 */
#include "import/UserImportCheck.h"

#include "common/Currency.h"
#include "common/FieldDictionary.h"
#include "data/engine/CCrack.h"
#include "data/engine/DbValue.h"
#include "data/schema/Schema.h"
#include "import/ImportRecordValues.h"
#include "import/ImportRule.h"
#include "import/SourceTable.h"

#include <QByteArrayView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// AutoNumber shares Long's DAO type; the return after the switch is reached only for a value
// outside the enumerators.
int16_t DaoTypeOfColumn(ColumnType type) {
  switch (type) {
    case ColumnType::AutoNumber:
    case ColumnType::Long:
      return DaoLong;
    case ColumnType::Integer:
      return DaoInteger;
    case ColumnType::YesNo:
      return DaoBoolean;
    case ColumnType::Currency:
      return DaoCurrency;
    case ColumnType::DateTime:
      return DaoDate;
    case ColumnType::Single:
      return DaoSingle;
    case ColumnType::Double:
      return DaoDouble;
    case ColumnType::Text:
      return DaoText;
    case ColumnType::Memo:
      return DaoMemo;
  }
  return DaoText;
}

// The result code a column of the DAO type expects.
int16_t ExpectedRuleResult(int16_t type) {
  // Long, Integer, Single and Double columns all fall to the default and expect a numeric result.
  switch (type) {
    case DaoBoolean:
      return RuleBool;
    case DaoCurrency:
      return RuleCurY;
    case DaoDate:
      return RuleDate;
    case DaoText:
    case DaoMemo:
      return RuleStr;
    default:
      return RuleNum;
  }
}

// The keys whose targets are text columns, whose values are checked against the column size.
bool IsImportTextKey(char key) { return QByteArrayView("FGHKLMNOPQ").contains(key); }

// "'A', 'B'" from the labels.
QString QuotedLabels(const QStringList& labels) {
  QStringList quoted;
  for (const QString& label : labels)
    quoted.append(u'\'' + label + u'\'');
  return quoted.join(QStringLiteral(", "));
}

} // namespace

UserImportTargets UserImportCheck::Targets() {
  UserImportTargets targets;
  const TableDef* users = FindSchemaTable(QStringLiteral("UsersTab"));
  for (size_t i = 0; i < size_t(kUserImportEntries); ++i) {
    // The key character itself serves as the index into the field dictionary's display and column
    // names.
    const int field = kUserImportKeys[i];
    UserImportTarget& target = targets[i];
    target.label = FieldDisplayNames.at(size_t(field));
    // Entry 0 is the criterion, which has no UsersTab column, so it gets a fixed Yes/No type of
    // size 1.
    if (i == 0) {
      target.type = DaoBoolean;
      target.size = 1;
      continue;
    }
    const ColumnDef* column = users->FindColumn(FieldColumnNames.at(size_t(field)).toString());
    target.type = DaoTypeOfColumn(column->type);
    target.size = column->size;
  }
  return targets;
}

UserImportCheck::UserImportCheck(SourceTable& table, const UserImportSchema& schema,
                                 const UserImportTargets& targets)
    : m_targets(targets) {
  // Starting at RuleNull means an entry that never yields a value, including on a source without
  // records, reaches Judge as Null.
  m_results.fill(RuleNull);
  Evaluate(table, schema);
  Judge();
}

void UserImportCheck::Evaluate(SourceTable& table, const UserImportSchema& schema) {
  ImportRule rule;
  const std::vector<SourceColumn>& columns = table.Columns();
  // The rule sees at most kUserImportColumns source columns, however many the source has.
  rule.SetColumnCount(static_cast<int16_t>(std::min(columns.size(), size_t(kUserImportColumns))));
  const int32_t count = table.RecordCount();
  m_rows.reserve(size_t(count));
  for (int32_t r = 0; r < count; ++r) {
    std::vector<DbValue> values = table.Record(r);
    PrepareImportValues(columns, values);
    // The rule is given a pointer into values, which lives until this record's entries have been
    // evaluated.
    rule.SetColumns(values.data());
    Row& row = m_rows.emplace_back();
    for (size_t i = 0; i < size_t(kUserImportEntries); ++i) {
      rule.SetRule(schema.rules[i]);
      const RuleResult result = rule.Evaluate();
      // A Null result changes neither the entry's result nor its findings, so an entry stays
      // RuleNull only when every record gave Null.
      if (result == RuleNull) {
        row.cells[i] = QStringLiteral("[LEER]");
        continue;
      }
      if (result == RuleError) {
        m_results[i] = RuleError;
        row.cells[i] = QStringLiteral("[FEHLER]");
        continue;
      }
      // An error of an earlier record stays the entry's verdict; this record's value still counts
      // for its criterion and the findings.
      if (m_results[i] != RuleError) m_results[i] = result;
      // The mistyped flag stays set once any record gives the wrong kind, even if later records
      // give the right one.
      if (result != ExpectedRuleResult(m_targets[i].type)) m_mistyped[i] = true;
      const DbValue value = rule.GetValue();
      const QString text = CCrack::VariantText(value, false);
      row.cells[i] = text;
      const char key = kUserImportKeys[i];
      if (key == 'F' && text.isEmpty()) m_emptySurname = true;
      // The size is compared with the length of the text form: 31 characters into a column of size
      // 30 set the finding.
      if (IsImportTextKey(key) && text.size() > m_targets[i].size) m_tooSmall[i] = true;
      // An empty text passes, as it equals the null string in the list.
      if (key == 'I' && !QStringList{QString(), u"m"_s, u"w"_s, u"M"_s, u"W"_s}.contains(text))
        m_badGender = true;
      if (key == 'R' && text != u"1"_s && text != u"2"_s && text != u"4"_s) m_badStatus = true;
      // The range is checked only for numeric or currency results; the message states these raw
      // bounds as -1000,00 and 1000,00, so 1000,01 fails.
      if (key == 'U' && (result == RuleCurY || result == RuleNum)) {
        const Currency amount = value.ToCurrency();
        if (amount < Currency::FromRaw(-10000000) || amount > Currency::FromRaw(10000000))
          m_badAccount = true;
      }
      // The criterion is set only when the entry gives a value; a Null or erroneous criterion
      // leaves the row unselected.
      if (key == 'x') row.criterion = CCrack::VariantToLong(value) != 0;
    }
  }
}

void UserImportCheck::Judge() {
  QStringList mistyped;
  QStringList tooSmall;
  for (size_t i = 0; i < size_t(kUserImportEntries); ++i) {
    const char key = kUserImportKeys[i];
    // Only entries that were Null in every record reach this branch.
    if (m_results[i] == RuleNull) {
      // Surname, status, permission and group leader need a value.
      if (QByteArrayView("FRST").contains(key)) m_passed = false;
      continue;
    }
    if (m_results[i] == RuleError) {
      m_passed = false; // the "[FEHLER]" cells show where
      continue;
    }
    // An entry counts as correctly typed only when no record was mistyped and its last value
    // result matches the column's expected kind.
    if (!m_mistyped[i] && m_results[i] == ExpectedRuleResult(m_targets[i].type)) {
      if (m_tooSmall[i]) tooSmall.append(m_targets[i].label);
      continue;
    }
    // A wrongly typed field is reported once, without its value findings.
    mistyped.append(m_targets[i].label);
    // Clearing these findings keeps the later range and emptiness messages from appearing for an
    // entry already reported as mistyped.
    m_tooSmall[i] = false;
    if (key == 'F') m_emptySurname = false;
    if (key == 'I') m_badGender = false;
    if (key == 'R') m_badStatus = false;
    if (key == 'U') m_badAccount = false;
  }
  if (mistyped.size() == 1)
    m_messages.append(u"Das Feld "_s + QuotedLabels(mistyped) +
                      u" hat einen anderen Datentyp als der Rückgabewert der Vorschrift !"_s);
  else if (mistyped.size() > 1)
    m_messages.append(
        u"Die Felder "_s + QuotedLabels(mistyped) +
        u" haben einen anderen Datentyp als der jeweilige Rückgabewert der Vorschrift !"_s);
  if (tooSmall.size() == 1)
    m_messages.append(u"Das Textfeld "_s + QuotedLabels(tooSmall) +
                      u" ist zu klein für den Rückgabewert der Vorschrift !"_s);
  else if (tooSmall.size() > 1)
    m_messages.append(u"Die Textfelder "_s + QuotedLabels(tooSmall) +
                      u" sind zu klein für den jeweiligen Rückgabewert der Vorschrift !"_s);
  // The labels come from fixed target positions rather than from a lookup by key.
  if (m_emptySurname)
    m_messages.append(u"Das Textfeld '"_s + m_targets[1].label +
                      u"' muß mindestens ein Zeichen lang sein !"_s);
  if (m_badGender)
    m_messages.append(u"Das Textfeld '"_s + m_targets[4].label +
                      u"' muß entweder ein 'm' oder ein 'w' enthalten oder leer sein !"_s);
  if (m_badStatus)
    m_messages.append(u"Das Feld '"_s + m_targets[13].label +
                      u"' muß entweder eine 1 (Leser), eine 2 (Verleiher) oder eine 4 "
                      u"(Systembetreuer) enthalten !"_s);
  if (m_badAccount)
    m_messages.append(u"Das Feld '"_s + m_targets[16].label +
                      u"' muß einen Wert im Bereich von -1000,00 bis 1000,00 enthalten !"_s);
  // Any message fails the check; the Null and error branches above fail it without adding one.
  if (!m_messages.isEmpty()) m_passed = false;
}
