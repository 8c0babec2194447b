#include "ui/ModalRunner.h"

#include "platform/Platform.h"
#include "ui/ExecutableFilesFilter.h"
#include "ui/FileDialogFolder.h"
#include "ui/ModalScript.h"
#include "ui/SuffixedFileDialog.h"
#include "ui/VMDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Queued calls that a handler's clicks start (a posted help click, a chained close) run before the
// scripted dialog counts as left open; a chain settles within a few rounds.
constexpr int kSettleRounds = 20;

QString ClassName(const QDialog& dialog) {
  const char* mangled = typeid(dialog).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

bool NoDisplay() {
  return QGuiApplication::platformName() == QStringLiteral("offscreen") ||
         QGuiApplication::platformName() == QStringLiteral("minimal");
}

struct BoxButton {
  QMessageBox::StandardButton button;
  const char16_t* caption;
  QMessageBox::ButtonRole role;
  int id;
};

// The buttons of a system message box style, in the order they stand, with German captions.
std::vector<BoxButton> ButtonsOf(unsigned style) {
  const BoxButton ok{QMessageBox::Ok, u"OK", QMessageBox::AcceptRole, IDOK};
  const BoxButton cancel{QMessageBox::Cancel, u"Abbrechen", QMessageBox::RejectRole, IDCANCEL};
  const BoxButton yes{QMessageBox::Yes, u"Ja", QMessageBox::YesRole, IDYES};
  const BoxButton no{QMessageBox::No, u"Nein", QMessageBox::NoRole, IDNO};
  const BoxButton retry{QMessageBox::Retry, u"Wiederholen", QMessageBox::AcceptRole, IDRETRY};
  switch (style & 0x0Fu) {
    case MB_OKCANCEL:
      return {ok, cancel};
    case MB_YESNOCANCEL:
      return {yes, no, cancel};
    case MB_YESNO:
      return {yes, no};
    case MB_RETRYCANCEL:
      return {retry, cancel};
    default:
      return {ok};
  }
}

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & 0xF0u) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// The window that has the keyboard, to get it back once dialog ends. A box that has just ended
// (an amount prompt asking again at once) still counts as the active window until the server's
// focus has moved: then the window the box stood over, the newest modal one, is meant.
QWidget* WindowWithTheKeyboard(const QDialog& dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != &dialog && active->isVisible()) return active;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && modal != &dialog && modal->isVisible()) return modal;
  return dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
}

} // namespace

ModalRunner& ModalRunner::Instance() {
  static ModalRunner runner;
  return runner;
}

ModalScript* ModalRunner::SetScript(ModalScript* script) { return std::exchange(m_script, script); }

QString ModalRunner::Describe(const QDialog& dialog) {
  QString text;
  if (const auto* vm = qobject_cast<const VMDialog*>(&dialog)) {
    text = vm->DescriptiveText();
  } else if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
    text = box->text();
  } else {
    text = dialog.windowTitle();
  }
  return ClassName(dialog) + QStringLiteral(" \"") + text + QStringLiteral("\"");
}

void ModalRunner::ReportUnexpected(const QString& what) {
  if (m_script != nullptr) {
    m_script->ReportUnexpected(what);
  } else {
    qCritical("%s", qUtf8Printable(what));
  }
}

int ModalRunner::Run(QDialog& dialog) {
  // The window that has the keyboard gets it back when the dialog ends, with the field that had
  // the focus: a window manager would hand it back, but the terminal mode runs without one.
  const QPointer<QWidget> below = WindowWithTheKeyboard(dialog);
  const int result = RunWindow(dialog);
  if (below != nullptr && below != &dialog && below->isVisible() && !below->isMinimized()) {
    below->activateWindow();
  }
  return result;
}

int ModalRunner::RunWindow(QDialog& dialog) {
  // A dialog whose start failed has shown why and ends at once: its loop would wait behind a
  // window never shown. One that ended itself while it started has its result already.
  auto* vm = qobject_cast<VMDialog*>(&dialog);
  if (vm != nullptr && !vm->Start()) {
    return IDCANCEL;
  }
  const bool endedAtStart = vm != nullptr && vm->EndedAtStart();
  if (m_script != nullptr) {
    return RunScripted(dialog, endedAtStart);
  }
  if (endedAtStart) {
    return dialog.result();
  }
  if (NoDisplay()) {
    // Nobody could ever answer a window on a platform without a display.
    ReportUnexpected(QStringLiteral("Modaler Dialog ohne Bildschirm: ") + Describe(dialog));
    return IDCANCEL;
  }
  return dialog.exec();
}

