#pragma once

#include <cstdint>

class Invs;
class VMCopiesDlg;

// The values of the copies dialog's panel that all copies of one "&OK" share: written into each
// copy's record (a field that shows "*" keeps each copy's own value), and the typed texts added to
// their recent-value lists.
class CopyCommonFields {
public:
  explicit CopyCommonFields(const VMCopiesDlg& dlg) : m_dlg(dlg) {}

  // Writes the shared fields into the current record of invs; defaultLocation is the location of
  // copies while locations are not entered.
  void StoreCommonFields(Invs& invs, int32_t defaultLocation) const;
  void UpdateRecentValues() const;

private:
  const VMCopiesDlg& m_dlg;
};
