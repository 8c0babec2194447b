#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "ui/EnterlessScanner.h"
#include "ui/HeldKeysEcho.h"
#include "ui/KeyKinds.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QWidget;
class VMDialog;

// Reads the keyboard for the dialogs where codes are scanned (VMDialog::TakesCodes) and for every
// box that stands over them, and tells a scanner from a hand when a burst of keys ends, not
// before.
//
// What a window is decides it all. A window that takes codes is read. Every other window that
// opens over one is a box: its questions and messages, its input prompts, the print, page set-up
// and file dialogs (any modal window), its drop-down lists, menus, completers and calendars (the
// popups), and the windows that run in its place while it is out of sight (its help, a new user's
// form); so is the program's message box wherever it stands. Boxes are read too, and answered and
// chosen in only by hand. Every other window is not read at all.
//
// A scan is a burst of at least kScanKeys characters, each within kKeyGap of the one before,
// that could be a code (CouldBeCode: a code's prefix and its digits, or a foreign code's
// characters and length), ended by Enter within kEnterGap of its last character: a scanner
// behind a slow link or a busy machine sends its Enter late, and no box, button or field takes
// that Enter. The gaps are read from the times the keyboard stamped on its keys, not from when
// the program gets round to them. From the first character that may begin a burst the keys are
// held until the burst is decided: at its Enter, at a slower or another key, or when no key
// follows in time (a timer, so that held keys never wait for the next one). What is no scan (a
// date or an amount typed however fast, a code whose Enter never came) goes to where it was
// typed, in order, exactly as typed, its Enter too. While the keys are held they are shown where
// they were typed (HeldKeysEcho).
//
// A workstation whose scanner sends no Enter (g_bScannerWithoutEnter) has its scans ended by the
// pause behind them instead: a burst that could be a code is a scan once no key follows within
// kKeyGap, and is delivered as if its Enter had come at its last key. An Enter such a scanner sends
// all the same, within kEnterGap, belongs to the scan that ended and goes nowhere. The reader
// learns it too, from the codes it sees whose Enter never comes (EnterlessScanner): it then keeps
// the workstation's setting and says so once.
//
// A burst with the form of a user's card, scanned or not, is told to the window that takes codes
// it belongs to when its turn comes (VMDialog::CardComing) and once its keys have reached a field
// or it was dropped (VMDialog::CardGone): whatever became of the card, that window knows whether
// its code field took it in between.
//
// Each scan belongs to the window that takes codes where it was made: that window itself, or the
// one the box stood over. It goes whole, Enter included, to that window's code field (replacing
// whatever stands there, VMDialog::TakeScan), whatever field or button the keyboard stood on,
// which keeps its value; a window that takes codes only in its prompts (group lending) hands it
// to the prompt its action opens. A scan made while a box stands answers and chooses nothing: it
// waits, and is taken in order once the box is answered by hand and the action that asked is
// done, while its window is still open. A scan with no such window (made over the main window,
// or whose window closed, ended its loop or was out of sight meanwhile) is dropped with the error
// sound.
//
// Keys without an input time (made by the program) and keys for other windows pass as they come.
class ScanReader : public QObject {
  Q_OBJECT

public:
  // The longest pause between two characters of a scan, in the keyboard's milliseconds.
  static constexpr unsigned long long kKeyGap = 40;
  // The longest pause between the last character of a burst that could be a code and its Enter.
  static constexpr unsigned long long kEnterGap = 1000;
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

  // A dialog's command has ended: the scans kept for it while its boxes stood may go now, or, where
  // the dialog takes codes only in the prompts its action opened, are dropped.
  static void CommandEnded();

  // Sees every event of the application before anyone else; true when it took the event (to
  // deliver it later or elsewhere). verdict gets what a key it let through is.
  bool Take(QObject* watched, QEvent* event, KeyKinds::ScanVerdict& verdict);

signals:
  // The reader has learnt that the workstation's scanner sends no Enter (g_bScannerWithoutEnter).
  void ScannerWithoutEnterLearnt();

private:
  struct HeldKey {
    std::unique_ptr<QKeyEvent> event;
    QPointer<QWidget> receiver;
  };
  // Keys decided together: a scan, or keys typed by hand.
  struct Burst {
    std::vector<HeldKey> keys;
    bool scan = false;
    // Has the form of a user's card.
    bool card = false;
    // Where the keys were typed, the window that takes codes they belong to, and the field a scan
    // goes to once it is delivered.
    QPointer<QWidget> origin;
    QPointer<QWidget> owner;
    QPointer<QWidget> target;
    bool started = false;
    size_t next = 0;
  };
  // Where a scan goes now: dropped, waiting (window null) or into window.
  struct Way {
    bool drop = false;
    QWidget* window = nullptr;
  };

