#include "ui/ScanReader.h"

#include "common/SettingsFile.h"
#include "data/engine/QueuedCall.h"
#include "platform/Platform.h"
#include "services/CodeEntry.h"
#include "ui/ReadCode.h"
#include "ui/VMDialog.h"
#include "ui/VMMessageDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;
using KeyKinds::IsModifierKey;
using KeyKinds::IsPlainEnter;
using KeyKinds::ScanVerdict;

namespace {

// Beyond a gap, the time the program may take to get to a key that was typed in time.
constexpr int kLateMs = 100;

QPointer<ScanReader>& CurrentReader() {
  static QPointer<ScanReader> reader;
  return reader;
}

// A key that types a character, as every key of a code does (not one with Ctrl or Alt).
bool IsCharacter(const QKeyEvent& key) {
  const Qt::KeyboardModifiers commandKeys =
      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const QString text = key.text();
  return (key.modifiers() & commandKeys) == 0 && !text.isEmpty() && text.front().isPrint();
}

bool IsMessageBox(const QWidget* window) {
  return qobject_cast<const VMMessageDlg*>(window) != nullptr ||
         qobject_cast<const QMessageBox*>(window) != nullptr;
}

// A press or release of the Enter a scanner without one leaves out, stamped at the scan's last
// character: the code field reads the scan as ended, as it reads one the scanner ended.
std::unique_ptr<QKeyEvent> MadeEnter(QEvent::Type type, unsigned long long time) {
  auto enter =
      std::make_unique<QKeyEvent>(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  enter->setTimestamp(time);
  return enter;
}

const VMDialog* CodeWindow(const QWidget* window) {
  const auto* dialog = qobject_cast<const VMDialog*>(window);
  return dialog != nullptr && dialog->ReadsScans() ? dialog : nullptr;
}

// Where keys held would go as typing: the field typed into, or, where no text is typed (a list, a
// button), the code field of a window that takes codes, which takes them.
QWidget* EchoField(QWidget* origin) {
  if (origin == nullptr) return nullptr;
  const auto* edit = qobject_cast<const QLineEdit*>(origin);
  if (edit != nullptr && !edit->isReadOnly()) return origin;
  const VMDialog* dialog = CodeWindow(origin->window());
  return dialog != nullptr ? dialog->CodeField() : nullptr;
}

// A drop-down list, a menu, a completer's list or a calendar: it closes when the operator clicks
// beside it.
bool IsPopup(const QWidget* window) { return window->windowType() == Qt::Popup; }

// A window that stands over the window below it until it is answered or closed.
bool StandsOver(const QWidget* window) {
  return window->isModal() || IsMessageBox(window) || IsPopup(window);
}

// A window of the stack the reader keeps: what stands over a window is shown after it.
bool Stacked(const QWidget* window) { return StandsOver(window) || CodeWindow(window) != nullptr; }

// Open: shown, or out of sight only while a sub-dialog runs in its place.
bool IsOpen(const QWidget* window) {
  if (window->isVisible()) return true;
  const auto* dialog = qobject_cast<const VMDialog*>(window);
  return dialog != nullptr && dialog->MadeWay();
}

// Where a key typed for receiver goes now that the keys before it are delivered: to the control
// that has the keyboard in its window (a key before it may have moved it), or, where that window
// is gone (a menu that closed), in the window it opened from.
QWidget* KeyboardNow(QWidget* receiver) {
  if (receiver == nullptr) return QApplication::focusWidget();
  QWidget* window = receiver->window();
  if (!window->isVisible() && IsPopup(window) && window->parentWidget() != nullptr)
    window = window->parentWidget()->window();
  if (!window->isVisible()) return QApplication::focusWidget();
  return window->focusWidget() != nullptr ? window->focusWidget() : receiver;
}

} // namespace

ScanReader::BoxStanding::BoxStanding() {
  if (ScanReader* reader = Current()) ++reader->m_boxes;
}

ScanReader::BoxStanding::~BoxStanding() {
  ScanReader* reader = Current();
  if (reader == nullptr) return;
  --reader->m_boxes;
  QueuedCall::Post(reader, [reader] { reader->TakeWaitingScans(); });
}

ScanReader::ScanReader(QObject* parent) : QObject(parent) {
  CurrentReader() = this;
  m_quiet.setSingleShot(true);
  connect(&m_quiet, &QTimer::timeout, this, &ScanReader::OnQuiet);
}

ScanReader::~ScanReader() = default;

ScanReader* ScanReader::Current() { return CurrentReader().data(); }

bool ScanReader::Busy() {
  const ScanReader* reader = Current();
  return reader != nullptr && (!reader->m_reading.keys.empty() || !reader->m_decided.empty() ||
                               reader->WaitingScansCanGo());
}

void ScanReader::Reset() {
  ScanReader* reader = Current();
  if (reader == nullptr) return;
  reader->m_quiet.stop();
  reader->m_reading = Burst();
  reader->m_characters = 0;
  reader->m_text.clear();
  reader->m_unendedScanTime = 0;
  reader->m_pauseEndedScanTime = 0;
  reader->m_droppingEnterRelease = false;
  reader->m_echo.Hide();
  reader->m_enterless.Reset();
  reader->m_decided.clear();
  reader->m_waiting.clear();
}

void ScanReader::CommandEnded() {
  ScanReader* reader = Current();
  if (reader == nullptr || reader->m_waiting.empty()) return;
  QueuedCall::Post(reader, [reader] { reader->TakeWaitingScans(); });
}

bool ScanReader::Take(QObject* watched, QEvent* event, ScanVerdict& verdict) {
  verdict = ScanVerdict::Unread;
  const QEvent::Type type = event->type();
  if ((type == QEvent::Hide || type == QEvent::Show) && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() == Qt::ToolTip) return false;
    // Only the program shows a window over the others; the window system shows a window again
    // where it stood (spontaneously).
    if (type == QEvent::Show && !event->spontaneous()) {
      std::erase_if(m_windows, [window](const QPointer<QWidget>& w) { return w == window || !w; });
      m_windows.emplace_back(window);
    }
    // Once the box is gone (and what its answer does is done), or a window that may take them
    // has come, the scans made meanwhile go.
    if (!m_waiting.empty()) QueuedCall::Post(this, [this] { TakeWaitingScans(); });
    return false;
  }
  const bool press = type == QEvent::KeyPress;
  const bool shortcut = type == QEvent::ShortcutOverride;
  if ((!press && !shortcut && type != QEvent::KeyRelease) || !watched->isWidgetType()) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  auto* receiver = static_cast<QWidget*>(watched);
  const bool read = key.timestamp() != 0 && Reads(receiver);
  if (!Delivers(key) && DropsEnterOfEndedScan(key, read)) return true;
  // Qt offers a key to the widgets as a shortcut before it is pressed (a drop-down list chooses its
  // entry there): a key this reader takes is offered once it is delivered.
  if (shortcut) return !Delivers(key) && TakesPress(key, read);
  // A key this reader delivers, also on its way to the parents of its receiver.
  const auto delivering = std::find_if(
      m_delivering.cbegin(), m_delivering.cend(),
      [event](const std::pair<const QKeyEvent*, bool>& d) { return d.first == event; });
  if (delivering != m_delivering.cend()) {
    verdict = delivering->second ? ScanVerdict::Scan : ScanVerdict::Typed;
    return false;
  }
  if (read) verdict = ScanVerdict::Typed;
  const bool reading = !m_reading.keys.empty();
  if (!press || IsModifierKey(key.key())) {
    // Releases and Shift go with the keys around them.
    if (read && reading) {
      Hold(key, receiver, false);
      return true;
    }
    if (!reading && m_decided.empty()) return false;
    Queue(key, receiver);
    Deliver();
    return true;
  }
  const unsigned long long time = key.timestamp();
  if (!TakesPress(key, read)) {
    if (!read) return false;
    // The Enter of a burst decided as typing because it came late to the program: the keyboard
    // stamped it in time, so it ends a scan, whose code has gone where the burst was typed.
    const bool scanEnter = IsPlainEnter(key) && m_unendedScanTime != 0 &&
                           time >= m_unendedScanTime && time - m_unendedScanTime <= kEnterGap;
    m_unendedScanTime = 0;
    if (scanEnter) {
      verdict = ScanVerdict::Scan;
      m_enterless.Ended(true);
    }
    return false;
  }
  if (!read) {
    if (reading) Decide(false);
    Queue(key, receiver);
    Deliver();
    return true;
  }
  const bool character = IsCharacter(key);
  if (reading) {
    const bool inOrder = time >= m_lastTime;
    if (character && inOrder && time - m_lastTime <= kKeyGap) {
      Hold(key, receiver, true);
      return true;
    }
    if (IsPlainEnter(key) && m_characters >= kScanKeys && inOrder &&
        time - m_lastTime <= kEnterGap) {
      Hold(key, receiver, false);
      Decide(true);
      Deliver();
      return true;
    }
    Decide(false);
  }
  if (character) {
    Hold(key, receiver, true);
    Deliver();
    return true;
  }
  Queue(key, receiver);
  Deliver();
  return true;
}

