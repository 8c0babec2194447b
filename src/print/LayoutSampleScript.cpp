#include "print/LayoutSampleScript.h"

#include "print/JobScriptRunner.h"
#include "print/PrintJob.h"

namespace {

void AppendSampleRows(std::vector<JobScriptEntry>& script, int count) {
  for (int i = 0; i < count; ++i)
    script.push_back({kOpEmit, -1});
}

} // namespace

namespace LayoutSampleScript {

std::vector<JobScriptEntry> For(int16_t formKind, bool cardWithList) {
  std::vector<JobScriptEntry> script;
  switch (formKind) {
    case kCatalogueCardForm:
      if (cardWithList) {
        // The card's own row, then the eleven rows of its list.
        AppendSampleRows(script, 12);
        script.push_back({kOpBreak, -1});
      } else {
        AppendSampleRows(script, 1);
      }
      break;
    case kLabelForm:
    case kUserCardForm:
      AppendSampleRows(script, 1);
      break;
    case 3:
    case 6:
    case 8:
      // The document head, then five rows, each with five detail rows closed by a break.
      AppendSampleRows(script, 7);
      script.push_back({kOpBreak, -1});
      for (int block = 0; block < 4; ++block) {
        AppendSampleRows(script, 6);
        script.push_back({kOpBreak, -1});
      }
      break;
    default:
      AppendSampleRows(script, 6);
      break;
  }
  script.push_back({kOpEnd, -1});
  return script;
}

} // namespace LayoutSampleScript
