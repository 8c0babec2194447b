#include "support/gui/ScannerKeys.h"

#include "ui/ScanReader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QEvent::Type kPostedKey = static_cast<QEvent::Type>(QEvent::registerEventType());

// One key press or release waiting in the event queue.
class PostedKey : public QEvent {
public:
  PostedKey(QEvent::Type keyType, int key, QString text, unsigned long long time)
      : QEvent(kPostedKey), keyType(keyType), key(key), text(std::move(text)), time(time) {}

  QEvent::Type keyType;
  int key;
  QString text;
  unsigned long long time;
};

// Key presses and releases posted and not yet delivered, of every keyboard.
int& PendingKeys() {
  static int pending = 0;
  return pending;
}

int KeyOf(QChar c) {
  if (c == u'\r') return Qt::Key_Return;
  if (c == u'\t') return Qt::Key_Tab;
  if (c == u'\b') return Qt::Key_Backspace;
  if (c == u'\x1b') return Qt::Key_Escape;
  if (c == ScannerKeys::kBacktab) return Qt::Key_Backtab;
  if (c.isDigit()) return Qt::Key_0 + c.digitValue();
  if (c.isLetter() && c.unicode() < 128) return Qt::Key_A + (c.toUpper().unicode() - u'A');
  // The other characters of codes (+ - . $ blank) have the key of their Latin-1 code.
  return c.unicode();
}

} // namespace

ScannerKeys::ScannerKeys() { qApp->installEventFilter(this); }

ScannerKeys::~ScannerKeys() {
  qApp->removeEventFilter(this);
  // Keys still queued go with the keyboard.
  QCoreApplication::removePostedEvents(this, kPostedKey);
  PendingKeys() = 0;
}

unsigned long long ScannerKeys::Post(const QString& keys, unsigned long long time,
                                     unsigned long long pace) {
  unsigned long long last = time;
  for (const QChar c : keys) {
    const int key = KeyOf(c);
    const QString text = key == Qt::Key_Backtab ? QString() : QString(c);
    QCoreApplication::postEvent(this, new PostedKey(QEvent::KeyPress, key, text, time));
    QCoreApplication::postEvent(this, new PostedKey(QEvent::KeyRelease, key, text, time));
    PendingKeys() += 2;
    last = time;
    time += pace;
  }
  return last;
}

bool ScannerKeys::Deliver() {
  // Only against a wait that never ends.
  constexpr int kHangGuardMs = 60000;
  // What the keys posted in turn (a field's message shown once the focus has moved) runs too.
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    QCoreApplication::sendPostedEvents();
    // Posted keys wait for a loop of the right depth where a window's own loop runs.
    if (!QTest::qWaitFor([] { return PendingKeys() == 0 && !ScanReader::Busy(); }, kHangGuardMs))
      return false;
  }
  return true;
}

QWidget* ScannerKeys::FocusWindow() const {
  for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it) {
    if (*it != nullptr && (*it)->isVisible()) return *it;
  }
  return nullptr;
}

bool ScannerKeys::StaysUntilALaterEnter(QWidget& window, unsigned long long lastKey) {
  QCoreApplication::sendPostedEvents(this, kPostedKey);
  if (!window.isVisible()) return false;
  Post(u"\r"_s, lastKey + 1000);
  QCoreApplication::sendPostedEvents(this, kPostedKey);
  return !window.isVisible();
}

bool ScannerKeys::event(QEvent* event) {
  if (event->type() != kPostedKey) return QObject::event(event);
  const auto* posted = static_cast<PostedKey*>(event);
  --PendingKeys();
  QWidget* window = FocusWindow();
  if (window == nullptr) return true;
  QWidget* receiver = window->focusWidget() != nullptr ? window->focusWidget() : window;
  const Qt::KeyboardModifiers modifiers =
      posted->key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
  QKeyEvent key(posted->keyType, posted->key, modifiers, posted->text);
  key.setTimestamp(posted->time);
  QApplication::sendEvent(receiver, &key);
  return true;
}

bool ScannerKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Tooltips never take the keyboard.
    if (widget->isWindow() && widget->windowType() != Qt::ToolTip) {
      m_windows.removeAll(widget);
      m_windows.append(widget);
    }
  }
  return false;
}
