#pragma once

#include "ui/ModalRunner.h"
#include "ui/ModalScript.h"
#include "ui/VMMessageDlg.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <typeinfo>

// Answers whatever window comes, as staff would who only want to get on: a dialog with a handler
// of its class gets it once, any other is closed, a message box with its first button, a chooser
// is cancelled. Records what came.
class AnyWindow : public ModalScript {
public:
  AnyWindow() : m_previous(ModalRunner::Instance().SetScript(this)) {}
  ~AnyWindow() override { ModalRunner::Instance().SetScript(m_previous); }
  AnyWindow(const AnyWindow&) = delete;
  AnyWindow& operator=(const AnyWindow&) = delete;

  template <class T> void On(std::function<void(T&)> handler) {
    m_handlers[typeid(T)] = [handler](QDialog& dialog) { handler(static_cast<T&>(dialog)); };
  }
  void SetHandling(bool handling) { m_handling = handling; }

  bool HandleDialog(QDialog& dialog) override {
    windows.append(ModalRunner::Describe(dialog));
    if (auto* box = qobject_cast<VMMessageDlg*>(&dialog)) {
      boxes.append(box->DescriptiveText());
      box->done(1);
      return true;
    }
    const auto found = m_handlers.find(typeid(dialog));
    if (m_handling && found != m_handlers.end()) {
      // Once: the windows its handler opens again are closed.
      const std::function<void(QDialog&)> handler = std::move(found->second);
      m_handlers.erase(found);
      handler(dialog);
    }
    if (dialog.isVisible()) dialog.done(IDCANCEL);
    return true;
  }
  std::optional<int> HandleSystemMessageBox(const QString& text, unsigned) override {
    boxes.append(text);
    return IDCANCEL;
  }
  std::optional<QString> HandleFileDialog(FileDialogKind, const QString&, const QString&,
                                          const QString&) override {
    return QString();
  }
  std::optional<QString> HandleFolderPicker(const QString&, const QString&) override {
    return QString();
  }
  void ReportUnexpected(const QString& what) override { ADD_FAILURE() << what.toStdString(); }

  QStringList windows;
  QStringList boxes;

private:
  ModalScript* m_previous;
  std::map<std::type_index, std::function<void(QDialog&)>> m_handlers;
  bool m_handling = true;
};
