/*
 * Builds the job script of one title, adding an entry pair per copy that Invs::Find selects when a
 * detail list is wanted.
 */
#include "catalogue/SearchResultScript.h"

#include "data/tables/Invs.h"
#include "print/JobScriptRunner.h"

std::vector<JobScriptEntry> SearchResultTitleScript(Invs& invs, int32_t bookId, bool detailList,
                                                    const QString& detailOrder) {
  std::vector<JobScriptEntry> script = {{kOpSelectTitle, bookId}, {kOpEmit, -1}};
  if (!detailList) return script;
  const int32_t copies = invs.Find(QString(), bookId, detailOrder);
  // Two entries per copy plus the break; a negative Find result counts as no copies, so the loop
  // adds nothing.
  script.reserve(script.size() + 2 * static_cast<size_t>(std::max(copies, 0)) + 1);
  for (int32_t position = 0; position < copies; ++position) {
    invs.SetPos(position);
    script.push_back({kOpSelectCopy, invs.GetInvID()});
    script.push_back({kOpEmit, -1});
  }
  script.push_back({kOpBreak, -1});
  return script;
}
