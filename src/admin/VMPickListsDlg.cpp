#include "admin/VMPickListsDlg.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/VMAddressDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/ProgressDisplay.h"
#include "common/SettingsFile.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Address.h"
#include "data/tables/Books.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Coordinates.h"
#include "data/tables/Holidays.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "lending/VMHolidayDlg.h"
#include "platform/Platform.h"
#include "platform/WholeFileWriter.h"
#include "print/JobScriptRunner.h"
#include "print/ListPrintRun.h"
#include "services/PickListImport.h"
#include "services/PickListMoves.h"
#include "ui/ModalRunner.h"
#include "ui/PickTree.h"
#include "ui/VMColorStatic.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>

#include <array>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

namespace {

constexpr int kPickListsTemplate = 145;
const QString kMoveCaption = u"Eintrag &verschieben"_s;
const QString kStandardMark = u"   (Standard)"_s;
const QString kNoSelection = u"Sie haben keinen Eintrag ausgewählt !"_s;
const QString kNoParent =
    u"Sie haben keinen Eintrag ausgewählt, dem der neue Eintrag untergeordnet werden soll !"_s;
const QString kTextFileFilter = u"Textdateien (*.txt)"_s;
// Six blanks per level in a printed list.
constexpr int kPrintIndent = 6;
// The name of the set that label and card printing fall back to.
const QString kStandardSet = u"Standard"_s;

void PickListsBeep() { Platform::Instance().MessageBeep(MB_ICONEXCLAMATION); }

int PickListsAsk(const QString& text, const QString& caption1, const QString& caption2,
                 QWidget* parent) {
  VMMessageDlg question(text, caption1, caption2, QString(), parent);
  return question.DoModal();
}

int32_t PickListsId(const QTreeWidgetItem* item) {
  return static_cast<int32_t>(PickTree::ItemData(item));
}

// The wait cursor while a list is filled.
class PickListsWaitCursor {
public:
  PickListsWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~PickListsWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  PickListsWaitCursor(const PickListsWaitCursor&) = delete;
  PickListsWaitCursor& operator=(const PickListsWaitCursor&) = delete;
};

} // namespace

