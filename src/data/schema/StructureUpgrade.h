#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class Database;

// What the structure upgrade takes from its surroundings; tests replace either.
struct UpgradeEnvironment {
  // Holders of the database file, this workstation included; -1 when unknown.
  std::function<int()> countHolders;
  // Called after each stage of the upgrade inside its transaction (tests inject failures here).
  std::function<void(const QString& stage)> afterStage;
};

// The data checks at every open, the upgrade of files of structure versions 1 to 14 to the
// current structure, then the last keys handed out (SequenceCheck) and the title index's check
// (TitleIndex::Ensure; its own checks of the pages after an upgrade). The upgrade runs in one
// transaction: a failure leaves the file as the data checks left it. The operator's questions are
// asked before it starts, the ISBN notice after it. No step commits a schema the engine could not
// load again or that leaves the file unsound (SchemaTransaction): such a step is undone.
// Results: 0 current or upgraded, 3 out of memory, 5 newer structure, 6 held by another
// workstation, 10 an engine error that says nothing of the file (its text shown inside the data
// checks' message of a fault they cannot mend). A file the steps cannot take
// (StructureCheck::FailsTheOpen: the version unreadable, a required index not creatable, a schema
// not mendable, an error from the file) is damaged, as a damaged file is: no result, but a
// DbException of damage for the open's recovery (the hard-disk copy), nothing shown.
int UpdateDB(Database& db, const UpgradeEnvironment& environment);
// The same steps on trial, for the restore's check of a backup, inside the caller's transaction,
// which rolls them back: nothing is asked or shown (the upgrade's questions keep their first
// answers), the run's flags stay as they are, and engine errors pass to the caller, a fault the
// checks cannot mend as DbException kSchemaNotMendable. The result the open would end with (0, 5);
// the holders are not counted.
int UpdateDBOnTrial(Database& db);
