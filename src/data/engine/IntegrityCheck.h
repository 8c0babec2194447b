#pragma once

#include <QString>
#include <QStringList>

class Database;

// SQLite's full integrity check, which also compares every index with its table; the quick check
// does not, so an index whose pages no longer match its table (a unique index that would let a
// second row with the same value in) passes it. An index holds nothing its table does not: damage
// that names only indexes is mended by rebuilding them (REINDEX), and the file is checked again.
class IntegrityCheck {
public:
  enum class Result {
    Sound,   // nothing found
    Mended,  // only indexes were damaged; they are rebuilt and the file is sound
    Damaged, // damage beyond indexes, or indexes that cannot be rebuilt (a unique index over
             // values that now repeat)
  };

  // Checks db and rebuilds damaged indexes, each rebuild in a transaction of its own. Engine
  // errors other than damage that keep the check from running (a lock held too long, a file that
  // cannot be read) pass to the caller; once damage is found, a rebuild that fails for any cause
  // leaves the result Damaged.
  static Result CheckAndMend(Database& db);

  // The indexes the check's findings name, when they name nothing else; empty otherwise (also
  // for no findings).
  static QStringList DamagedIndexes(const QStringList& findings);

private:
  // The findings of PRAGMA integrity_check; empty when it says "ok".
  static QStringList Findings(Database& db);
};
