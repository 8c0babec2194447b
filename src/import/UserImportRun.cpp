/*
 * Runs the user import in two phases: Run first evaluates the schema's rules for each selected
 * record into UserImportValue lists, then, inside one AtomicWrite, matches each list through
 * UserImportMatches and adds or edits the user through Users within its own savepoint.
 * WriteImportEntry maps each entry key to its Users setter. UserImportValue turns a rule result
 * into text, number or amount, with Null giving an empty text, 0 or a zero amount.
 */
#include "import/UserImportRun.h"

#include "common/Conversions.h"
#include "common/Currency.h"
#include "common/OleDate.h"
#include "common/RandomNumber.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/CCrack.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/ErrorGuard.h"
#include "data/engine/Transaction.h"
#include "data/tables/Users.h"
#include "import/ImportRecordValues.h"
#include "import/ImportRule.h"
#include "import/ImportSourceError.h"
#include "import/SourceTable.h"
#include "import/UserImportMatches.h"

#include <QStringList>

#include <algorithm>

namespace {

// One rule result in the forms the target fields take.
struct UserImportValue {
  RuleResult result;
  DbValue value;

  // Because Null maps to an empty text, 0 or a zero amount, a Null entry that is written clears a
  // text field or sets the status to 0.
  bool IsNull() const { return result == RuleNull; }
  QString Text() const { return IsNull() ? QString() : CCrack::VariantText(value, false); }
  int32_t Number() const { return IsNull() ? 0 : CCrack::VariantToLong(value); }
  Currency Amount() const { return IsNull() ? Currency::FromRaw(0) : value.ToCurrency(); }
};

UserImportValue EvaluateImportEntry(ImportRule& rule, const QString& text) {
  // The rule's columns must already be set to the current record.
  rule.SetRule(text);
  const RuleResult result = rule.Evaluate();
  return {result, rule.GetValue()};
}

// Writes entry (key) of the schema into the user being added or edited.
void WriteImportEntry(Users& users, char key, const UserImportValue& v) {
  switch (key) {
    case 'F':
      users.SetSurname(v.Text());
      break;
    case 'G':
      users.SetName(v.Text());
      break;
    case 'H':
      users.SetIdentifier(v.Text());
      break;
    case 'I':
      users.SetSex(v.Text());
      break;
    case 'J': {
      // A Date result of value 0 is no date, like Null.
      const bool none =
          v.IsNull() || (v.value.Type() == DbType::Date && v.value.ToDate().value() == 0);
      if (none)
        users.SetBirthdayNull();
      else
        users.SetBirthday(v.value.ToDate());
      break;
    }
    case 'K':
      users.SetStreet(v.Text());
      break;
    case 'L':
      users.SetCity(v.Text());
      break;
    case 'M':
      users.SetTelephone(v.Text());
      break;
    case 'N':
      users.SetGroup(v.Text());
      break;
    case 'O':
      users.SetComments(v.Text());
      break;
    case 'P':
      users.SetVariable1(v.Text());
      break;
    case 'Q':
      users.SetVariable2(v.Text());
      break;
    case 'R':
      // The rule's number is narrowed to 16 bits for the status, and any non-zero number makes
      // permission or teacher true.
      users.SetStatus(static_cast<int16_t>(v.Number()));
      break;
    case 'S':
      users.SetPermission(v.Number() != 0);
      break;
    case 'T':
      users.SetTeacher(v.Number() != 0);
      break;
    case 'U':
      users.SetAccount(v.Amount());
      break;
    default:
      break; // x, the criterion, only selects
  }
}

} // namespace

// Database, source and schema are held by reference and must outlive the run.
UserImportRun::UserImportRun(Database& db, SourceTable& table, const UserImportSchema& schema)
    : m_db(db), m_table(table), m_schema(schema) {}

