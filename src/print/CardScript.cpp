/*
 * Builds job scripts as flat vectors of opcode and argument entries, with an emit entry after each
 * card and an end entry closing the script. InAdvance numbers labels from a first code. ForRecords
 * looks up the title of a copy, or the copies of a title, through Invs before emitting. Both call
 * step once per record.
 */
#include "print/CardScript.h"

#include "data/tables/Invs.h"
#include "print/JobScriptRunner.h"

#include <algorithm>

std::vector<JobScriptEntry> CardScript::InAdvance(int32_t firstCode, int32_t count,
                                                  const std::function<void()>& step) {
  std::vector<JobScriptEntry> script;
  // Two entries per label plus the end; a negative count reserves only the end, and the loop adds
  // nothing.
  script.reserve(2 * static_cast<size_t>(std::max(count, 0)) + 1);
  for (int32_t i = 0; i < count; ++i) {
    script.push_back({kOpSetMediaCodeNumber, firstCode + i});
    script.push_back({kOpEmit, -1});
    step();
  }
  script.push_back({kOpEnd, -1});
  return script;
}

std::vector<JobScriptEntry> CardScript::ForRecords(Database* db, CardKind kind,
                                                   std::span<const int32_t> recordIds,
                                                   std::optional<int32_t> listLines,
                                                   const std::function<void()>& step) {
  std::vector<JobScriptEntry> script;
  Invs copies(db);
  // Copies are selected in full only for labels, before FindID looks up each InvID.
  if (kind == CardKind::Labels) copies.SelectAll();
  for (const int32_t record : recordIds) {
    switch (kind) {
      case CardKind::Labels:
        script.push_back({kOpSelectCopy, record});
        // A copy that is not found gets title -1.
        script.push_back({kOpSelectTitle, copies.FindID(record) ? copies.GetBookID() : -1});
        script.push_back({kOpEmit, -1});
        break;
      case CardKind::CatalogueCards:
        script.push_back({kOpSelectTitle, record});
        script.push_back({kOpEmit, -1});
        if (listLines) {
          // The copy count is capped at the list's lines; e.g. 7 copies and 5 lines list the first
          // 5.
          const int32_t listed = std::min(copies.SelectBook(record), *listLines);
          for (int32_t i = 0; i < listed; ++i) {
            copies.SetPos(i);
            script.push_back({kOpSelectCopy, copies.GetInvID()});
            script.push_back({kOpEmit, -1});
          }
          // The break follows the list even when it is empty.
          script.push_back({kOpBreak, -1});
        }
        break;
      case CardKind::UserCards:
        script.push_back({kOpSelectUser, record});
        script.push_back({kOpEmit, -1});
        break;
    }
    step();
  }
  script.push_back({kOpEnd, -1});
  return script;
}
