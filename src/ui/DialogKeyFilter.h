#pragma once

#include <QObject>

class ScanReader;

// Gives every dialog of the family its keys before the focused control sees them, as one
// accelerator table for all dialogs would: an application-wide filter that hands key presses
// inside a VMDialog to that dialog's PreTranslateMessage. Every key event of the application
// passes the keyboard's reader (ScanReader), which tells scans from typing, and then the
// scanner's Enter guard (ScanEnterGuard). A key typed in a context menu opened in
// a dialog goes to that dialog's code rule (VMDialog::PassMenuKeyToCodeField). A multi-line edit
// that the keyboard walk reaches (Tab, Shift+Tab, a label's Alt key) gets its whole text selected,
// as a one-line edit selects its own, and shows no selection once the keyboard has left it.
class DialogKeyFilter : public QObject {
  Q_OBJECT

public:
  // Installs the filter on the application once (again after a new application object).
  static void InstallOnce();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit DialogKeyFilter(QObject* parent);

  ScanReader* m_reader;
};
