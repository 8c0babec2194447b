#include "ui/ScanReader.h"

#include "ui/EntryEdit.h"
#include "ui/KeyKinds.h"

#include "ui/VMDialog.h"
#include "ui/VMMessageDlg.h"

#include <QApplication>
#include <QKeyEvent>

using KeyKinds::IsModifierKey;
using KeyKinds::IsPlainEnter;
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>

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

bool IsBox(const QWidget* window) {
  return qobject_cast<const VMMessageDlg*>(window) != nullptr ||
         qobject_cast<const QMessageBox*>(window) != nullptr;
}

// The window a key is typed for: a field's menu belongs to the field's window.
QWidget* WindowOf(QWidget* receiver) {
  QWidget* window = receiver->window();
  if (auto* menu = qobject_cast<QMenu*>(window); menu != nullptr && menu->parentWidget() != nullptr)
    return menu->parentWidget()->window();
  return window;
}

// Where a key typed for receiver goes now that the keys before it are delivered: to the control
// that has the keyboard in its window (a key before it may have moved it), or, where that window
// is gone (a menu that closed), in the window below.
QWidget* KeyboardNow(QWidget* receiver) {
  if (receiver == nullptr) return QApplication::focusWidget();
  QWidget* window = receiver->window();
  if (!window->isVisible()) window = WindowOf(receiver);
  if (!window->isVisible()) return QApplication::focusWidget();
  return window->focusWidget() != nullptr ? window->focusWidget() : receiver;
}

bool CanTakeScan(const QWidget* window) {
  return window != nullptr && window->isVisible() && !IsBox(window);
}

} // namespace

ScanReader::BoxStanding::BoxStanding() {
  if (ScanReader* reader = Current()) ++reader->m_boxes;
}

ScanReader::BoxStanding::~BoxStanding() {
  ScanReader* reader = Current();
  if (reader == nullptr) return;
  --reader->m_boxes;
  QMetaObject::invokeMethod(reader, &ScanReader::TakeWaitingScans, Qt::QueuedConnection);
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
  reader->m_decided.clear();
  reader->m_waiting.clear();
}

bool ScanReader::Take(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::Hide || type == QEvent::Show) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow() && !m_waiting.empty()) {
    // Once the box is gone (and what its answer does is done), or a window that may take them
    // has come, the scans made meanwhile go.
    QMetaObject::invokeMethod(this, &ScanReader::TakeWaitingScans, Qt::QueuedConnection);
    return false;
  }
  if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
    return false;
  // A key this reader delivers, also on its way to the parents of its receiver.
  if (std::find(m_delivering.cbegin(), m_delivering.cend(), event) != m_delivering.cend())
    return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  auto* receiver = static_cast<QWidget*>(watched);
  const bool read = key.timestamp() != 0 && Reads(receiver);
  const bool reading = !m_reading.keys.empty();
  if (type == QEvent::KeyRelease || IsModifierKey(key.key())) {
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
  if (!read) {
    if (!reading && m_decided.empty()) return false;
    if (reading) Decide(false);
    Queue(key, receiver);
    Deliver();
    return true;
  }
  const unsigned long long time = key.timestamp();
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
  if (m_decided.empty()) return false;
  Queue(key, receiver);
  Deliver();
  return true;
}

bool ScanReader::Reads(QWidget* receiver) const {
  if (m_boxes > 0) return true;
  QWidget* window = WindowOf(receiver);
  if (IsBox(window)) return true;
  const auto* dialog = qobject_cast<const VMDialog*>(window);
  return dialog != nullptr && dialog->ReadsScans();
}

bool ScanReader::BoxStands() const {
  if (m_boxes > 0) return true;
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.cbegin(), windows.cend(),
                     [](const QWidget* window) { return window->isVisible() && IsBox(window); });
}

void ScanReader::Hold(const QKeyEvent& key, QWidget* receiver, bool character) {
  if (m_reading.keys.empty()) m_reading.origin = receiver;
  m_reading.keys.push_back({std::unique_ptr<QKeyEvent>(key.clone()), receiver});
  if (!character) return;
  ++m_characters;
  m_lastTime = key.timestamp();
  // The burst ends unless its next character, or the Enter that makes it a scan, comes in time.
  const unsigned long long gap = m_characters >= kScanKeys ? kEnterGap : kKeyGap;
  m_quiet.start(static_cast<int>(gap) + kLateMs);
}

void ScanReader::Queue(const QKeyEvent& key, QWidget* receiver) {
  Burst typed;
  typed.keys.push_back({std::unique_ptr<QKeyEvent>(key.clone()), receiver});
  m_decided.push_back(std::move(typed));
}

