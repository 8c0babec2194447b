#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// A keyboard or a barcode scanner for tests. Keys are posted into the event queue as one batch
// and delivered when the event loop gets to them, each to the keyboard focus of that moment: the
// focused control of the newest window shown and still visible (a window manager hands the focus
// to a new window and back to the one below when it goes). Each key carries the input time the
// keyboard would stamp on it, so that tests say how fast keys follow each other without a clock.
// Windows are followed from the object's construction on: make it before the windows it types
// into.
class ScannerKeys : public QObject {
public:
  // The input time of a scan's first key, and the pause between the keys of one scan.
  static constexpr unsigned long long kScanStart = 100000;
  static constexpr unsigned long long kScanPace = 8;

  ScannerKeys();
  ~ScannerKeys() override;

  // Shift+Tab in the keys Post types.
  static constexpr char16_t kBacktab = u'\u21E4';

  // Posts keys as presses and releases, the first at time, each next one pace later; "\r" is the
  // Enter key, "\t" Tab, kBacktab Shift+Tab, "\b" Backspace and "\x1b" Escape. Returns the input
  // time of the last key.
  unsigned long long Post(const QString& keys, unsigned long long time = kScanStart,
                          unsigned long long pace = kScanPace);

  // Delivers the keys posted so far, and what they posted in turn, and waits until the keyboard's
  // reader has delivered the keys it held: a burst that ends without Enter is decided only once no
  // key follows in time. False when that never happened (the hang guard ran out).
  static bool Deliver();

  // The window the keys go to now; nullptr when none is shown.
  QWidget* FocusWindow() const;

  // For a window that opened while a scan was read (a message box its code opened): delivers the
  // rest of the scan still queued, then an Enter typed by hand a second after lastKey. True when
  // the window stayed open through the scan and that later Enter closed it.
  bool StaysUntilALaterEnter(QWidget& window, unsigned long long lastKey);

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QList<QPointer<QWidget>> m_windows;
};
