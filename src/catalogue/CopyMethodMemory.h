#pragma once

#include <cstdint>

class VMCopiesDlg;

// The copies dialog's memory of its numbering methods: the methods last used for one copy and for
// several, loaded from the Info record, swapped in when the count passes between one and several,
// and remembered there after a store.
class CopyMethodMemory {
public:
  explicit CopyMethodMemory(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  void SetMethodDefaults();
  // The count changed from old (-1: the first count of a mode) across one and several.
  void SwitchForCount(int16_t old);
  void RememberMethods();

private:
  VMCopiesDlg& m_dlg;
};
