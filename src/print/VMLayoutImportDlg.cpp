/*
 * Opens another database file, lists the layouts of one form kind in it and copies the chosen ones
 * into this program's layouts. Choosing a file first closes any source already open, then opens
 * the new one without a password and checks its two tables for the needed columns. It then fills
 * the form-kind combo, whose change handler lists that kind's layouts by name, each with its
 * layout id as item data. The import selects the same form kind in m_pLayouts and, on each name
 * clash, asks whether to skip the layout, extend its name or overwrite the existing one.
 * CloseSourceDatabase runs on a new choice, on an open failure, on cancel and in the destructor.
 */
#include "print/VMLayoutImportDlg.h"

#include "common/CodeTables.h"
#include "common/ConfigStrings.h"
#include "data/connection/DatabasePassword.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Layouts.h"
#include "platform/Platform.h"
#include "print/LayoutImport.h"
#include "ui/CollatedChoices.h"
#include "ui/ModalRunner.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The columns OnSelectDatabase requires of LayoutsTab and ElementsTab before any layout is read
// from the file.
const QStringList kImportLayoutColumns = {u"LayoutID"_s, u"FormID"_s, u"Name"_s, u"SubtypeID"_s};
const QStringList kImportElementColumns = {u"LayoutID"_s, u"FieldID"_s, u"X1"_s,   u"Y1"_s,
                                           u"X2"_s,       u"Y2"_s,      u"Text"_s, u"FontName"_s,
                                           u"FontSize"_s, u"Flags"_s};

// The files of this program by its database's name, and the Access files of the Windows program.
QString ImportFileFilter() {
  const QFileInfo database(ConfigString(ConfigRole::DatabaseFile));
  const QString base = database.completeBaseName();
  // For a configured database file data.sqlite, base is "data" and the patterns are "data*.sqlite
  // data*.mdb", so copies named after the same base are listed.
  return u"TAVIK-Datenbanken ("_s + base + u"*."_s + database.suffix() + u' ' + base + u"*.mdb)"_s;
}

// Top-left alignment keeps short captions level with the controls beside them; wrapping is only
// for the long instructions.
VMColorStatic* ImportLabel(const QString& text, bool wrapped) {
  auto* label = new VMColorStatic;
  label->setText(text);
  label->setWordWrap(wrapped);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

} // namespace

