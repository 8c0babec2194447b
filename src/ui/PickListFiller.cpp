/*
 * Fills a dialog's pick tree for one field kind. Fill first looks up the kind's text lists, and
 * when the kind has a recent-values list or a fixed selection list, those become text groups and
 * nothing else is added. Otherwise Fill dispatches to a table filler for media, addresses,
 * holidays, card sets, keywords or locations. Most fillers create the dialog's table object when
 * it is missing, walk its rows with SetPos, and add a titled top item with one child per row
 * carrying the row's id, then expand that top item. The top items of text groups, media,
 * addresses, holidays and card sets carry -1 as data.
 */
#include "ui/PickListFiller.h"

#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "data/tables/Address.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Holidays.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/Layouts.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "ui/EntryFields.h"
#include "ui/PickTree.h"
#include "ui/VMDialog.h"

#include <QList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Indexes FieldDisplayNames directly by kind, so kind must lie inside that table.
QString Label(int16_t kind) { return FieldDisplayNames[static_cast<size_t>(kind)]; }

// The group titles of the recent values of the title and copy fields.
QString RecentTitle(int16_t kind) {
  // Any other kind that has a recent list gets a generic title built from its field label in
  // quotes, as happens for kinds 17 to 20.
  switch (kind) {
    case 2:
      return u"zuletzt eingegebene Gesamttitel"_s;
    case 3:
      return u"zuletzt eingegebene Haupttitel"_s;
    case 4:
      return u"zuletzt eingegebene Untertitel"_s;
    case 6:
      return u"zuletzt eingegebene Autoren"_s;
    case 7:
      return u"zuletzt eingegebene Herausgeber"_s;
    case 9:
      return u"zuletzt eingegebene Erscheinungsorte"_s;
    case 11:
      return u"zuletzt eingegebene Verlage"_s;
    case 12:
      return u"zuletzt eingegebene Sprachen"_s;
    case 14:
      return u"zuletzt eingegebene Begleitmaterialien"_s;
    case 40:
      return u"zuletzt eingegebene Rechnungsnummern"_s;
    case 41:
      return u"zuletzt eingegebene Rechnungsdaten"_s;
    default:
      return u"zuletzt eingegeben für '"_s + Label(kind) + u"'"_s;
  }
}

// Kinds that are not listed fall back to the field label, for example 141 to 143 and 17 to 20.
QString SelectionTitle(int16_t kind) {
  switch (kind) {
    case 9:
      return u"Erscheinungsorte"_s;
    case 11:
      return u"Verlage"_s;
    case 12:
      return u"Sprachen"_s;
    case 14:
      return u"Begleitmaterialien"_s;
    case 38:
      return u"Erwerbsart"_s;
    case 48:
      return u"ausleihbar"_s;
    case 49:
      return u"Status"_s;
    case 50:
      return u"Ausmusterungsart"_s;
    case 116:
      return u"Stoppwörter"_s;
    case 138:
      return u"Sicherungspfade"_s;
    default:
      return Label(kind);
  }
}

} // namespace

PickListFiller::KindLists PickListFiller::ListsOf(int16_t kind) {
  using namespace TextTypes;
  // Each kind maps to the text type of its recent values and the text type of its fixed selection,
  // with -1 where it has none. Kinds that are not listed return a default-constructed KindLists.
  switch (kind) {
    case 2:
      return {RecentSeries, -1};
    case 3:
      return {RecentTitles, -1};
    case 4:
      return {RecentSubtitles, -1};
    case 6:
      return {RecentAuthors, -1};
    case 7:
      return {RecentEditors, -1};
    case 9:
      return {RecentPlaces, Places};
    case 11:
      return {RecentPublishers, Publishers};
    case 12:
      return {RecentLanguages, Languages};
    case 14:
      return {RecentMaterials, Materials};
    case 17:
      return {RecentTitleComments, TitleComments};
    case 18:
      return {RecentTitleVariable1, TitleVariable1};
    case 19:
      return {RecentTitleVariable2, TitleVariable2};
    case 20:
      return {RecentTitleVariable3, TitleVariable3};
    case 38:
      return {-1, Acquisitions};
    case 40:
      return {RecentBillNumbers, -1};
    case 41:
      return {RecentBillDates, -1};
    case 46:
      return {RecentCopyComments, CopyComments};
    case 54:
      return {RecentCopyVariable1, CopyVariable1};
    case 55:
      return {RecentCopyVariable2, CopyVariable2};
    case 48:
      return {-1, Lendable};
    case 49:
      return {-1, CopyStatus};
    case 50:
      return {-1, Dismissals};
    case 116:
      return {-1, StopWords};
    case 138:
      return {-1, BackupPaths};
    case 141:
    case 142:
    case 143:
      return {-1, YesNo};
    default:
      return {};
  }
}

