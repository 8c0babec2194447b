/*
 * Judges from the columns a file stores which structure version it fits. Each schema table's
 * stored columns are read once and compared whole against the current schema. For an older version
 * they are then checked column by column against the Additions list, where an addition's version
 * or probe group decides whether a column must, must not or may be held. Probe groups are gathered
 * across tables and pass only when held whole or not at all.
 */
#include "data/schema/StructureVersions.h"

#include "data/schema/CreateStatement.h"
#include "data/schema/Schema.h"
#include "data/schema/SchemaConformer.h"

#include <QHash>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Addition = StructureVersions::Addition;

// The addition a column or a whole table (column "") belongs to; nullptr for what every version
// holds.
const Addition* AdditionOf(const QString& table, const QString& column) {
  // The first entry in list order wins. A column lookup matches an entry listing that column; a
  // whole-table lookup matches only an entry with no columns, so AdditionOf(u"ConfigTab"_s, {}) is
  // nullptr.
  for (const Addition& addition : StructureVersions::Additions())
    if (addition.table == table &&
        (column.isEmpty() ? addition.columns.isEmpty() : addition.columns.contains(column)))
      return &addition;
  return nullptr;
}

// Every table of the schema stored with exactly the schema's columns, in order. Every library of
// the current version holds every table: one missing has lost its rows (a copy that left it out).
bool HoldsTheCurrentColumns(const QHash<QString, QStringList>& stored) {
  for (const TableDef& table : SchemaTables()) {
    const QStringList columns = stored.value(table.name);
    if (columns.isEmpty()) return false;
    const QStringList own = table.ColumnNames();
    // The count is compared first, then each place by name, so the right columns in another order
    // also fail.
    if (columns.size() != own.size()) return false;
    for (qsizetype i = 0; i < own.size(); ++i)
      if (!SameName(columns[i], own[i])) return false;
  }
  return true;
}

} // namespace

const std::vector<StructureVersions::Addition>& StructureVersions::Additions() {
  static const std::vector<Addition> additions = {
      {2, {}, u"BooksTab"_s, {u"Mark"_s}},
      {2, {}, u"ConfigTab"_s, {u"Misc_UseLocPic"_s}},
      {3, {}, u"ConfigTab"_s, {u"Run_Reminders"_s}},
      {4, {}, u"InfoTab"_s, {u"Misc_DataChecksum"_s}},
      {5, {}, u"ConfigTab"_s, {u"Misc_MinimizeButtons"_s, u"Misc_ReturnLikeTab"_s}},
      {6, {}, u"ConfigTab"_s, {u"Misc_Red"_s, u"Misc_Green"_s, u"Misc_Blue"_s, u"Misc_Scanner"_s}},
      {6, {}, u"LayoutsTab"_s, {u"SubtypeID"_s}},
      {6, {}, u"ReturnsTab"_s, {}},
      {7, {}, u"ConfigTab"_s, {u"Misc_AskRightLayout"_s}},
      {7, {}, u"InfoTab"_s, {u"Misc_CurSymbol"_s}},
      {8, {}, u"ConfigTab"_s, {u"Misc_AuxInvCode"_s}},
      {9, {}, u"ConfigTab"_s, {u"Misc_AuxInvCodeAutoAccept"_s}},
      {9,
       {},
       u"InfoTab"_s,
       {u"Last_InvNumOptionSingle"_s, u"Last_MarkOptionSingle"_s, u"Last_AuxInvCodeOptionSingle"_s,
        u"Last_InvNumOptionMulti"_s, u"Last_MarkOptionMulti"_s, u"Last_AuxInvCodeOptionMulti"_s}},
      {10,
       {},
       u"ConfigTab"_s,
       {u"Misc_NextMCode"_s, u"Misc_NextUserCode"_s, u"Misc_HighOldUserID"_s,
        u"Misc_CardsInAdvance"_s, u"Misc_InvNumPerYear"_s, u"Book_Medium"_s, u"Book_Subtitle"_s,
        u"Book_Author"_s, u"Book_Keywords"_s, u"Inv_Location"_s, u"Inv_Lendable"_s,
        u"Book_Var4Name"_s, u"User_Var3Name"_s, u"Inv_Var3Name"_s}},
      {10, {}, u"InvsTab"_s, {u"MCode"_s}},
      {10, {}, u"UsersTab"_s, {u"UserCode"_s}},
      {11, {}, u"ConfigTab"_s, {u"Inv_InvNumber"_s}},
      {13, {}, u"ConfigTab"_s, {u"List_BookBaseExemplars"_s}},
      {14, {}, u"ConfigTab"_s, {u"Misc_StdMediumID"_s}},
      {15, {}, u"ConfigTab"_s, {u"List_SearchRes"_s}},
      {0,
       u"Book_Series"_s,
       u"ConfigTab"_s,
       {u"Book_Publisher"_s, u"Book_Series"_s, u"Book_Volume"_s}},
      {0, u"Inv_Tax"_s, u"ConfigTab"_s, {u"Inv_Tax"_s, u"Inv_Status"_s, u"User_Group"_s}},
      {0, u"Inv_Tax"_s, u"InvsTab"_s, {u"Tax"_s}},
      {0, u"Misc_Execute"_s, u"ConfigTab"_s, {u"Misc_Execute"_s}},
      {0, u"Misc_UseCardSets"_s, u"ConfigTab"_s, {u"Misc_UseCardSets"_s}},
      {0, u"Misc_UseCardSets"_s, u"CardSetsTab"_s, {}},
      {0, u"Misc_UseCardSets"_s, u"CardSetLayoutsTab"_s, {}},
      {0, u"Run_SingleLends"_s, u"ConfigTab"_s, {u"Run_SingleLends"_s, u"Run_GroupLends"_s}},
      {0, u"Misc_CatOldInv"_s, u"ConfigTab"_s, {u"Misc_CatOldInv"_s}},
  };
  return additions;
}