std::optional<UserImportCounts> UserImportRun::Run(const std::vector<bool>& selected,
                                                   bool updateOnly, const CardQueue& queueCards,
                                                   const Step& step) {
  // The source is read and every rule evaluated before the write lock is taken: other
  // workstations wait only for the writes.
  std::vector<std::vector<UserImportValue>> records;
  try {
    ImportRule rule;
    const std::vector<SourceColumn>& columns = m_table.Columns();
    rule.SetColumnCount(static_cast<int16_t>(std::min(columns.size(), size_t(kUserImportColumns))));
    const int32_t count = m_table.RecordCount();
    for (int32_t r = 0; r < count; ++r) {
      // step is called for every record, selected or not, before the selection is checked; records
      // past the end of selected are skipped.
      if (step) step();
      if (size_t(r) >= selected.size() || !selected[size_t(r)]) continue;
      std::vector<DbValue> values = m_table.Record(r);
      PrepareImportValues(columns, values);
      rule.SetColumns(values.data());
      std::vector<UserImportValue>& entries = records.emplace_back();
      entries.reserve(kUserImportEntries);
      for (int i = 0; i < kUserImportEntries; ++i)
        entries.push_back(i == 0 ? UserImportValue{}
                                 : EvaluateImportEntry(rule, m_schema.rules[size_t(i)]));
    }
  } catch (const ImportSourceError& error) {
    ErrorGuard::ShowMessage(error.Text());
    return std::nullopt;
  }

  UserImportCounts counts;
  QStringList failures;
  // Every user of this run gets the same Actualized stamp.
  const OleDate stamp = GetToday(true);
  const bool committed = AtomicWrite::Run(m_db, [&] {
    // The users are read inside the write, so the matches reflect the users as they are once
    // writing begins.
    UserImportMatches matches(m_db);
    Users users(&m_db);
    for (const std::vector<UserImportValue>& entries : records) {
      // Entries 1 to 3 are passed as surname, name and identifier, in Find's parameter order.
      const int32_t match = matches.Find(entries[1].Text(), entries[2].Text(), entries[3].Text());
      if (match < 0 && updateOnly) continue;
      const bool isNew = match < 0;
      // One user's failed write rolls back that user only; its message is reported after the
      // commit, when no write transaction waits on the operator.
      ErrorGuard::HeldErrors userErrors;
      Transaction savepoint(m_db);
      // For an existing user, a failed SelectByID or Edit counts as a failed write, like a failed
      // AddNew.
      bool stored = isNew ? users.AddNew() : (users.SelectByID(match) && users.Edit());
      if (stored) {
        if (isNew) users.SetPassword(static_cast<uint32_t>(RandomNumber()));
        users.SetActualized(stamp);
        for (int i = 1; i < kUserImportEntries; ++i) {
          // An existing user receives only the entries the schema flags for update; a new user
          // receives all of them.
          if (!isNew && !m_schema.update[size_t(i)]) continue;
          WriteImportEntry(users, kUserImportKeys[i], entries[size_t(i)]);
        }
        stored = users.Update();
        // CancelUpdate drops the pending edit after a failed Update.
        if (!stored) users.CancelUpdate();
      }
      const int32_t userId = users.GetUserID();
      if (stored && isNew && queueCards) queueCards(userId);
      if (stored && userErrors.IsEmpty()) {
        savepoint.Commit();
        // The values are read back from users, so later records match this user in its stored
        // form.
        matches.Put(userId, users.GetSurname(), users.GetName(), users.GetIdentifier());
        ++(isNew ? counts.added : counts.updated);
      } else {
        savepoint.Rollback();
        // A failure without a held message adds an empty text, removed before showing, so that
        // user fails silently.
        failures.append(userErrors.Take().value_or(QString()));
      }
    }
    return true;
  });
  // AtomicWrite returns false when the write as a whole failed and was rolled back; nothing is
  // counted then.
  if (!committed) return std::nullopt;
  failures.removeAll(QString());
  if (!failures.isEmpty()) ErrorGuard::ShowMessage(failures.join(u"\n\n"));
  return counts;
}
