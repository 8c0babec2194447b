#pragma once

#include "import/UserImportSchema.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class SourceTable;

// A target entry of the user import: the DAO type and size of its UsersTab column as the schema
// declares them, and its label.
struct UserImportTarget {
  int16_t type = 0;
  int32_t size = 0;
  QString label;
};
using UserImportTargets = std::array<UserImportTarget, kUserImportEntries>;

// The test of a schema's rules on every record of a source, without a window: the cell texts of
// each record ("[LEER]", "[FEHLER]" or the value), the criterion per record, and the verdict with
// the messages that fail it (in the order they are shown). An entry is wrongly typed when the
// value of any record has another kind than its column expects.
class UserImportCheck {
public:
  struct Row {
    std::array<QString, kUserImportEntries> cells;
    bool criterion = false;
  };

  // The targets: the criterion as Yes/No of size 1, the UsersTab columns from the schema, the
  // labels from the field dictionary as the settings name them now.
  static UserImportTargets Targets();

  // Evaluates every record; raises ImportSourceError when a record cannot be read.
  UserImportCheck(SourceTable& table, const UserImportSchema& schema,
                  const UserImportTargets& targets);

  const std::vector<Row>& Rows() const { return m_rows; }
  bool Passed() const { return m_passed; }
  // The messages to show, each failing the test; a test may also fail without one.
  const QStringList& Messages() const { return m_messages; }

private:
  void Evaluate(SourceTable& table, const UserImportSchema& schema);
  void Judge();

  const UserImportTargets& m_targets;
  std::vector<Row> m_rows;
  std::array<int16_t, kUserImportEntries> m_results{};
  std::array<bool, kUserImportEntries> m_mistyped{};
  std::array<bool, kUserImportEntries> m_tooSmall{};
  bool m_emptySurname = false;
  bool m_badGender = false;
  bool m_badStatus = false;
  bool m_badAccount = false;
  bool m_passed = true;
  QStringList m_messages;
};