StructureVersions::Fit StructureVersions::Of(Database& db, int32_t version) {
  const SchemaConformer conformer(db);
  QHash<QString, QStringList> stored;
  for (const TableDef& table : SchemaTables())
    stored.insert(table.name, conformer.Columns(table.name));
  const bool current = HoldsTheCurrentColumns(stored);
  // The current version needs no Additions: only the exact current columns give Holds, and
  // anything else is Other, never Current.
  if (version == kStructureVersion) return current ? Fit::Holds : Fit::Other;

  bool later = false;
  bool lacking = false;
  // Of each probe's group: whether a part of it is stored, and whether one is missing.
  QHash<QString, std::pair<bool, bool>> groups;
  for (const TableDef& table : SchemaTables()) {
    const QStringList columns = stored.value(table.name);
    const Addition* whole = AdditionOf(table.name, {});
    // This table is first held by a later version. If it is stored, it marks the file as later;
    // either way its columns are not looked at.
    if (whole && whole->version > version) {
      later = later || !columns.isEmpty();
      continue;
    }
    // A probe group's table (the card-set tables) counts toward its group whether stored or not. A
    // missing table of any other kind that the version must hold makes the file lacking.
    if (whole && whole->version == 0) {
      auto& [some, missing] = groups[whole->probe];
      (columns.isEmpty() ? missing : some) = true;
      if (columns.isEmpty()) continue;
    } else if (columns.isEmpty()) {
      lacking = true;
      continue;
    }
    for (const QString& column : table.ColumnNames()) {
      const bool held = NamedAmong(columns, column);
      const Addition* addition = AdditionOf(table.name, column);
      // Example for version 9: Misc_NextMCode (version 10) held sets later, and
      // Misc_AuxInvCodeAutoAccept (version 9) missing sets lacking. Inv_Status missing while
      // Inv_Tax is held leaves the Inv_Tax group half present.
      if (addition && addition->version > version) {
        later = later || held;
      } else if (addition && addition->version == 0) {
        auto& [some, missing] = groups[addition->probe];
        (held ? some : missing) = true;
      } else {
        lacking = lacking || !held;
      }
    }
  }
  // A group makes the file lacking only when part of it is stored and part is missing. A wholly
  // absent group is one the upgrade adds.
  for (const auto& [some, missing] : groups)
    lacking = lacking || (some && missing);
  if (!later && !lacking) return Fit::Holds;
  // Current needs both a later addition stored and exactly the current columns. A file that has
  // later columns but is otherwise out of shape, or one that is only lacking, is Other.
  return later && current ? Fit::Current : Fit::Other;
}
