#pragma once

#include "data/engine/DbValue.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class Database;

// The upgrade of one file from an older structure version: the operator's questions first, then
// structure and values in one transaction, then the notices. Columns a version added are created
// by conforming the tables to the schema; what is left here is what the versions did to values.
class UpgradeSteps {
public:
  UpgradeSteps(Database& db, int32_t version, std::function<void(const QString&)> afterStage);

  // The notice of the long version-10 step and the questions about the new options, asked
  // before the transaction so that none waits on the operator.
  void AskQuestions();
  // Structure, values and version in one transaction (SchemaTransaction); an engine error rolls
  // all of it back. Rows whose relation the old file broke stay, their reference that leads
  // nowhere emptied: the library holds every relation of the structure, as the library's verdict
  // requires.
  void Run();
  // The ISBN notice of files older than version 3, then the closing notice naming the columns
  // whose values could not be kept and the rows whose relation the old file broke.
  void ShowNotices();

  // The paragraph naming the columns ("Table.Column") whose values were not taken over, which
  // are left only in keptWhere ("in der alten Datei, …").
  static QString DroppedColumnsParagraph(const QStringList& columns, const QString& keptWhere);

private:
  using Assignments = std::vector<std::pair<QString, DbValue>>;

  void ReadProbes();
  void ConformStructure();
  void WriteKeysAndCodes();
  void WriteSettings();
  void WriteInfo();
  void CleanIsbns();
  void Stage(const QString& name);
  void Update(const QString& table, const Assignments& assignments);
  int64_t MaxOrZero(const QString& sql);
  // The user-code counter as the open's verdict derives it (UserCodeCounter).
  int64_t DerivedUserCodeCounter();

  Database& m_db;
  const int32_t m_version;
  std::function<void(const QString&)> m_afterStage;

  // Groups of settings columns the probes found missing.
  bool m_titleSwitches = false;
  bool m_copySwitches = false;
  bool m_programList = false;
  bool m_cardSets = false;
  bool m_lendingSwitches = false;
  bool m_oldStock = false;
  // Staff passwords kept as plain numbers while the column is rebuilt.
  std::vector<std::pair<int32_t, uint32_t>> m_keptPasswords;
  // Answers to the four questions.
  bool m_minimizeButtons = false;
  bool m_returnLikeTab = false;
  bool m_scanner = false;
  bool m_askRightLayout = false;
  int m_cleanedIsbns = 0;
  // Columns ("Table.Column") of the old file that the structure has no place for.
  QStringList m_droppedColumns;
  // One line per relation that rows of the old file broke, for the closing notice.
  QStringList m_brokenRelations;
};