void ScanReader::Decide(bool scan) {
  m_reading.scan = scan;
  m_decided.push_back(std::move(m_reading));
  m_reading = Burst();
  m_characters = 0;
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

void ScanReader::Deliver() {
  while (!m_decided.empty()) {
    Burst& burst = m_decided.front();
    if (!burst.started) {
      if (burst.scan && BoxStands()) {
        m_waiting.push_back(std::move(burst));
        m_decided.pop_front();
        continue;
      }
      burst.started = true;
      if (burst.scan) burst.target = ScanTarget(burst.origin);
    }
    if (burst.next >= burst.keys.size()) {
      if (burst.scan && burst.target != nullptr) {
        m_scanField = burst.target;
        m_scanText = EntryEdit::Text(burst.target);
      }
      m_decided.pop_front();
      continue;
    }
    HeldKey key = std::move(burst.keys[burst.next++]);
    QPointer<QWidget> to =
        burst.scan && burst.target != nullptr ? burst.target.data() : KeyboardNow(key.receiver);
    // A window this key opens runs a loop of its own: the keys behind it are delivered there, as
    // the keyboard would have typed them (the rest of a scan whose code opened a message).
    DeliverSoon();
    if (to.isNull()) continue;
    m_delivering.push_back(key.event.get());
    QApplication::sendEvent(to, key.event.get());
    m_delivering.erase(std::find(m_delivering.begin(), m_delivering.end(), key.event.get()));
  }
}

void ScanReader::DeliverSoon() {
  QMetaObject::invokeMethod(this, &ScanReader::Deliver, Qt::QueuedConnection);
}

QWidget* ScanReader::ScanWindow(QWidget* origin) {
  QWidget* window = origin != nullptr ? WindowOf(origin) : nullptr;
  // A scan made while a box stood goes where the keyboard is once it has been answered.
  if (!CanTakeScan(window)) window = QApplication::activeModalWidget();
  if (!CanTakeScan(window)) window = QApplication::activeWindow();
  if (CanTakeScan(window)) return window;
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto reading = std::find_if(windows.cbegin(), windows.cend(), [](QWidget* w) {
    const auto* dialog = qobject_cast<VMDialog*>(w);
    return dialog != nullptr && dialog->isVisible() && dialog->ReadsScans();
  });
  return reading != windows.cend() ? *reading : nullptr;
}

QWidget* ScanReader::ScanTarget(QWidget* origin) const {
  // A field's menu the scan was typed into closes.
  if (auto* menu = origin != nullptr ? qobject_cast<QMenu*>(origin->window()) : nullptr) {
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    menu->hide();
  }
  QWidget* window = ScanWindow(origin);
  if (window == nullptr) return nullptr;
  auto* dialog = qobject_cast<VMDialog*>(window);
  QWidget* field = dialog != nullptr ? dialog->TakeScan() : nullptr;
  if (field == nullptr) return window->focusWidget() != nullptr ? window->focusWidget() : window;
  // Each scan is one whole code: it replaces the one the last scan left there, waiting for "OK".
  // Keys typed there since stay, the first keys of this scan among them where the program got
  // to them too late to see them as a scan's.
  if (field == m_scanField && EntryEdit::Text(field) == m_scanText) EntryEdit::SelectAll(field);
  return field;
}

bool ScanReader::WaitingScansCanGo() const {
  if (m_waiting.empty() || BoxStands()) return false;
  // A scan made while a box stood is a code: it waits for a field that takes codes (the next
  // prompt, where the dialog below the box has none of its own).
  const auto* dialog = qobject_cast<const VMDialog*>(ScanWindow(m_waiting.front().origin));
  return dialog != nullptr && dialog->HasCodeField();
}

void ScanReader::TakeWaitingScans() {
  if (!WaitingScansCanGo()) return;
  // Only into a window the operator sees: one just shown is asked again once it is on the screen.
  QWidget* window = ScanWindow(m_waiting.front().origin);
  if (window->windowHandle() == nullptr || !window->windowHandle()->isExposed()) {
    QTimer::singleShot(kLateMs, this, &ScanReader::TakeWaitingScans);
    return;
  }
  // Behind the keys being delivered now, ahead of everything decided after the scans.
  auto at = m_decided.begin();
  if (at != m_decided.end() && at->started) ++at;
  m_decided.insert(at, std::make_move_iterator(m_waiting.begin()),
                   std::make_move_iterator(m_waiting.end()));
  m_waiting.clear();
  Deliver();
}
