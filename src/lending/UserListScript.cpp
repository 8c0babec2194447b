/*
 * Builds a user list's job script: one emit for the list head, then a select-and-emit pair per id
 * in the given order, then the end entry. Step runs once per pair.
 */
#include "lending/UserListScript.h"

#include "print/JobScriptRunner.h"

std::vector<JobScriptEntry> UserListScript::Write(const QList<int32_t>& userIds,
                                                  const std::function<void()>& step) {
  std::vector<JobScriptEntry> script;
  script.reserve(static_cast<size_t>(userIds.size()) * 2 + 2);
  script.push_back({kOpEmit, -1});
  for (const int32_t userId : userIds) {
    script.push_back({kOpSelectUser, userId});
    script.push_back({kOpEmit, -1});
    if (step) step();
  }
  script.push_back({kOpEnd, -1});
  return script;
}
