#pragma once

#include "services/PickListTextFile.h"

#include <QString>

#include <cstdint>
#include <optional>

class Database;
class KeyTree;
class Keywords;
class LocTree;
class Locations;
class Media;
class Text;

// Writes an import plan (PickListTextFile) into a pick list, all of it in one transaction. A
// single add that fails is left out and the import goes on; the first such error is held while
// the transaction is open and shown after it ended. When the transaction itself fails (another
// workstation writing too long, a full disk at the commit) nothing is written, the engine's
// message is shown after the rollback and the counts are missing.
namespace PickListImport {

struct Counts {
  int32_t added = 0;
  int32_t present = 0;
  int32_t cut = 0;
};

// A flat list of TextTab: names the list holds already (case ignored) are counted as present.
std::optional<Counts> Texts(Database& db, Text& text, int16_t typeId,
                            const PickListTextFile::ImportPlan& plan);
std::optional<Counts> MediaKinds(Database& db, Media& media,
                                 const PickListTextFile::ImportPlan& plan);
// Trees: every entry is added, names present included, below the entry selectedId.
std::optional<Counts> KeywordTree(Database& db, Keywords& keywords, KeyTree& tree,
                                  int32_t selectedId, const PickListTextFile::ImportPlan& plan);
std::optional<Counts> LocationTree(Database& db, Locations& locations, LocTree& tree,
                                   int32_t selectedId, const PickListTextFile::ImportPlan& plan);

// One new entry of a tree below fatherId: its name row and its tree row, both or neither; its id,
// -1 after an error (shown once the write rolled back). A new keyword raises g_bPickListsChanged.
int32_t AddKeyword(Keywords& keywords, KeyTree& tree, const QString& name, int32_t fatherId);
int32_t AddLocation(Locations& locations, LocTree& tree, const QString& name, int32_t fatherId);

// The result message; all three sentences always.
QString ResultMessage(const Counts& counts, int maxLength);

} // namespace PickListImport
