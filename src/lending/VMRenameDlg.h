#pragma once

#include "ui/VMDialog.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class VMColorStatic;

// New names for a list of school classes or user groups at once, by hand or by raising the first
// number in every name ("5a" becomes "6a"). The dialog only fills the caller's list of new names;
// the caller renames. After IDOK every new name is set (a name left without one keeps its old
// name) and passes the designation check.
class VMRenameDlg : public VMDialog {
  Q_OBJECT

public:
  enum Mode : uint8_t { kGroups = 0, kClasses = 1 };

  static constexpr int kList = 572;
  static constexpr int kOldNameEdit = 679;
  static constexpr int kNewNameEdit = 495;
  static constexpr int kOldNameLabel = 289;
  static constexpr int kNewNameLabel = 292;
  static constexpr int kTakeButton = 192;
  static constexpr int kAutoButton = 196;

  // newNames is resized to the number of old names; an empty entry means no new name yet.
  VMRenameDlg(const QStringList& oldNames, QStringList& newNames, Mode mode, QWidget* parent);

  // The text with its first run of digits raised by one, leading zeros dropped; a text without a
  // digit gets "1" appended, an empty text stays empty.
  static QString IncrementNumber(const QString& text);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  void FillList(bool sorted);
  // The entry's text: the old name, and " --> " with the new one when it is another.
  QString EntryText(qsizetype index) const;
  void SelectIndex(qsizetype index);
  const QListWidgetItem* SelectedEntry() const;
  void OnSelChange();
  void OnTake();
  void OnAuto();
  // Every new name must be a valid designation, also those made automatically.
  bool CheckNewNames();
  // False when equal new names keep the dialog open.
  bool CheckEqualNames();

  const QStringList& m_oldNames;
  QStringList& m_newNames;
  Mode m_nMode;
  QListWidget* m_lstNames;
  VMColorStatic* m_stcOldName;
  VMColorStatic* m_stcNewName;
  QLineEdit* m_edtOldName;
  QLineEdit* m_edtNewName;
};
