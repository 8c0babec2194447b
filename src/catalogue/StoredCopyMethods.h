#pragma once

class CopiesPanelModel;

// The numbering methods the copies dialog last used for one copy and for several, as the Info
// record stores them: read when the dialog opens (a method never written is stored as 0 at once)
// and written after a store. An error is shown and the dialog goes on with what it has.
class StoredCopyMethods {
public:
  static void Load(CopiesPanelModel& model);
  // The methods for one copy or for several, as the model's count says.
  static void Store(const CopiesPanelModel& model);
};
