#pragma once

#include <QString>
#include <QStringList>

// A library and its hard-disk copy both damaged: neither may take the other's place, and a start
// that wrote one back would only meet the damage again. Both are kept aside under names that say
// so ("<file>.beschaedigt", numbered when taken), never removed, so that support can still read
// what they hold; the start then asks staff to read a backup. While they lie there and no
// database has taken the place, the folder is no first run.
class DamagedFilesAside {
public:
  // Moves each file that is there (with its journal) aside; the names they now have.
  static QStringList SetAside(const QStringList& files);
  // The files kept aside for these files of the database folder.
  static QStringList Kept(const QStringList& files);
  // What staff are asked, naming the files kept aside.
  static QString Question(const QStringList& kept);
};
