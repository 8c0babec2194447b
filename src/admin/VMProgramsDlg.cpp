/*
 * Runs the terminal mode's program starter. The constructor lays out three fixed buttons and six
 * configurable ones in dialog units. OnInitDialog decodes the settings field Misc_Execute into
 * m_entries and shows their captions. OnCommand sends a click on a program button either to its
 * target or, while the checkable configure button is down, to Configure, which lets the operator
 * pick a file and a caption. Configure changes m_entries, Store writes them back encoded, and a
 * failed write restores the previous entries so that the captions always match what was last
 * stored.
 */
#include "admin/VMProgramsDlg.h"

#include "admin/ProgramStarter.h"
#include "common/ShellSetting.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "ui/ModalRunner.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kProgramsHelpId = 39;
constexpr uint16_t kProgramCaptionLength = 30;
const QString kConfigureCaption = u"Schaltfläche konfigurieren"_s;

} // namespace

VMProgramsDlg::VMProgramsDlg(QWidget* parent) : VMDialog(kProgramsHelpId, 179, parent) {
  SetTemplateSize(260, 206);
  auto* standard = new QGroupBox(u" Standardschaltflächen "_s, this);
  standard->setGeometry(DialogUnitsToPixels(QRect(8, 40, 118, 90)));
  RegisterControl(289, standard);
  AddButton(kDesktopButton, u"TAVIK beenden,\nArbeitsoberfläche\n(Desktop) starten"_s,
            QRect(14, 54, 106, 32));
  AddButton(kFileManagerButton, u"Dateimanager starten"_s, QRect(14, 92, 106, 14));
  AddButton(kStartFileButton, u"Programm starten.."_s, QRect(14, 110, 106, 14));
  auto* configurable = new QGroupBox(u" konfigurierbare Schaltflächen "_s, this);
  configurable->setGeometry(DialogUnitsToPixels(QRect(134, 40, 118, 126)));
  RegisterControl(292, configurable);
  m_btnConfigure = AddButton(kConfigureButton, kConfigureCaption, QRect(140, 54, 106, 14));
  m_btnConfigure->setCheckable(true);
  // The buttons are stacked 15 dialog units apart from y 74, so the sixth (k 5) starts at y 149
  // and ends at 162, inside the group frame that reaches down to 166.
  for (int k = 0; k < ProgramButtonsCodec::kButtons; ++k) {
    AddButton(kProgramButtons.at(static_cast<size_t>(k)), u"Programm %1"_s.arg(k + 1),
              QRect(140, 74 + k * 15, 106, 13));
  }
  AddButton(IDCANCEL, u"Ende"_s, QRect(196, 196, 56, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(196, 10, 56, 14));
  // The group frames stay behind their buttons.
  standard->lower();
  configurable->lower();
}

bool VMProgramsDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  m_entries = ProgramButtonsCodec::Decode(g_pConfigSet != nullptr ? g_pConfigSet->m_Misc_Execute
                                                                  : QString());
  ShowCaptions();
  SetConfigureMode(false);
  // The desktop button only makes sense when the desktop is deactivated, so it stays disabled
  // without a settings record or with that setting off.
  GetDlgItem(kDesktopButton)
      ->setEnabled(g_pConfigSet != nullptr && g_pConfigSet->m_Run_DeactivateWindows);
  return true;
}

