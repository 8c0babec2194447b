#include "TestDlg.h"
#include "UiTest.h"

#include "data/engine/BusyWait.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/QueuedCall.h"
#include "platform/Platform.h"
#include "support/FakeWaitClock.h"
#include "support/TempDir.h"
#include "ui/BusyWaitWindow.h"
#include "ui/VMBusyWaitDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A window of the program's below the wait: it counts its paintings and the focus its field
// loses.
class WindowBelow : public QWidget {
public:
  WindowBelow() : field(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(field);
    field->installEventFilter(this);
    resize(300, 100);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == field && event->type() == QEvent::FocusOut) ++focusLost;
    return false;
  }

  QLineEdit* field;
  int paintings = 0;
  int focusLost = 0;

protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    ++paintings;
    QPainter(this).fillRect(rect(), Qt::white);
  }
};

// The program's window of a long wait behind the engine's hooks, while another connection holds
// the write lock of a database. The wait runs on a clock of the test's own: no time passes.
class BusyWaitWindowTest : public UiTest {
protected:
  void SetUp() override {
    BusyWait::SetClock(&clock);
    BusyWait::InstallWindowHooks(BusyWaitWindow::Hooks());
    Database setup;
    setup.Open(Path());
    setup.Execute(u"CREATE TABLE CountsTab (Value INTEGER)"_s);
    setup.Execute(u"INSERT INTO CountsTab VALUES (1)"_s);
    other.Open(Path(), false);
    other.Execute(u"BEGIN IMMEDIATE"_s);
    db.Open(Path(), false);
    below.show();
    below.activateWindow();
    below.field->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    clock.SetOnSleep({});
    if (held) other.Execute(u"ROLLBACK"_s);
    BusyWait::InstallWindowHooks({});
    BusyWait::SetClock(nullptr);
  }
  QString Path() const { return dir.filePath(u"busy.db"_s); }

  // The wait's window while it stands.
  static VMBusyWaitDlg* WaitWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* wait = qobject_cast<VMBusyWaitDlg*>(window); wait && wait->isVisible()) return wait;
    return nullptr;
  }

  // Runs a write that meets the lock, with act called after each sleep of its wait with the
  // milliseconds waited; true when it failed busy.
  bool WriteWaiting(const std::function<void(int waitedMs)>& act) {
    const int sleptBefore = clock.TotalSlept();
    clock.SetOnSleep([this, sleptBefore, act] { act(clock.TotalSlept() - sleptBefore); });
    bool busy = false;
    try {
      db.Execute(u"UPDATE CountsTab SET Value=Value+1"_s);
    } catch (const DbException& error) {
      busy = error.IsBusy();
    }
    clock.SetOnSleep({});
    return busy;
  }
  void Release() {
    other.Execute(u"ROLLBACK"_s);
    held = false;
  }

  TempDir dir;
  FakeWaitClock clock;
  Database other;
  Database db;
  bool held = true;
  WindowBelow below;
};

