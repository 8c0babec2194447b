#pragma once

#include <QString>

class ProgressDisplay;

// The one rule of what the hard-disk copy may take: the library under the database's name, as a
// fresh copy of it (the close) or as the file itself (a rotation moves the database into the
// copy's place: the compaction, a restore, an install, a move into a folder with a library). It
// is decided before any of them touches the copy: never an older state of the copy's library, and
// another library than the one the copy belongs to (or one of which nothing tells whether it is:
// WhoseLibrary) only when staff choose so, asked naming both files and what each answer does to
// each file. A sound file kept aside beside the name that holds the copy's library (a rescue, a
// replaced library) is named in the question: it stays, and every start names it until staff
// decide.
class CopyTakeover {
public:
  // What becomes of the database's file when the copy is kept.
  enum class Step {
    Refresh,  // the close or the backup's compaction: the database stays as it is
    Rotation, // an install: the database is kept aside under a name of its own (aside)
  };
  struct Way {
    Step step = Step::Refresh;
    // Rotation: where the database is kept aside.
    QString aside;
    // Rotation: what the caller does either way ("Die Sicherung wird in jedem Fall eingelesen.").
    QString goesOn;
    // Refresh: whether the database would be compacted, which "Nein" leaves out too.
    bool compactionDue = false;
  };
  // Whether the copy may take the library at database. why (where given) gains what staff read
  // when it may not: why the copy was not refreshed (an older state), or where the database was
  // kept aside. A progress window (where given) is closed before a question, so that it is seen.
  static bool Allowed(const QString& database, const QString& copy, const Way& way,
                      QString* why = nullptr, ProgressDisplay* progress = nullptr);
};
