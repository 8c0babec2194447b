/*
 * Lets the operator give new names to a list of class or group names, one at a time or all at once
 * through IncrementNumber. The dialog writes only into the caller's newNames list, which stays
 * parallel to oldNames by index. Each list item carries its index in kRenameIndexRole, so sorting
 * the rows never loses the link to the two string lists. Selecting an item loads both edits
 * (OnSelChange), and OnTake stores the typed name and rebuilds the list. OnOK runs CheckNewNames,
 * fills unset names with the old ones and runs CheckEqualNames before it closes with IDOK.
 */
#include "lending/VMRenameDlg.h"

#include "common/TextHelpers.h"
#include "lending/NameCollation.h"
#include "platform/Platform.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The item data role that holds an entry's index into m_oldNames and m_newNames; SelectIndex,
// OnSelChange and OnTake read it back.
constexpr int kRenameIndexRole = Qt::UserRole;
// Passed to CheckDesignation both for typed names and for automatic ones.
constexpr int16_t kMaxNewNameLength = 50;

// An entry sorted in the database's order of names.
class RenameEntryItem : public QListWidgetItem {
public:
  using QListWidgetItem::QListWidgetItem;

  // Used by the list's sorting, so rows follow CollateNames rather than plain string order; the
  // text compared is the whole entry, old name first.
  bool operator<(const QListWidgetItem& other) const override {
    return CollateNames(text(), other.text()) < 0;
  }
};

} // namespace

// m_oldNames and m_newNames are references to the caller's lists, so both must outlive the dialog.
VMRenameDlg::VMRenameDlg(const QStringList& oldNames, QStringList& newNames, Mode mode,
                         QWidget* parent)
    : VMDialog(1, 175, parent), m_oldNames(oldNames), m_newNames(newNames), m_nMode(mode),
      m_lstNames(new QListWidget), m_stcOldName(new VMColorStatic), m_stcNewName(new VMColorStatic),
      m_edtOldName(new QLineEdit), m_edtNewName(new QLineEdit) {
  // Pads newNames with empty strings, or cuts it, so that every old name has a slot at the same
  // index.
  m_newNames.resize(m_oldNames.size());
  SetTemplateSize(300, 210);
  AddControl(kList, m_lstNames, QRect(12, 40, 160, 128));
  m_stcOldName->setText(u"alt:"_s);
  AddControl(kOldNameLabel, m_stcOldName, QRect(180, 44, 18, 10));
  m_edtOldName->setReadOnly(true);
  AddControl(kOldNameEdit, m_edtOldName, QRect(200, 42, 88, 12));
  m_stcNewName->setText(u"neu:"_s);
  AddControl(kNewNameLabel, m_stcNewName, QRect(180, 62, 18, 10));
  AddControl(kNewNameEdit, m_edtNewName, QRect(200, 60, 88, 12));
  AddButton(kTakeButton, u"&übernehmen"_s, QRect(200, 78, 88, 14))->setDefault(true);
  AddButton(kAutoButton, u"&automatisch"_s, QRect(200, 154, 88, 14));
  AddButton(kSecondOK, u"OK"_s, QRect(176, 190, 56, 15));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(236, 190, 56, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(236, 10, 56, 15));
  // Enter takes the typed name, as the default button does.
  m_nEnterCommand = kTakeButton;
  // The chosen entry is the selected one (a list that takes the focus gets a current row of its
  // own accord).
  connect(m_lstNames, &QListWidget::itemSelectionChanged, this,
          GuardedSlot([this] { OnSelChange(); }));
}

bool VMRenameDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  // The list is filled before it takes the focus, so the row it then makes current is a real
  // entry.
  FillList(true);
  m_lstNames->setFocus(Qt::OtherFocusReason);
  return true;
}

