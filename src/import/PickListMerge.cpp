/*
 * Merges the pick lists of the attached source into the own database and records in the MergeMaps
 * which own id each source media kind, address, keyword and location became. Each step links a
 * source table to a temporary view, reads the rows it needs whole through MergeRows and then finds
 * or adds own entries, so MergeSource::Open must have succeeded first. Media kinds and addresses
 * match by name, word lists by text within their type, and tree entries by name under an already
 * matched father. A DbException is shown and makes the step return false.
 */
#include "import/PickListMerge.h"

#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Address.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "import/MergeRows.h"
#include "import/MergeSource.h"

#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The word lists merged: places, publishers, languages, accompanying material, the title's free
// fields (9, 29 to 31) and the copy's (32 to 34).
constexpr std::array<int16_t, 11> kMergedTextTypes = {5, 6, 7, 8, 9, 29, 30, 31, 32, 33, 34};

struct PickListTreeNames {
  QString names;
  QString tree;
  QString id;
};

// The source table names and id column of the keyword tree, or for false of the location tree.
PickListTreeNames TreeNamesOf(bool keywords) {
  if (keywords) return {u"KeywordsTab"_s, u"KeyTreeTab"_s, u"KeywordID"_s};
  return {u"LocationsTab"_s, u"LocTreeTab"_s, u"LocationID"_s};
}

// The own child of that name below ownFather; a new one is written with its tree row in one
// transaction. -1 after an error (shown).
template <class Names, class Tree>
int32_t OwnPickListTreeChild(Names& names, Tree& tree, const QString& name, int32_t ownFather) {
  // A child of that name already under ownFather is reused without any write.
  const int32_t found = names.FindChildID(name, ownFather);
  if (found >= 0) return found;
  int32_t id = -1;
  // Add's negative id stops the lambda before the tree row is written, and a false result hands no
  // id to the caller.
  const bool written = AtomicWrite::Run(*names.GetDatabase(), [&] {
    id = names.Add(name);
    return id >= 0 && tree.Add(id, ownFather);
  });
  if (written) return id;
  // After a failed write both table objects are requeried before -1 reports the failure.
  ErrorGuard::Run(false, [&] {
    names.Requery();
    tree.Requery();
  });
  return -1;
}

} // namespace

PickListMerge::PickListMerge(MergeSource& source, MergeMaps& maps, OwnTables own)
    : m_source(source), m_maps(maps), m_own(own) {}

bool PickListMerge::MergeMediaTypes() {
  return MergeByName(u"MediaTab"_s, u"MediumID"_s, m_maps.media, &PickListMerge::OwnMediumID);
}

bool PickListMerge::MergeAddresses() {
  return MergeByName(u"AddressTab"_s, u"AddressID"_s, m_maps.addresses,
                     &PickListMerge::OwnAddressID);
}

// An own media kind of that name gives its id; otherwise Add's result is returned, and a negative
// one leaves the source id unmapped in MergeByName.
int32_t PickListMerge::OwnMediumID(const QString& name) {
  if (m_own.media.FindName(name, true)) return m_own.media.GetMediumID();
  return m_own.media.Add(name);
}

int32_t PickListMerge::OwnAddressID(const QString& name) {
  if (m_own.address.FindName(name, true)) return m_own.address.GetAddressID();
  // A new address arrives with its name only.
  return m_own.address.Add(name, {}, {}, {}, {}, {});
}

// The view is dropped before any own row is written. Rows without a name or id are skipped; for
// the others, a source MediumID 4 whose name an own kind with id 2 has maps 4 to 2, and a new name
// is added first and its new id mapped.
bool PickListMerge::MergeByName(const QString& table, const QString& idColumn, IdMap& map,
                                int32_t (PickListMerge::*findOrAdd)(const QString& name)) {
  try {
    m_source.LinkTable(MergeSource::kAppendedTab, table);
    const MergeRows rows(*m_own.media.GetDatabase(), u"SELECT * FROM AppendedTab"_s);
    m_source.DropLink(MergeSource::kAppendedTab);
    for (int row = 0; row < rows.Count(); ++row) {
      if (rows.IsNull(row, u"Name"_s) || rows.IsNull(row, idColumn)) continue;
      const int32_t ownId = (this->*findOrAdd)(rows.Text(row, u"Name"_s));
      if (ownId >= 0) map.Insert(rows.Long(row, idColumn, -1), ownId);
    }
    return true;
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    return false;
  }
}

