#pragma once

#include <QCheckBox>

// The desk's switch for a barcode scanner that sends no Enter behind a code: a setting of this
// workstation (its scanner), kept in its settings file. Set, the keyboard's reader takes each code
// at the pause after its last key instead of waiting for an Enter.
class ScannerWithoutEnterCheck : public QCheckBox {
  Q_OBJECT

public:
  explicit ScannerWithoutEnterCheck(QWidget* parent = nullptr);

private:
  void OnToggled(bool on);
};