// Binds to the tree through the dialog's m_pPickList, which must already be set. options holds the
// EntryFields flags that decide recent groups, the standard-medium mark and own set layouts.
PickListFiller::PickListFiller(VMDialog& dialog, uint32_t options)
    : m_dialog(dialog), m_tree(*dialog.m_pPickList), m_options(options) {}

void PickListFiller::Fill(int16_t kind) {
  const KindLists lists = ListsOf(kind);
  // A kind with any text list is filled from the text table alone. Its recent group appears only
  // with kShowRecent, so kind 2 without that flag gets no group at all.
  if (lists.recentType >= 0 || lists.selectionType >= 0) {
    if (lists.recentType >= 0 && (m_options & EntryFields::kShowRecent) != 0) {
      AddTextGroup(RecentTitle(kind), lists.recentType, true);
    }
    if (lists.selectionType >= 0) AddTextGroup(SelectionTitle(kind), lists.selectionType, false);
    return;
  }
  // A kind with no text list and no case here leaves the tree unchanged.
  switch (kind) {
    case 1:
      FillMedia();
      break;
    case 39:
    case 44:
    case 51:
    case 117:
      FillAddresses();
      break;
    case 119:
      FillHolidays();
      break;
    case 136:
    case 137:
      FillCardSets(kind);
      break;
    case 16:
      FillKeywords();
      break;
    case 45:
      FillLocations();
      break;
    default:
      break;
  }
}

QTreeWidgetItem* PickListFiller::AddItem(QTreeWidgetItem* parent, const QString& text,
                                         int64_t data) {
  // The data is stored as qint64 so it can hold row ids as well as recent order values.
  auto* item = new QTreeWidgetItem(QStringList{text});
  item->setData(0, Qt::UserRole, QVariant::fromValue<qint64>(data));
  if (parent != nullptr)
    parent->addChild(item);
  else
    m_tree.addTopLevelItem(item);
  return item;
}

void PickListFiller::AddTextGroup(const QString& title, int16_t type, bool recent) {
  // Without the text table, not even the group title is added.
  if (g_pText == nullptr) return;
  QTreeWidgetItem* group = AddItem(nullptr, title, -1);
  QList<std::pair<int16_t, QString>> rows;
  // The count SelectType returns bounds the SetPos walk. Orders and texts are copied into rows so
  // they can be sorted before any child item exists.
  const int32_t count = g_pText->SelectType(type);
  for (int32_t i = 0; i < count; ++i) {
    g_pText->SetPos(i);
    rows.append({g_pText->GetOrder(), g_pText->GetText()});
  }
  // Order 0 is the newest recent value, whatever order the rows were stored in.
  if (recent)
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  // Each text row carries its order value as data, not a row id.
  for (const auto& [order, text] : rows)
    AddItem(group, text, order);
  m_tree.ExpandItem(group);
  if (recent) m_dialog.m_bFirstExpand = false;
}

void PickListFiller::FillMedia() {
  Media& media = *m_dialog.m_pMedia;
  // The standard mark needs both the option and a loaded configuration set. An entry whose medium
  // id equals m_Misc_StdMediumID gets "(Standard)" appended to its name, while its stored id stays
  // unchanged.
  const bool flagStandard =
      (m_options & EntryFields::kFlagStandardMedium) != 0 && g_pConfigSet != nullptr;
  QTreeWidgetItem* group = AddItem(nullptr, u"Medienarten"_s, -1);
  for (int32_t i = 0, n = media.GetCount(); i < n; ++i) {
    media.SetPos(i);
    QString name = media.GetName();
    if (flagStandard && media.GetMediumID() == g_pConfigSet->m_Misc_StdMediumID)
      name += u"   (Standard)"_s;
    AddItem(group, name, media.GetMediumID());
  }
  m_tree.ExpandItem(group);
  m_tree.EnsureVisible(group);
}

void PickListFiller::FillAddresses() {
  // Creates the address table when the dialog has none yet, so that it can be dereferenced below.
  if (m_dialog.m_pAddress == nullptr) m_dialog.NewAddress(false);
  Address& address = *m_dialog.m_pAddress;
  QTreeWidgetItem* group = AddItem(nullptr, u"Adressen"_s, -1);
  for (int32_t i = 0, n = address.GetCount(); i < n; ++i) {
    address.SetPos(i);
    AddItem(group, address.GetName(), address.GetAddressID());
  }
  m_tree.ExpandItem(group);
  m_tree.EnsureVisible(group);
}

void PickListFiller::FillHolidays() {
  if (m_dialog.m_pHolidays == nullptr) m_dialog.NewHolidays(false);
  Holidays& holidays = *m_dialog.m_pHolidays;
  QTreeWidgetItem* group = AddItem(nullptr, u"Ferientage"_s, -1);
  for (int32_t i = 0, n = holidays.GetCount(); i < n; ++i) {
    holidays.SetPos(i);
    // Each holiday reads as its comment, a colon, then the from and until dates in FormatDate
    // form, and it carries the holiday id.
    AddItem(group,
            holidays.GetComment() + u" : "_s + FormatDate(holidays.GetFrom()) + u" - "_s +
                FormatDate(holidays.GetUntil()),
            holidays.GetHolidayID());
  }
  // The holidays group is expanded but, unlike the other groups, not scrolled into view.
  m_tree.ExpandItem(group);
}

