/*
 * Lists the files kept aside beside the database and lets staff remove one or pick one to take the
 * database's place. Each item shows the file's label and the reason it was kept. FillList rebuilds
 * the whole list from KeptAsideFiles::Beside every time and stores each file's path and usability
 * on its item. The current-item handler reads that usability to enable "Verwenden". Removing and
 * using both go through Selected and a confirming question; a removal refills the list, while a
 * use only records the path in m_chosen and ends with 1, leaving the replacement to the caller.
 */
#include "admin/VMKeptFilesDlg.h"

#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kKeptFilesHelpId = 47;
// The full path lives in the item's data, because the visible text holds only the label and the
// reason.
constexpr int kPathRole = Qt::UserRole;
// Whether the file may take the database's place: a damaged one may not.
constexpr int kUsableRole = Qt::UserRole + 1;

} // namespace

VMKeptFilesDlg::VMKeptFilesDlg(QString database, QWidget* parent)
    : VMDialog(kKeptFilesHelpId, 102, parent), m_database(std::move(database)),
      m_lstFiles(new QListWidget) {
  SetTemplateSize(340, 220);
  auto* label = new VMColorStatic;
  label->setText(u"Diese Dateien hat TAVIK neben der Datenbank aufbewahrt. Sie können "
                 u"Änderungen enthalten, die in der Datenbank fehlen."_s);
  label->setWordWrap(true);
  AddControl(kLabel, label, QRect(12, 36, 316, 20));
  AddControl(kList, m_lstFiles, QRect(12, 60, 316, 126));
  AddButton(kUseButton, u"Verwenden"_s, QRect(12, 196, 70, 16));
  AddButton(kRemoveButton, u"Entfernen"_s, QRect(90, 196, 70, 16));
  AddButton(IDCANCEL, u"Schließen"_s, QRect(258, 196, 70, 16));
}

bool VMKeptFilesDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  m_lstFiles->setWordWrap(true);
  m_lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
  // The current item is null once the list is cleared or left empty, and "Verwenden" then stays
  // off.
  connect(m_lstFiles, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    GetDlgItem(kUseButton)->setEnabled(item != nullptr && item->data(kUsableRole).toBool());
  });
  // Filling after the connection means the setCurrentRow(0) inside FillList already runs the
  // handler above and sets "Verwenden" for the first file.
  FillList();
  m_lstFiles->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMKeptFilesDlg::OnCommand(int id) {
  switch (id) {
    case kUseButton:
      UseSelected();
      return true;
    case kRemoveButton:
      RemoveSelected();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMKeptFilesDlg::PaintClient(QPainter& painter) {
  // A list of its own within the maintenance's help topic.
  PaintPanels(painter, u"Aufbewahrte Dateien"_s);
}

void VMKeptFilesDlg::FillList() {
  m_lstFiles->clear();
  for (const KeptAsideFiles::File& file : KeptAsideFiles::Beside(m_database)) {
    auto* item = new QListWidgetItem(LibraryFileLabel::Of(file.path) + u"\n"_s +
                                     KeptAsideFiles::Why(file.kind));
    item->setData(kPathRole, file.path);
    item->setData(kUsableRole, file.kind != KeptAsideFiles::Kind::Damaged);
    m_lstFiles->addItem(item);
  }
  const bool any = m_lstFiles->count() > 0;
  // "Verwenden" is switched off first so that an empty list leaves it off. For a non-empty list,
  // selecting row 0 fires the handler, which turns it back on only if that file is not damaged.
  GetDlgItem(kUseButton)->setEnabled(false);
  if (any) m_lstFiles->setCurrentRow(0);
  GetDlgItem(kRemoveButton)->setEnabled(any);
}

QString VMKeptFilesDlg::Selected() {
  if (const QListWidgetItem* item = m_lstFiles->currentItem())
    return item->data(kPathRole).toString();
  Ask(u"Bitte wählen Sie eine Datei aus der Liste aus."_s, u"OK"_s);
  return QString();
}

void VMKeptFilesDlg::RemoveSelected() {
  const QString path = Selected();
  if (path.isEmpty()) return;
  // Ask returns the number of the pressed button, so only the second caption, "Entfernen", goes on
  // to remove the file.
  if (Ask(u"Soll die Datei "_s + LibraryFileLabel::Of(path) +
              u" entfernt werden? Änderungen, die nur in ihr enthalten sind, gehen dann "
              u"verloren."_s,
          u"Abbruch"_s, u"Entfernen"_s) != 2)
    return;
  if (!KeptAsideFiles::Remove(path))
    Ask(u"Die Datei '"_s + path + u"' konnte nicht entfernt werden."_s, u"OK"_s);
  // The list is refilled whether or not the removal worked, so it shows the files that are
  // actually there.
  FillList();
}

void VMKeptFilesDlg::UseSelected() {
  const QString path = Selected();
  if (path.isEmpty()) return;
  // The question names the free name that the current database would be kept under; this dialog
  // itself renames and moves nothing.
  if (Ask(u"Soll TAVIK mit der Datei "_s + LibraryFileLabel::Of(path) +
              u" weiterarbeiten? Sie tritt an die Stelle der Datenbank "_s +
              LibraryFileLabel::Of(m_database) + u", die unverändert als '"_s +
              KeptAsideFiles::FreeName(m_database, KeptAsideFiles::Kind::Replaced) +
              u"' aufbewahrt wird."_s,
          u"Abbruch"_s, u"Verwenden"_s) != 2)
    return;
  // m_chosen is set only after confirmation, so Chosen() stays empty when the dialog closes any
  // other way.
  m_chosen = path;
  EndDialog(1);
}

int VMKeptFilesDlg::Ask(const QString& text, const QString& caption1, const QString& caption2) {
  VMMessageDlg box(text, caption1, caption2, QString(), this);
  return box.DoModal();
}
