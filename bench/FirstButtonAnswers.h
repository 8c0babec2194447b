#pragma once

#include "ui/ModalRunner.h"
#include "ui/ModalScript.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractButton>

#include <optional>

// While it lives, presses the first button of every message box a benchmark's dialog shows (a
// search's limit notices, the user search's question about many update dates: "beibehalten").
class FirstButtonAnswers : public ModalScript {
public:
  FirstButtonAnswers() : m_previous(ModalRunner::Instance().SetScript(this)) {}
  ~FirstButtonAnswers() override { ModalRunner::Instance().SetScript(m_previous); }
  FirstButtonAnswers(const FirstButtonAnswers&) = delete;
  FirstButtonAnswers& operator=(const FirstButtonAnswers&) = delete;

  bool HandleDialog(QDialog& dialog) override {
    auto* box = qobject_cast<VMMessageDlg*>(&dialog);
    if (box == nullptr) return false;
    qobject_cast<QAbstractButton*>(box->GetDlgItem(VMMessageDlg::kButton1))->click();
    return true;
  }
  std::optional<int> HandleSystemMessageBox(const QString&, unsigned) override { return {}; }
  std::optional<QString> HandleFileDialog(FileDialogKind, const QString&, const QString&,
                                          const QString&) override {
    return {};
  }
  std::optional<QString> HandleFolderPicker(const QString&, const QString&) override { return {}; }
  void ReportUnexpected(const QString&) override {}

private:
  ModalScript* m_previous;
};
