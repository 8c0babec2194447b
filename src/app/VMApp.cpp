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
#include "ui/EventGuard.h"

#include <QGuiApplication>
#include <QLocale>
#include <QWidget>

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
  bool handled = true;
  EventGuard::Run([&] { handled = QApplication::notify(receiver, event); });
  return handled;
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