int ModalRunner::RunScripted(QDialog& dialog, bool endedAtStart) {
  bool ended = endedAtStart;
  const QMetaObject::Connection connection =
      QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
  // Shown as its own loop shows it: modal, so that a server hands it the keyboard.
  const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
  dialog.setAttribute(Qt::WA_ShowModal, true);
  dialog.show();
  const bool handled = m_script->HandleDialog(dialog);
  if (!handled) {
    ReportUnexpected(QStringLiteral("Unerwarteter Dialog: ") + Describe(dialog));
  }
  for (int round = 0; handled && !ended && round < kSettleRounds; ++round) {
    QCoreApplication::sendPostedEvents();
  }
  QObject::disconnect(connection);
  if (!ended) {
    if (handled) {
      ReportUnexpected(QStringLiteral("Dialog blieb offen: ") + Describe(dialog));
    }
    dialog.QDialog::done(IDCANCEL);
  }
  if (!wasModal) dialog.setAttribute(Qt::WA_ShowModal, false);
  return ended ? dialog.result() : IDCANCEL;
}

int ModalRunner::SystemMessageBox(const QString& text, unsigned style) {
  if (m_script != nullptr) {
    if (const auto answer = m_script->HandleSystemMessageBox(text, style)) {
      return *answer;
    }
    ReportUnexpected(QStringLiteral("Unerwartete Systemmeldung: \"") + text + QStringLiteral("\""));
    return IDCANCEL;
  }
  QMessageBox box;
  box.setWindowTitle(QStringLiteral("TAVIK"));
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(IconOf(style));
  const std::vector<BoxButton> buttons = ButtonsOf(style);
  std::vector<std::pair<QAbstractButton*, int>> ids;
  for (const BoxButton& b : buttons) {
    QPushButton* button = box.addButton(QString::fromUtf16(b.caption), b.role);
    ids.emplace_back(button, b.id);
    if (b.id == IDCANCEL || (buttons.size() == 1 && b.id == IDOK)) {
      box.setEscapeButton(button);
    }
  }
  Run(box);
  for (const auto& [button, id] : ids) {
    if (box.clickedButton() == button) {
      return id;
    }
  }
  return IDCANCEL;
}

QString ModalRunner::GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter, QString* selectedFilter,
                                     const QString& programsFilter) {
  return RunFileDialog(parent, caption, folder, filter, false, {}, selectedFilter, programsFilter);
}

QString ModalRunner::GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                     const QString& filter, const QString& defaultSuffix,
                                     const QString& fileName) {
  return RunFileDialog(parent, caption, folder, filter, true, defaultSuffix, nullptr, {}, fileName);
}

QString ModalRunner::RunFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter, bool save, const QString& defaultSuffix,
                                   QString* selectedFilter, const QString& programsFilter,
                                   const QString& fileName) {
  const QString start = FileDialogFolder::StartAt(folder);
  if (m_script != nullptr) {
    const auto kind = save ? ModalScript::FileDialogKind::Save : ModalScript::FileDialogKind::Open;
    if (const auto answer = m_script->HandleFileDialog(kind, caption, start, fileName)) {
      if (selectedFilter != nullptr) {
        const QString chosen = m_script->ChosenFileFilter();
        *selectedFilter = chosen.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0) : chosen;
      }
      // The script's answer is the name typed: the chooser's rule of the suffix applies.
      return save ? SuffixedFileDialog::WithSuffix(*answer, defaultSuffix) : *answer;
    }
    ReportUnexpected(QStringLiteral("Unerwartete Dateiauswahl: \"") + caption +
                     QStringLiteral("\""));
    return {};
  }
  SuffixedFileDialog dialog(parent, caption, start, filter);
  // Qt's own dialog speaks German through Qt's translations; the desktop's would follow the locale.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(defaultSuffix);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
  if (!programsFilter.isEmpty()) {
    // Only the dialog's own widgets take a filter model.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* programs = new ExecutableFilesFilter(&dialog);
    dialog.setProxyModel(programs);
    const auto follow = [programs, programsFilter](const QString& chosen) {
      programs->SetOn(chosen == programsFilter);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, programs, follow);
    follow(dialog.selectedNameFilter());
  }
  if (Run(dialog) != QDialog::Accepted) {
    return {};
  }
  if (selectedFilter != nullptr) {
    *selectedFilter = dialog.selectedNameFilter();
  }
  return dialog.selectedFiles().value(0);
}

QString ModalRunner::BrowseForFolder(const QString& title) {
  const QString start = FileDialogFolder::StartAt(QString());
  if (m_script != nullptr) {
    if (const auto answer = m_script->HandleFolderPicker(title, start)) {
      return *answer;
    }
    ReportUnexpected(QStringLiteral("Unerwartete Ordnerauswahl: \"") + title +
                     QStringLiteral("\""));
    return {};
  }
  QFileDialog dialog(nullptr, title, start);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (Run(dialog) != QDialog::Accepted) {
    return {};
  }
  return dialog.selectedFiles().value(0);
}
