#pragma once

#include "support/gui/GuiTestApplication.h"
#include "ui/ModalScript.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <typeinfo>

class QDialog;
class VMDialog;
class VMMessageDlg;

// Answers the program's modal windows in a test, in the order the test expects them:
//
//   ScriptedDialogs dialogs;
//   dialogs.ExpectMessage(u"Wirklich löschen ?"_s, 1);        // presses the first button
//   dialogs.Expect<VMLoginDlg>([](VMLoginDlg& dlg) {
//     ScriptedDialogs::SetText(dlg, 501, u"+000001"_s);
//     ScriptedDialogs::Press(dlg, IDOK);
//   });
//   ... code under test ...
//
// A window that is not the next expected one fails the test at once (naming its class and text)
// and is answered with a cancel result; so is a dialog its handler leaves open. Expectations left
// over when the object goes fail the test too. Objects nest: the newest one answers, and the one
// before it is put back when it goes.
class ScriptedDialogs : public ModalScript {
public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The next window is a dialog of exactly class T; handler acts on it and must end it.
  template <class T> void Expect(std::function<void(T&)> handler) {
    QueueDialog(typeid(T), [handler = std::move(handler)](QDialog& dialog) {
      handler(static_cast<T&>(dialog));
    });
  }
  // The next window is the message box with exactly this text; button (1 to 3) is pressed.
  void ExpectMessage(const QString& text, int button);
  // The next window is the plain system message box with this text; it answers answer (IDOK, ...).
  void ExpectSystemMessage(const QString& text, int answer);
  // The next window chooses a file to open or save, or a folder; answer "" cancels. filter is the
  // filter the file is chosen under ("" for the first).
  // meanwhile, where given, runs while the chooser stands, before it answers.
  void ExpectOpenFile(const QString& answer, const QString& filter = {},
                      std::function<void()> meanwhile = {});
  void ExpectSaveFile(const QString& answer);
  void ExpectFolder(const QString& answer, std::function<void()> meanwhile = {});

  // Every message box no expectation waits for goes to answer, with its text and its first
  // button's caption; answer returns the button (1 to 3) to press. A sweep's staff answer every box
  // so, whichever comes.
  using MessageAnswer = std::function<int(const QString& text, const QString& firstButton)>;
  void AnswerOtherMessages(MessageAnswer answer) { m_otherMessages = std::move(answer); }
  // Drops the expectations not yet met: a sweep's path may end before a window it would show.
  void DropPending() { m_expected.clear(); }

  // While off, unexpected windows are only recorded (for tests of the script itself).
  void SetReportFailures(bool report) { m_reportFailures = report; }
  // The reports about unexpected windows, in order.
  const QStringList& Unexpected() const { return m_unexpected; }
  // Expectations not yet met.
  size_t Pending() const { return m_expected.size(); }
  // Where the file and folder choosers answered so far opened, in order.
  const QStringList& ChooserFolders() const { return m_chooserFolders; }
  // The file names the file choosers answered so far proposed ("" for none), in order.
  const QStringList& ProposedFileNames() const { return m_proposedFileNames; }

  // --- For handlers ---------------------------------------------------------------------------
  // Clicks the button registered under controlId; fails when it is missing, hidden or disabled.
  static void Press(VMDialog& dialog, int controlId);
  // Puts text into the entry field registered under controlId.
  static void SetText(VMDialog& dialog, int controlId, const QString& text);

  // ModalScript
  bool HandleDialog(QDialog& dialog) override;
  std::optional<int> HandleSystemMessageBox(const QString& text, unsigned style) override;
  std::optional<QString> HandleFileDialog(FileDialogKind kind, const QString& caption,
                                          const QString& folder, const QString& fileName) override;
  std::optional<QString> HandleFolderPicker(const QString& title, const QString& folder) override;
  void ReportUnexpected(const QString& what) override;
  QString ChosenFileFilter() const override { return m_chosenFilter; }

private:
  enum class Kind { Dialog, SystemMessage, OpenFile, SaveFile, Folder };
  struct Expectation {
    Kind kind;
    QString description;
    std::function<bool(QDialog&)> matches;
    std::function<void(QDialog&)> act;
    QString text;
    int answer = 0;
    QString path;
    std::function<void()> meanwhile;
  };

  void QueueDialog(const std::type_info& type, std::function<void(QDialog&)> act);
  // Answers a message box through m_otherMessages; false for another window.
  bool AnswerOtherMessage(QDialog& dialog);
  std::optional<QString> TakePath(Kind kind);

  ModalScript* m_previous;
  std::deque<Expectation> m_expected;
  QStringList m_unexpected;
  bool m_reportFailures = true;
  QString m_chosenFilter;
  QStringList m_chooserFolders;
  QStringList m_proposedFileNames;
  MessageAnswer m_otherMessages;
};