bool VMProgramsDlg::OnCommand(int id) {
  if (id == kConfigureButton) {
    SetConfigureMode(m_btnConfigure->isChecked());
    return true;
  }
  // The program buttons are matched before configure mode is ended below, because OnProgramButton
  // reads the configure button's state; in the other order every click would start the target.
  for (int k = 0; k < ProgramButtonsCodec::kButtons; ++k) {
    if (id == kProgramButtons.at(static_cast<size_t>(k))) {
      OnProgramButton(k);
      return true;
    }
  }
  // Every other button ends the configure mode.
  SetConfigureMode(false);
  switch (id) {
    case kDesktopButton:
      OnDesktop();
      return true;
    case kFileManagerButton:
      // If the file manager cannot be started, the empty target goes through StartTarget, so the
      // operator gets its notice when ProgramStarter::Start fails too.
      if (!ProgramStarter::StartFileManager()) StartTarget(QString());
      return true;
    case kStartFileButton:
      if (const QString file = ChooseFile(); !file.isEmpty()) StartTarget(file);
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMProgramsDlg::SetConfigureMode(bool on) {
  m_btnConfigure->setChecked(on);
  m_btnConfigure->setText(on ? u"auf Schaltfläche klicken.."_s : kConfigureCaption);
}

void VMProgramsDlg::ShowCaptions() {
  for (int k = 0; k < ProgramButtonsCodec::kButtons; ++k) {
    qobject_cast<QPushButton*>(GetDlgItem(kProgramButtons.at(static_cast<size_t>(k))))
        ->setText(m_entries.at(static_cast<size_t>(k)).caption);
  }
}

void VMProgramsDlg::OnProgramButton(int index) {
  if (!m_btnConfigure->isChecked()) {
    StartTarget(m_entries.at(static_cast<size_t>(index)).target);
    return;
  }
  // Configure mode ends before the file dialog opens, so a cancelled choice leaves the dialog in
  // normal mode.
  SetConfigureMode(false);
  Configure(index);
}

void VMProgramsDlg::Configure(int index) {
  const QString file = ChooseFile();
  if (file.isEmpty()) return;
  // Encode joins captions and targets with this separator, so a path that contains it could not be
  // decoded back into the same pairs.
  if (ProgramButtonsCodec::HoldsSeparator(file)) {
    VMMessageDlg::ShowNotice(u"Der Pfad der gewählten Datei enthält die Zeichenfolge '_@_' und "
                             u"kann deshalb nicht gespeichert werden."_s,
                             this);
    return;
  }
  QString caption;
  for (;;) {
    // The caption offered is the file's name without its last suffix, e.g. "report.final.pdf"
    // gives "report.final", and the prompt accepts at most 30 characters.
    VMInputDlg prompt(u"Geben Sie die Bezeichnung für die Schaltfläche ein:"_s,
                      QFileInfo(file).completeBaseName(), kProgramCaptionLength, this);
    if (prompt.DoModal() == IDCANCEL) return;
    caption = prompt.Value().trimmed();
    // The separator in a caption would shift every later pair of the stored field.
    if (!caption.isEmpty() && !ProgramButtonsCodec::HoldsSeparator(caption)) break;
  }
  // The table is kept so that a failed Store can restore it; ShowCaptions runs in both cases.
  const ProgramButtonsCodec::Entries previous = m_entries;
  m_entries.at(static_cast<size_t>(index)) = {caption, file};
  if (!Store()) m_entries = previous;
  ShowCaptions();
}

QString VMProgramsDlg::ChooseFile() {
  // "Anwendungen" shows the programs only: on this system they carry no suffix to filter by.
  const QString programs = u"Anwendungen (*)"_s;
  return ModalRunner::Instance().GetOpenFileName(this, u"Anwendung/Datei auswählen:"_s, QString(),
                                                 u"Alle Dateien (*);;"_s + programs, nullptr,
                                                 programs);
}

void VMProgramsDlg::StartTarget(const QString& target) {
  if (!ProgramStarter::Start(target))
    VMMessageDlg::ShowNotice(u"Das Programm konnte nicht gestartet werden."_s, this);
}

void VMProgramsDlg::OnDesktop() {
  VMMessageDlg question(u"Wollen Sie TAVIK beenden und die Arbeitsoberfläche (Desktop) "
                        u"aktivieren ?"_s,
                        u"Abbruch"_s, u"Arbeitsoberfläche aktivieren"_s, QString(), this);
  // The code goes on only with result 2, the second button, "Arbeitsoberfläche aktivieren";
  // "Abbruch" or closing the box returns.
  if (question.DoModal() != 2) return;
  // Without the setting written the restart would bring the terminal mode back.
  if (!SetWindowsShell(true)) {
    VMMessageDlg::ShowNotice(u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die "
                             u"Arbeitsoberfläche (Desktop) wurde nicht reaktiviert !"_s,
                             this);
    return;
  }
  // The result kExitAndRestart lets the caller tell a departure for the desktop from the plain
  // cancel result.
  EndDialog(kExitAndRestart);
}

bool VMProgramsDlg::Store() {
  try {
    // Edit opens the record for writing and Update stores it; when either throws, CancelUpdate
    // drops the pending edit before the error is shown.
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_Execute = ProgramButtonsCodec::Encode(m_entries);
    g_pConfig->Update();
    return true;
  } catch (const DbException& error) {
    g_pConfigSet->CancelUpdate();
    ErrorGuard::ShowDbError(error);
    return false;
  }
}