bool ScanReader::DropsEnterOfEndedScan(const QKeyEvent& key, bool read) {
  if (key.type() == QEvent::KeyRelease) {
    if (!m_droppingEnterRelease || !IsPlainEnter(key)) return false;
    m_droppingEnterRelease = false;
    return true;
  }
  if (!read || m_pauseEndedScanTime == 0 || IsModifierKey(key.key())) return false;
  const unsigned long long time = key.timestamp();
  const bool enterInTime =
      IsPlainEnter(key) && time >= m_pauseEndedScanTime && time - m_pauseEndedScanTime <= kEnterGap;
  // Qt offers the Enter as a shortcut first: taken then, it comes again as the press.
  if (key.type() == QEvent::ShortcutOverride) return enterInTime;
  // Any other key first: the scanner sent no Enter after all.
  m_pauseEndedScanTime = 0;
  m_droppingEnterRelease = enterInTime;
  return enterInTime;
}

bool ScanReader::TakesPress(const QKeyEvent& key, bool read) const {
  // Behind keys held or still to be delivered every key waits its turn; a character that is read
  // may begin a burst.
  return !m_reading.keys.empty() || !m_decided.empty() || (read && IsCharacter(key));
}

bool ScanReader::Delivers(const QKeyEvent& key) const {
  return std::any_of(m_delivering.cbegin(), m_delivering.cend(),
                     [&key](const std::pair<const QKeyEvent*, bool>& d) {
                       return d.first->key() == key.key() &&
                              d.first->timestamp() == key.timestamp() &&
                              d.first->modifiers() == key.modifiers();
                     });
}