// Example: for "5a" the run is "5", which becomes "6", giving "6a". For "Klasse 09" the run "09"
// becomes "9", the trailing nine turns to "0" and i falls below zero, so "1" is prepended, giving
// "Klasse 10".
QString VMRenameDlg::IncrementNumber(const QString& text) {
  if (text.isEmpty()) return text;
  const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  qsizetype begin = 0;
  // begin is the first digit, or text.size() when there is none; end is one past that run, so a
  // text without digits yields an empty number and an insertion point at its end.
  while (begin < text.size() && !isDigit(text.at(begin)))
    ++begin;
  qsizetype end = begin;
  while (end < text.size() && isDigit(text.at(end)))
    ++end;
  // The digits as a decimal number of any length, raised by one: no range to overflow.
  QString number = text.mid(begin, end - begin);
  // Keeps one digit, so "000" becomes "0" and not an empty string.
  while (number.size() > 1 && number.front() == u'0')
    number.remove(0, 1);
  // Reached only when the text had no digit: the number is taken as 0 and becomes "1", appended at
  // the end.
  if (number.isEmpty()) number = u"0"_s;
  qsizetype i = number.size() - 1;
  // Carry from the right: each trailing '9' becomes '0'. i stops at the first other digit, which
  // is raised by one, or at -1 when every digit was a nine (99 gives 00, then 100).
  for (; i >= 0 && number.at(i) == u'9'; --i)
    number[i] = u'0';
  if (i < 0)
    number.prepend(u'1');
  else
    number[i] = QChar(number.at(i).unicode() + 1);
  // Only the first run of digits changes, so "5a-2" becomes "6a-2".
  return text.left(begin) + number + text.mid(end);
}

QString VMRenameDlg::EntryText(qsizetype index) const {
  const QString& newName = m_newNames.at(index);
  // A new name equal to the old one counts as none, so the entry shows just the old name.
  if (newName.isEmpty() || newName == m_oldNames.at(index)) return m_oldNames.at(index);
  return m_oldNames.at(index) + u" --> "_s + newName;
}

// Rebuilds every item from the lists, so a stored name shows only after a refill, and the
// selection is lost. Sorted, the items follow RenameEntryItem::operator<; unsorted, they keep the
// caller's index order.
void VMRenameDlg::FillList(bool sorted) {
  m_lstNames->clear();
  m_lstNames->setSortingEnabled(sorted);
  for (qsizetype i = 0; i < m_oldNames.size(); ++i) {
    auto* item = new RenameEntryItem(EntryText(i));
    item->setData(kRenameIndexRole, static_cast<int>(i));
    m_lstNames->addItem(item);
  }
  if (sorted) m_lstNames->sortItems();
}

// Searches row by row because after sorting a row number is not the index; an index with no row
// selects nothing.
void VMRenameDlg::SelectIndex(qsizetype index) {
  for (int row = 0; row < m_lstNames->count(); ++row) {
    if (m_lstNames->item(row)->data(kRenameIndexRole).toInt() == index) {
      m_lstNames->setCurrentRow(row);
      return;
    }
  }
}

