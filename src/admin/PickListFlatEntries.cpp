/*
 * Carries out the add, edit and delete buttons for the flat list forms from one object. Each entry
 * point switches on the form of the kind shown and calls the matching private helper for text
 * lists, media kinds, card sets or holiday periods, while the address and tree forms fall through
 * and do nothing. Text lists use the global text table and the others the tables passed in; a
 * helper either patches the affected tree item or calls the refill function to rebuild the whole
 * list. SetDefault marks the default media kind, and ChooseBackupPath supplies folders for the
 * backup path list.
 */
#include "admin/PickListFlatEntries.h"

#include "admin/PickListView.h"
#include "common/Conversions.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Books.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Holidays.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "lending/VMHolidayDlg.h"
#include "platform/Platform.h"
#include "ui/ModalRunner.h"
#include "ui/PickTree.h"

#include <QTreeWidgetItem>

#include <utility>

using namespace Qt::StringLiterals;
using PickListKinds::Form;

namespace {

// The name of the set that label and card printing fall back to.
const QString kStandardCardSet = u"Standard"_s;

} // namespace

PickListFlatEntries::PickListFlatEntries(PickListView& view, Tables tables,
                                         std::function<void()> refill)
    : m_view(view), m_tables(tables), m_refill(std::move(refill)) {}

void PickListFlatEntries::Add(const QString& name) {
  // The form is read from the view on each call, so one object serves whichever list is shown.
  switch (m_view.ShownKind().form) {
    case Form::Flat:
      AddText(m_view.ShownKind().textType, name);
      break;
    case Form::MediaKinds:
      AddMedium(name);
      break;
    case Form::CardSets:
      AddCardSet(name);
      break;
    case Form::Holidays:
      // A result of 0 or more means a period was stored; the whole list is then rebuilt rather
      // than one item inserted.
      if (VMHolidayDlg::AddHoliday(m_view.Dialog()) >= 0) m_refill();
      break;
    case Form::Addresses:
    // Address and tree lists do nothing here.
    case Form::Tree:
      break;
  }
}

void PickListFlatEntries::Edit(QTreeWidgetItem* item, const QString& name) {
  switch (m_view.ShownKind().form) {
    case Form::Flat:
      EditText(m_view.ShownKind().textType, item, name);
      break;
    case Form::MediaKinds:
      EditMedium(item, name);
      break;
    case Form::CardSets:
      EditCardSet(item, name);
      break;
    case Form::Holidays:
      EditHoliday(item);
      break;
    case Form::Addresses:
    case Form::Tree:
      break;
  }
}

void PickListFlatEntries::Delete(QTreeWidgetItem* item) {
  switch (m_view.ShownKind().form) {
    case Form::Flat:
      DeleteText(m_view.ShownKind().textType, item);
      break;
    case Form::MediaKinds:
      DeleteMedium(item);
      break;
    case Form::CardSets:
      DeleteCardSet(item);
      break;
    case Form::Holidays:
      DeleteHoliday(item);
      break;
    case Form::Addresses:
    case Form::Tree:
      break;
  }
}

void PickListFlatEntries::SetDefault() {
  QTreeWidgetItem* item = m_view.Selected();
  // No selection or the root entry beeps, as does a missing config table.
  if (item == nullptr || item->parent() == nullptr || g_pConfig == nullptr) {
    PickListView::Beep();
    return;
  }
  try {
    // The config row is put into edit mode, changed and stored; on a database error CancelUpdate
    // leaves edit mode, the error is shown and the list is not rebuilt.
    g_pConfig->Edit();
    g_pConfigSet->m_Misc_StdMediumID = PickListView::Id(item);
    g_pConfig->Update();
  } catch (const DbException& error) {
    g_pConfig->CancelUpdate();
    ErrorGuard::ShowDbError(error);
    return;
  }
  // The id is taken before m_refill rebuilds the tree; item is not used after that.
  const int32_t id = PickListView::Id(item);
  m_refill();
  // The new default stays selected.
  QTreeWidgetItem* root = m_view.Root();
  // Finds the rebuilt entry with the same id among the root's children and selects it.
  for (int i = 0; i < root->childCount(); ++i)
    if (PickListView::Id(root->child(i)) == id) m_view.Tree().setCurrentItem(root->child(i));
}

