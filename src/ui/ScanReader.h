#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

// Reads the keyboard for the dialogs where codes are scanned (VMDialog::TakesCodes) and for every
// box that stands (the program's message box, the platform's, the fields' messages), and tells a
// scanner from a hand when a burst of keys ends, not before.
//
// A scan is a burst of at least kScanKeys characters, each within kKeyGap of the one before,
// ended by Enter within kEnterGap of its last character; the gaps are read from the times the
// keyboard stamped on its keys, not from when the program gets round to them. From the first
// character that may begin a burst the keys are held until the burst is decided: at its Enter, at
// a slower or another key, or when no key follows in time (a timer, so that held keys never wait
// for the next one). What is no scan goes to where it was typed, in order, exactly as typed. A scan
// goes whole, Enter included, to the code field of the dialog (replacing a code the last scan left
// there: each scan is one whole code), whatever field or button the keyboard stood on, which
// keeps its value. A scan made while a box stands answers nothing: it waits and is taken, in
// order, once the box is answered.
//
// Keys without an input time (made by the program) and keys for other windows pass as they come.
class ScanReader : public QObject {
  Q_OBJECT

public:
  // The longest pause between two characters of a scan, in the keyboard's milliseconds.
  static constexpr unsigned long long kKeyGap = 40;
  // The longest pause between a scan's last character and its Enter.
  static constexpr unsigned long long kEnterGap = 150;
  // The fewest characters of a scan.
  static constexpr int kScanKeys = 4;

  // While one of these lives a box stands that is no window of its own the reader can see (the
  // platform's message box as a field shows it): scans wait for it.
  class BoxStanding {
  public:
    BoxStanding();
    ~BoxStanding();
    BoxStanding(const BoxStanding&) = delete;
    BoxStanding& operator=(const BoxStanding&) = delete;
  };

  explicit ScanReader(QObject* parent);
  ~ScanReader() override;

  // The application's reader, made with the dialogs' key filter; null before.
  static ScanReader* Current();
  // Keys held until their burst is decided, decided and not yet delivered, or scans that waited
  // for a box and can now be taken.
  static bool Busy();

  // Nothing held, on its way or waiting, as at the program's start.
  static void Reset();

  // Sees every event of the application before anyone else; true when it took the event (to
  // deliver it later or elsewhere).
  bool Take(QObject* watched, QEvent* event);

private:
  struct HeldKey {
    std::unique_ptr<QKeyEvent> event;
    QPointer<QWidget> receiver;
  };
  // Keys decided together: a scan, or keys typed by hand.
  struct Burst {
    std::vector<HeldKey> keys;
    bool scan = false;
    // Where the scan was typed, and the field it goes to once it is delivered.
    QPointer<QWidget> origin;
    QPointer<QWidget> target;
    bool started = false;
    size_t next = 0;
  };

  bool Reads(QWidget* receiver) const;
  bool BoxStands() const;
  void Hold(const QKeyEvent& key, QWidget* receiver, bool character);
  // Takes a key that passes in order behind what is still to be delivered.
  void Queue(const QKeyEvent& key, QWidget* receiver);
  // The keys held are decided: a scan, or typing.
  void Decide(bool scan);
  // Delivers what is decided, in order, until a scan must wait for a box.
  void Deliver();
  void DeliverSoon();
  // The window a scan typed for origin goes to now; the code field (or the control with the
  // keyboard) there, which takes it.
  static QWidget* ScanWindow(QWidget* origin);
  QWidget* ScanTarget(QWidget* origin) const;
  void OnQuiet();
  bool WaitingScansCanGo() const;
  void TakeWaitingScans();

  // The burst being read: its keys, characters and the time of its last character.
  Burst m_reading;
  int m_characters = 0;
  unsigned long long m_lastTime = 0;
  QTimer m_quiet;
  bool m_checkingQuiet = false;
  // Decided, to be delivered in order; scans waiting for the box standing to be answered.
  std::deque<Burst> m_decided;
  std::deque<Burst> m_waiting;
  // The events being delivered now (nested where a delivery opened a window).
  std::vector<const QEvent*> m_delivering;
  int m_boxes = 0;
  // The field the last scan went to, and its text once the scan was typed there.
  QPointer<QWidget> m_scanField;
  QString m_scanText;
};
