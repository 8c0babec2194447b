#pragma once

#include "catalogue/VMCodePromptDlg.h"

// Asks for a user's card code or name (a name ends with a blank; several matching users are
// offered for choice); FoundID() is the user's UserID.
class VMUserPromptDlg : public VMCodePromptDlg {
  Q_OBJECT

public:
  static constexpr int kCodeEdit = 160;

  VMUserPromptDlg(const QString& prompt, bool endOnValid, QWidget* parent);
};
