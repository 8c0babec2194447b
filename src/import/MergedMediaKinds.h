#pragma once

#include <cstdint>

// What a merge knows about the media kinds of the database it takes over: the own media kind each
// source media kind became. The merge dialog gives it to the dialogs it runs, which reach it
// through their parent.
class MergedMediaKinds {
public:
  // The own MediumID for the source's MediumID; -1 when the merge has none for it.
  virtual int32_t OwnMediumID(int32_t sourceMediumId) const = 0;

protected:
  ~MergedMediaKinds() = default;
};
