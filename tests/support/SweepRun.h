#pragma once

#include "data/connection/BundledDatabases.h"
#include "support/BackupFolder.h"
#include "support/SweepStaff.h"
#include "support/TempDir.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// What the sweeps over the library's files share: the staff's day at the desk, the acts on the
// library's file from outside, the reading of files, and a run's folder and broken invariants.
// The damage sweep (tests/data) and the sweep of the dialogs' paths (tests/admin) both build on it.
namespace library_sweep {

// What a start or a close may not do, by name.
inline constexpr const char* kThrew = "an engine error left the program's path";
inline constexpr const char* kEngineText = "an engine text reached staff alone";
inline constexpr const char* kWorkFailed = "the day's work failed";
inline constexpr const char* kSecondStart = "the start after the close did not open the library";
inline constexpr const char* kCopyUnsound = "the hard-disk copy took an unsound library";
inline constexpr const char* kCommittedRowsLost = "rows committed before the file changed are lost";
inline constexpr const char* kLossUnsaid = "nothing was said when the file changed";
inline constexpr const char* kOwnFileCalledOlder =
    "a start called a file the program wrote an older state";

// Whether a text shown to staff says something in German (an engine text, English alone, does
// not).
bool SaysInGerman(const QString& text);

// The new title, copy and user, a loan and its return, and the title search, through the table
// classes and the lending service the dialogs use; the step that failed, or none. An engine error
// that leaves a table class (their constructors and look-ups are not guarded) ends the day too.
// beforeTheLoan runs just before the desk lends.
std::optional<QString> DoTheDaysWork(const std::function<void()>& beforeTheLoan = {});

// The library's own name in its information row, by which the files are told apart; "" when it
// cannot be read.
QString LibraryNameOf(const QString& path);

// The rows (by table and key) of the library at before that the library at after lacks, at most
// a few; later work may have changed a row, but the day's work removes none it found. The record
// of the file's states is no row staff committed.
QStringList KeysLost(const QString& before, const QString& after);

// What befalls the library's file from outside: deleted, renamed, another library moved over it
// or copied over it in place, an older copy of it copied over it in place, or deleted while the
// disk is full; or, the last two, what lies beside it from before: a rescue an earlier version
// saved, its change counter counted from 1 again, with a day the library lacks; or a rescue this
// program saved and noted beside another file under the name, which staff then copied back under
// the name by hand, and which the library has continued since.
enum class OutsideAct {
  Deleted,
  Renamed,
  MovedOver,
  CopiedOver,
  OlderCopiedOver,
  FullDisk,
  EarlierRescue,
  ContinuedRescue
};
// Whether the act is what lies beside the library from before the session.
bool LiesThereBefore(OutsideAct act);
// Whether the act puts another library under the library's name.
bool PutsTheOtherUnderTheName(OutsideAct act);
const char* ActName(OutsideAct act);

// What every run of a sweep shares: a library folder as the program's, the staff who read what
// the program says, and the invariants the run broke.
class SweepRun {
public:
  explicit SweepRun(SweepStaff& staff);
  virtual ~SweepRun();
  SweepRun(const SweepRun&) = delete;
  SweepRun& operator=(const SweepRun&) = delete;

  // The invariants the run broke, each with what was seen.
  const std::vector<std::pair<const char*, QString>>& Broken() const { return m_broken; }

protected:
  QString Db() const;
  QString Copy() const;

  void Break(const char* invariant, const QString& seen) { m_broken.emplace_back(invariant, seen); }

  // Runs a path of the program; nothing (and the invariant broken) when an error left it.
  template <class Path> std::optional<int> Guarded(Path&& path) {
    try {
      return path();
    } catch (const std::exception& error) {
      Break(kThrew, QString::fromUtf8(error.what()));
      ForgetTheTables();
      return std::nullopt;
    }
  }

  // Keeps the library as committed until now at committed (no page of a write under way has
  // reached the file before its commit), then changes its file as act does: other is the library
  // moved or copied over it, older an older state of it. A file copied over it in place takes the
  // session's rows with it: what is left to keep is that older copy, or, where another library was
  // copied over it, the hard-disk copy. False when the file could not be changed.
  bool ChangeTheFile(OutsideAct act, const QString& committed, const QByteArray& other,
                     const QByteArray& older = {});

  // The settings, the library and its hard-disk copy as the library's last close left them: the
  // library worked on (its history begun) and copied. False (said) when they could not be written.
  bool WriteLibraryWithItsCopy(const QByteArray& library);

  bool AnySaidInGerman() const;
  // Every text staff read since the last call says something in German; the texts join heard.
  void CheckWords();

  SweepStaff& m_staff;
  BackupFolder m_folder;
  TempDir m_sources;
  // Every text staff read in the run, up to the last CheckWords.
  QStringList m_heard;

private:
  static void ForgetTheTables();

  std::vector<std::pair<const char*, QString>> m_broken;
};

// A run on staff's own library ("Unsere Bibliothek" of "Unsere Schule"), with another library at
// hand: the files a school really meets. Each other library but this school's own older states
// carries a title of its own ("Aus der anderen Schule"), by which a file is told to hold it
// whatever its names.
enum class OtherLibrary {
  Unnumbered, // another school's names, without a library number (an earlier version wrote it)
  Numbered,   // the same, with a library number of its own
  Unnamed,    // neither number nor names: only its titles and users tell it apart
  DemoNames,  // another school that kept the demo's names, without a number, begun from the other
              // bundled database
  SameTitles, // another school without names or number, begun from the same bundled database as
              // staff's: the same titles and users
  Second,     // this school's library copied to begin a second one (a teachers' library): the same
              // number, another library name, worked on since
  OlderNumbered,   // this school's own library as it was before the day before, numbered
  OlderUnnumbered, // the same before its first open by this version, without a number
  UntouchedDemo,   // the demo as its install left it (numbered, its history begun), nothing
                   // entered: no title of its own, told by its number
};
// Whether the other library is this school's own at an older state.
bool IsOwnOlderState(OtherLibrary other);
const char* OtherName(OtherLibrary other);

class TwoLibrariesRun : public SweepRun {
protected:
  TwoLibrariesRun(BundledKind base, SweepStaff& staff,
                  OtherLibrary other = OtherLibrary::Unnumbered);

  // The folder with staff's own library and its hard-disk copy; false (said) when it could not
  // be written.
  bool WriteOwnLibrary();
  // Whether the file at path holds the other library: its title, or where it has none of its own
  // (the untouched demo), its number.
  bool HoldsTheOther(const QString& path) const;
  // Makes the other libraries that come from staff's own: the library as the day before left it
  // at dayBefore, and as it was before that day at older. Nothing for the others.
  void MakeOtherOfOurs(const QByteArray& dayBefore, const QByteArray& older);

  BundledKind m_base;
  OtherLibrary m_otherKind;
  QByteArray m_ours;
  QByteArray m_other;
  // The other library's number as it came (0 for one without).
  uint32_t m_otherNumber = 0;
};

} // namespace library_sweep