// Past its quiet second the wait shows its window, application-modal with its button focused, and
// the windows below paint while it stands. Each way staff have to stop it ends the wait at once
// as a wait that ran out: the statement fails busy, and the step's later statements fail without
// a wait. Enter stops nothing (a scanner's), and the window below never learns of the focus the
// window took, which it has back afterwards.
TEST_F(BusyWaitWindowTest, TheWindowsPaintAndStaffEndTheWait) {
  struct Way {
    const char* name;
    std::function<void(VMBusyWaitDlg&)> stop;
  };
  const auto key = [](int code) {
    return [code](VMBusyWaitDlg& window) {
      QWidget* focus = window.focusWidget() != nullptr ? window.focusWidget() : &window;
      QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier));
      QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier));
    };
  };
  const Way ways[] = {
      {"Nicht mehr warten", key(Qt::Key_Space)},
      {"Escape", key(Qt::Key_Escape)},
      {"the close box",
       [](VMBusyWaitDlg& window) { QCoreApplication::postEvent(&window, new QCloseEvent); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const BusyWait::Step step;
    const int paintedBefore = below.paintings;
    int paintedWhileWaiting = 0;
    QString text;
    bool modal = false;
    bool buttonFocused = false;
    QPointer<VMBusyWaitDlg> window;
    int waitedAtStop = 0;
    const bool busy = WriteWaiting([&](int waited) {
      if (waited < BusyWait::kQuietMs) EXPECT_EQ(WaitWindow(), nullptr);
      if (window == nullptr) window = WaitWindow();
      if (window == nullptr) return;
      if (waited == 2000) {
        text = window->DescriptiveText();
        modal = window->windowModality() == Qt::ApplicationModal;
        auto* button = qobject_cast<QPushButton*>(window->GetDlgItem(IDCANCEL));
        buttonFocused =
            button != nullptr && button->hasFocus() && button->text() == u"Nicht mehr warten"_s;
        below.update();
        key(Qt::Key_Return)(*window);
      }
      if (waited == 3000) {
        paintedWhileWaiting = below.paintings - paintedBefore;
        EXPECT_FALSE(window->Stopped()) << "Enter stopped the wait";
        way.stop(*window);
        waitedAtStop = waited;
      }
    });
    EXPECT_TRUE(busy);
    EXPECT_EQ(text, u"Ein anderer Arbeitsplatz schreibt gerade in die Datenbank. TAVIK wartet, "
                    u"bis er fertig ist (höchstens noch 29 Sekunden)."_s);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(buttonFocused);
    EXPECT_GT(paintedWhileWaiting, 0);
    // Stopped at the next look, within one sleep.
    EXPECT_GT(waitedAtStop, 0);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(WaitWindow(), nullptr);
    const int slept = clock.TotalSlept();
    EXPECT_THROW(db.Execute(u"UPDATE CountsTab SET Value=Value+1"_s), DbException);
    EXPECT_EQ(clock.TotalSlept(), slept);
    EXPECT_EQ(WaitWindow(), nullptr);
    EXPECT_EQ(below.focusLost, 0);
    EXPECT_EQ(QApplication::activeWindow(), &below);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &below);
    EXPECT_EQ(QApplication::focusWidget(), below.field);
  }
}

// The program's work that was queued before the wait (a posted dialog message, a scan's delivery)
// or during it runs after it, once, in order; an object deleted later is deleted after it too.
TEST_F(BusyWaitWindowTest, QueuedWorkRunsAfterTheWaitOnce) {
  QObject receiver;
  QStringList ran;
  QueuedCall::Post(&receiver, [&ran] { ran.append(u"before"_s); });
  QPointer<QObject> deletedLater = new QObject;
  deletedLater->deleteLater();
  bool posted = false;
  int pumpsSeen = 0;
  const bool busy = WriteWaiting([&](int waited) {
    if (WaitWindow() != nullptr) ++pumpsSeen;
    EXPECT_TRUE(ran.isEmpty()) << ran.join(u", "_s).toStdString();
    EXPECT_FALSE(deletedLater.isNull());
    if (waited >= 2000 && !posted) {
      QueuedCall::Post(&receiver, [&ran] { ran.append(u"during"_s); });
      posted = true;
    }
    if (waited >= 5000 && held) Release();
  });
  EXPECT_FALSE(busy);
  EXPECT_GT(pumpsSeen, 50);
  EXPECT_TRUE(ran.isEmpty());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ran, (QStringList{u"before"_s, u"during"_s}));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(ran.size(), 2);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(deletedLater.isNull());
}

// A wait in a command of a dialog running its own modal loop: the loop goes on after the wait,
// Escape to stop the wait ends no dialog below it, and what the command deleted later before the
// wait stays until the command is done.
TEST_F(BusyWaitWindowTest, ADialogsModalLoopGoesOnAfterAWaitInItsCommand) {
  TestDlg dialog({IDOK, IDCANCEL});
  bool busy = false;
  bool aliveThroughTheWait = true;
  QueuedCall::Post(&dialog, [&] {
    QPointer<QObject> deletedLater = new QObject;
    deletedLater->deleteLater();
    busy = WriteWaiting([&](int waited) {
      aliveThroughTheWait = aliveThroughTheWait && !deletedLater.isNull();
      if (waited == 2000) {
        QWidget* wait = WaitWindow();
        ASSERT_NE(wait, nullptr);
        QCoreApplication::postEvent(
            wait->focusWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      }
    });
    EXPECT_TRUE(dialog.isVisible());
    QueuedCall::Post(&dialog, [&dialog] { dialog.EndDialog(IDOK); });
  });
  EXPECT_EQ(dialog.exec(), IDOK);
  EXPECT_TRUE(busy);
  EXPECT_TRUE(aliveThroughTheWait);
}

} // namespace
