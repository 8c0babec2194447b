#pragma once

#include "import/IdMap.h"

#include <QSet>
#include <QString>

#include <cstdint>

class Address;
class KeyTree;
class Keywords;
class LocTree;
class Locations;
class Media;
class MergeSource;
class Text;

// The pick lists of a merge run, merged from an open merge source into the own tables: media
// kinds and addresses by name, the word lists by text, the keyword and location trees by the
// path of names from the root. The source ids of media kinds, addresses, keywords and locations
// are recorded in the run's maps. A name or text missing in the source is skipped.
//
// Each merge returns false when the source table could not be reached (the engine's error has
// been shown); single writes that fail are shown by the table classes and the merge goes on.
class PickListMerge {
public:
  struct OwnTables {
    Media& media;
    Address& address;
    Text& text;
    Keywords& keywords;
    KeyTree& keyTree;
    Locations& locations;
    LocTree& locTree;
  };

  PickListMerge(MergeSource& source, MergeMaps& maps, OwnTables own);

  bool MergeMediaTypes();
  bool MergeAddresses();
  // The word lists of the title and copy fields (no map).
  bool MergeTexts();
  bool MergeKeywords();
  bool MergeLocations();

private:
  enum class TreeKind { Keywords, Locations };
  bool MergeByName(const QString& table, const QString& idColumn, IdMap& map,
                   int32_t (PickListMerge::*findOrAdd)(const QString& name));
  int32_t OwnMediumID(const QString& name);
  int32_t OwnAddressID(const QString& name);
  bool MergeTree(TreeKind kind);
  // Takes over the source entries below sourceRoot below ownRoot, level by level of the path.
  void MergeSubtree(TreeKind kind, int32_t ownRoot, int32_t sourceRoot);
  // The own id of the child name below ownFather, created when there is none; -1 after an error.
  int32_t OwnTreeChild(TreeKind kind, const QString& name, int32_t ownFather);

  MergeSource& m_source;
  MergeMaps& m_maps;
  OwnTables m_own;
  // The source entries a tree walk has reached: a damaged tree (a cycle) cannot hold it.
  QSet<int32_t> m_visited;
};
