/*
 * Lists the matching users in three columns sorted by surname, with the first row preselected;
 * OnOK reads the user ID stored on the chosen row and narrows the Users object to it. Each row
 * keeps its ID in item data, so sorting can reorder the rows freely.
 */
#include "ui/VMUserChoiceDlg.h"

#include "common/FieldDictionary.h"
#include "data/engine/JetText.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr int kUserIdRole = Qt::UserRole;

// A row sorted as the database sorts names: German order, case ignored.
class UserItem : public QTreeWidgetItem {
public:
  using QTreeWidgetItem::QTreeWidgetItem;

  bool operator<(const QTreeWidgetItem& other) const override {
    // A detached item has no sort column, so it compares by its first column.
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    // JetText::Compare takes UTF-8 bytes with a length, so both texts are converted first.
    const QByteArray a = text(column).toUtf8();
    const QByteArray b = other.text(column).toUtf8();
    return JetText::Compare(a.constData(), static_cast<size_t>(a.size()), b.constData(),
                            static_cast<size_t>(b.size())) < 0;
  }
};

} // namespace

VMUserChoiceDlg::VMUserChoiceDlg(Users* matches, QWidget* parent)
    : VMDialog(28, 151, parent), m_pMatches(matches), m_stcLabel(new VMColorStatic),
      m_lstUsers(new QTreeWidget) {
  SetTemplateSize(260, 200);
  m_stcLabel->setText(u"Wählen Sie den Benutzer aus und klicken Sie auf OK."_s);
  AddControl(kLabel, m_stcLabel, QRect(12, 40, 236, 10));
  AddControl(kList, m_lstUsers, QRect(12, 54, 236, 100));
  AddButton(IDOK, u"OK"_s, QRect(100, 175, 60, 16))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(190, 175, 60, 16));
  // A double click chooses the row it hits.
  connect(m_lstUsers, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // Making the item current also selects it in single-selection mode, and OnOK reads that
    // selection.
    m_lstUsers->setCurrentItem(item);
    Command(IDOK);
  });
}

bool VMUserChoiceDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();

  m_lstUsers->setColumnCount(3);
  m_lstUsers->setHeaderLabels(
      {FieldDisplayNames[70], FieldDisplayNames[71], FieldDisplayNames[72]});
  m_lstUsers->setColumnWidth(0, 120);
  m_lstUsers->setColumnWidth(1, 120);
  m_lstUsers->setColumnWidth(2, 80);
  m_lstUsers->setRootIsDecorated(false);
  m_lstUsers->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lstUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
  FillList();
  return true;
}

void VMUserChoiceDlg::FillList() {
  for (int32_t i = 0; i < m_pMatches->GetCount(); ++i) {
    // SetPos makes row i current, so the getters below read that user.
    m_pMatches->SetPos(i);
    auto* item = new UserItem(
        QStringList{m_pMatches->GetSurname(), m_pMatches->GetName(), m_pMatches->GetIdentifier()});
    // The ID travels with the item because, after sorting, the list's order no longer matches the
    // Users rows.
    item->setData(0, kUserIdRole, m_pMatches->GetUserID());
    m_lstUsers->addTopLevelItem(item);
  }
  // Sorting once by surname and then enabling sorting lets header clicks re-sort by any column.
  m_lstUsers->sortByColumn(0, Qt::AscendingOrder);
  m_lstUsers->setSortingEnabled(true);
  // An empty match list leaves no row to preselect; OK then shows the reminder box.
  if (QTreeWidgetItem* first = m_lstUsers->topLevelItem(0)) {
    m_lstUsers->setCurrentItem(first);
    first->setSelected(true);
  }
  m_lstUsers->setFocus(Qt::OtherFocusReason);
}

void VMUserChoiceDlg::OnOK() {
  const QList<QTreeWidgetItem*> selected = m_lstUsers->selectedItems();
  // With nothing selected, the dialog stays open behind a one-button notice.
  if (selected.isEmpty()) {
    VMMessageDlg box(u"Bitte wählen Sie den gewünschten Benutzer aus der Liste aus oder brechen "
                     u"Sie ab !"_s,
                     u"OK"_s, QString(), QString(), nullptr);
    box.DoModal();
    return;
  }
  m_pMatches->SelectByID(selected.first()->data(0, kUserIdRole).toInt());
  EndDialog(IDOK);
}
