#pragma once

#include "support/SweepRun.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The program's own paths through the library's files: every path that closes the library, or
// writes a file under its name or the copy's, against every outside act on the library's file,
// after a closed day whose close recorded the library's state beside the copy; each followed by
// two starts. The act befalls the file while the program has the library open, while a path holds
// it closed for a step of its own (the backup dialog before "Start", the restore before the file
// is chosen, the move before the folder is), or between the end and the next start; the library
// moved over (or read in) is each of the files a school meets (OtherLibrary): another school's,
// numbered or not, with the demo's names, without names, with the same titles; this school's
// library copied to begin a second one; this school's own older state, numbered or not; the
// untouched demo. Some cells find the data folder without the copy's record at every start. Staff
// answer every question with its first button (the answer that changes least), but for the path's
// own question, and make room on a full disk when the program asks them to.
//
// Nothing a path does loses a row committed before the act, not even a path that puts another file
// in the library's place on purpose (a backup read in, an install): it is in the library under the
// name, or in a file whose path a text staff read named in quotes; no path makes the hard-disk copy
// or the library under the name the other library (staff never chose so), every rescue saved in
// the session is named when it is kept and one that lay there from before stays as it was, no
// start offers a rescue the library continues as newer, and no start calls a file the program
// wrote an older state, another library or damaged. No start offers a kept file staff answered for
// (at the step that kept it, or with "Beiseite lassen") while it is unchanged. A backup, read back,
// holds the library as committed when it was made; the library that lay in a folder the library
// moved into is kept there.
namespace library_sweep {

enum class OwnPath {
  End,                  // the maintained close
  Write,                // the day's next write (a loan) meets the act, then the close
  Backup,               // the backup's close, compaction and copy
  Restore,              // a backup of the day before read in
  RestoreOther,         // a backup of the other library chosen to be read in
  Move,                 // the library moved into another folder, which the program then uses
  CompactionAtTheClose, // the maintained close on its eighth start
  PasswordChange,       // the close, the new password, the reopen
  DemoInstall,
  StartInstall,
  MergeCopyBack,    // the library copied over another workstation's
  WriteBack,        // the close, the library damaged before the start, the copy written back
  MoveIntoALibrary, // the move into a folder that holds the other library with its copy (for
                    // this library's older states, the folder it once lay in)
};
const char* PathName(OwnPath path);

// When the act befalls the library's file.
enum class ActMoment {
  WhileOpen,     // the program has the library open (just before the path, or at its first write)
  WhileClosed,   // the path holds the library closed for a step of its own
  BetweenStarts, // after the path and the end, before the next start
  WhileClosing,  // the end's close works on the file (at its first file step)
};
const char* MomentName(ActMoment moment);

struct OwnPathCell {
  OwnPath path;
  OutsideAct act;
  ActMoment moment;
  OtherLibrary other;
  BundledKind base;
  // Staff take every file a start offers beside the library ("Verwenden"), the other library's
  // too, and then keep the copy at the close.
  bool takesOffers = false;
  // The copy's record is missing before every start (a data folder copied without it).
  bool withoutRecord = false;
};
QString CellName(const OwnPathCell& cell);

// The sweep's rows: a path and a moment, where the path meets acts at that moment. Every path
// meets them while the library is open; between two starts only where the path leaves the library
// as no other path does; while it holds the library closed where it does.
struct OwnPathRow {
  OwnPath path;
  ActMoment moment;
};
std::vector<OwnPathRow> RowsOf(std::initializer_list<OwnPath> paths);
// The row's name as a test's ("Backup_WhileClosed").
std::string RowName(const ::testing::TestParamInfo<OwnPathRow>& row);

// The cells of a row: every act, the library moved over of each kind, each on one of the two
// bundled libraries in turn.
std::vector<OwnPathCell> CellsOf(const OwnPathRow& row);

inline constexpr const char* kCopyOfTheOtherLibrary =
    "the hard-disk copy became the other library, though no file named to staff keeps the library";
inline constexpr const char* kNameOfTheOtherLibrary =
    "the library under the name became the other library, unasked";
inline constexpr const char* kRescueUnnamed = "no start named a rescue beside the name";
inline constexpr const char* kRescueChanged =
    "a rescue that lay beside the name from before is gone or changed";
inline constexpr const char* kOwnFileCalledForeign =
    "a start called a file the program wrote another library";
inline constexpr const char* kOwnFileCalledDamaged =
    "a start called a file the program wrote damaged";
inline constexpr const char* kRescueCalledHeld =
    "a start called a rescue one the library holds, though the library lacks its rows";
inline constexpr const char* kRescueCount =
    "a rescue's change counter is not the count of the library state it holds";
inline constexpr const char* kContinuedRescueOffered =
    "a start offered a rescue the library continues as holding changes it lacks";
inline constexpr const char* kActMissed = "the act never befell the file";
inline constexpr const char* kBackupLacksRows =
    "the backup, read back, lacks rows the library had committed when it was made";
inline constexpr const char* kAnsweredFileOffered =
    "a start offered a kept file staff had answered for, unchanged since";
inline constexpr const char* kFolderLibraryLost =
    "the library that lay in the folder the library moved into is neither under the name there "
    "nor in a file the program lists as kept";

class OwnPathRun : public TwoLibrariesRun {
public:
  OwnPathRun(const OwnPathCell& cell, SweepStaff& staff);
  ~OwnPathRun() override;

