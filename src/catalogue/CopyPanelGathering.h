#pragma once

#include <cstdint>
#include <vector>

class CopiesPanelModel;
class Invs;
struct EditedCopy;
struct GatheredCopy;
struct RecentValue;

// What one "&OK" of the copies dialog stores, gathered from the panel model: each copy's inventory
// number, shelf mark and media code by the methods chosen (one value for all, a generator's run,
// the copy's own value kept, the counters' next values drawn when written), the fields all copies
// share written into a copy's record, and the typed texts for the recent-value lists. A field that
// shows "*" in a multi-edit keeps each copy's own value. Values asked copy by copy are left as
// the per-copy entry proposes them (CopyPanelSteps asks). Shows nothing.
class CopyPanelGathering {
public:
  // Which values the per-copy entry asks for each copy.
  struct Asked {
    bool number = false;
    bool mark = false;
    bool code = false;

    bool Any() const { return number || mark || code; }
  };

  static Asked AskedPerCopy(const CopiesPanelModel& model, const std::vector<EditedCopy>& edited);
  // One value per copy: the edited copies in list order, or the count of new copies.
  static std::vector<GatheredCopy> GatherCopies(const CopiesPanelModel& model,
                                                const std::vector<EditedCopy>& edited);
  // Writes the shared fields into the current record of invs, between AddNew or Edit and Update;
  // defaultLocation is the location of copies while locations are not entered.
  static void StoreCommonFields(const CopiesPanelModel& model, Invs& invs, int32_t bookId,
                                int32_t defaultLocation);
  // The typed texts of the fields that keep recent values, by list type.
  static std::vector<RecentValue> RecentValues(const CopiesPanelModel& model);
};
