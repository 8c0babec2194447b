#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Database;

// The checks that run at every open of the database, before its structure version is looked
// at: the tables of a file of the current version as the schema has them
// (SchemaConformer::ConformTables), the schema's own indexes and triggers
// (SchemaConformer::ConformIndexesAndTriggers), the unique indexes of inventory numbers, media
// codes and user codes with the triggers that refuse empty values in them, and the fourth
// acquisition kind of old files. What they have to say is
// kept until ShowMessages, so that none waits on the operator while a transaction is open.
class DataChecks {
public:
  // copiesWithoutCode is set while copies without a media code exist (the media-code index then
  // waits until every copy has one): the run's flag at an open, one of its own on trial.
  DataChecks(Database& db, bool& copiesWithoutCode);

  // Every check in a transaction of its own (SchemaTransaction), with foreign keys off; returns
  // the structure version read. A fault the checks cannot mend (the version cannot be read, a
  // required unique index cannot be made over codes stored twice, a schema they cannot bring to
  // the program's) throws DbException kSchemaNotMendable with nothing of the checks' work kept;
  // engine errors pass to the caller as they are.
  int32_t Run();
  // The index checks alone (the upgrade runs them again once the columns exist), as Run throws.
  void RepairIndexes();
  // Shows the messages of the checks run so far; call it outside any transaction.
  void ShowMessages();

  // What the operator is told when the database has a fault the checks cannot mend.
  static QString RepairNowText();
  // What staff read of a mend the open made: paragraph below the open's heading.
  static QString CheckedAtOpenText(const QString& paragraph);

private:
  std::optional<int32_t> ReadVersion();
  // A library that never had its references judged (one of the Windows program, one that an
  // earlier version upgraded) gets those that lead nowhere emptied once, and staff learn which.
  void EmptyBrokenReferences();
  // The error message of a failed add, to be shown after the transaction.
  std::optional<QString> AddOldStockKind();
  // The notice of an index the checks leave out is kept.
  void RepairIndexesQuietly();

  Database& m_db;
  bool& m_copiesWithoutCode;
  // For the system message box, then for the program's.
  QStringList m_systemMessages;
  QStringList m_notices;
};
