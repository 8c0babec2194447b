#pragma once

#include "data/connection/SourceDatabase.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>
#include <memory>

class Layouts;
class QComboBox;
class QLineEdit;
class QListWidget;

// Takes print layouts over from another database file of this program (or a database of the
// Windows program in Access format): the operator chooses the file, one form kind and any number
// of its layouts; a name the own database already uses for the form kind is skipped, extended by
// a number or overwritten, as the operator answers.
class VMLayoutImportDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kFileNameEdit = 399;
  static constexpr int kSelectButton = 402;
  static constexpr int kFormKindCombo = 462;
  static constexpr int kLayoutList = 753;
  static constexpr int kImportButton = 562;

  // conversion: of Access files (tests give one with a copier seam).
  explicit VMLayoutImportDlg(QWidget* parent,
                             JetDatabaseConversion conversion = JetDatabaseConversion());
  ~VMLayoutImportDlg() override;

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;

private:
  void OnSelectDatabase();
  void OnFormKindChanged();
  void OnImport();
  // Imports one source layout under its name, asking when the form kind has the name already.
  void ImportLayout(int32_t sourceId, const QString& name);
  void CloseSourceDatabase();

  SourceDatabase m_source;
  std::unique_ptr<Layouts> m_pSourceLayouts;
  int16_t m_FormKind = 0;
  QLineEdit* m_edtFileName;
  QComboBox* m_cmbFormKind;
  QListWidget* m_lstLayouts;
};
