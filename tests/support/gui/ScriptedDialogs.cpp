/*
 * Answers the program's modal windows from a queue of expectations. The constructor makes this
 * object ModalRunner's script, and the destructor puts back the script it replaced. Each Handle
 * hook looks only at the front of the queue. A match is popped before it acts, so windows its
 * action opens meet the next expectation. A matching dialog is first checked against the smallest
 * screen, then handed to its action. File and folder hooks record where the chooser opened even
 * when nothing matches.
 */
#include "support/gui/ScriptedDialogs.h"

#include "support/gui/RealScreen.h"
#include "ui/DialogScroller.h"
#include "ui/EntryEdit.h"
#include "ui/ModalRunner.h"
#include "ui/VMDialog.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QScreen>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

// __cxa_demangle returns malloc'd memory, hence std::free. When demangling fails (status not 0),
// the raw mangled name is shown instead.
QString TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

// The smallest screen the program starts on.
constexpr QSize kSmallestScreen(800, 600);

// Every dialog a test meets fits the smallest screen (a larger one scrolls) and lies inside it
// with its frame, where a window manager draws one (without a window manager nothing moves it
// back), and no control of a dialog with panels runs from its body into its footer. On a real
// server the frame is where the server has it, once the window manager is done with it.
void ExpectFitsTheSmallestScreen(QDialog& dialog) {
  const std::string name = TypeName(typeid(dialog)).toStdString();
  if (RealScreen::Active()) {
    // Settle comes before any size or place is read, so the window manager's framing and moving
    // are already done.
    EXPECT_TRUE(RealScreen::Settle(dialog)) << name << " never shown";
  }
  EXPECT_LE(dialog.width(), kSmallestScreen.width()) << name;
  EXPECT_LE(dialog.height(), kSmallestScreen.height()) << name;
  // Without a server, frameGeometry is only what Qt holds for the window.
  const QRect placed = RealScreen::Active() ? RealScreen::Frame(dialog) : dialog.frameGeometry();
  EXPECT_TRUE(dialog.screen()->availableGeometry().contains(placed))
      << name << " at (" << placed.x() << ", " << placed.y() << ") with " << placed.width() << " x "
      << placed.height();
  auto* panels = qobject_cast<VMDialog*>(&dialog);
  if (panels == nullptr) return;
  const QRect footer = panels->PanelRect(VMDialog::FooterPanel);
  if (footer.isNull()) return;
  QWidget* surface = DialogScroller::Surface(*panels);
  for (QWidget* control : surface->findChildren<QWidget*>()) {
    const int id = panels->GetDlgCtrlID(control);
    if (id < 0 || !control->isVisibleTo(surface)) continue;
    // Maps the control into the surface's coordinates, the ones the footer rectangle is compared
    // in.
    const QRect place(control->mapTo(surface, QPoint(0, 0)), control->size());
    // Only a partial overlap fails. With a footer spanning y 500 to 560, a control at y 480 to 520
    // fails, while one at 510 to 530 or at 400 to 450 passes.
    EXPECT_TRUE(!place.intersects(footer) || footer.contains(place))
        << name << ": control " << id << " crosses the footer";
  }
}

} // namespace

ScriptedDialogs::ScriptedDialogs() {
  GuiTestApplication::Ensure();
  // The previous script is kept so nested objects restore it in the destructor.
  m_previous = ModalRunner::Instance().SetScript(this);
}

ScriptedDialogs::~ScriptedDialogs() {
  ModalRunner::Instance().SetScript(m_previous);
  // Every expectation still queued is reported as a separate failure.
  for (const Expectation& e : m_expected) {
    ADD_FAILURE() << "Erwartetes Fenster kam nicht: " << qPrintable(e.description);
  }
}

void ScriptedDialogs::QueueDialog(const std::type_info& type, std::function<void(QDialog&)> act) {
  Expectation e{Kind::Dialog, TypeName(type), nullptr, std::move(act), {}, 0, {}, {}};
  // Capturing the type_info by reference is enough because typeid objects live for the whole
  // program. Comparing typeids for equality means a subclass of T does not match.
  e.matches = [&type](QDialog& dialog) { return typeid(dialog) == type; };
  m_expected.push_back(std::move(e));
}

void ScriptedDialogs::ExpectMessage(const QString& text, int button) {
  Expectation e{Kind::Dialog,
                QStringLiteral("VMMessageDlg \"") + text + QStringLiteral("\""),
                nullptr,
                nullptr,
                text,
                button,
                {},
                {}};
  e.matches = [text](QDialog& dialog) {
    return typeid(dialog) == typeid(VMMessageDlg) &&
           static_cast<VMMessageDlg&>(dialog).DescriptiveText() == text;
  };
  e.act = [button](QDialog& dialog) {
    // Button 1 presses kButton1, and button 3 presses kButton1 + 2.
    Press(static_cast<VMDialog&>(dialog), VMMessageDlg::kButton1 + button - 1);
  };
  m_expected.push_back(std::move(e));
}

void ScriptedDialogs::ExpectSystemMessage(const QString& text, int answer) {
  m_expected.push_back({Kind::SystemMessage,
                        QStringLiteral("Systemmeldung \"") + text + QStringLiteral("\""),
                        nullptr,
                        nullptr,
                        text,
                        answer,
                        {},
                        {}});
}

