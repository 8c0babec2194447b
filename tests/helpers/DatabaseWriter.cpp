// Another workstation that writes: holds a slot of the database's lock file, as the program does,
// and rewrites a table of ballast rows of changing sizes in one transaction after another (the
// tree of the table changes shape with each), until its standard input closes. Prints "ready"
// after its first transaction and the number of transactions at the end.
//
//   tavik-test-writer <database>

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Transaction.h"
#include "platform/DatabaseLockFile.h"

#include <poll.h>

#include <cstdio>

namespace {

bool InputClosed() {
  pollfd input{0, POLLIN, 0};
  return poll(&input, 1, 0) > 0;
}

bool Rewrite(Database& db) {
  try {
    Transaction transaction(db);
    db.ExecuteNative(QStringLiteral("DELETE FROM Ballast"));
    db.ExecuteNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<150) "
        "INSERT INTO Ballast(data) SELECT randomblob(100 + abs(random()) % 3000) FROM n"));
    transaction.Commit();
    return true;
  } catch (const DbException&) {
    // Busy while a reader holds the file longer than the timeout: the next round tries again.
    return false;
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const QString database = QString::fromLocal8Bit(argv[1]);
  DatabaseLockFile slot(database);
  if (!slot.Acquire(QStringLiteral("Schreiber"))) return 3;
  Database db;
  try {
    db.Open(database, false);
    // As many rounds as can be: no wait for the disk.
    db.ExecuteNative(QStringLiteral("PRAGMA synchronous=OFF"));
    db.ExecuteNative(
        QStringLiteral("CREATE TABLE IF NOT EXISTS Ballast(id INTEGER PRIMARY KEY, data BLOB)"));
  } catch (const DbException&) {
    return 4;
  }
  int transactions = Rewrite(db) ? 1 : 0;
  std::puts("ready");
  std::fflush(stdout);
  while (!InputClosed())
    if (Rewrite(db)) ++transactions;
  std::printf("%d\n", transactions);
  return 0;
}