VMPickListsDlg::VMPickListsDlg(QWidget* parent)
    : VMDialog(kPickListsHelpID, kPickListsTemplate, parent), m_cmbKinds(new QComboBox),
      m_pTree(new PickTree) {
  SetTemplateSize(322, 272);
  auto* label = new VMColorStatic;
  label->setText(u"Liste:"_s);
  AddControl(kListLabel, label, QRect(8, 44, 28, 10));
  AddControl(kKindList, m_cmbKinds, QRect(38, 42, 152, 12));
  m_pTree->setHeaderHidden(true);
  m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
  AddControl(kTree, m_pTree, QRect(8, 60, 182, 166));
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

  connect(m_cmbKinds, &QComboBox::currentIndexChanged, this, [this] { OnKindChange(); });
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
  connect(m_pTree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { OnTreeSelChanged(current); });
  if (g_pConfigSet != nullptr) m_kinds = PickListKinds::Offered(*g_pConfigSet);
  {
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
      OnSetDefault();
      return true;
    case kAddressButton:
      OnAddressData();
      return true;
    case kLocationButton:
      OnLocation();
      return true;
    case kPrintButton:
      OnPrint();
      return true;
    case kExportButton:
      OnExport();
      return true;
    case kImportButton:
      OnImport();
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

bool VMPickListsDlg::IsBackupPaths() const { return Current().textType == TextTypes::BackupPaths; }

QTreeWidgetItem* VMPickListsDlg::Root() const { return m_pTree->topLevelItem(0); }

QTreeWidgetItem* VMPickListsDlg::Selected() const { return m_pTree->currentItem(); }

// --- The list shown ---------------------------------------------------------------------------

void VMPickListsDlg::OnKindChange() {
  const int line = m_cmbKinds->currentIndex();
  if (line < 0 || static_cast<size_t>(line) >= m_kinds.size()) return;
  const auto index = static_cast<size_t>(line);
  if (m_kinds[index].kind == m_nKind) return;
  SelectKind(index);
  if (Current().form == Form::Tree && Root() != nullptr) m_pTree->setCurrentItem(Root());
}

void VMPickListsDlg::SelectKind(size_t index) {
  const PickListsWaitCursor wait;
  EndMove();
  m_nKindIndex = index;
  m_nKind = Current().kind;
  FillPickList(m_nKind);
  // Media kinds, addresses and card sets stand in alphabetical order; flat text lists and holiday
  // periods keep the table's order, the trees are filled in order.
  const Form form = Current().form;
  if (form == Form::MediaKinds || form == Form::Addresses || form == Form::CardSets)
    m_pTree->SortChildren(Root());
  EnableButtons();
}

void VMPickListsDlg::EnableButtons() {
  const bool locationPicture = g_pConfigSet != nullptr && g_pConfigSet->m_Misc_UseLocPic;
  m_btnMove->setEnabled(Current().form == Form::Tree);
  GetDlgItem(kAddressButton)->setEnabled(Current().form == Form::Addresses);
  GetDlgItem(kLocationButton)->setEnabled(m_nKind == kLocationKind && locationPicture);
  GetDlgItem(kLocationPictureButton)->setEnabled(m_nKind == kLocationKind && locationPicture);
  GetDlgItem(kDefaultButton)->setEnabled(Current().form == Form::MediaKinds);
}

void VMPickListsDlg::OnSetDefault() {
  QTreeWidgetItem* item = Selected();
  if (item == nullptr || item->parent() == nullptr || g_pConfig == nullptr) {
    PickListsBeep();
    return;
  }
  try {
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_StdMediumID = PickListsId(item);
    g_pConfig->Update();
  } catch (const DbException& error) {
    g_pConfig->CancelUpdate();
    ErrorGuard::ShowDbError(error);
    return;
  }
  const int32_t id = PickListsId(item);
  Refill();
  // The new default stays selected.
  for (int i = 0; i < Root()->childCount(); ++i)
    if (PickListsId(Root()->child(i)) == id) m_pTree->setCurrentItem(Root()->child(i));
}

void VMPickListsDlg::OnAddressData() {
  QTreeWidgetItem* item = Selected();
  if (item == nullptr || item->parent() == nullptr || !m_pAddress->FindID(PickListsId(item))) {
    PickListsBeep();
    return;
  }
  VMAddressDlg address(this);
  // The entry shows the name only once it was stored.
  if (address.DoModal() != IDOK) return;
  item->setText(0, address.m_strName);
  m_pTree->SortChildren(item->parent());
}

void VMPickListsDlg::OnLocation() {
  QTreeWidgetItem* item = Selected();
  if (item == nullptr || !m_pLocations->FindID(PickListsId(item))) {
    PickListsBeep();
    return;
  }
  m_pCoordinates->SelectLocation(PickListsId(item));
  const QString path = m_pLocations->GetPath();
  ShowWindow(SW_HIDE);
  VMLocationPictureDlg picture(QString(), path, true, this);
  picture.DoModal();
  ShowWindow(SW_SHOW);
}

void VMPickListsDlg::OnLocationPicture() {
  if (PickListsAsk(u"Wollen Sie die Standortgrafik jetzt bearbeiten ?"_s, u"Abbruch"_s, u"Ja"_s,
                   this) == 1)
    return;
  // The desktop's picture program edits it; the file is one argument, no shell reads it.
  if (!Platform::Instance().RunProgram(u"xdg-open"_s, {g_strDatabaseFolder + u"/libpic.bmp"_s}))
    VMMessageDlg::ShowNotice(u"Das Standard-Grafikprogramm konnte nicht gestartet werden."_s, this);
}

// --- Entries ----------------------------------------------------------------------------------

bool VMPickListsDlg::PromptName(const QString& prompt, const QString& initial, QString& name) {
  VMInputDlg input(prompt, initial, static_cast<uint16_t>(Current().maxLength), this);
  if (input.DoModal() != IDOK) return false;
  name = input.Value();
  return PickListKinds::CheckName(Current(), name);
}

QString VMPickListsDlg::ChooseBackupPath() {
  QString path = ModalRunner::Instance().BrowseForFolder(u"Sicherungspfad auswählen:"_s);
  if (path.isEmpty()) return {};
  const unsigned drive = Platform::Instance().GetPathDriveType(path);
  if (drive != DRIVE_REMOVABLE && drive != DRIVE_FIXED && drive != DRIVE_REMOTE) {
    VMMessageDlg::ShowNotice(u"Ein Sicherungspfad muß auf eine Festplatte oder ein "
                             u"Diskettenlaufwerk (oder auch ZIP etc.) verweisen !"_s,
                             this);
    return {};
  }
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

void VMPickListsDlg::RefuseDuplicate() {
  VMMessageDlg::ShowNotice(u"Es existiert bereits ein Eintrag mit dieser Bezeichnung !"_s, this);
}

void VMPickListsDlg::ShowNewEntry(const QString& name, int64_t id, bool sorted) {
  QTreeWidgetItem* root = Root();
  QTreeWidgetItem* item = nullptr;
  if (sorted) {
    item = m_pTree->InsertSorted(root, name, id);
  } else {
    item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(id));
    root->addChild(item);
  }
  m_pTree->ExpandItem(root);
  m_pTree->setCurrentItem(item);
}

void VMPickListsDlg::RemoveEntry(QTreeWidgetItem* item) {
  QTreeWidgetItem* parent = item->parent();
  QTreeWidgetItem* next = nullptr;
  if (Current().form == Form::Tree && parent != nullptr) {
    const int at = parent->indexOfChild(item);
    next = parent->child(at + 1) != nullptr ? parent->child(at + 1) : parent->child(at - 1);
  }
  delete item;
  if (next != nullptr) m_pTree->setCurrentItem(next);
}

void VMPickListsDlg::OnNew() {
  const Form form = Current().form;
  if (form == Form::Tree && Selected() == nullptr) {
    VMMessageDlg::ShowNotice(kNoParent, this);
    return;
  }
  QString name;
  if (form != Form::Holidays && !IsBackupPaths() &&
      !PromptName(u"Geben Sie die Bezeichnung für den neuen Eintrag ein:"_s, QString(), name))
    return;
  switch (form) {
    case Form::Flat:
      AddText(Current().textType, name);
      break;
    case Form::MediaKinds:
      AddMedium(name);
      break;
    case Form::CardSets:
      AddCardSet(name);
      break;
    case Form::Addresses:
      AddAddress(name);
      break;
    case Form::Holidays:
      AddHoliday();
      break;
    case Form::Tree:
      if (m_nKind == kKeywordKind)
        AddKeyword(name);
      else
        AddLocation(name);
      break;
  }
}

void VMPickListsDlg::OnEdit() {
  QTreeWidgetItem* item = Selected();
  if (item == nullptr) {
    VMMessageDlg::ShowNotice(kNoSelection, this);
    return;
  }
  if (item->parent() == nullptr) {
    VMMessageDlg::ShowNotice(u"Sie können die Stammbezeichnung nicht ändern !"_s, this);
    return;
  }
  const Form form = Current().form;
  if (form == Form::Holidays) {
    EditHoliday(item);
    return;
  }
  QString name;
  if (!IsBackupPaths()) {
    QString initial = StoredName(item);
    // A layout line of a card set offers its amount.
    if (form == Form::CardSets && item->parent()->parent() != nullptr)
      initial = initial.section(u']', 0, 0).mid(1);
    if (!PromptName(u"Geben Sie die neue Bezeichnung für den Eintrag ein:"_s, initial, name))
      return;
    if (name == item->text(0)) {
      VMMessageDlg::ShowNotice(u"Sie haben keine neue Bezeichnung eingegeben !"_s, this);
      return;
    }
  }
  switch (form) {
    case Form::Flat:
      EditText(Current().textType, item, name);
      break;
    case Form::MediaKinds:
      EditMedium(item, name);
      break;
    case Form::CardSets:
      EditCardSet(item, name);
      break;
    case Form::Addresses:
      EditAddress(item, name);
      break;
    case Form::Holidays:
      break;
    case Form::Tree:
      if (m_nKind == kKeywordKind)
        EditKeyword(item, name);
      else
        EditLocation(item, name);
      break;
  }
}

void VMPickListsDlg::OnDelete() {
  QTreeWidgetItem* item = Selected();
  if (item == nullptr) {
    VMMessageDlg::ShowNotice(kNoSelection, this);
    return;
  }
  if (item->parent() == nullptr) {
    VMMessageDlg::ShowNotice(u"Sie können die Stammbezeichnung nicht löschen !"_s, this);
    return;
  }
  switch (Current().form) {
    case Form::Flat:
      DeleteText(Current().textType, item);
      break;
    case Form::MediaKinds:
      DeleteMedium(item);
      break;
    case Form::CardSets:
      DeleteCardSet(item);
      break;
    case Form::Addresses:
      DeleteAddress(item);
      break;
    case Form::Holidays:
      DeleteHoliday(item);
      break;
    case Form::Tree:
      if (m_nKind == kKeywordKind)
        DeleteKeyword(item);
      else
        DeleteLocation(item);
      break;
  }
}

QString VMPickListsDlg::StoredName(const QTreeWidgetItem* item) const {
  QString name = item->text(0);
  if (Current().form == Form::MediaKinds && PickListsId(item) == g_pConfigSet->m_Misc_StdMediumID &&
      name.endsWith(kStandardMark))
    name.chop(kStandardMark.size());
  return name;
}

// New entries.

void VMPickListsDlg::AddText(int16_t typeId, const QString& typed) {
  const QString name = IsBackupPaths() ? ChooseBackupPath() : typed;
  if (name.isEmpty()) return;
  g_pText->SelectType(typeId);
  if (g_pText->FindText(name, true)) {
    RefuseDuplicate();
    return;
  }
  if (!ErrorGuard::Succeeded([&] { g_pText->Add(name, 0); })) return;
  // Flat lists show the table's order: a new row is the last.
  ShowNewEntry(name, 0, false);
}

void VMPickListsDlg::AddMedium(const QString& name) {
  m_pMedia->SelectAll();
  if (m_pMedia->FindName(name, true)) {
    RefuseDuplicate();
    return;
  }
  const int32_t id = m_pMedia->Add(name);
  if (id >= 0) ShowNewEntry(name, id, true);
}

void VMPickListsDlg::AddCardSet(const QString& name) {
  const int16_t type = m_nKind == 136 ? 0 : 1;
  for (int32_t i = 0, n = m_pCardSets->SelectType(type); i < n; ++i) {
    m_pCardSets->SetPos(i);
    if (m_pCardSets->GetName().compare(name, Qt::CaseInsensitive) == 0) {
      RefuseDuplicate();
      return;
    }
  }
  if (m_pCardSets->Add(type, name) >= 0) Refill();
}

void VMPickListsDlg::AddAddress(const QString& name) {
  if (m_pAddress->FindOtherName(name, -1)) {
    RefuseDuplicate();
    return;
  }
  const int32_t id = m_pAddress->Add(name, {}, {}, {}, {}, {});
  if (id >= 0) ShowNewEntry(name, id, true);
}

void VMPickListsDlg::AddHoliday() {
  if (VMHolidayDlg::AddHoliday(this) >= 0) Refill();
}

void VMPickListsDlg::AddKeyword(const QString& name) {
  QTreeWidgetItem* parent = Selected();
  const int32_t id =
      PickListImport::AddKeyword(*m_pKeywords, *m_pKeyTree, name, PickListsId(parent));
  if (id < 0) return;
  m_pTree->InsertSorted(parent, name, id);
  m_pTree->ExpandItem(parent);
}

void VMPickListsDlg::AddLocation(const QString& name) {
  QTreeWidgetItem* parent = Selected();
  const int32_t id =
      PickListImport::AddLocation(*m_pLocations, *m_pLocTree, name, PickListsId(parent));
  if (id < 0) return;
  m_pTree->InsertSorted(parent, name, id);
  m_pTree->ExpandItem(parent);
}

// Edits.

void VMPickListsDlg::EditText(int16_t typeId, QTreeWidgetItem* item, const QString& typed) {
  const QString old = item->text(0);
  const QString name = IsBackupPaths() ? ChooseBackupPath() : typed;
  if (name.isEmpty()) return;
  g_pText->SelectType(typeId);
  // The entry's own text in other case is no other entry.
  if (g_pText->FindText(name, true) && g_pText->GetText().compare(old, Qt::CaseInsensitive) != 0) {
    RefuseDuplicate();
    return;
  }
  if (!g_pText->FindSameText(old)) return;
  if (!ErrorGuard::Succeeded([&] { g_pText->Edit(name); })) return;
  item->setText(0, name);
}

void VMPickListsDlg::EditMedium(QTreeWidgetItem* item, const QString& name) {
  const QString old = StoredName(item);
  m_pMedia->SelectAll();
  if (m_pMedia->FindName(name, true) &&
      m_pMedia->GetName().compare(old, Qt::CaseInsensitive) != 0) {
    RefuseDuplicate();
    return;
  }
  const int32_t id = PickListsId(item);
  if (!m_pMedia->FindID(id) || !ErrorGuard::Succeeded([&] { m_pMedia->Edit(name); })) return;
  item->setText(0, id == g_pConfigSet->m_Misc_StdMediumID ? name + kStandardMark : name);
  m_pTree->SortChildren(item->parent());
}

void VMPickListsDlg::EditCardSet(QTreeWidgetItem* item, const QString& name) {
  QTreeWidgetItem* set = item->parent();
  if (set->parent() != nullptr) {
    // A layout line: the set's amount of that layout, 16 bits; anything else is a typo.
    bool number = false;
    const int amount = name.toInt(&number);
    if (!number || amount < 0 || amount > 32767) {
      PickListsBeep();
      return;
    }
    const QString shown = item->text(0);
    const int old = shown.section(u']', 0, 0).mid(1).toInt();
    if (amount == old) return;
    const int32_t layoutId = PickListsId(item);
    m_pCardSetLayouts->SelectCardSet(PickListsId(set));
    const bool inSet = m_pCardSetLayouts->FindLayout(layoutId);
    const bool written = ErrorGuard::Succeeded([&] {
      if (amount == 0) {
        if (inSet) m_pCardSetLayouts->Delete();
      } else if (inSet) {
        m_pCardSetLayouts->Edit(static_cast<int16_t>(amount));
      } else {
        m_pCardSetLayouts->Add(layoutId, static_cast<int16_t>(amount));
      }
    });
    if (written)
      item->setText(0, u"["_s + QString::number(amount) + u"] "_s + shown.section(u"] "_s, 1));
    return;
  }
  const int16_t type = m_nKind == 136 ? 0 : 1;
  const int32_t id = PickListsId(item);
  for (int32_t i = 0, n = m_pCardSets->SelectType(type); i < n; ++i) {
    m_pCardSets->SetPos(i);
    if (m_pCardSets->GetCardSetID() != id &&
        m_pCardSets->GetName().compare(name, Qt::CaseInsensitive) == 0) {
      RefuseDuplicate();
      return;
    }
  }
  if (item->text(0) == kStandardSet) {
    VMMessageDlg::ShowNotice(u"Sie können das Standard-Kartenset nicht umbenennen !"_s, this);
    return;
  }
  if (!m_pCardSets->FindID(id) || !ErrorGuard::Succeeded([&] { m_pCardSets->Edit(name); })) return;
  item->setText(0, name);
  m_pTree->SortChildren(set);
}

void VMPickListsDlg::EditAddress(QTreeWidgetItem* item, const QString& name) {
  const int32_t id = PickListsId(item);
  if (m_pAddress->FindOtherName(name, id)) {
    RefuseDuplicate();
    return;
  }
  if (!m_pAddress->FindID(id)) return;
  QString oldName, address, postal, telephone, fax, comments;
  m_pAddress->GetFields(oldName, address, postal, telephone, fax, comments);
  if (!m_pAddress->Edit(name, address, postal, telephone, fax, comments)) return;
  item->setText(0, name);
  m_pTree->SortChildren(item->parent());
}

void VMPickListsDlg::EditHoliday(QTreeWidgetItem* item) {
  if (VMHolidayDlg::EditHoliday(this, PickListsId(item))) Refill();
}

void VMPickListsDlg::EditKeyword(QTreeWidgetItem* item, const QString& name) {
  if (!m_pKeywords->FindID(PickListsId(item)) ||
      !ErrorGuard::Succeeded([&] { m_pKeywords->Edit(name); }))
    return;
  item->setText(0, name);
  m_pTree->SortChildren(item->parent());
  m_pTree->setCurrentItem(item);
  g_bPickListsChanged = true;
}

void VMPickListsDlg::EditLocation(QTreeWidgetItem* item, const QString& name) {
  if (!m_pLocations->FindID(PickListsId(item)) ||
      !ErrorGuard::Succeeded([&] { m_pLocations->Edit(name); }))
    return;
  item->setText(0, name);
  m_pTree->SortChildren(item->parent());
  m_pTree->setCurrentItem(item);
}

// Deletions.

void VMPickListsDlg::DeleteText(int16_t typeId, QTreeWidgetItem* item) {
  g_pText->SelectType(typeId);
  // The text is bound: a backup path with a quote in a folder name is found like any other.
  if (!g_pText->FindSameText(item->text(0)) || !g_pText->Delete()) return;
  RemoveEntry(item);
}

void VMPickListsDlg::DeleteMedium(QTreeWidgetItem* item) {
  const int32_t id = PickListsId(item);
  if (m_pBooks->Find(u" AND MediumID="_s + QString::number(id), 2) > 0) {
    VMMessageDlg::ShowNotice(u"Es existieren noch Medientitel mit Zuweisungen zu diesem Eintrag. "
                             u"Der Eintrag kann deswegen nicht gelöscht werden."_s,
                             this);
    return;
  }
  if (id == g_pConfigSet->m_Misc_StdMediumID) {
    VMMessageDlg::ShowNotice(u"Der Standard-Eintrag kann nicht gelöscht werden !"_s, this);
    return;
  }
  if (!m_pMedia->FindID(id) || !m_pMedia->Delete()) return;
  RemoveEntry(item);
}

void VMPickListsDlg::DeleteCardSet(QTreeWidgetItem* item) {
  if (item->parent()->parent() != nullptr) {
    PickListsBeep();
    return;
  }
  if (item->text(0) == kStandardSet) {
    VMMessageDlg::ShowNotice(u"Sie können das Standard-Kartenset nicht löschen !"_s, this);
    return;
  }
  if (!m_pCardSets->FindID(PickListsId(item)) || !m_pCardSets->Delete()) return;
  RemoveEntry(item);
}

void VMPickListsDlg::DeleteAddress(QTreeWidgetItem* item) {
  if (Root()->childCount() == 1) {
    VMMessageDlg::ShowNotice(u"Es muß mindestens einen Eintrag geben !"_s, this);
    return;
  }
  const QString id = QString::number(PickListsId(item));
  if (m_pBooks->Find(u" AND (OwnerID="_s + id + u" OR DealerID="_s + id + u" OR RecipientID="_s +
                         id + u')',
                     2) > 0) {
    VMMessageDlg::ShowNotice(u"Es existieren noch Medien mit Zuweisungen zu diesem Eintrag. Der "
                             u"Eintrag kann deswegen nicht gelöscht werden."_s,
                             this);
    return;
  }
  if (!m_pAddress->FindID(PickListsId(item)) || !m_pAddress->Delete()) return;
  RemoveEntry(item);
}

void VMPickListsDlg::DeleteHoliday(QTreeWidgetItem* item) {
  if (!m_pHolidays->FindID(PickListsId(item))) return;
  const QString warning =
      m_pHolidays->GetFrom().DatePart() < GetToday(false).DatePart()
          ? u"Bitte beachten Sie: Der Anfang dieses Ferienzeitraumes liegt bereits in der "
            u"Vergangenheit. Wenn Sie diesen Eintrag löschen, werden für in diesem Zeitraum "
            u"ausgeliehene Medien die Mahngebühren steigen ! (Die Einträge werden automatisch "
            u"gelöscht wenn sie nicht mehr benötigt werden.)"_s
          : u"Bitte beachten Sie: Die Rückgabedaten der Medien, bei deren Ausleihe dieser "
            u"Ferienzeitraum berücksichtigt wurde, werden nicht mehr geändert."_s;
  if (PickListsAsk(warning, u"Abbruch"_s, u"Löschen"_s, this) == 1) return;
  if (!m_pHolidays->FindID(PickListsId(item)) || !m_pHolidays->Delete()) return;
  RemoveEntry(item);
}

void VMPickListsDlg::DeleteKeyword(QTreeWidgetItem* item) {
  const int32_t id = PickListsId(item);
  if (m_pKeyTree->FindFirstChild(id) != -1) {
    VMMessageDlg::ShowNotice(u"Diesem Schlagwort sind noch andere Schlagwörter untergeordnet. Es "
                             u"kann deshalb nicht gelöscht werden."_s,
                             this);
    return;
  }
  if (m_pBooks->Find(QString(), 2, QString::number(id)) > 0 &&
      PickListsAsk(u"Es existieren noch Medientitel mit einer Zuweisung zu diesem Schlagwort. "
                   u"Diese Zuweisungen würden auch gelöscht werden. Wollen Sie es trotzdem "
                   u"löschen ?"_s,
                   u"Abbruch"_s, u"Löschen"_s, this) == 1)
    return;
  // The tree row and the titles' links go with it (the database's cascading relations).
  if (!m_pKeywords->FindID(id) || !m_pKeywords->Delete()) return;
  RemoveEntry(item);
  g_bPickListsChanged = true;
}

void VMPickListsDlg::DeleteLocation(QTreeWidgetItem* item) {
  const int32_t id = PickListsId(item);
  // The rows the table holds now: the selection still counts the rows deleted since it was read.
  const int32_t rows = m_pLocTree->Count();
  if (rows < 0) return;
  if (rows <= 2) {
    VMMessageDlg::ShowNotice(u"Es muß mindestens ein Standort eingetragen sein !"_s, this);
    return;
  }
  if (m_pLocTree->FindFirstChild(id) != -1) {
    VMMessageDlg::ShowNotice(u"Diesem Standort sind noch andere Standorte untergeordnet. Er kann "
                             u"deshalb nicht gelöscht werden."_s,
                             this);
    return;
  }
  if (m_pBooks->Find(u" AND LocationID="_s + QString::number(id), 2) > 0) {
    VMMessageDlg::ShowNotice(u"Es existieren noch Medienexemplare mit diesem Standort. Er kann "
                             u"deswegen nicht gelöscht werden."_s,
                             this);
    return;
  }
  // The tree row and the coordinates go with it (the database's cascading relations).
  if (!m_pLocations->FindID(id) || !m_pLocations->Delete()) return;
  RemoveEntry(item);
}

// --- Moves ------------------------------------------------------------------------------------

void VMPickListsDlg::OnMove() {
  if (m_pMoveSource != nullptr) {
    EndMove();
    return;
  }
  QTreeWidgetItem* item = Selected();
  if (item == nullptr) {
    VMMessageDlg::ShowNotice(kNoSelection, this);
    return;
  }
  if (item->parent() == nullptr) {
    PickListsBeep();
    return;
  }
  m_pMoveSource = item;
  m_btnMove->setText(u"wohin verschieben ?"_s);
}

void VMPickListsDlg::EndMove() {
  m_pMoveSource = nullptr;
  m_btnMove->setText(kMoveCaption);
}

void VMPickListsDlg::OnTreeSelChanged(QTreeWidgetItem* current) {
  if (m_pMoveSource == nullptr || current == nullptr) return;
  // The source is taken before anything changes: the selection changes the move causes itself
  // start no second move.
  QTreeWidgetItem* source = m_pMoveSource;
  EndMove();
  if (m_nKind == kKeywordKind)
    MoveKeyword(source, current);
  else
    MoveLocation(source, current);
}

template <class Write, class Fill>
bool VMPickListsDlg::MoveEntry(QTreeWidgetItem* source, QTreeWidgetItem* target, Write&& write,
                               Fill&& fill) {
  if (PickListsAsk(u"Wollen Sie '"_s + source->text(0) + u"' nach '"_s + target->text(0) +
                       u"' verschieben ?"_s,
                   u"Nein"_s, u"Ja"_s, this) == 1)
    return false;
  if (!ErrorGuard::Succeeded(write)) return false;
  const int32_t sourceId = PickListsId(source);
  QTreeWidgetItem* moved = m_pTree->InsertSorted(target, source->text(0), sourceId);
  fill(sourceId, moved);
  m_pTree->ExpandItem(target);
  delete source;
  m_pTree->setCurrentItem(moved);
  return true;
}

void VMPickListsDlg::MoveKeyword(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  const int32_t sourceId = PickListsId(source);
  const int32_t targetId = PickListsId(target);
  if (PickListMoves::InsideSubtree(*m_pKeyTree, sourceId, targetId)) {
    PickListsBeep();
    return;
  }
  const bool moved = MoveEntry(
      source, target,
      [&] {
        if (m_pKeyTree->FindID(sourceId)) m_pKeyTree->Edit(targetId);
      },
      [this](int32_t id, QTreeWidgetItem* item) { FillKeywordTree(id, item); });
  if (moved) g_bPickListsChanged = true;
}

void VMPickListsDlg::MoveLocation(QTreeWidgetItem* source, QTreeWidgetItem* target) {
  const int32_t sourceId = PickListsId(source);
  const int32_t targetId = PickListsId(target);
  if (PickListMoves::InsideSubtree(*m_pLocTree, sourceId, targetId)) {
    PickListsBeep();
    return;
  }
  MoveEntry(
      source, target,
      [&] {
        if (m_pLocTree->FindID(sourceId)) m_pLocTree->Edit(targetId);
      },
      [this](int32_t id, QTreeWidgetItem* item) { FillLocationTree(id, item); });
}

// --- Text files and printing ------------------------------------------------------------------

std::vector<PickListTextFile::ExportLine> VMPickListsDlg::Lines() const {
  std::vector<PickListTextFile::ExportLine> lines;
  const std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item,
                                                                    int level) {
    for (int i = 0; i < item->childCount(); ++i) {
      const QTreeWidgetItem* child = item->child(i);
      lines.push_back({level, StoredName(child)});
      walk(child, level + 1);
    }
  };
  if (QTreeWidgetItem* root = Root()) walk(root, 0);
  return lines;
}

void VMPickListsDlg::OnExport() {
  if (!Current().exchangeable) {
    VMMessageDlg::ShowNotice(u"Dieser Listentyp kann nicht exportiert werden."_s, this);
    return;
  }
  const QString path = ModalRunner::Instance().GetSaveFileName(
      this, Current().name + u" exportieren nach:"_s, QString(), kTextFileFilter, u"txt"_s);
  if (path.isEmpty()) return;
  const std::vector<PickListTextFile::ExportLine> lines = Lines();
  QByteArray bytes;
  {
    ProgressDisplay progress(Current().name + u" werden exportiert.."_s,
                             static_cast<int>(lines.size()));
    for (const PickListTextFile::ExportLine& line : lines) {
      bytes += PickListTextFile::Write({line});
      progress.Step();
    }
  }
  if (!WholeFileWriter::WriteFile(path, bytes))
    VMMessageDlg::ShowNotice(u"Fehler beim Öffnen der Exportdatei."_s, this);
}

void VMPickListsDlg::OnImport() {
  const PickListKinds::Kind kind = Current();
  if (!kind.exchangeable) {
    VMMessageDlg::ShowNotice(u"Dieser Listentyp kann nicht importiert werden."_s, this);
    return;
  }
  QTreeWidgetItem* below = Selected();
  if (kind.form == Form::Tree) {
    if (below == nullptr) {
      VMMessageDlg::ShowNotice(kNoParent, this);
      return;
    }
    if (PickListsAsk(u"Die zu importierenden "_s + kind.name +
                         u" werden dem ausgewählten Eintrag '"_s + below->text(0) +
                         u"' untergeordnet."_s,
                     u"Abbruch"_s, u"OK"_s, this) == 1)
      return;
  }
  const QString path = ModalRunner::Instance().GetOpenFileName(
      this, kind.name + u" importieren aus:"_s, QString(), kTextFileFilter);
  if (path.isEmpty()) return;
  QStringList lines;
  if (!PickListTextFile::Read(path, lines)) {
    VMMessageDlg::ShowNotice(u"Fehler beim Öffnen der Importdatei."_s, this);
    return;
  }
  std::optional<PickListImport::Counts> counts;
  {
    ProgressDisplay progress(kind.name + u" werden importiert.."_s, static_cast<int>(lines.size()));
    const auto step = [&progress] { progress.Step(); };
    if (kind.form == Form::Tree) {
      const PickListTextFile::ImportPlan plan =
          PickListTextFile::PlanTree(lines, kind.maxLength, step);
      counts = m_nKind == kKeywordKind
                   ? PickListImport::KeywordTree(*g_pDatabase, *m_pKeywords, *m_pKeyTree,
                                                 PickListsId(below), plan)
                   : PickListImport::LocationTree(*g_pDatabase, *m_pLocations, *m_pLocTree,
                                                  PickListsId(below), plan);
    } else {
      const PickListTextFile::ImportPlan plan =
          PickListTextFile::PlanFlat(lines, kind.maxLength, step);
      counts = kind.form == Form::MediaKinds
                   ? PickListImport::MediaKinds(*g_pDatabase, *m_pMedia, plan)
                   : PickListImport::Texts(*g_pDatabase, *g_pText, kind.textType, plan);
    }
  }
  // A failed import was rolled back and its error shown; the list shows what is stored.
  if (counts)
    VMMessageDlg::ShowNotice(PickListImport::ResultMessage(*counts, kind.maxLength), this);
  Refill();
}

void VMPickListsDlg::OnPrint() {
  ListPrintRun run(kPrintLayoutKind, false, -1, Current().name, this);
  if (!run.Start()) return;
  const std::vector<PickListTextFile::ExportLine> lines = Lines();
  run.OpenProgress(static_cast<int64_t>(lines.size()));
  // The document's head: everything before the first row.
  run.Append({{kOpEmit, -1}});
  const auto row = [&run](const QString& text) {
    run.AppendText(text);
    run.Append({{kOpEmit, -1}});
  };
  // The addresses' ids in the order of the lines (the list is flat).
  std::vector<int32_t> addressIds;
  if (Current().form == Form::Addresses)
    for (int i = 0; i < Root()->childCount(); ++i)
      addressIds.push_back(PickListsId(Root()->child(i)));
  for (size_t i = 0; i < lines.size(); ++i) {
    row(QString(kPrintIndent * lines[i].level, u' ') + lines[i].name);
    if (i < addressIds.size() && m_pAddress->FindID(addressIds[i])) {
      QString name, address, postal, telephone, fax, comments;
      m_pAddress->GetFields(name, address, postal, telephone, fax, comments);
      const std::array<std::pair<QString, QString>, 5> details = {{
          {u"Adresse: "_s, address},
          {u"Postanschrift: "_s, postal},
          {u"Telefon: "_s, telephone},
          {u"Telefax: "_s, fax},
          {u"Bemerkungen: "_s, comments},
      }};
      for (const auto& [label, value] : details)
        if (!value.isEmpty()) row(label + value);
      row(u"  "_s);
    }
    run.Step();
  }
  run.Print();
}