bool VMRenameDlg::OnCommand(int id) {
  switch (id) {
    case kTakeButton:
      OnTake();
      return true;
    case kAutoButton:
      OnAuto();
      return true;
    case kSecondOK:
      OnOK();
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

// The first selected item, or nullptr when nothing is selected.
const QListWidgetItem* VMRenameDlg::SelectedEntry() const {
  const QList<QListWidgetItem*> selected = m_lstNames->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

void VMRenameDlg::OnSelChange() {
  const QListWidgetItem* item = SelectedEntry();
  if (item == nullptr) return;
  const qsizetype index = item->data(kRenameIndexRole).toInt();
  m_edtOldName->setText(m_oldNames.at(index));
  m_edtNewName->setText(m_newNames.at(index));
}

// Beeps when no entry is selected. The typed name is refused if it holds any of kQuoteCharacters,
// unlike in CheckNewNames, which lets through those the old name holds.
void VMRenameDlg::OnTake() {
  const QListWidgetItem* item = SelectedEntry();
  if (item == nullptr) {
    Platform::Instance().MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  QString name = m_edtNewName->text();
  if (!CheckDesignation(name, kMaxNewNameLength, true, kQuoteCharacters, kQuoteCharactersName,
                        {})) {
    m_edtNewName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Stored at the item's own index; then the edits are cleared and the list is refilled sorted, so
  // the entry shows its " --> " text.
  m_newNames[item->data(kRenameIndexRole).toInt()] = name;
  m_edtOldName->clear();
  m_edtNewName->clear();
  FillList(true);
  m_lstNames->setFocus(Qt::OtherFocusReason);
}

// Overwrites every new name, including those typed by hand, and the list is then shown unsorted.
void VMRenameDlg::OnAuto() {
  // The names in the order the caller gave them.
  for (qsizetype i = 0; i < m_oldNames.size(); ++i)
    m_newNames[i] = IncrementNumber(m_oldNames.at(i));
  FillList(false);
}

void VMRenameDlg::OnOK() {
  if (!CheckNewNames()) return;
  const QString kind = m_nMode == kClasses ? u"Klassen"_s : u"Gruppen"_s;
  // An empty string in m_newNames marks a name left unset.
  if (m_newNames.contains(QString())) {
    VMMessageDlg question(u"Zu einigen "_s + kind +
                              u" wurden keine neuen Bezeichnungen eingegeben. Wenn Sie "
                              u"fortfahren, behalten diese "_s +
                              kind + u" ihre alte Bezeichnung."_s,
                          u"Abbruch"_s, u"Fortfahren"_s, QString(), this);
    // Button 1 is "Abbruch": the dialog stays open, and the empty slots stay empty.
    if (question.DoModal() == 1) return;
  }
  for (qsizetype i = 0; i < m_newNames.size(); ++i) {
    // After this loop no slot is empty, so CheckEqualNames compares the final names, and an
    // unchanged name can clash with another entry's new name.
    if (m_newNames.at(i).isEmpty()) m_newNames[i] = m_oldNames.at(i);
  }
  if (!CheckEqualNames()) return;
  EndDialog(IDOK);
}

// Empty slots are skipped; OnOK gives them their old names later.
bool VMRenameDlg::CheckNewNames() {
  for (qsizetype i = 0; i < m_newNames.size(); ++i) {
    QString name = m_newNames.at(i);
    if (name.isEmpty()) continue;
    // A quote the old name holds already may stay (the automatic name of "d'Art 6" is
    // "d'Art 7"): names are bound as values, never pasted into a statement.
    QString refused;
    // refused holds the quote characters the old name lacks, so the old name "d'Art 6" lets "'"
    // through but still refuses the others.
    for (const QChar quote : kQuoteCharacters) {
      if (!m_oldNames.at(i).contains(quote)) refused += quote;
    }
    if (!CheckDesignation(name, kMaxNewNameLength, true, refused, kQuoteCharactersName, {})) {
      // Selecting the row fills the edits through OnSelChange, so the operator sees which name
      // failed.
      SelectIndex(i);
      return false;
    }
  }
  return true;
}

bool VMRenameDlg::CheckEqualNames() {
  // Equal as the database compares them: "6A" and "6a" would become one name there.
  for (qsizetype i = 0; i < m_newNames.size(); ++i) {
    // For each i only the first equal later name is reported. With three class names all new "6a",
    // the question comes at i=0 (with j=1) and at i=1 (with j=2), so it is asked twice.
    for (qsizetype j = i + 1; j < m_newNames.size(); ++j) {
      if (CollateNames(m_newNames.at(i), m_newNames.at(j)) != 0) continue;
      if (m_nMode == kGroups) {
        VMMessageDlg message(
            u"Es gibt Gruppen mit gleicher neuer Bezeichnung. Dies ist nicht zulässig."_s,
            u"Abbruch"_s, QString(), QString(), this);
        message.DoModal();
        // For groups, any clash keeps the dialog open.
        return false;
      }
      VMMessageDlg question(u"Es gibt Klassen mit gleicher neuer Bezeichnung !"_s, u"Abbruch"_s,
                            u"Fortfahren"_s, QString(), this);
      // Button 1 is "Abbruch" and keeps the dialog open.
      if (question.DoModal() == 1) return false;
      // Classes with one new name are merged by the caller; the next name is checked.
      break;
    }
  }
  return true;
}
