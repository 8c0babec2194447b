#pragma once

#include "data/connection/BundledDatabases.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The first run: a database folder with neither a database file nor a hard-disk copy (both
// missing or empty) gets the demo database or, without one, the empty start database, both
// bundled with the program. Only an account's first start in its own data folder is a first
// run: anywhere else such a folder is a library that is missing (not mounted, moved away), and
// a demo there would take its place unnoticed.
class FirstRunInstall {
public:
  // The bytes of a bundled database; empty when the program has none of that kind.
  using Source = std::function<QByteArray(BundledKind kind)>;

  // True when the database, the hard-disk copy and their journals hold no byte and no damaged
  // files of theirs are kept aside (DamagedFilesAside). A file that exists but cannot be read is
  // not empty, so the open's recovery deals with it.
  static bool IsFirstRun(const QString& database, const QString& copy);
  // True when the folder holds a database or its hard-disk copy (also one that cannot be read).
  static bool HoldsLibrary(const QString& folder);
  // True when the folder holds a library or anything an opened library leaves beside it: the
  // hard-disk copy's record, the write-back's mark, the help texts of its first open, files set
  // aside (a damaged library, one saved while its name had lost it, one not chosen as the
  // library). Such a folder lost its library (moved away, deleted): a start there is no first
  // start.
  static bool HeldALibrary(const QString& folder);

  // The account's data folder while its first start opens the database there; "" at every other
  // open (the start value), so that no other open installs a bundled database unasked.
  static void SetFirstStartFolder(const QString& folder);
  // True when folder is where the open may install a bundled database unasked.
  static bool IsFirstStartFolder(const QString& folder);
  // Writes the bundled database of that kind to the (missing or empty) database file, its amounts
  // in the locale's currency symbol when the locale has one and the demo's dates moved to today
  // (DemoDates); false when there is none or it cannot be written, the database file then stays
  // as it was.
  static bool Install(BundledKind kind, const QString& database);
  // True when the program has the bundled database of that kind.
  static bool HasBundled(BundledKind kind);
  // Writes the bundled database of that kind to target (which is replaced), its amounts as for
  // Install; false when there is none or it cannot be written, no file is left at target then.
  static bool WriteBundled(BundledKind kind, const QString& target);

  // Replaces the bundled databases (BundledDatabase; tests withhold them); an empty source
  // restores them.
  static void SetSource(Source source);
};