  // --- What a window is
  // The window shown last before window and still shown, of those that stand in the stack (the
  // modal windows and those that take codes); null for the first.
  QWidget* Below(const QWidget* window) const;
  // The window that takes codes a scan made in window belongs to; null where there is none.
  QWidget* OwnerOf(QWidget* window) const;
  bool IsBox(QWidget* window) const;
  // The newest window of the stack still shown: the one in front.
  QWidget* Front() const;
  bool Reads(QWidget* receiver) const;
  bool BoxStands() const;
  Way WayOf(const QPointer<QWidget>& owner) const;
  // The window a card's burst is told to; null for other bursts.
  static VMDialog* CardWindow(const Burst& burst);
  // A scan that no window takes: the error sound.
  static void Drop(const Burst& scan);

  // Take holds a press of key (read: in a window the reader reads), or queues it behind what is
  // still to be delivered.
  bool TakesPress(const QKeyEvent& key, bool read) const;
  // key is one of the keys being delivered now.
  bool Delivers(const QKeyEvent& key) const;
  void Hold(const QKeyEvent& key, QWidget* receiver, bool character);
  // Takes a key that passes in order behind what is still to be delivered.
  void Queue(const QKeyEvent& key, QWidget* receiver);
  // The keys held are decided, ended by a scan's Enter (in time, behind enough characters) or not:
  // a scan where they are so ended, or the scanner sends no Enter, and they could be a code, else
  // typing.
  void Decide(bool ended);
  // A press or release of an Enter that a scan ended by its pause had already: dropped.
  bool DropsEnterOfEndedScan(const QKeyEvent& key, bool read);
  // The workstation's scanner sends no Enter: kept in its settings and said once.
  void LearnScannerWithoutEnter();
  // The window that takes codes the burst being read belongs to; null where there is none.
  QWidget* ReadingOwner() const;
  // The burst being read could be a code the window it belongs to reads.
  bool ReadingCouldBeCode(QWidget* owner) const;
  // Delivers what is decided, in order, until a scan must wait for a box.
  void Deliver();
  void DeliverSoon();
  // The code field of window, which takes a scan.
  static QWidget* ScanTarget(QWidget* window);
  void OnQuiet();
  bool WaitingScansCanGo() const;
  void TakeWaitingScans();

  // The burst being read: its keys, characters (and their text) and the time of its last
  // character.
  Burst m_reading;
  int m_characters = 0;
  QString m_text;
  unsigned long long m_lastTime = 0;
  // The last character of a burst long and fast enough for a scan that was decided as typing
  // before its Enter came (no key followed in time): an Enter in time still ends that scan.
  unsigned long long m_unendedScanTime = 0;
  // The last character of a scan the pause behind it ended (a scanner without Enter): an Enter in
  // time is that scan's, and goes nowhere with its release.
  unsigned long long m_pauseEndedScanTime = 0;
  bool m_droppingEnterRelease = false;
  HeldKeysEcho m_echo;
  EnterlessScanner m_enterless;
  QTimer m_quiet;
  bool m_checkingQuiet = false;
  // Decided, to be delivered in order; scans waiting for the box standing to be answered.
  std::deque<Burst> m_decided;
  std::deque<Burst> m_waiting;
  // The keys being delivered now (nested where a delivery opened a window), each with whether it
  // belongs to a scan.
  std::vector<std::pair<const QKeyEvent*, bool>> m_delivering;
  int m_boxes = 0;
  // The windows in the order the program showed them, the newest last. A window the window system
  // shows again keeps its place: one restored, or one uncovered on a screen without a window
  // manager, where a minimized window stays on the screen.
  std::vector<QPointer<QWidget>> m_windows;
};