QString PickListFlatEntries::ChooseBackupPath() {
  QString path = ModalRunner::Instance().BrowseForFolder(u"Sicherungspfad auswählen:"_s);
  if (path.isEmpty()) return {};
  // Only removable, fixed or network drives pass; any other drive type, such as an optical drive
  // or an unknown one, is refused.
  const unsigned drive = Platform::Instance().GetPathDriveType(path);
  if (drive != DRIVE_REMOVABLE && drive != DRIVE_FIXED && drive != DRIVE_REMOTE) {
    m_view.Notice(u"Ein Sicherungspfad muß auf eine Festplatte oder ein "
                  u"Diskettenlaufwerk (oder auch ZIP etc.) verweisen !"_s);
    return {};
  }
  // Example: "D:/Backup" becomes "D:/Backup/", while "D:/" stays as it is.
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

int16_t PickListFlatEntries::CardSetType() const { return m_view.ShownKind().kind == 136 ? 0 : 1; }

// New entries.

void PickListFlatEntries::AddText(int16_t typeId, const QString& typed) {
  // For backup paths the typed name is ignored and a folder is chosen instead; cancel or a refused
  // folder gives "" and ends the add.
  const QString name = m_view.IsBackupPaths() ? ChooseBackupPath() : typed;
  if (name.isEmpty()) return;
  g_pText->SelectType(typeId);
  // A text of the same type already present is refused.
  if (g_pText->FindText(name, true)) {
    m_view.RefuseDuplicate();
    return;
  }
  // A failed write leaves the tree unchanged.
  if (!ErrorGuard::Succeeded([&] { g_pText->Add(name, 0); })) return;
  // Flat lists show the table's order: a new row is the last.
  m_view.ShowNewEntry(name, 0, false);
}

void PickListFlatEntries::AddMedium(const QString& name) {
  // SelectAll first, so the name search covers every media kind.
  m_tables.media.SelectAll();
  if (m_tables.media.FindName(name, true)) {
    m_view.RefuseDuplicate();
    return;
  }
  const int32_t id = m_tables.media.Add(name);
  if (id >= 0) m_view.ShowNewEntry(name, id, true);
}

void PickListFlatEntries::AddCardSet(const QString& name) {
  const int16_t type = CardSetType();
  // Case-insensitive scan of the sets of the shown type only.
  for (int32_t i = 0, n = m_tables.cardSets.SelectType(type); i < n; ++i) {
    m_tables.cardSets.SetPos(i);
    if (m_tables.cardSets.GetName().compare(name, Qt::CaseInsensitive) == 0) {
      m_view.RefuseDuplicate();
      return;
    }
  }
  // The list is rebuilt rather than one item inserted.
  if (m_tables.cardSets.Add(type, name) >= 0) m_refill();
}

// Edits.

void PickListFlatEntries::EditText(int16_t typeId, QTreeWidgetItem* item, const QString& typed) {
  // The old text is taken from the item before any folder dialog opens.
  const QString old = item->text(0);
  const QString name = m_view.IsBackupPaths() ? ChooseBackupPath() : typed;
  if (name.isEmpty()) return;
  g_pText->SelectType(typeId);
  // The entry's own text in other case is no other entry.
  if (g_pText->FindText(name, true) && g_pText->GetText().compare(old, Qt::CaseInsensitive) != 0) {
    m_view.RefuseDuplicate();
    return;
  }
  // Positions the table on the row being renamed; if it is gone nothing is written.
  if (!g_pText->FindSameText(old)) return;
  if (!ErrorGuard::Succeeded([&] { g_pText->Edit(name); })) return;
  item->setText(0, name);
}

void PickListFlatEntries::EditMedium(QTreeWidgetItem* item, const QString& name) {
  // The stored name is used rather than the item text, which for the default kind carries the
  // standard mark.
  const QString old = m_view.StoredName(item);
  m_tables.media.SelectAll();
  if (m_tables.media.FindName(name, true) &&
      m_tables.media.GetName().compare(old, Qt::CaseInsensitive) != 0) {
    m_view.RefuseDuplicate();
    return;
  }
  const int32_t id = PickListView::Id(item);
  if (!m_tables.media.FindID(id) || !ErrorGuard::Succeeded([&] { m_tables.media.Edit(name); }))
    return;
  // The default kind keeps its mark after a rename.
  item->setText(0,
                id == g_pConfigSet->m_Misc_StdMediumID ? name + PickListView::kStandardMark : name);
  // Re-sorts the siblings, since the renamed entry may belong elsewhere alphabetically.
  m_view.Tree().SortChildren(item->parent());
}

void PickListFlatEntries::EditCardSet(QTreeWidgetItem* item, const QString& name) {
  QTreeWidgetItem* set = item->parent();
  // An item whose parent has its own parent is a layout line two levels down.
  if (set->parent() != nullptr) {
    // A layout line: the set's amount of that layout, 16 bits; anything else is a typo.
    bool number = false;
    const int amount = name.toInt(&number);
    if (!number || amount < 0 || amount > 32767) {
      PickListView::Beep();
      return;
    }
    const QString shown = item->text(0);
    // Example: for "[3] Karte" the part before ']' is "[3", and dropping its first character
    // leaves 3.
    const int old = shown.section(u']', 0, 0).mid(1).toInt();
    if (amount == old) return;
    const int32_t layoutId = PickListView::Id(item);
    CardSetLayouts& layouts = m_tables.cardSetLayouts;
    layouts.SelectCardSet(PickListView::Id(set));
    const bool inSet = layouts.FindLayout(layoutId);
    const bool written = ErrorGuard::Succeeded([&] {
      // Amount 0 removes the layout from the set (nothing to do if it wasn't in it); any other
      // amount changes the existing row or adds one.
      if (amount == 0) {
        if (inSet) layouts.Delete();
      } else if (inSet) {
        layouts.Edit(static_cast<int16_t>(amount));
      } else {
        layouts.Add(layoutId, static_cast<int16_t>(amount));
      }
    });
    // Example: "[3] Karte" with 5 typed becomes "[5] Karte".
    if (written)
      item->setText(0, u"["_s + QString::number(amount) + u"] "_s + shown.section(u"] "_s, 1));
    return;
  }
  const int16_t type = CardSetType();
  const int32_t id = PickListView::Id(item);
  // Only sets of the shown type other than this one count as duplicates, compared without case.
  for (int32_t i = 0, n = m_tables.cardSets.SelectType(type); i < n; ++i) {
    m_tables.cardSets.SetPos(i);
    if (m_tables.cardSets.GetCardSetID() != id &&
        m_tables.cardSets.GetName().compare(name, Qt::CaseInsensitive) == 0) {
      m_view.RefuseDuplicate();
      return;
    }
  }
  // The standard set is recognised by its shown text, after the duplicate check.
  if (item->text(0) == kStandardCardSet) {
    m_view.Notice(u"Sie können das Standard-Kartenset nicht umbenennen !"_s);
    return;
  }
  if (!m_tables.cardSets.FindID(id) ||
      !ErrorGuard::Succeeded([&] { m_tables.cardSets.Edit(name); }))
    return;
  item->setText(0, name);
  m_view.Tree().SortChildren(set);
}

void PickListFlatEntries::EditHoliday(QTreeWidgetItem* item) {
  // The list is rebuilt only when the dialog reports a change.
  if (VMHolidayDlg::EditHoliday(m_view.Dialog(), PickListView::Id(item))) m_refill();
}

// Deletions.

void PickListFlatEntries::DeleteText(int16_t typeId, QTreeWidgetItem* item) {
  // The type is selected first so the search stays within this list's texts.
  g_pText->SelectType(typeId);
  // The text is bound: a backup path with a quote in a folder name is found like any other.
  if (!g_pText->FindSameText(item->text(0)) || !g_pText->Delete()) return;
  m_view.RemoveEntry(item);
}

void PickListFlatEntries::DeleteMedium(QTreeWidgetItem* item) {
  const int32_t id = PickListView::Id(item);
  // Any title still using this media kind blocks the deletion.
  if (m_tables.books.Find(u" AND MediumID="_s + QString::number(id), 2) > 0) {
    m_view.Notice(u"Es existieren noch Medientitel mit Zuweisungen zu diesem Eintrag. "
                  u"Der Eintrag kann deswegen nicht gelöscht werden."_s);
    return;
  }
  // The configured default kind cannot be deleted.
  if (id == g_pConfigSet->m_Misc_StdMediumID) {
    m_view.Notice(u"Der Standard-Eintrag kann nicht gelöscht werden !"_s);
    return;
  }
  if (!m_tables.media.FindID(id) || !m_tables.media.Delete()) return;
  m_view.RemoveEntry(item);
}

void PickListFlatEntries::DeleteCardSet(QTreeWidgetItem* item) {
  if (item->parent()->parent() != nullptr) {
    PickListView::Beep();
    return;
  }
  if (item->text(0) == kStandardCardSet) {
    m_view.Notice(u"Sie können das Standard-Kartenset nicht löschen !"_s);
    return;
  }
  if (!m_tables.cardSets.FindID(PickListView::Id(item)) || !m_tables.cardSets.Delete()) return;
  m_view.RemoveEntry(item);
}

void PickListFlatEntries::DeleteHoliday(QTreeWidgetItem* item) {
  Holidays& holidays = m_tables.holidays;
  if (!holidays.FindID(PickListView::Id(item))) return;
  // Only the date parts are compared: a period beginning yesterday gets the warning about rising
  // fees, and one beginning today or later gets the warning about return dates.
  const QString warning =
      holidays.GetFrom().DatePart() < GetToday(false).DatePart()
          ? u"Bitte beachten Sie: Der Anfang dieses Ferienzeitraumes liegt bereits in der "
            u"Vergangenheit. Wenn Sie diesen Eintrag löschen, werden für in diesem Zeitraum "
            u"ausgeliehene Medien die Mahngebühren steigen ! (Die Einträge werden automatisch "
            u"gelöscht wenn sie nicht mehr benötigt werden.)"_s
          : u"Bitte beachten Sie: Die Rückgabedaten der Medien, bei deren Ausleihe dieser "
            u"Ferienzeitraum berücksichtigt wurde, werden nicht mehr geändert."_s;
  // An answer of 1 keeps the entry.
  if (m_view.Ask(warning, u"Abbruch"_s, u"Löschen"_s) == 1) return;
  // The row is looked up again right before deleting, so Delete acts on this id even if the cursor
  // moved while the question was open.
  if (!holidays.FindID(PickListView::Id(item)) || !holidays.Delete()) return;
  m_view.RemoveEntry(item);
}
