/*
 * Maintains the pick lists. A combo box of the kinds the configuration offers chooses which list
 * the shared tree shows, and buttons create, edit, delete, move, print, export and import its
 * entries. The constructor opens every table through the New… calls and builds one helper per list
 * form over the shared PickListView. Entries() picks the helper for the current kind's form, so
 * new, edit and delete are passed on to it. Moving takes two steps: the move button records a
 * source item, and the next tree selection ends the move and hands source and target to the tree
 * helper. The destructor closes the tables again.
 */
#include "admin/VMPickListsDlg.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/PickListAddresses.h"
#include "admin/PickListCardSets.h"
#include "admin/PickListFileExchange.h"
#include "admin/PickListHolidays.h"
#include "admin/PickListMediaKinds.h"
#include "admin/PickListPrinter.h"
#include "admin/PickListTexts.h"
#include "admin/PickListTrees.h"
#include "admin/VMSystemAdminDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "common/SettingsFile.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Coordinates.h"
#include "data/tables/Locations.h"
#include "platform/Platform.h"
#include "ui/PickTree.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

namespace {

constexpr int kPickListsTemplate = 145;
const QString kMoveCaption = u"Eintrag &verschieben"_s;
const QString kNoSelection = u"Sie haben keinen Eintrag ausgewählt !"_s;

} // namespace

VMPickListsDlg::VMPickListsDlg(QWidget* parent)
    : VMDialog(kPickListsHelpID, kPickListsTemplate, parent), m_cmbKinds(new QComboBox),
      m_pTree(new PickTree), m_view(*m_pTree, *this, [this] { Refill(); }) {
  SetTemplateSize(322, 272);
  auto* label = new VMColorStatic;
  label->setText(u"Liste:"_s);
  AddControl(kListLabel, label, QRect(8, 44, 28, 10));
  AddControl(kKindList, m_cmbKinds, QRect(38, 42, 152, 12));
  m_pTree->setHeaderHidden(true);
  m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
  AddControl(kTree, m_pTree, QRect(8, 60, 182, 166));
  // Every button sits in one column at x 200 with width 114; a '&' in a caption marks its keyboard
  // shortcut.
  const struct {
    int id;
    const char16_t* caption;
    int y;
  } buttons[] = {
      {kNewButton, u"&neuer Eintrag", 42},
      {kEditButton, u"Eintrag &editieren", 58},
      {kDeleteButton, u"Eintrag &löschen", 74},
      {kMoveButton, u"Eintrag &verschieben", 90},
      {kDefaultButton, u"Standard set&zen", 110},
      {kAddressButton, u"&Adressdaten..", 126},
      {kLocationButton, u"&Standort..", 142},
      {kLocationPictureButton, u"S&tandortgrafik..", 158},
      {kPrintButton, u"Liste &drucken..", 178},
      {kExportButton, u"Liste e&xportieren..", 194},
      {kImportButton, u"Liste i&mportieren..", 210},
  };
  for (const auto& button : buttons)
    AddButton(button.id, QString::fromUtf16(button.caption), QRect(200, button.y, 114, 14));
  // The move button is kept as a pointer because its caption changes while a move is under way.
  m_btnMove = qobject_cast<QPushButton*>(GetDlgItem(kMoveButton));
  AddButton(IDCANCEL, u"Ende"_s, QRect(258, 250, 56, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(258, 10, 56, 14));

  NewMedia(false);
  NewCardSetLayouts(false);
  NewLayouts(false);
  NewCardSets(false);
  NewAddress(false);
  NewKeyTree(false);
  NewKeywords(false);
  NewLocTree(false);
  NewLocations(false);
  NewBooks(false);
  NewHolidays(false);
  NewCoordinates(false);
  // Each helper is built from tables dereferenced from the pointers the New… calls above have just
  // set, so those calls must come first.
  m_texts = std::make_unique<PickListTexts>(m_view);
  m_mediaKinds = std::make_unique<PickListMediaKinds>(m_view, *m_pMedia, *m_pBooks);
  m_cardSets = std::make_unique<PickListCardSets>(m_view, *m_pCardSets, *m_pCardSetLayouts);
  m_holidays = std::make_unique<PickListHolidays>(m_view, *m_pHolidays);
  m_trees = std::make_unique<PickListTrees>(
      m_view,
      PickListTrees::Tables{*m_pKeywords, *m_pKeyTree, *m_pLocations, *m_pLocTree, *m_pBooks});
  m_addresses = std::make_unique<PickListAddresses>(m_view, *m_pAddress, *m_pBooks);
  m_files = std::make_unique<PickListFileExchange>(
      m_view, PickListFileExchange::Tables{*m_pMedia, *m_pKeywords, *m_pKeyTree, *m_pLocations,
                                           *m_pLocTree});
  m_printer = std::make_unique<PickListPrinter>(m_view, *m_pAddress);

  connect(m_cmbKinds, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnKindChange(); }));
}

VMPickListsDlg::~VMPickListsDlg() { DeleteTables(); }

void VMPickListsDlg::RegisterInAdminMenu() {
  AdminMenuDialogs::Register(VMSystemAdminDlg::kPickListsButton, [](VMDialog& menu) {
    VMPickListsDlg dialog(&menu);
    return dialog.DoModal();
  });
}

