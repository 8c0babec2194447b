#pragma once

#include "import/ImportSource.h"
#include "import/UserImportCheck.h"
#include "import/UserImportSchema.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class SourceTable;

// The user import: the operator chooses a source file (and an Access file's table) and sees its
// first records, writes or loads an import schema of 17 rules, tests the rules on every record,
// marks the records to take and imports them: known users are updated, unknown ones added with
// their user codes, passwords and pending user cards.
class VMUserImportDlg : public VMDialog {
  Q_OBJECT

public:
  // Opens a source file as the kind; raises ImportSourceError. Tests give their own readers.
  using SourceOpener =
      std::function<std::unique_ptr<ImportSource>(const QString& path, ImportSourceKind kind)>;

  static constexpr int kFileNameEdit = 399;
  static constexpr int kChooseButton = 402;
  static constexpr int kTableCombo = 694;
  static constexpr int kRecordCountEdit = 179;
  static constexpr int kSourceList = 413;
  static constexpr int kSchemaCombo = 411;
  static constexpr int kSaveButton = 186;
  static constexpr int kRenameButton = 260;
  static constexpr int kCopyButton = 597;
  static constexpr int kDeleteButton = 198;
  static constexpr int kFieldCombo = 697;
  static constexpr int kTypeEdit = 701;
  static constexpr int kUpdateCheck = 143;
  static constexpr int kRuleEdit = 151;
  static constexpr int kRuleList = 416;
  static constexpr int kAllButton = 250;
  static constexpr int kNoneButton = 141;
  static constexpr int kInverseButton = 146;
  static constexpr int kCriterionButton = 149;
  static constexpr int kTestButton = 138;

  static constexpr int kPreviewRows = 100;

  // The five filters of the file choice, in their order.
  static const QStringList& FileFilters();

  explicit VMUserImportDlg(QWidget* parent, SourceOpener opener = {});
  ~VMUserImportDlg() override;

  // The rule list's header click (column c), as the list reports it.
  void OnRuleColumnClick(int column);

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  void OnOK() override;
  void OnCancel() override;

private:
  // Source and preview.
  void OnChooseSource();
  void OnTableChange();
  // Kind of the chosen file by its extension and the filter it was chosen under; false for none.
  static bool SourceKindOf(const QString& path, const QString& filter, ImportSourceKind& kind);
  // Attaches the table of the open source, checks its columns and fills the preview; false
  // after a reset.
  bool AttachTable(const QString& table);
  void FillSourcePreview();
  void CloseSourceRecords();
  void DetachSourceTable();
  void ResetSource();
  // A reader's error while choosing or attaching: its text, then a reset.
  void FailSource(const QString& text);

  // Schemas and the rule editor.
  void OnFieldChange();
  void OnRuleChange();
  void OnSchemaChange();
  enum class SchemaSave { Saved, Cancelled, Failed };
  // Saves the loaded schema ("&sichern"); Cancelled when the operator cancelled the name prompt,
  // Failed when the write was refused (its error shown). A schema another workstation deleted
  // meanwhile is stored anew.
  SchemaSave OnSaveSchema();
  // Adds the schema under name and selects it; false after a refused write (shown).
  bool StoreNewSchema(const QString& name, const QString& scheme);
  void OnCopySchema();
  void OnRenameSchema();
  void OnDeleteSchema();
  // Asks for a new schema name until the operator cancels ("" then) or gives a free one.
  QString AskNewSchemaName(const QString& prompt, const QString& initial,
                           const QString& unchanged = {});
  void ShowEntry();
  int SchemaComboIndex(int32_t importId) const;
  void SelectSchemaQuietly(int index);

  // Test, selection, import.
  void OnTest();
  void OnSelectAll();
  void OnSelectNone();
  void OnSelectInverse();
  void OnSelectByCriterion();
  void OnImport();
  void EnableImport(bool enable);

  SourceOpener m_opener;
  bool m_bSchemaChanged = false;
  int32_t m_lCurrentSchema = -1;
  UserImportSchema m_Schema;
  std::unique_ptr<ImportSource> m_pSource;
  // "AppendedTab": the attached table, read by its reader while the dialog holds it.
  std::unique_ptr<SourceTable> m_pAppendedTab;
  QString m_strSourcePath;
  UserImportTargets m_Targets;
  int16_t m_nSourceColumns = 0;
  int16_t m_nCurrentEntry = 0;
  bool m_bTestPassed = false;
  int32_t m_lRecordCount = 0;
  QString m_strFileName;
  QString m_strRule;
  QString m_strType;
  bool m_bUpdateFlag = false;

  QLineEdit* m_edtFileName;
  QComboBox* m_cmbTable;
  QLineEdit* m_edtRecordCount;
  QTreeWidget* m_lstSource;
  QComboBox* m_cmbSchema;
  QComboBox* m_cmbField;
  QLineEdit* m_edtType;
  QCheckBox* m_chkUpdate;
  QLineEdit* m_edtRule;
  QTreeWidget* m_lstRules;
};