void PickListFiller::FillCardSets(int16_t kind) {
  if (m_dialog.m_pCardSetLayouts == nullptr) m_dialog.NewCardSetLayouts(false);
  if (m_dialog.m_pLayouts == nullptr) m_dialog.NewLayouts(false);
  // m_pCardSets is used as it stands, while the set layouts and the layouts are created above when
  // missing.
  CardSets& sets = *m_dialog.m_pCardSets;
  CardSetLayouts& setLayouts = *m_dialog.m_pCardSetLayouts;
  Layouts& layouts = *m_dialog.m_pLayouts;
  // Kind 136 lists card sets of type 0 and kind 137 those of type 1; the same type picks the
  // layout form further down.
  const int16_t type = kind == 136 ? 0 : 1;
  const bool ownRows = (m_options & EntryFields::kOwnSetLayouts) != 0;

  QTreeWidgetItem* top = AddItem(nullptr, Label(kind), -1);
  QList<std::pair<int32_t, QString>> setList;
  for (int32_t i = 0, n = sets.SelectType(type); i < n; ++i) {
    sets.SetPos(i);
    setList.append({sets.GetCardSetID(), sets.GetName()});
  }
  const auto layoutItem = [&](QTreeWidgetItem* setItem, int32_t layoutId, const QString& name,
                              int32_t amount) {
    // A layout child reads as its amount in brackets before its name, e.g. "[2] name" for an
    // amount of 2, and it carries the layout id.
    AddItem(setItem, u"["_s + QString::number(amount) + u"] "_s + name, layoutId);
  };
  for (const auto& [setId, setName] : setList) {
    QTreeWidgetItem* setItem = AddItem(top, setName, setId);
    const int32_t rows = setLayouts.SelectCardSet(setId);
    // With kOwnSetLayouts, a set lists only the layouts it has rows for, in row order. Rows whose
    // layout FindID does not find are left out.
    if (ownRows) {
      QList<std::pair<int32_t, int32_t>> own;
      for (int32_t i = 0; i < rows; ++i) {
        setLayouts.SetPos(i);
        own.append({setLayouts.GetLayoutID(), setLayouts.GetAmount()});
      }
      for (const auto& [layoutId, amount] : own) {
        if (layouts.FindID(layoutId)) layoutItem(setItem, layoutId, layouts.GetName(), amount);
      }
    } else {
      // Otherwise every layout of the form is listed under each set, with the amount from the
      // set's row for that layout, or 0 when FindLayout finds no such row.
      layouts.SelectForm(type, -1);
      for (int32_t i = 0, n = layouts.GetCount(); i < n; ++i) {
        layouts.SetPos(i);
        const int32_t layoutId = layouts.GetLayoutID();
        layoutItem(setItem, layoutId, layouts.GetName(),
                   setLayouts.FindLayout(layoutId) ? setLayouts.GetAmount() : 0);
      }
    }
  }
  m_tree.ExpandItem(top);
  m_tree.EnsureVisible(top);
}

void PickListFiller::FillKeywords() {
  if (m_dialog.m_pKeywords == nullptr) m_dialog.NewKeywords(false);
  // m_pKeyTree is used as it stands. When the root is negative, nothing is added. The top item
  // carries the root id, and its name stays empty when the keyword table does not know that root.
  const int32_t root = m_dialog.m_pKeyTree->FindRoot();
  if (root < 0) return;
  const QString name =
      m_dialog.m_pKeywords->FindID(root) ? m_dialog.m_pKeywords->GetName() : QString();
  QTreeWidgetItem* top = AddItem(nullptr, name, root);
  // The dialog adds the keyword hierarchy below the top item, starting from the root id.
  m_dialog.FillKeywordTree(root, top);
  m_tree.ExpandItem(top);
  m_tree.EnsureVisible(top);
}

void PickListFiller::FillLocations() {
  if (m_dialog.m_pLocations == nullptr) m_dialog.NewLocations(false);
  // Works like the keyword filler, but over the location table and tree. A negative root adds
  // nothing, and an unknown root leaves the top item's name empty.
  const int32_t root = m_dialog.m_pLocTree->FindRoot();
  if (root < 0) return;
  const QString name =
      m_dialog.m_pLocations->FindID(root) ? m_dialog.m_pLocations->GetName() : QString();
  QTreeWidgetItem* top = AddItem(nullptr, name, root);
  m_dialog.FillLocationTree(root, top);
  m_tree.ExpandItem(top);
  m_tree.EnsureVisible(top);
}
