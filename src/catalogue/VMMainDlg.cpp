#include "catalogue/VMMainDlg.h"

#include "app/ProgramExit.h"
#include "common/ConfigStrings.h"
#include "data/Config.h"
#include "data/DatabaseConnection.h"
#include "platform/Platform.h"
#include "ui/VMMessageDlg.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QRect>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMainHelpId = 22;
constexpr int kMainTemplate = 107;

} // namespace

VMMainDlg::VMMainDlg(QWidget* parent) : VMDialog(kMainHelpId, kMainTemplate, parent) {
  SetTemplateSize(400, 280);
  AddButton(kExitButton, u"Programm &beenden"_s, QRect(316, 254, 76, 16));
}

bool VMMainDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  setWindowTitle(ConfigString(ConfigRole::MainWindowTitle));
  return true;
}

bool VMMainDlg::OnCommand(int id) {
  if (id == kExitButton) {
    OnExit();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMMainDlg::showEvent(QShowEvent* event) {
  VMDialog::showEvent(event);
  if (QWidget* exitButton = GetDlgItem(kExitButton)) exitButton->setEnabled(PublicMayExit());
}

void VMMainDlg::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (PublicMayExit()) {
    LeaveProgram();
  } else {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
  }
}

void VMMainDlg::OnExit() {
  QString question = u"Wollen Sie TAVIK jetzt beenden ?"_s;
  if (g_bTerminalMode) {
    question += u"\n\nBitte beachten Sie: Da Sie Windows deaktiviert haben, wird der Rechner "
                u"heruntergefahren werden, wenn Sie TAVIK beenden."_s;
  }
  VMMessageDlg box(question, u"Abbruch"_s, u"TAVIK beenden"_s, QString(), this);
  if (box.DoModal() != 1) LeaveProgram();
}

void VMMainDlg::LeaveProgram() {
  ExitProgram(g_bTerminalMode, false, true);
  CloseMainWindow();
}

void VMMainDlg::CloseMainWindow() {
  EndDialog(IDOK);
}

bool VMMainDlg::PublicMayExit() {
  return g_pConfigSet != nullptr && g_pConfigSet->m_Run_ShutdownPublic;
}