QWidget* ScanReader::Below(const QWidget* window) const {
  auto at = std::find(m_windows.cbegin(), m_windows.cend(), window);
  while (at != m_windows.cbegin()) {
    --at;
    const QWidget* below = *at;
    if (below != nullptr && IsOpen(below) && Stacked(below)) return at->data();
  }
  return nullptr;
}

QWidget* ScanReader::OwnerOf(QWidget* window) const {
  // Down through the boxes, lists and prompts standing over it; a window that is none of them
  // ends the search.
  for (QWidget* w = window; w != nullptr; w = Below(w)) {
    if (CodeWindow(w) != nullptr) return w;
    if (!StandsOver(w)) return nullptr;
  }
  return nullptr;
}

bool ScanReader::IsBox(QWidget* window) const {
  if (IsMessageBox(window)) return true;
  return CodeWindow(window) == nullptr && StandsOver(window) && OwnerOf(window) != nullptr;
}

QWidget* ScanReader::Front() const {
  for (auto at = m_windows.crbegin(); at != m_windows.crend(); ++at) {
    QWidget* window = at->data();
    if (window != nullptr && window->isVisible() && Stacked(window)) return window;
  }
  return nullptr;
}

bool ScanReader::Reads(QWidget* receiver) const {
  if (m_boxes > 0) return true;
  QWidget* window = receiver->window();
  return CodeWindow(window) != nullptr || IsBox(window);
}

bool ScanReader::BoxStands() const {
  if (m_boxes > 0) return true;
  return std::any_of(m_windows.cbegin(), m_windows.cend(), [this](const QPointer<QWidget>& w) {
    return w != nullptr && w->isVisible() && IsBox(w);
  });
}

