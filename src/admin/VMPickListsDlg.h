#pragma once

#include "services/PickListKinds.h"
#include "services/PickListTextFile.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QPushButton;
class QTreeWidgetItem;

// The master data of cataloguing, one list at a time: a drop-down list chooses the list kind
// (PickListKinds), a tree shows the list below one root entry that stands for the list itself,
// and the buttons create, rename, delete and move entries, keep the default media kind, open an
// address or a location's place on the location picture, and write the list to a text file,
// read entries from one or print it. Every write changes the tree only after it succeeded.
class VMPickListsDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kDefaultButton = 204;
  static constexpr int kKindList = 720;
  static constexpr int kListLabel = 292;
  static constexpr int kLocationPictureButton = 202;
  static constexpr int kLocationButton = 115;
  static constexpr int kMoveButton = 446;
  static constexpr int kAddressButton = 409;
  static constexpr int kTree = 424;
  static constexpr int kNewButton = 243;
  static constexpr int kEditButton = 260;
  static constexpr int kDeleteButton = 198;
  static constexpr int kPrintButton = 132;
  static constexpr int kExportButton = 186;
  static constexpr int kImportButton = 407;
  // The print layouts of pick lists (LayoutsTab.FormID).
  static constexpr int16_t kPrintLayoutKind = 9;

  explicit VMPickListsDlg(QWidget* parent);
  ~VMPickListsDlg() override;

  // Makes the dialog the one of the administration menu's button "Auswahllisten..".
  static void RegisterInAdminMenu();

  PickTree* Tree() const { return m_pTree; }
  QComboBox* KindList() const { return m_cmbKinds; }
  // The kind shown; -1 before the first selection.
  int16_t CurrentKind() const { return m_nKind; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnUserMessage(int message, intptr_t wParam) override;

private:
  const PickListKinds::Kind& Current() const { return m_kinds.at(m_nKindIndex); }
  bool IsBackupPaths() const;
  QTreeWidgetItem* Root() const;
  QTreeWidgetItem* Selected() const;

  // --- The list shown
  void OnKindChange();
  // Shows the kind's list (filled anew even when it is shown already) and sets the buttons.
  void SelectKind(size_t index);
  void Refill() { SelectKind(m_nKindIndex); }
  void EnableButtons();
  void OnSetDefault();
  void OnAddressData();
  void OnLocation();
  void OnLocationPicture();

  // --- Entries
  void OnNew();
  void OnEdit();
  void OnDelete();
  // The name typed into the prompt, checked; false when cancelled or refused.
  bool PromptName(const QString& prompt, const QString& initial, QString& name);
  // The folder chosen for a backup path, with its closing "/"; "" when none was (or refused).
  QString ChooseBackupPath();
  // Shows the refusal of a name some other entry of the list has.
  void RefuseDuplicate();
  // A new entry of a flat list: appended below the root, or in its sorted place, and selected.
  void ShowNewEntry(const QString& name, int64_t id, bool sorted);
  // Removes the entry; in the trees its next sibling, else its previous one, becomes selected.
  void RemoveEntry(QTreeWidgetItem* item);

  void AddText(int16_t typeId, const QString& name);
  void AddMedium(const QString& name);
  void AddCardSet(const QString& name);
  void AddAddress(const QString& name);
  void AddHoliday();
  void AddKeyword(const QString& name);
  void AddLocation(const QString& name);
  void EditText(int16_t typeId, QTreeWidgetItem* item, const QString& name);
  void EditMedium(QTreeWidgetItem* item, const QString& name);
  void EditCardSet(QTreeWidgetItem* item, const QString& name);
  void EditAddress(QTreeWidgetItem* item, const QString& name);
  void EditHoliday(QTreeWidgetItem* item);
  void EditKeyword(QTreeWidgetItem* item, const QString& name);
  void EditLocation(QTreeWidgetItem* item, const QString& name);
  void DeleteText(int16_t typeId, QTreeWidgetItem* item);
  void DeleteMedium(QTreeWidgetItem* item);
  void DeleteCardSet(QTreeWidgetItem* item);
  void DeleteAddress(QTreeWidgetItem* item);
  void DeleteHoliday(QTreeWidgetItem* item);
  void DeleteKeyword(QTreeWidgetItem* item);
  void DeleteLocation(QTreeWidgetItem* item);

  // --- Moves
  void OnMove();
  void EndMove();
  void OnTreeSelChanged(QTreeWidgetItem* current);
  void MoveKeyword(QTreeWidgetItem* source, QTreeWidgetItem* target);
  void MoveLocation(QTreeWidgetItem* source, QTreeWidgetItem* target);
  // Asks, then hangs the source below the target in the tree table (write) and in the tree.
  template <class Write, class Fill>
  bool MoveEntry(QTreeWidgetItem* source, QTreeWidgetItem* target, Write&& write, Fill&& fill);

  // --- Text files and printing
  void OnExport();
  void OnImport();
  void OnPrint();
  // The entries below the root, depth first, each with its level (0 below the root).
  std::vector<PickListTextFile::ExportLine> Lines() const;
  // The stored name of an entry (the default media kind's without its mark).
  QString StoredName(const QTreeWidgetItem* item) const;

  std::vector<PickListKinds::Kind> m_kinds;
  size_t m_nKindIndex = 0;
  int16_t m_nKind = -1;
  // The entry to be moved while a move is under way.
  QTreeWidgetItem* m_pMoveSource = nullptr;

  QComboBox* m_cmbKinds;
  PickTree* m_pTree;
  QPushButton* m_btnMove;
};
