#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Database;

// The checks that run at every open of the database, before its structure version is looked
// at: the fourth acquisition kind of old files and the unique indexes of inventory numbers,
// media codes and user codes. They set g_bCopiesWithoutCode while copies without a media code
// exist (the media-code index then waits until every copy has one).
class DataChecks {
public:
  // Runs every check in a transaction of its own and shows its messages after it; the structure
  // version read comes back through version. 0, or 10 when the version cannot be read or a
  // required index cannot be created. Engine errors other than those pass to the caller.
  static int Run(Database& db, int32_t& version);
  // The index checks alone (the upgrade runs them again once the columns exist); shows their
  // messages, so it must not run inside a transaction. 0 or 10.
  static int RepairIndexes(Database& db);

private:
  static std::optional<int32_t> ReadVersion(Database& db);
  // The error message of a failed add, to be shown after the transaction.
  static std::optional<QString> AddOldStockKind(Database& db);
  // 0 or 10; the message to show is added to notices.
  static int RepairIndexesQuietly(Database& db, QStringList& notices);
};
