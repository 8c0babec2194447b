#include "services/PickListImport.h"

#include "common/CodeEntryState.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "services/TreeNodes.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace PickListImport {

namespace {

// Runs the import in one transaction (AtomicWrite). A single add that fails is left out and its
// error shown after the commit; an error of the transaction itself (another workstation writing,
// a full disk) rolls the whole import back and is shown after the rollback, and forget then
// makes the table objects drop the rows rolled back.
template <class Body, class Forget>
std::optional<Counts> PickListRunImport(Database& db, Body&& body, Forget&& forget) {
  Counts counts;
  std::optional<QString> skipped;
  const bool written = AtomicWrite::Run(db, [&] {
    ErrorGuard::HeldErrors adds;
    try {
      body(counts);
    } catch (...) {
      // The import goes as a whole: the engine's own error is the one to show.
      adds.Take();
      throw;
    }
    skipped = adds.Take();
    return true;
  });
  if (!written) {
    ErrorGuard::Run(false, forget);
    return std::nullopt;
  }
  if (skipped) ErrorGuard::ShowMessage(*skipped);
  return counts;
}

template <class Names, class Tree>
std::optional<Counts> PickListAddTree(Database& db, Names& names, Tree& tree, int32_t selectedId,
                                      const PickListTextFile::ImportPlan& plan) {
  return PickListRunImport(
      db,
      [&](Counts& counts) {
        counts.cut = plan.cut;
        // The ids of the plan's entries; -1 where the add failed (its children go below the
        // entry's own father then, rather than nowhere).
        std::vector<int32_t> ids(plan.entries.size(), -1);
        std::vector<int32_t> fathers(plan.entries.size(), selectedId);
        for (size_t i = 0; i < plan.entries.size(); ++i) {
          const PickListTextFile::ImportEntry& entry = plan.entries[i];
          const int32_t fatherId = entry.parent < 0
                                       ? selectedId
                                       : (ids[static_cast<size_t>(entry.parent)] >= 0
                                              ? ids[static_cast<size_t>(entry.parent)]
                                              : fathers[static_cast<size_t>(entry.parent)]);
          fathers[i] = fatherId;
          const int32_t id = AddTreeNode(names, tree, entry.name, fatherId);
          if (id < 0) continue;
          ids[i] = id;
          ++counts.added;
        }
      },
      [&] {
        names.Requery();
        tree.Requery();
      });
}

} // namespace

int32_t AddKeyword(Keywords& keywords, KeyTree& tree, const QString& name, int32_t fatherId) {
  const int32_t id = AddTreeNode(keywords, tree, name, fatherId);
  // The search form fills its keyword lists anew.
  if (id >= 0) g_bPickListsChanged = true;
  return id;
}

int32_t AddLocation(Locations& locations, LocTree& tree, const QString& name, int32_t fatherId) {
  return AddTreeNode(locations, tree, name, fatherId);
}

std::optional<Counts> Texts(Database& db, Text& text, int16_t typeId,
                            const PickListTextFile::ImportPlan& plan) {
  return PickListRunImport(
      db,
      [&](Counts& counts) {
        counts.cut = plan.cut;
        text.SelectType(typeId);
        for (const PickListTextFile::ImportEntry& entry : plan.entries) {
          if (text.FindText(entry.name, true))
            ++counts.present;
          else if (ErrorGuard::Succeeded([&] { text.Add(entry.name, 0); }))
            ++counts.added;
        }
      },
      [&] { text.SelectType(typeId); });
}

std::optional<Counts> MediaKinds(Database& db, Media& media,
                                 const PickListTextFile::ImportPlan& plan) {
  return PickListRunImport(
      db,
      [&](Counts& counts) {
        counts.cut = plan.cut;
        media.SelectAll();
        for (const PickListTextFile::ImportEntry& entry : plan.entries) {
          if (media.FindName(entry.name, true))
            ++counts.present;
          else if (media.Add(entry.name) >= 0)
            ++counts.added;
        }
      },
      [&] { media.SelectAll(); });
}

std::optional<Counts> KeywordTree(Database& db, Keywords& keywords, KeyTree& tree,
                                  int32_t selectedId, const PickListTextFile::ImportPlan& plan) {
  const std::optional<Counts> counts = PickListAddTree(db, keywords, tree, selectedId, plan);
  // The search form fills its keyword lists anew.
  if (counts && counts->added > 0) g_bPickListsChanged = true;
  return counts;
}

std::optional<Counts> LocationTree(Database& db, Locations& locations, LocTree& tree,
                                   int32_t selectedId, const PickListTextFile::ImportPlan& plan) {
  return PickListAddTree(db, locations, tree, selectedId, plan);
}

QString ResultMessage(const Counts& counts, int maxLength) {
  return u"Es wurden "_s + QString::number(counts.added) + u" Einträge neu hinzugefügt. "_s +
         QString::number(counts.present) + u" Einträge waren bereits vorhanden. "_s +
         QString::number(counts.cut) + u" Einträge mußten auf die maximale Länge von "_s +
         QString::number(maxLength) + u" Zeichen gekürzt werden."_s;
}

} // namespace PickListImport
