#pragma once

#include "admin/PickListView.h"
#include "services/PickListKinds.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class PickListAddresses;
class PickListCardSets;
class PickListEntries;
class PickListFileExchange;
class PickListHolidays;
class PickListMediaKinds;
class PickListPrinter;
class PickListTexts;
class PickListTrees;
class QComboBox;
class QPushButton;
class QTreeWidgetItem;

// The master data of cataloguing, one list at a time: a drop-down list chooses the list kind
// (PickListKinds), a tree shows the list below one root entry that stands for the list itself,
// and the buttons create, rename, delete and move entries, keep the default media kind, open an
// address or a location's place on the location picture, and write the list to a text file,
// read entries from one or print it. Every write changes the tree only after it succeeded. The
// dialog wires its controls; the jobs behind them live beside it: the flat lists (PickListTexts,
// PickListMediaKinds, PickListCardSets, PickListHolidays), the two trees (PickListTrees), the
// addresses (PickListAddresses), the text files (PickListFileExchange) and printing
// (PickListPrinter), all on the list shown (PickListView).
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
  // The job that writes the entries of the list shown.
  PickListEntries& Entries() const;

  // --- The list shown
  void OnKindChange();
  // Shows the kind's list (filled anew even when it is shown already) and sets the buttons.
  void SelectKind(size_t index);
  void Refill() { SelectKind(m_nKindIndex); }
  void EnableButtons();
  void OnLocation();
  void OnLocationPicture();

  // --- Entries
  void OnNew();
  void OnEdit();
  void OnDelete();
  // The name typed into the prompt, checked; false when cancelled or refused.
  bool PromptName(const QString& prompt, const QString& initial, QString& name);

  // --- Moves
  void OnMove();
  void EndMove();
  void OnTreeSelChanged(QTreeWidgetItem* current);

  std::vector<PickListKinds::Kind> m_kinds;
  size_t m_nKindIndex = 0;
  int16_t m_nKind = -1;
  // The entry to be moved while a move is under way.
  QTreeWidgetItem* m_pMoveSource = nullptr;

  QComboBox* m_cmbKinds;
  PickTree* m_pTree;
  QPushButton* m_btnMove;
  PickListView m_view;
  // Made once the dialog's table objects exist.
  std::unique_ptr<PickListTexts> m_texts;
  std::unique_ptr<PickListMediaKinds> m_mediaKinds;
  std::unique_ptr<PickListCardSets> m_cardSets;
  std::unique_ptr<PickListHolidays> m_holidays;
  std::unique_ptr<PickListTrees> m_trees;
  std::unique_ptr<PickListAddresses> m_addresses;
  std::unique_ptr<PickListFileExchange> m_files;
  std::unique_ptr<PickListPrinter> m_printer;
};
