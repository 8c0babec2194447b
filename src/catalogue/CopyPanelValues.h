#pragma once

#include <cstdint>
#include <vector>

class VMCopiesDlg;

// Fills the copies dialog's panel with a stored copy's values, or with what several copies share
// ("*" where they differ), and sets the registered fields' slots to them.
class CopyPanelValues {
public:
  explicit CopyPanelValues(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  // The first selected copy.
  void ShowSelectedCopy();
  // Returns whether any of the copies is deleted (status 2) and whether any is not.
  void ShowSharedValues(const std::vector<int32_t>& copies, bool& anyDeleted, bool& anyOther);

private:
  VMCopiesDlg& m_dlg;
};
