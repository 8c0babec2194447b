#pragma once

#include <QString>

// Why the open refuses a library, in German, shown before the offer to read a backup: staff learn
// what is wrong with which file, and what became of each.
class OpenRefusal {
public:
  // The library at path is damaged. Either the hard-disk copy at copy did not take its place
  // (there is none, it is damaged too, or another library's that staff did not choose), and
  // nothing was changed; or it did (copyWrittenBack) and is damaged as well, the damaged library
  // kept as setAside ("" when the name held none).
  static QString DamageReason(const QString& path, const QString& copy, bool copyWrittenBack,
                              const QString& setAside);
};