  void Run();

protected:
  // The path itself; where it holds the library closed for a step of its own, it calls Happen()
  // there.
  virtual void TakePath() = 0;

  // The act, once, when the cell's moment is moment.
  void Happen(ActMoment moment);

  QString Committed() const { return m_sources.filePath(QStringLiteral("festgeschrieben.db")); }
  // The backup of the day before, and one of the other library.
  QString Backup() const { return m_sources.filePath(QStringLiteral("gestern.gz")); }
  QString OtherBackup() const { return m_sources.filePath(QStringLiteral("andere.gz")); }
  QString MovedTo() const { return m_sources.filePath(QStringLiteral("neu")); }
  QString Laptop() const { return m_sources.filePath(QStringLiteral("laptop")); }

  // Just before the backup is made: keeps what it must hold, the library as committed at the act
  // where the act came first, else as it lies under the name.
  void KeepWhatTheBackupTakes();
  // The backup at path, where the path made one, read back holds what it was taken of.
  void CheckTheBackup(const QString& path);
  // The library that lay in the folder the library moved into is kept (where the path moves into
  // one): right after the move, and after both starts.
  void CheckFolderLibrary();

  const OwnPathCell m_cell;

private:
  bool PutTheDayBefore();
  bool PutALibraryInTheFolder();
  void LoseTheRecord();
  bool CloseADay();
  bool LeaveAnEarlierRescue();
  bool LeaveAContinuedRescue();
  void DueForCompaction();
  void Start();
  std::map<QString, bool> HeldByTheLibrary(const QStringList& rescues) const;
  void CheckCalledHeld(const std::map<QString, bool>& held);
  void CheckRescueCounts(const QStringList& rescues);
  void CheckOwnFilesCalled();
  void CheckOffers(std::map<QString, QByteArray>& answered);
  QStringList NamedFiles() const;
  QStringList Rescues() const;
  void CheckFiles(bool rows);
  QString FolderLibrary() const;
  QString FolderLibraryAsItWas() const { return m_sources.filePath(QStringLiteral("im-ziel.db")); }
  QString BackupTaken() const { return m_sources.filePath(QStringLiteral("gesichert.db")); }

  QByteArray m_dayBefore;
  QByteArray m_older;
  bool m_happened = false;
};

// Runs every cell: what each run broke, named by its cell. run makes the cell's run and runs it.
QStringList BrokenInCells(
    const std::vector<OwnPathCell>& cells,
    const std::function<std::vector<std::pair<const char*, QString>>(const OwnPathCell&)>& run);

// The sweep's test of a row: every cell of it run as a Run (an OwnPathRun that takes the paths),
// staff answering; it fails naming every invariant a cell broke.
template <class Run> void SweepRow(const OwnPathRow& row, SweepStaff& staff) {
  const QStringList failures = BrokenInCells(CellsOf(row), [&staff](const OwnPathCell& cell) {
    Run run(cell, staff);
    run.Run();
    return run.Broken();
  });
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

} // namespace library_sweep
