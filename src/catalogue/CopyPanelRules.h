#pragma once

#include "catalogue/CopiesWriter.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CopiesPanelModel;
class ConfigRecords;
class Database;
class Invs;
class Lends;
struct EditedCopy;

// What a check of a copy's inventory number, shelf mark or media code found: 0 accepted, or the
// refusal's code with the message the operator is shown.
struct CopyCheckResult {
  int16_t code = 0;
  QString message;

  bool Accepted() const { return code == 0; }
};

// A value of the copies panel refused: the message the operator is shown and the panel field the
// focus goes to (0 for a value of the per-copy entry, which comes again).
struct CopyRefusal {
  QString message;
  int field = 0;
};

// The values one entry of the per-copy entry gives, trimmed, and which of them it asked for.
struct CopyEntryValues {
  QString year;
  QString number;
  QString mark;
  QString mcode;
  bool askNumber = false;
  bool askMark = false;
  bool askCode = false;
};

// What leaving the status field during an input does to the panel.
struct StatusFieldChange {
  // Status 2 ("gelöscht"): "ausleihbar" becomes "nein" and closes, the dismissal fields open. Any
  // other status: the dismissal fields close and lose their values, "ausleihbar" opens.
  bool deleted = false;
  // The focus moves to the first of these fields that is shown and open; none: it stays.
  std::vector<int> focusOrder;
};

// The rules that refuse a copy's inventory number, shelf mark or media code, typed or generated,
// against the settings and the copies already stored, and the copies panel's other refusals before
// a store (the generators' starts, the tax rate, the fields that must be filled). The copy id is -1
// for a copy that does not exist yet. Values are compared as values: a quote is an ordinary
// character. The rules also say what leaving the status field does to the fields after it. Shows
// nothing: CopyPanelSteps shows a refusal and moves the focus.
class CopyPanelRules {
public:
  CopyPanelRules(Database* db, const ConfigRecords& config);
  ~CopyPanelRules();
  CopyPanelRules(const CopyPanelRules&) = delete;
  CopyPanelRules& operator=(const CopyPanelRules&) = delete;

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

  // The panel before anything is gathered for a store of the edited copies (in list order; none
  // for new copies) of the title, in the order the operator meets the fields: the typed number,
  // the mark generator's start, the typed mark, the media code (the stored foreign codes' length
  // is looked up here once, unless codes end with a blank), the tax rate, the location, status,
  // lendable and label-set fields that must be filled. None: nothing refused.
  std::optional<CopyRefusal> CheckPanel(CopiesPanelModel& model,
                                        const std::vector<EditedCopy>& edited, int32_t titleId);
  // The status field, as the panel hands it over, lost the focus to the field newFocus (its id, -1
  // for a window that is no field of the dialog; none when no window has the focus). None:
  // nothing changes, as when the focus went to the pick tree or the field shows "*". The focus
  // comes back to the fields after the status only from where the tab order went past them.
  static std::optional<StatusFieldChange> LeaveStatus(const CopiesPanelModel& model,
                                                      std::optional<int> newFocus);
  // The status "gelöscht" set on edited copies of which one is lent: their loans would go.
  static bool TakesLoans(const CopiesPanelModel& model, const std::vector<EditedCopy>& edited,
                         Lends& lends);
  // Every value the chosen generators give, copy by copy.
  std::optional<CopyRefusal> CheckGeneratedValues(const CopiesPanelModel& model,
                                                  const std::vector<EditedCopy>& edited,
                                                  int32_t titleId);
  // The values entered for one copy (copy: the edited copy, null for a new one): each value asked
  // by its rule, then against the copies of the same store accepted before it ("earlier").
  std::optional<CopyRefusal> CheckEntry(const CopiesPanelModel& model, const CopyEntryValues& entry,
                                        const EditedCopy* copy,
                                        std::span<const GatheredCopy> earlier, int32_t titleId);

private:
  // Whether a copy matches the condition.
  bool AnyCopy(const QString& condition);

  Database* m_pDatabase;
  const ConfigRecords& m_config;
  std::unique_ptr<Invs> m_pInvs;
};
