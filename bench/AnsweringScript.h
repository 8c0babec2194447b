#pragma once

#include "ui/EntryEdit.h"
#include "ui/ModalRunner.h"
#include "ui/ModalScript.h"
#include "ui/VMDialog.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractButton>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

// While it lives, answers the modal windows a benchmark's dialog shows, as staff would: answer
// acts on each dialog and ends it (true), or leaves it (false). A window it does not answer is
// kept in Unexpected() and ended with a cancel result, so that the benchmark can fail with it.
class AnsweringScript : public ModalScript {
public:
  explicit AnsweringScript(std::function<bool(QDialog&)> answer)
      : m_answer(std::move(answer)), m_previous(ModalRunner::Instance().SetScript(this)) {}
  ~AnsweringScript() override { ModalRunner::Instance().SetScript(m_previous); }
  AnsweringScript(const AnsweringScript&) = delete;
  AnsweringScript& operator=(const AnsweringScript&) = delete;

  // The windows nobody answered, described.
  const QStringList& Unexpected() const { return m_unexpected; }

  // For answers: presses a dialog's button registered under id (1 to 3 for a message box's
  // buttons); false when it has none there.
  static bool Press(QDialog& dialog, int id) {
    auto* vm = qobject_cast<VMDialog*>(&dialog);
    auto* button = vm != nullptr ? qobject_cast<QAbstractButton*>(vm->GetDlgItem(id)) : nullptr;
    if (button == nullptr) return false;
    button->click();
    return true;
  }
  // Types text into the dialog's entry field registered under id, as a scanner does.
  static bool Type(QDialog& dialog, int id, const QString& text) {
    auto* vm = qobject_cast<VMDialog*>(&dialog);
    QWidget* edit = vm != nullptr ? vm->GetDlgItem(id) : nullptr;
    if (!EntryEdit::IsEntryEdit(edit)) return false;
    edit->setFocus(Qt::OtherFocusReason);
    EntryEdit::SetText(edit, text);
    return true;
  }
  // Presses the first button of every message box (a search's limit notice, the user search's
  // question about many update dates: "beibehalten").
  static bool FirstButtonOfMessages(QDialog& dialog) {
    return qobject_cast<VMMessageDlg*>(&dialog) != nullptr && Press(dialog, VMMessageDlg::kButton1);
  }

  bool HandleDialog(QDialog& dialog) override { return m_answer(dialog); }
  std::optional<int> HandleSystemMessageBox(const QString&, unsigned) override { return {}; }
  std::optional<QString> HandleFileDialog(FileDialogKind, const QString&, const QString&,
                                          const QString&) override {
    return {};
  }
  std::optional<QString> HandleFolderPicker(const QString&, const QString&) override { return {}; }
  void ReportUnexpected(const QString& what) override { m_unexpected.append(what); }

private:
  std::function<bool(QDialog&)> m_answer;
  ModalScript* m_previous;
  QStringList m_unexpected;
};
