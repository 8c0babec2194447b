/*
 * A check box that starts from this workstation's scanner-without-Enter setting. It writes each
 * change the operator makes to the settings file and shows a notice when that write fails. It also
 * follows the keyboard reader when the reader learns the setting.
 */
#include "lending/ScannerWithoutEnterCheck.h"

#include "common/SettingsFile.h"
#include "ui/ScanReader.h"
#include "ui/VMMessageDlg.h"

#include <QSignalBlocker>

using namespace Qt::StringLiterals;

ScannerWithoutEnterCheck::ScannerWithoutEnterCheck(QWidget* parent)
    : QCheckBox(u"Scanner sendet kein Enter (dieser Arbeitsplatz)"_s, parent) {
  setChecked(g_bScannerWithoutEnter);
  connect(this, &QCheckBox::toggled, this, &ScannerWithoutEnterCheck::OnToggled);
  // Learnt by the keyboard's reader while the desk is open: shown, already kept.
  if (ScanReader* reader = ScanReader::Current()) {
    connect(reader, &ScanReader::ScannerWithoutEnterLearnt, this, [this] {
      // Blocking signals keeps this change from reaching OnToggled, so nothing is written or
      // reported for it.
      const QSignalBlocker quiet(this);
      setChecked(true);
    });
  }
}

void ScannerWithoutEnterCheck::OnToggled(bool on) {
  if (WriteScannerWithoutEnter(on)) return;
  VMMessageDlg::ShowNotice(u"Die Einstellung konnte nicht in der Datei '"_s +
                               UnwrittenSettingsFile() +
                               u"' gespeichert werden. Sie gilt nur, bis TAVIK beendet wird."_s,
                           window());
}
