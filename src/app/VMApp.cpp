#include "app/VMApp.h"

#include "app/GuiHooks.h"
#include "app/ProgramExit.h"
#include "app/ProgramStartState.h"
#include "app/QtTranslations.h"
#include "app/RunStartup.h"
#include "catalogue/VMMainDlg.h"
#include "common/ConfigStrings.h"
#include "common/Conversions.h"
#include "data/connection/DatabaseConnection.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "platform/HandOverFolder.h"
#include "platform/Platform.h"
#include "platform/SystemServices.h"
#include "ui/DialogLinks.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScopedValueRollback>
#include <QWidget>

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr int kInternalErrorBeeps = 4;
constexpr int kInternalErrorBeepPauseMs = 600;

void ReportInternalError() {
  AfxMessageBox(u"TAVIK wird aufgrund eines internen Fehlers beendet."_s);
  for (int beep = 0; beep < kInternalErrorBeeps; ++beep) {
    Platform::Instance().Sleep(kInternalErrorBeepPauseMs);
    Platform::Instance().MessageBeep(MB_ICONHAND);
  }
}

// While the last line of defence shows a message, the windows below it still paint and tick: an
// error they raise again is written to the log instead of stacking up boxes.
bool& ShowingEscapedError() {
  static bool showing = false;
  return showing;
}

void ShowEscapedError(const QString& text) {
  bool& showing = ShowingEscapedError();
  if (showing) {
    qCritical("%s", qUtf8Printable(text));
    return;
  }
  const QScopedValueRollback<bool> whileShown(showing, true);
  ErrorGuard::ShowMessage(text);
}

QString InternalErrorOfAction(const QString& detail) {
  QString text = u"Bei dieser Aktion ist ein interner Fehler aufgetreten; sie wurde abgebrochen. "
                 u"TAVIK läuft weiter. Bitte prüfen Sie, ob die Aktion ausgeführt wurde, und "
                 u"versuchen Sie es gegebenenfalls noch einmal."_s;
  if (!detail.isEmpty()) text += u"\n\n(Fehlermeldung: "_s + detail + u')';
  return text;
}

void RunMainWindow() {
  VMMainDlg mainWindow(nullptr);
  DialogLinks::SetMainWindow(&mainWindow);
  mainWindow.DoModal();
}

} // namespace

VMApp::VMApp(int& argc, char** argv) : QApplication(argc, argv) {}

VMApp::~VMApp() { GuiHooks::Uninstall(); }

bool VMApp::InitInstance() {
  // Window captions without a title of their own show this name, not the executable's.
  QGuiApplication::setApplicationDisplayName(u"TAVIK"_s);
  SetProgramStartState();
  // A German program: Qt's widgets write numbers and dates, and its dialogs speak, in German
  // whatever the locale says (only the currency symbol follows the locale).
  QLocale::setDefault(ProgramLocale());
  QtTranslations::Install();
  GuiHooks::Install();
  Platform& platform = Platform::Instance();
  if (!platform.AcquireSingleInstance(ConfigString(ConfigRole::MainWindowTitle))) return false;
  platform.SetActivationHandler(&VMApp::ActivateMainWindow);
  // A program killed during an import or a merge left the source's records in its hand-over
  // folders; no other program of this user runs now, and a lock guards those in use.
  HandOverFolder::ClearLeftovers();
  DialogLinks::SetExitProgram(&ExitProgram);
  DialogLinks::SetTerminalMode([] { return g_bTerminalMode; });
  try {
    if (RunStartup()) RunMainWindow();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
  } catch (const std::bad_alloc&) {
    ErrorGuard::ShowMemoryError();
  } catch (...) {
    ReportInternalError();
  }
  return true;
}

bool VMApp::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const DbException& error) {
    ShowEscapedError(ErrorGuard::GuardedMessage(error));
  } catch (const std::bad_alloc&) {
    ShowEscapedError(ErrorGuard::MemoryMessage());
  } catch (const std::exception& error) {
    ShowEscapedError(InternalErrorOfAction(QString::fromUtf8(error.what())));
  } catch (...) {
    ShowEscapedError(InternalErrorOfAction(QString()));
  }
  return true;
}

void VMApp::ActivateMainWindow() {
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr || window == DialogLinks::MainWindow()) {
    window = DialogLinks::MainWindow();
    if (window == nullptr) return;
    if (window->isMinimized()) window->showNormal();
  }
  window->raise();
  window->activateWindow();
}
