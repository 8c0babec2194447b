#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class Database;

// What a library of each structure version holds of the structure (Schema.h): the schema's tables
// and columns less what a later step of the upgrade adds. The steps of versions 2 to 15 add the
// columns and the one table below; the probes of the upgrade add their groups (settings columns,
// with a column of the copies and the card-set tables) to a file of any older version that lacks
// the group's first column, so an older file holds each group whole or not at all. Version 15
// holds every table of the schema with exactly its columns, in the schema's order: the engine
// reads a record's values by their places in the stored statement, and a table missing has lost
// its rows.
class StructureVersions {
public:
  // What the upgrade adds: columns of a table, or the whole table (no columns).
  struct Addition {
    // The first version that holds it; 0 for a probe's group.
    int32_t version = 0;
    // A probe's group: the settings column whose absence makes the upgrade add the group.
    QString probe;
    QString table;
    QStringList columns;
  };
  static const std::vector<Addition>& Additions();

  enum class Fit {
    Holds,   // the stored tables are those of the version (an older file the upgrade takes)
    Current, // they are those of the current version, which the version is not
    Other,   // neither: a column or table the version lacks, or one of it missing
  };
  // How the tables stored in db fit version (1 to kStructureVersion). Names are compared as the
  // engine compares them; an older file may hold further columns, which the upgrade drops.
  static Fit Of(Database& db, int32_t version);
};