void ScriptedDialogs::ExpectOpenFile(const QString& answer, const QString& filter,
                                     std::function<void()> meanwhile) {
  // The filter travels in the text, which file choices do not use otherwise.
  m_expected.push_back({Kind::OpenFile, QStringLiteral("Datei öffnen"), nullptr, nullptr, filter, 0,
                        answer, std::move(meanwhile)});
}

void ScriptedDialogs::ExpectSaveFile(const QString& answer) {
  m_expected.push_back(
      {Kind::SaveFile, QStringLiteral("Datei speichern"), nullptr, nullptr, {}, 0, answer, {}});
}

void ScriptedDialogs::ExpectFolder(const QString& answer, std::function<void()> meanwhile) {
  m_expected.push_back({Kind::Folder, QStringLiteral("Ordnerauswahl"), nullptr, nullptr, {}, 0,
                        answer, std::move(meanwhile)});
}

void ScriptedDialogs::Press(VMDialog& dialog, int controlId) {
  auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(controlId));
  if (button == nullptr) {
    ADD_FAILURE() << "Kein Knopf " << controlId << " in "
                  << qPrintable(ModalRunner::Describe(dialog));
    return;
  }
  if (!button->isVisibleTo(&dialog) || !button->isEnabled()) {
    ADD_FAILURE() << "Knopf " << controlId << " ist verborgen oder gesperrt in "
                  << qPrintable(ModalRunner::Describe(dialog));
    return;
  }
  button->click();
}

void ScriptedDialogs::SetText(VMDialog& dialog, int controlId, const QString& text) {
  QWidget* edit = dialog.GetDlgItem(controlId);
  if (!EntryEdit::IsEntryEdit(edit)) {
    ADD_FAILURE() << "Kein Eingabefeld " << controlId << " in "
                  << qPrintable(ModalRunner::Describe(dialog));
    return;
  }
  edit->setFocus(Qt::OtherFocusReason);
  EntryEdit::SetText(edit, text);
}

bool ScriptedDialogs::HandleDialog(QDialog& dialog) {
  // A window that is not the front expectation never consumes any later entry. It goes to the
  // catch-all answer, or yields false when none is set.
  if (m_expected.empty() || m_expected.front().kind != Kind::Dialog ||
      !m_expected.front().matches(dialog)) {
    return m_otherMessages && AnswerOtherMessage(dialog);
  }
  // The expectation is moved out and popped before act runs. A dialog opened from inside act is
  // then matched against the next expectation, not this one.
  const Expectation e = std::move(m_expected.front());
  m_expected.pop_front();
  ExpectFitsTheSmallestScreen(dialog);
  e.act(dialog);
  return true;
}

bool ScriptedDialogs::AnswerOtherMessage(QDialog& dialog) {
  if (typeid(dialog) != typeid(VMMessageDlg)) return false;
  auto& box = static_cast<VMMessageDlg&>(dialog);
  const auto* first = qobject_cast<QAbstractButton*>(box.GetDlgItem(VMMessageDlg::kButton1));
  // A box without a first button gives the answer an empty caption.
  const int button =
      m_otherMessages(box.DescriptiveText(), first == nullptr ? QString() : first->text());
  Press(box, VMMessageDlg::kButton1 + button - 1);
  return true;
}

std::optional<int> ScriptedDialogs::HandleSystemMessageBox(const QString& text,
                                                           unsigned /*style*/) {
  // The match is on the exact text; the style is ignored.
  if (m_expected.empty() || m_expected.front().kind != Kind::SystemMessage ||
      m_expected.front().text != text) {
    return std::nullopt;
  }
  const int answer = m_expected.front().answer;
  m_expected.pop_front();
  return answer;
}

std::optional<QString> ScriptedDialogs::TakePath(Kind kind) {
  if (m_expected.empty() || m_expected.front().kind != kind) {
    return std::nullopt;
  }
  const QString path = m_expected.front().path;
  // The chosen filter is overwritten on every taken path. Save and folder expectations carry an
  // empty text, so they reset the filter to "".
  m_chosenFilter = m_expected.front().text;
  // meanwhile runs only after the pop. A chooser it opens in turn therefore takes the next
  // expectation.
  const std::function<void()> meanwhile = std::move(m_expected.front().meanwhile);
  m_expected.pop_front();
  if (meanwhile) meanwhile();
  return path;
}

std::optional<QString> ScriptedDialogs::HandleFileDialog(FileDialogKind kind,
                                                         const QString& /*caption*/,
                                                         const QString& folder,
                                                         const QString& fileName) {
  // Recorded before matching, so ChooserFolders also lists choosers that were not expected.
  m_chooserFolders.append(folder);
  m_proposedFileNames.append(fileName);
  return TakePath(kind == FileDialogKind::Save ? Kind::SaveFile : Kind::OpenFile);
}

std::optional<QString> ScriptedDialogs::HandleFolderPicker(const QString& /*title*/,
                                                           const QString& folder) {
  m_chooserFolders.append(folder);
  return TakePath(Kind::Folder);
}

void ScriptedDialogs::ReportUnexpected(const QString& what) {
  QString report = what;
  if (!m_expected.empty()) {
    report += QStringLiteral(" (erwartet: ") + m_expected.front().description + QStringLiteral(")");
  }
  // Reports are always recorded. m_reportFailures only decides whether they also fail the test.
  m_unexpected.append(report);
  if (m_reportFailures) {
    ADD_FAILURE() << qPrintable(report);
  }
}
