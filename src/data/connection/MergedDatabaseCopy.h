#pragma once

#include <QString>

// The merge's copy back of a database file: the merged database replaces the file the merge read
// from (another workstation's database). The file is written whole beside the target and then
// takes its name. A journal of the target that the engine could not roll back belongs to the old
// file: it steps aside before the new file takes the name, so that no crash can leave it beside
// the new file (the engine would apply the old file's pages to it), comes back when the new file
// could not take the name, and goes once it has. The target's hard-disk copy, where it has one,
// then belongs to the library copied over (CopyRecord::Renew). What lay there is kept aside beside
// it ("<name>_ersetzt.db") unless the merged library holds everything it held.
class MergedDatabaseCopy {
public:
  // Copies the database file over target; false when target is held or any step failed (target
  // is then as it was, with its journal), and why (where given) gets the reason in sentences staff
  // read after the merge's "Fehler beim Kopieren der Datenbank."; kept (where given) gets what
  // staff read of the file kept aside.
  static bool CopyOver(const QString& database, const QString& target, QString* why = nullptr,
                       QString* kept = nullptr);

  // Where the target's journal waits while the new file takes the name.
  static QString SetAsideJournalPath(const QString& target);
};
