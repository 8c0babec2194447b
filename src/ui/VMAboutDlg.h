#pragma once

#include "ui/VMDialog.h"

#include <QPixmap>

class VMColorStatic;

// The program's logo, name, version and maker: as the splash window during start-up (modeless,
// without a button) and as the About dialog (modal, with OK).
class VMAboutDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kTextControl = 545;

  VMAboutDlg(bool withOK, QWidget* parent);

protected:
  bool OnInitDialog() override;
  void PaintClient(QPainter& painter) override;

private:
  bool m_bWithOK;
  VMColorStatic* m_ctlText;
  QPixmap m_logo;
};
