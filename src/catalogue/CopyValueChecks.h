#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class Database;
class Invs;
struct ConfigRecords;

// What a check of a copy's inventory number, shelf mark or media code found: 0 accepted, or the
// refusal's code with the message the operator is shown.
struct CopyCheckResult {
  int16_t code = 0;
  QString message;

  bool Accepted() const { return code == 0; }
};

// The rules a typed or generated inventory number, shelf mark or media code of a copy must pass
// against the settings and the copies already stored. The copy id is -1 for a copy that does not
// exist yet. Values are compared as values: a quote is an ordinary character. Shows nothing.
class CopyValueChecks {
public:
  CopyValueChecks(Database* db, const ConfigRecords& config);
  ~CopyValueChecks();
  CopyValueChecks(const CopyValueChecks&) = delete;
  CopyValueChecks& operator=(const CopyValueChecks&) = delete;

  // 0 accepted; 1 bad year; 2 no number (also digits beyond the 32-bit range); 3 inside the
  // automatic range (allowed only for the edited copy's unchanged number, oldNumber); 4 in use.
  CopyCheckResult CheckInvNumber(const QString& year, const QString& number, int32_t copyId,
                                 const QString& oldNumber);
  // 0 accepted; 2 used by another copy (marks unique per copy); 3 used by a copy of another title
  // (marks unique per title). An empty mark always passes.
  CopyCheckResult CheckMark(const QString& mark, int32_t copyId, int32_t titleId);
  // 0 accepted; 1 foreign code with a blank; 2 foreign code of another length than auxCodeLength
  // (when above 0); 3 in use; 4 missing; 5 own code where only foreign codes are allowed;
  // 6 malformed own code; 7 own code not yet issued; 8 foreign code where only own ones are.
  CopyCheckResult CheckMediaCodes(const QString& code, int32_t copyId, int16_t auxCodeLength);

  // The length of the foreign media codes stored (the first one found), -1 when none is.
  int16_t StoredForeignCodeLength();

private:
  // Whether a copy matches the condition.
  bool AnyCopy(const QString& condition);

  const ConfigRecords& m_config;
  std::unique_ptr<Invs> m_pInvs;
};
