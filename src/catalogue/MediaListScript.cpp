/*
 * Builds the print job script row by row, calling step first for each row. Copies mode emits three
 * entries per row. Title mode emits two, plus two per matching copy and a detail end when a detail
 * list is wanted.
 */
#include "catalogue/MediaListScript.h"

#include "data/tables/Invs.h"

std::vector<JobScriptEntry> MediaListScript::Write(bool copiesMode, std::span<const int32_t> rowIds,
                                                   Invs& invs, const QString& copyCondition,
                                                   bool detailList, const QString& detailOrder,
                                                   const std::function<void()>& step) {
  std::vector<JobScriptEntry> script;
  // In copies mode two rows make 1 + 3 + 3 + 1 = 8 entries.
  script.reserve(rowIds.size() * 4 + 2);
  script.push_back({kEntry, -1});
  for (const int32_t id : rowIds) {
    if (step) step();
    if (copiesMode) {
      script.push_back({kCopy, id});
      script.push_back({kTitleOfCopy, -1});
      script.push_back({kEntry, -1});
      continue;
    }
    script.push_back({kTitle, id});
    script.push_back({kEntry, -1});
    if (!detailList) continue;
    const int32_t copies = invs.Find(copyCondition, id, detailOrder);
    for (int32_t i = 0; i < copies; ++i) {
      // Moves to the i-th found copy so GetInvID reads its id.
      invs.SetPos(i);
      script.push_back({kCopy, invs.GetInvID()});
      script.push_back({kEntry, -1});
    }
    script.push_back({kDetailEnd, -1});
  }
  script.push_back({kEnd, -1});
  return script;
}
