#include "admin/PickListTexts.h"

#include "admin/PickListView.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Text.h"
#include "platform/Platform.h"
#include "ui/ModalRunner.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

PickListTexts::PickListTexts(PickListView& view) : m_view(view) {}

QString PickListTexts::NameOrBackupPath(const QString& typed) {
  if (!m_view.IsBackupPaths()) return typed;
  QString path = ModalRunner::Instance().BrowseForFolder(u"Sicherungspfad auswählen:"_s);
  if (path.isEmpty()) return {};
  const unsigned drive = Platform::Instance().GetPathDriveType(path);
  if (drive != DRIVE_REMOVABLE && drive != DRIVE_FIXED && drive != DRIVE_REMOTE) {
    m_view.Notice(u"Ein Sicherungspfad muß auf eine Festplatte oder ein "
                  u"Diskettenlaufwerk (oder auch ZIP etc.) verweisen !"_s);
    return {};
  }
  if (!path.endsWith(u'/')) path += u'/';
  return path;
}

void PickListTexts::Add(const QString& typed) {
  const QString name = NameOrBackupPath(typed);
  if (name.isEmpty()) return;
  g_pText->SelectType(m_view.ShownKind().textType);
  if (g_pText->FindText(name, true)) {
    m_view.RefuseDuplicate();
    return;
  }
  if (!ErrorGuard::Succeeded([&] { g_pText->Add(name, 0); })) return;
  // Flat lists show the table's order: a new row is the last.
  m_view.ShowNewEntry(name, 0, false);
}

void PickListTexts::Edit(QTreeWidgetItem* item, const QString& typed) {
  const QString old = item->text(0);
  const QString name = NameOrBackupPath(typed);
  if (name.isEmpty()) return;
  g_pText->SelectType(m_view.ShownKind().textType);
  // The entry's own text in other case is no other entry.
  if (g_pText->FindText(name, true) && g_pText->GetText().compare(old, Qt::CaseInsensitive) != 0) {
    m_view.RefuseDuplicate();
    return;
  }
  if (!g_pText->FindSameText(old)) return;
  if (!ErrorGuard::Succeeded([&] { g_pText->Edit(name); })) return;
  item->setText(0, name);
}

void PickListTexts::Delete(QTreeWidgetItem* item) {
  g_pText->SelectType(m_view.ShownKind().textType);
  // The text is bound: a backup path with a quote in a folder name is found like any other.
  if (!g_pText->FindSameText(item->text(0)) || !g_pText->Delete()) return;
  m_view.RemoveEntry(item);
}