// Each word-list type is read by its own query and matched only against own texts of that type,
// selected first; a missing text is added with 0. Texts get no id mapping.
bool PickListMerge::MergeTexts() {
  try {
    m_source.LinkTable(MergeSource::kAppendedTab, u"TextTab"_s);
    for (const int16_t type : kMergedTextTypes) {
      const MergeRows rows(*m_own.media.GetDatabase(),
                           u"SELECT Text FROM AppendedTab WHERE TypeID=?1"_s, {DbValue(type)});
      m_own.text.SelectType(type);
      for (int row = 0; row < rows.Count(); ++row) {
        if (rows.IsNull(row, u"Text"_s)) continue;
        const QString text = rows.Text(row, u"Text"_s);
        if (!m_own.text.FindText(text, true)) m_own.text.Add(text, 0);
      }
    }
    // The view is dropped only after every type was read; after an exception it stays until
    // LinkTable or DropLeftovers drops it.
    m_source.DropLink(MergeSource::kAppendedTab);
    return true;
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    return false;
  }
}

bool PickListMerge::MergeKeywords() { return MergeTree(TreeKind::Keywords); }

bool PickListMerge::MergeLocations() { return MergeTree(TreeKind::Locations); }

// Only the first source root row is used; with no source root or no own root nothing is merged,
// yet the step returns true. m_visited starts empty for each tree.
bool PickListMerge::MergeTree(TreeKind kind) {
  const PickListTreeNames names = TreeNamesOf(kind == TreeKind::Keywords);
  try {
    m_source.LinkTable(MergeSource::kAppendedTab, names.names);
    m_source.LinkTable(MergeSource::kTreeTab, names.tree);
    // Both roots are the rows that name themselves as their father.
    const MergeRows sourceRoot(*m_own.media.GetDatabase(), u"SELECT "_s + names.id +
                                                               u" FROM AppTreeTab WHERE "_s +
                                                               names.id + u"=FatherID"_s);
    const int32_t ownRoot =
        kind == TreeKind::Keywords ? m_own.keyTree.FindRoot() : m_own.locTree.FindRoot();
    m_visited.clear();
    if (sourceRoot.Count() > 0 && ownRoot >= 0) {
      const int32_t root = sourceRoot.Long(0, names.id, -1);
      // Marking the source root keeps a row that names it as a child from being copied under the
      // own root.
      m_visited.insert(root);
      MergeSubtree(kind, ownRoot, root);
    }
    m_source.DropLink(MergeSource::kTreeTab);
    m_source.DropLink(MergeSource::kAppendedTab);
    return true;
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    return false;
  }
}

// Each source child is matched by name under its father's own counterpart: source child 7 of root
// 1, found or added under own root 100 as 120, maps 7 to 120, and 7's children are then matched
// under 120.
void PickListMerge::MergeSubtree(TreeKind kind, int32_t ownRoot, int32_t sourceRoot) {
  const PickListTreeNames names = TreeNamesOf(kind == TreeKind::Keywords);
  IdMap& map = kind == TreeKind::Keywords ? m_maps.keywords : m_maps.locations;
  // The fathers still to walk, own and source id, the next one last: however deep the source
  // tree, the walk needs no deeper call stack.
  std::vector<std::pair<int32_t, int32_t>> pending{{ownRoot, sourceRoot}};
  while (!pending.empty()) {
    const auto [ownFather, sourceFather] = pending.back();
    pending.pop_back();
    // The condition id<>FatherID leaves out a root row, which is its own father.
    const MergeRows children(*m_own.media.GetDatabase(),
                             u"SELECT AppendedTab."_s + names.id +
                                 u", AppendedTab.Name FROM AppendedTab, AppTreeTab WHERE "
                                 u"AppTreeTab.FatherID=?1 AND AppTreeTab."_s +
                                 names.id + u"<>AppTreeTab.FatherID AND AppendedTab."_s + names.id +
                                 u"=AppTreeTab."_s + names.id,
                             {DbValue(sourceFather)});
    std::vector<std::pair<int32_t, int32_t>> below;
    for (int row = 0; row < children.Count(); ++row) {
      const int32_t sourceId = children.Long(row, names.id, -1);
      // A nameless entry has no path to match, and an entry reached before closes a cycle.
      if (children.IsNull(row, u"Name"_s) || m_visited.contains(sourceId)) continue;
      m_visited.insert(sourceId);
      const int32_t ownId = OwnTreeChild(kind, children.Text(row, u"Name"_s), ownFather);
      // A child that could not be found or written is not pushed, so its whole subtree stays out
      // of the merge.
      if (ownId < 0) continue;
      map.Insert(sourceId, ownId);
      below.emplace_back(ownId, sourceId);
    }
    // The first child is walked next.
    pending.insert(pending.end(), below.rbegin(), below.rend());
  }
}

int32_t PickListMerge::OwnTreeChild(TreeKind kind, const QString& name, int32_t ownFather) {
  if (kind == TreeKind::Keywords)
    return OwnPickListTreeChild(m_own.keywords, m_own.keyTree, name, ownFather);
  return OwnPickListTreeChild(m_own.locations, m_own.locTree, name, ownFather);
}