// Only the form-kind combo is connected here, through GuardedSlot; every button reaches OnCommand
// by its id.
VMLayoutImportDlg::VMLayoutImportDlg(QWidget* parent, JetDatabaseConversion conversion)
    : VMDialog(52, 215, parent), m_source(std::move(conversion)), m_edtFileName(new QLineEdit),
      m_cmbFormKind(new QComboBox), m_lstLayouts(new QListWidget) {
  SetTemplateSize(300, 273);
  AddControl(289,
             ImportLabel(u"Klicken Sie auf den Knopf \"auswählen\", um die Datenbank auszuwählen, "
                         u"aus der Sie Layouts importieren möchten:"_s,
                         true),
             QRect(16, 44, 140, 40));
  AddControl(301, ImportLabel(u"Datenbank:"_s, false), QRect(163, 44, 96, 10));
  m_edtFileName->setReadOnly(true);
  AddControl(kFileNameEdit, m_edtFileName, QRect(163, 56, 96, 12));
  AddButton(kSelectButton, u"aus&wählen"_s, QRect(163, 70, 56, 15));
  AddControl(292,
             ImportLabel(u"Wählen Sie den Formulartyp aus, von dem Sie Layouts importieren "
                         u"möchten:"_s,
                         true),
             QRect(16, 96, 140, 30));
  AddControl(428, ImportLabel(u"Formulartyp:"_s, false), QRect(163, 96, 96, 10));
  AddControl(kFormKindCombo, m_cmbFormKind, QRect(163, 106, 96, 14));
  AddControl(296, ImportLabel(u"Wählen Sie die Layouts aus, die Sie importieren möchten:"_s, true),
             QRect(16, 135, 140, 30));
  AddControl(458, ImportLabel(u"Layouts:"_s, false), QRect(163, 135, 96, 10));
  m_lstLayouts->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddControl(kLayoutList, m_lstLayouts, QRect(163, 145, 96, 52));
  AddControl(298,
             ImportLabel(u"Klicken Sie auf den Knopf \"importieren\", um die ausgewählten Layouts "
                         u"zu importieren:"_s,
                         true),
             QRect(16, 203, 140, 30));
  AddButton(kImportButton, u"importieren"_s, QRect(163, 212, 56, 15));
  AddButton(IDCANCEL, u"Ende"_s, QRect(243, 252, 50, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(243, 7, 50, 15));
  connect(m_cmbFormKind, &QComboBox::currentIndexChanged, this,
          GuardedSlot([this] { OnFormKindChanged(); }));
}

VMLayoutImportDlg::~VMLayoutImportDlg() { CloseSourceDatabase(); }

bool VMLayoutImportDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  NewLayouts(true);
  CenterOnDesktop();
  // Focus starts on "auswählen", since nothing else works until a database is open.
  GetDlgItem(kSelectButton)->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMLayoutImportDlg::OnCommand(int id) {
  switch (id) {
    case kSelectButton:
      OnSelectDatabase();
      return true;
    case kImportButton:
      OnImport();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMLayoutImportDlg::OnSelectDatabase() {
  // The old source is closed before the file dialog, so cancelling that dialog leaves no source
  // open and the combo and list empty.
  CloseSourceDatabase();
  const QString path =
      ModalRunner::Instance().GetOpenFileName(this, QString(), QString(), ImportFileFilter());
  if (path.isEmpty()) return;
  // The name shows before the open attempt and is cleared again if opening fails.
  m_edtFileName->setText(QFileInfo(path).fileName());
  try {
    // The layout import passes no password: a protected file is refused.
    m_source.Open(path, QString());
    m_source.Require(u"LayoutsTab"_s, kImportLayoutColumns);
    m_source.Require(u"ElementsTab"_s, kImportElementColumns);
    m_pSourceLayouts = std::make_unique<Layouts>(&m_source.Db());
  } catch (const DbException& error) {
    // Any failure while opening or checking the columns closes the half-opened source, so
    // m_pSourceLayouts stays null and OnFormKindChanged lists nothing.
    CloseSourceDatabase();
    m_edtFileName->clear();
    if (error.Code() == DatabasePassword::kInvalidPasswordCode)
      VMMessageDlg::ShowNotice(
          u"Die ausgewählte Datenbank ist mit einem unbekannten Paßwort geschützt."_s, this);
    else
      ErrorGuard::ShowMessage(
          ErrorGuard::OtherDatabaseMessage(error, SourceDatabase::UnreadableText()));
    return;
  }
  // The blocker lasts to the end of the method, so no AddToCombo call runs OnFormKindChanged; the
  // explicit call after index 0 is set lists the first kind once.
  const QSignalBlocker quiet(m_cmbFormKind);
  // Each combo entry carries its index into LayoutKindNames as data, which OnFormKindChanged reads
  // back as the form kind.
  for (int16_t kind = 0; kind < static_cast<int16_t>(std::size(LayoutKindNames)); ++kind)
    CollatedChoices::AddToCombo(*m_cmbFormKind, LayoutKindNames[kind].toString(), kind);
  m_cmbFormKind->setCurrentIndex(0);
  OnFormKindChanged();
}

void VMLayoutImportDlg::OnFormKindChanged() {
  // After CloseSourceDatabase the combo is empty (index -1) and the source layouts are null, so
  // nothing is read.
  if (m_cmbFormKind->currentIndex() < 0 || !m_pSourceLayouts) return;
  m_FormKind = static_cast<int16_t>(m_cmbFormKind->currentData().toInt());
  m_lstLayouts->clear();
  ErrorGuard::Run(false, [&] {
    m_pSourceLayouts->SelectForm(m_FormKind, -1);
    for (int32_t i = 0; i < m_pSourceLayouts->GetCount(); ++i) {
      m_pSourceLayouts->SetPos(i);
      // The id, not the name, finds the layout again: an outside file may hold two names that
      // differ only in case, which the database takes for one.
      CollatedChoices::AddToList(*m_lstLayouts, m_pSourceLayouts->GetName(),
                                 m_pSourceLayouts->GetLayoutID());
    }
  });
}

void VMLayoutImportDlg::OnImport() {
  QList<QListWidgetItem*> selected;
  for (int row = 0; row < m_lstLayouts->count(); ++row)
    if (m_lstLayouts->item(row)->isSelected()) selected << m_lstLayouts->item(row);
  // No selection, or no source open, only beeps.
  if (selected.isEmpty() || !m_source.IsOpen()) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // The target layouts are narrowed to the imported form kind before ImportLayout checks each name
  // with FindName.
  m_pLayouts->SelectForm(m_FormKind, -1);
  for (const QListWidgetItem* item : selected)
    ImportLayout(item->data(Qt::UserRole).toInt(), item->text());
}

void VMLayoutImportDlg::ImportLayout(int32_t sourceId, const QString& name) {
  LayoutImport import(m_source.Db(), *m_pLayouts);
  QString targetName = name;
  // -1 is handed to Copy whenever no existing layout is to be overwritten.
  int32_t targetId = -1;
  if (m_pLayouts->FindName(name)) {
    VMMessageDlg question(
        u"Es existiert bereits ein Layout mit der Bezeichnung '"_s + name +
            u"'. Soll das neue Layout nicht importiert werden, oder soll das neue Layout "
            u"automatisch eine Namenserweiterung erhalten, oder soll das bestehende Layout "
            u"überschrieben werden ?"_s,
        u"nicht importieren"_s, u"Namenserweiterung"_s, u"Überschreiben"_s, this);
    // Button 2 extends the name, button 3 overwrites; any other result, the first button included,
    // skips this layout and goes on with the next.
    switch (question.DoModal()) {
      case 2:
        targetName = import.ExtendedName(name);
        break;
      case 3:
        // Read right after the successful FindName, so this is the id of the layout with the
        // clashing name.
        targetId = m_pLayouts->GetLayoutID();
        break;
      default:
        return;
    }
  }
  import.Copy(sourceId, targetName, targetId);
}

void VMLayoutImportDlg::CloseSourceDatabase() {
  m_lstLayouts->clear();
  {
    // Scoped so that clearing the combo does not run OnFormKindChanged while the source is being
    // torn down.
    const QSignalBlocker quiet(m_cmbFormKind);
    m_cmbFormKind->clear();
  }
  // The source Layouts object was built on m_source.Db(), so it is released before that database
  // closes.
  m_pSourceLayouts.reset();
  m_source.Close();
}

void VMLayoutImportDlg::OnCancel() {
  CloseSourceDatabase();
  VMDialog::OnCancel();
}