ScanReader::Way ScanReader::WayOf(const QPointer<QWidget>& owner) const {
  if (owner == nullptr || !IsOpen(owner)) return {.drop = true};
  // Out of sight while a window runs in its place (its help, a new user's form): the scan was
  // made where the operator saw another window, and is no code for this one.
  if (!owner->isVisible() || owner->isMinimized()) return {.drop = true};
  if (BoxStands()) return {};
  auto* dialog = qobject_cast<VMDialog*>(owner.data());
  QWidget* front = Front();
  if (front == owner) {
    // The action that asked goes on with what it had first (the pupil the fee is paid for); a
    // window that takes codes only in its prompts has the scan taken by the next prompt the
    // action opens, or by none.
    if (dialog->RunsCommand()) return {};
    if (dialog->HasCodeField()) return {.window = owner};
    return {.drop = true};
  }
  // A prompt the window's action opened over it.
  const auto* prompt = CodeWindow(front);
  if (prompt != nullptr && prompt->HasCodeField()) {
    for (const QWidget* w = Below(front); w != nullptr; w = Below(w))
      if (w == owner) return {.window = front};
  }
  return {};
}

VMDialog* ScanReader::CardWindow(const Burst& burst) {
  return burst.card ? qobject_cast<VMDialog*>(burst.owner.data()) : nullptr;
}

void ScanReader::Drop(const Burst& scan) {
  Platform::Instance().MessageBeep(MB_ICONHAND);
  if (VMDialog* window = CardWindow(scan)) {
    window->CardComing();
    window->CardGone();
  }
}

void ScanReader::Hold(const QKeyEvent& key, QWidget* receiver, bool character) {
  if (m_reading.keys.empty()) {
    m_reading.origin = receiver;
    m_unendedScanTime = 0;
    m_pauseEndedScanTime = 0;
  }
  m_reading.keys.push_back({std::unique_ptr<QKeyEvent>(key.clone()), receiver});
  if (!character) return;
  ++m_characters;
  m_text += key.text();
  m_lastTime = key.timestamp();
  m_echo.Show(EchoField(m_reading.origin), m_text);
  // The burst ends unless its next character, or the Enter that makes it a scan, comes in time; a
  // scanner without Enter ends it by the pause.
  const bool awaitsEnter =
      !g_bScannerWithoutEnter && m_characters >= kScanKeys && ReadingCouldBeCode(ReadingOwner());
  const unsigned long long gap = awaitsEnter ? kEnterGap : kKeyGap;
  m_quiet.start(static_cast<int>(gap) + kLateMs);
}

void ScanReader::Queue(const QKeyEvent& key, QWidget* receiver) {
  Burst typed;
  typed.keys.push_back({std::unique_ptr<QKeyEvent>(key.clone()), receiver});
  m_decided.push_back(std::move(typed));
}

QWidget* ScanReader::ReadingOwner() const {
  return m_reading.origin != nullptr ? OwnerOf(m_reading.origin->window()) : nullptr;
}

bool ScanReader::ReadingCouldBeCode(QWidget* owner) const {
  // Only what could be a code is a scan: a date's dots or an amount's comma are typing at any pace.
  // The window that would take the scan knows the codes it reads.
  if (m_characters < kScanKeys) return false;
  const VMDialog* codeWindow = owner != nullptr ? CodeWindow(owner) : nullptr;
  return codeWindow != nullptr ? codeWindow->CouldReadAsCode(m_text) : CouldBeCode(m_text);
}

void ScanReader::Decide(bool ended) {
  QWidget* owner = ReadingOwner();
  const bool codeForm = ReadingCouldBeCode(owner);
  const bool endedByPause = !ended && codeForm && g_bScannerWithoutEnter;
  m_unendedScanTime = !ended && !endedByPause && codeForm ? m_lastTime : 0;
  m_pauseEndedScanTime = endedByPause ? m_lastTime : 0;
  if (endedByPause) {
    const QPointer<QWidget> receiver = m_reading.keys.back().receiver;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      m_reading.keys.push_back({MadeEnter(type, m_lastTime), receiver});
  }
  m_echo.Hide();
  // A code's keys that no Enter ended in time tell of a scanner that sends none.
  if (codeForm && !endedByPause && m_enterless.Ended(ended)) LearnScannerWithoutEnter();
  m_reading.scan = (ended || endedByPause) && codeForm;
  m_reading.card = codeForm && m_text.startsWith(kUserCodePrefix);
  m_reading.owner = owner;
  m_decided.push_back(std::move(m_reading));
  m_reading = Burst();
  m_characters = 0;
  m_text.clear();
  m_quiet.stop();
}