bool VMPickListsDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  SetPickList(m_pTree, kTakeLayoutAmount | kFlagStandardMedium);
  // After the base bound the tree (which drops earlier connections of the dialog to it).
  // The move it ends writes the trees.
  connect(m_pTree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { Guarded([&] { OnTreeSelChanged(current); }); });
  if (g_pConfigSet != nullptr) m_kinds = PickListKinds::Offered(*g_pConfigSet);
  {
    // The blocker keeps the item additions and the index change from running OnKindChange on each
    // step; it runs once, explicitly, after the box is filled.
    const QSignalBlocker quiet(m_cmbKinds);
    for (const PickListKinds::Kind& kind : m_kinds)
      m_cmbKinds->addItem(kind.name, kind.kind);
    m_cmbKinds->setCurrentIndex(0);
  }
  OnKindChange();
  m_cmbKinds->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMPickListsDlg::OnCommand(int id) {
  // OnMove itself decides whether to start or cancel a move. If EndMove ran first, a second press
  // would start a new move instead of cancelling the pending one.
  if (id == kMoveButton) {
    OnMove();
    return true;
  }
  if (id == kLocationPictureButton) {
    OnLocationPicture();
    return true;
  }
  // Every other button ends a move under way.
  EndMove();
  switch (id) {
    case kNewButton:
      OnNew();
      return true;
    case kEditButton:
      OnEdit();
      return true;
    case kDeleteButton:
      OnDelete();
      return true;
    case kDefaultButton:
      m_mediaKinds->SetDefault();
      return true;
    case kAddressButton:
      m_addresses->OpenAddressData();
      return true;
    case kLocationButton:
      OnLocation();
      return true;
    case kPrintButton:
      m_printer->Print();
      return true;
    case kExportButton:
      m_files->Export();
      return true;
    case kImportButton:
      m_files->Import();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

bool VMPickListsDlg::OnUserMessage(int message, intptr_t wParam) {
  // A click on an entry takes nothing into a field here: the tree is the list itself.
  if (message == WM_USER + 1) return true;
  return VMDialog::OnUserMessage(message, wParam);
}

// The Tree form, and any form not named in the switch, falls through to the tree helper.
PickListEntries& VMPickListsDlg::Entries() const {
  switch (Current().form) {
    case Form::Flat:
      return *m_texts;
    case Form::MediaKinds:
      return *m_mediaKinds;
    case Form::CardSets:
      return *m_cardSets;
    case Form::Holidays:
      return *m_holidays;
    case Form::Addresses:
      return *m_addresses;
    case Form::Tree:
      break;
  }
  return *m_trees;
}

// --- The list shown ---------------------------------------------------------------------------

void VMPickListsDlg::OnKindChange() {
  // The index is -1 when the box is empty, for example when no configuration set was loaded and
  // m_kinds stayed empty.
  const int line = m_cmbKinds->currentIndex();
  if (line < 0 || static_cast<size_t>(line) >= m_kinds.size()) return;
  const auto index = static_cast<size_t>(line);
  // Choosing the kind already shown neither refills the list nor cancels a move.
  if (m_kinds[index].kind == m_nKind) return;
  SelectKind(index);
  // A tree starts with its root selected, so "neuer Eintrag" has a parent at once; OnNew refuses a
  // tree entry without a selection.
  if (Current().form == Form::Tree && m_view.Root() != nullptr)
    m_pTree->setCurrentItem(m_view.Root());
}

void VMPickListsDlg::SelectKind(size_t index) {
  const WaitCursor wait;
  // Ending the move here keeps a source chosen in one list from being moved into another.
  EndMove();
  m_nKindIndex = index;
  m_nKind = Current().kind;
  m_view.SetKind(Current());
  FillPickList(m_nKind);
  // Media kinds, addresses and card sets stand in alphabetical order; flat text lists and holiday
  // periods keep the table's order, the trees are filled in order.
  const Form form = Current().form;
  if (form == Form::MediaKinds || form == Form::Addresses || form == Form::CardSets)
    m_pTree->SortChildren(m_view.Root());
  EnableButtons();
}

void VMPickListsDlg::EnableButtons() {
  // The location and location picture buttons work only on the location kind, and only when the
  // configuration uses location pictures.
  const bool locationPicture = g_pConfigSet != nullptr && g_pConfigSet->m_Misc_UseLocPic;
  m_btnMove->setEnabled(Current().form == Form::Tree);
  GetDlgItem(kAddressButton)->setEnabled(Current().form == Form::Addresses);
  GetDlgItem(kLocationButton)->setEnabled(m_nKind == kLocationKind && locationPicture);
  GetDlgItem(kLocationPictureButton)->setEnabled(m_nKind == kLocationKind && locationPicture);
  GetDlgItem(kDefaultButton)->setEnabled(Current().form == Form::MediaKinds);
}

void VMPickListsDlg::OnLocation() {
  QTreeWidgetItem* item = m_view.Selected();
  // An item whose id is not found in the locations table, such as one without a location record,
  // gets a beep instead of the picture dialog.
  if (item == nullptr || !m_pLocations->FindID(PickListView::Id(item))) {
    PickListView::Beep();
    return;
  }
  m_pCoordinates->SelectLocation(PickListView::Id(item));
  const QString path = m_pLocations->GetPath();
  // The list dialog is hidden while the location picture dialog is open and shown again after it
  // closes.
  ShowWindow(SW_HIDE);
  VMLocationPictureDlg picture(QString(), path, true, this);
  picture.DoModal();
  ShowWindow(SW_SHOW);
}

void VMPickListsDlg::OnLocationPicture() {
  // Button 1 is "Abbruch", so only "Ja" goes on to start the program.
  if (m_view.Ask(u"Wollen Sie die Standortgrafik jetzt bearbeiten ?"_s, u"Abbruch"_s, u"Ja"_s) == 1)
    return;
  // The desktop's picture program edits it; the file is one argument, no shell reads it.
  if (!Platform::Instance().RunProgram(u"xdg-open"_s, {g_strDatabaseFolder + u"/libpic.bmp"_s}))
    VMMessageDlg::ShowNotice(u"Das Standard-Grafikprogramm konnte nicht gestartet werden."_s, this);
}

// --- Entries ----------------------------------------------------------------------------------

bool VMPickListsDlg::PromptName(const QString& prompt, const QString& initial, QString& name) {
  // PromptName returns false both when the input is cancelled and when CheckName rejects the name
  // for the current kind.
  VMInputDlg input(prompt, initial, static_cast<uint16_t>(Current().maxLength), this);
  if (input.DoModal() != IDOK) return false;
  name = input.Value();
  return PickListKinds::CheckName(Current(), name);
}

void VMPickListsDlg::OnNew() {
  const Form form = Current().form;
  if (form == Form::Tree && m_view.Selected() == nullptr) {
    m_view.RefuseWithoutParent();
    return;
  }
  QString name;
  // Holiday periods and backup paths ask for no name here, so their helpers' Add receives an empty
  // name.
  if (form != Form::Holidays && !m_view.IsBackupPaths() &&
      !PromptName(u"Geben Sie die Bezeichnung für den neuen Eintrag ein:"_s, QString(), name))
    return;
  Entries().Add(name);
}

void VMPickListsDlg::OnEdit() {
  QTreeWidgetItem* item = m_view.Selected();
  if (item == nullptr) {
    VMMessageDlg::ShowNotice(kNoSelection, this);
    return;
  }
  if (item->parent() == nullptr) {
    VMMessageDlg::ShowNotice(u"Sie können die Stammbezeichnung nicht ändern !"_s, this);
    return;
  }
  const Form form = Current().form;
  QString name;
  if (form != Form::Holidays && !m_view.IsBackupPaths()) {
    QString initial = m_view.StoredName(item);
    // A layout line of a card set offers its amount.
    if (form == Form::CardSets && item->parent()->parent() != nullptr)
      initial = initial.section(u']', 0, 0).mid(1);
    if (!PromptName(u"Geben Sie die neue Bezeichnung für den Eintrag ein:"_s, initial, name))
      return;
    // A name equal to the item's shown text counts as no change and is refused with a notice.
    if (name == item->text(0)) {
      VMMessageDlg::ShowNotice(u"Sie haben keine neue Bezeichnung eingegeben !"_s, this);
      return;
    }
  }
  Entries().Edit(item, name);
}

void VMPickListsDlg::OnDelete() {
  QTreeWidgetItem* item = m_view.Selected();
  if (item == nullptr) {
    VMMessageDlg::ShowNotice(kNoSelection, this);
    return;
  }
  if (item->parent() == nullptr) {
    VMMessageDlg::ShowNotice(u"Sie können die Stammbezeichnung nicht löschen !"_s, this);
    return;
  }
  Entries().Delete(item);
}

// --- Moves ------------------------------------------------------------------------------------

void VMPickListsDlg::OnMove() {
  // A second press while a source is pending cancels the move.
  if (m_pMoveSource != nullptr) {
    EndMove();
    return;
  }
  QTreeWidgetItem* item = m_view.Selected();
  if (item == nullptr) {
    VMMessageDlg::ShowNotice(kNoSelection, this);
    return;
  }
  // The root stands for the list itself and cannot be moved.
  if (item->parent() == nullptr) {
    PickListView::Beep();
    return;
  }
  // Nothing changes yet: the next change of the tree's selection names the target.
  m_pMoveSource = item;
  m_btnMove->setText(u"wohin verschieben ?"_s);
}

void VMPickListsDlg::EndMove() {
  m_pMoveSource = nullptr;
  m_btnMove->setText(kMoveCaption);
}

void VMPickListsDlg::OnTreeSelChanged(QTreeWidgetItem* current) {
  // A null current item, as when the tree is cleared, neither ends nor carries out a pending move.
  if (m_pMoveSource == nullptr || current == nullptr) return;
  // The source is taken before anything changes: the selection changes the move causes itself
  // start no second move.
  QTreeWidgetItem* source = m_pMoveSource;
  EndMove();
  m_trees->Move(source, current);
}
