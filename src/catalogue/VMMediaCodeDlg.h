#pragma once

#include "catalogue/VMCodePromptDlg.h"

// Asks for the media code of a copy; FoundID() is the copy's InvID. mode decides what code entry
// may do with a code no copy carries: the public terminal passes CodeEntryMode::Public, so that
// no code is assigned and no copy captured from there.
class VMMediaCodeDlg : public VMCodePromptDlg {
  Q_OBJECT

public:
  static constexpr int kCodeEdit = 164;

  VMMediaCodeDlg(const QString& prompt, bool endOnValid, CodeEntryMode mode, QWidget* parent);
};