void ScanReader::OnQuiet() {
  if (m_reading.keys.empty() || m_checkingQuiet) return;
  // Keys the keyboard typed in time may still wait for a program that was kept from running:
  // they are read before the burst is taken to have ended.
  m_checkingQuiet = true;
  QCoreApplication::processEvents();
  m_checkingQuiet = false;
  if (m_reading.keys.empty() || m_quiet.isActive()) return;
  Decide(false);
  Deliver();
}

void ScanReader::LearnScannerWithoutEnter() {
  QString notice =
      u"Der Barcode-Scanner dieses Arbeitsplatzes sendet nach einem Code kein Enter. TAVIK nimmt "
      u"gescannte Codes deshalb ab jetzt gleich nach ihrer letzten Taste an (abzuschalten an der "
      u"Ausleihtheke: 'Scanner sendet kein Enter')."_s;
  if (!WriteScannerWithoutEnter(true)) {
    notice += u"\n\nDie Einstellung konnte nicht in der Datei '"_s + UnwrittenSettingsFile() +
              u"' gespeichert werden; sie gilt nur, bis TAVIK beendet wird."_s;
  }
  emit ScannerWithoutEnterLearnt();
  // Said over the window in front once the keys delivered are done with; scans wait for it.
  QueuedCall::Post(this,
                   [notice] { VMMessageDlg::ShowNotice(notice, QApplication::activeWindow()); });
}

void ScanReader::Deliver() {
  while (!m_decided.empty()) {
    Burst& burst = m_decided.front();
    if (!burst.started) {
      const Way way = burst.scan ? WayOf(burst.owner) : Way{};
      if (way.drop) {
        Drop(burst);
        m_decided.pop_front();
        continue;
      }
      if (burst.scan && way.window == nullptr) {
        m_waiting.push_back(std::move(burst));
        m_decided.pop_front();
        continue;
      }
      if (VMDialog* window = CardWindow(burst)) window->CardComing();
      if (burst.scan) burst.target = ScanTarget(way.window);
    }
    burst.started = true;
    if (burst.next >= burst.keys.size()) {
      const QPointer<VMDialog> window = CardWindow(burst);
      m_decided.pop_front();
      if (window != nullptr) window->CardGone();
      continue;
    }
    HeldKey key = std::move(burst.keys[burst.next++]);
    QPointer<QWidget> to =
        burst.scan && burst.target != nullptr ? burst.target.data() : KeyboardNow(key.receiver);
    // A window this key opens runs a loop of its own: the keys behind it are delivered there, as
    // the keyboard would have typed them (the rest of a scan whose code opened a message).
    DeliverSoon();
    if (to.isNull()) continue;
    const bool scan = burst.scan;
    m_delivering.emplace_back(key.event.get(), scan);
    QApplication::sendEvent(to, key.event.get());
    m_delivering.erase(std::find(m_delivering.begin(), m_delivering.end(),
                                 std::pair<const QKeyEvent*, bool>(key.event.get(), scan)));
  }
}

void ScanReader::DeliverSoon() {
  QueuedCall::Post(this, [this] { Deliver(); });
}

QWidget* ScanReader::ScanTarget(QWidget* window) {
  QWidget* field = qobject_cast<VMDialog*>(window)->TakeScan();
  return field != nullptr ? field : window;
}

bool ScanReader::WaitingScansCanGo() const {
  if (m_waiting.empty()) return false;
  const Way way = WayOf(m_waiting.front().owner);
  return way.drop || way.window != nullptr;
}

void ScanReader::TakeWaitingScans() {
  // Scans whose window is gone go first, each with the error sound.
  while (!m_waiting.empty() && WayOf(m_waiting.front().owner).drop) {
    Drop(m_waiting.front());
    m_waiting.pop_front();
  }
  if (!WaitingScansCanGo()) return;
  // Only into a window the operator sees: one just shown is asked again once it is on the screen.
  QWidget* window = WayOf(m_waiting.front().owner).window;
  if (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) {
    QTimer::singleShot(kLateMs, this, &ScanReader::TakeWaitingScans);
    return;
  }
  // Behind the keys being delivered now, ahead of everything decided after the scans; each scan
  // finds its way again when its turn comes.
  auto at = m_decided.begin();
  if (at != m_decided.end() && at->started) ++at;
  m_decided.insert(at, std::make_move_iterator(m_waiting.begin()),
                   std::make_move_iterator(m_waiting.end()));
  m_waiting.clear();
  Deliver();
}
