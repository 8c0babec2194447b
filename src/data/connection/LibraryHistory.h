#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class Database;

// The states a library file went through, written into the file itself where each state is made:
// every open of the library for work, and every file the program puts under the database's name,
// begins a state of its own (a random mark) and notes the state it continues with the change count
// at which it left it. Each copy of the file (the hard-disk copy, a backup, a copy made by hand)
// carries the history along, so two files tell by fact whether one holds everything the other
// held: the later one's history passes through the other's last state at or after its count. Two
// files begun from one (a library copied to start a second one, an older state worked on again)
// each begin states the other lacks, and no longer continue each other, whatever their numbers,
// names or rows say.
class LibraryHistory {
public:
  // The history of the file at path; an empty one (Recorded() false) for a library an earlier
  // version wrote last or that never was opened for work; nothing when the file cannot be read as
  // a database.
  static std::optional<LibraryHistory> Of(const QString& path);
  // Begins a new state of the library db has open for work; throws DbException.
  static void Begin(Database& db);
  // The same for a file no other connection has open (one about to take the database's name);
  // false when it could not be written.
  static bool Begin(const QString& path);

  // A state at a count: where a file stood when it was copied or recorded.
  struct Point {
    int64_t mark = 0;
    uint32_t changes = 0;
  };
  bool Recorded() const { return !m_states.isEmpty(); }
  // Whether the file holds a library of the program (its information table), not merely a
  // database of some other program.
  bool IsLibrary() const { return m_isLibrary; }
  // Where the file stands now; a mark of 0 without a history.
  Point Last() const;
  // Whether the point lies on this file's way: the file holds everything the file had there.
  bool Passes(const Point& point) const;
  // Whether this file holds everything the file of earlier held: earlier's last state at its
  // count lies on this file's way. False where either has no history.
  bool Continues(const LibraryHistory& earlier) const;
  // Whether the two files share any state: the same library, however far apart.
  bool SharesAState(const LibraryHistory& other) const;

private:
  struct State {
    int64_t mark = 0;
    int64_t from = 0;         // the state it continues, 0 for a library's first
    uint32_t fromChanges = 0; // the change count at which it left that state
  };
  QList<State> m_states; // oldest first
  uint32_t m_changes = 0;
  bool m_isLibrary = false;
};
