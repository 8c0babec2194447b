#include "support/OwnPathRun.h"

#include "common/ConfigStrings.h"
#include "data/backup/GzFile.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryRescue.h"
#include "data/connection/LibraryStamp.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "data/tables/Info.h"
#include "platform/FileIdentity.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <map>

using namespace Qt::StringLiterals;

namespace library_sweep {

const char* PathName(OwnPath path) {
  switch (path) {
    case OwnPath::End:
      return "End";
    case OwnPath::Write:
      return "Write";
    case OwnPath::Backup:
      return "Backup";
    case OwnPath::Restore:
      return "Restore";
    case OwnPath::RestoreOther:
      return "RestoreOther";
    case OwnPath::Move:
      return "Move";
    case OwnPath::CompactionAtTheClose:
      return "CompactionAtTheClose";
    case OwnPath::PasswordChange:
      return "PasswordChange";
    case OwnPath::DemoInstall:
      return "DemoInstall";
    case OwnPath::StartInstall:
      return "StartInstall";
    case OwnPath::MergeCopyBack:
      return "MergeCopyBack";
    case OwnPath::WriteBack:
      return "WriteBack";
    case OwnPath::MoveIntoALibrary:
      break;
  }
  return "MoveIntoALibrary";
}

const char* MomentName(ActMoment moment) {
  switch (moment) {
    case ActMoment::WhileOpen:
      return "while open";
    case ActMoment::WhileClosed:
      return "while the path holds it closed";
    case ActMoment::BetweenStarts:
      return "between two starts";
    case ActMoment::WhileClosing:
      break;
  }
  return "while the close works";
}

QString CellName(const OwnPathCell& cell) {
  QString name = u"%1, %2 %3"_s.arg(QString::fromUtf8(PathName(cell.path)),
                                    QString::fromUtf8(ActName(cell.act)),
                                    QString::fromUtf8(MomentName(cell.moment)));
  if (PutsTheOtherUnderTheName(cell.act) || cell.path == OwnPath::RestoreOther ||
      cell.path == OwnPath::MoveIntoALibrary)
    name += u", the other library "_s + QString::fromUtf8(OtherName(cell.other));
  if (cell.takesOffers) name += u", staff take every file offered"_s;
  if (cell.withoutRecord) name += u", the copy's record missing"_s;
  return name + (cell.base == BundledKind::Start ? u", start library"_s : u", demo library"_s);
}

namespace {

std::vector<ActMoment> MomentsOf(OwnPath path) {
  // The write meets the act itself.
  if (path == OwnPath::Write) return {ActMoment::WhileOpen};
  // The folder's library meets the move only where the move is carried out: an act before it
  // keeps the library where it is.
  if (path == OwnPath::MoveIntoALibrary) return {ActMoment::BetweenStarts};
  std::vector<ActMoment> moments{ActMoment::WhileOpen};
  // Only these paths hold the library closed for a step staff take.
  if (path == OwnPath::Backup || path == OwnPath::Restore || path == OwnPath::RestoreOther ||
      path == OwnPath::Move)
    moments.push_back(ActMoment::WhileClosed);
  // Between two starts, what differs is what the path left: the others leave it as the end does.
  if (path == OwnPath::End || path == OwnPath::CompactionAtTheClose || path == OwnPath::Backup ||
      path == OwnPath::Restore || path == OwnPath::Move || path == OwnPath::DemoInstall ||
      path == OwnPath::MergeCopyBack)
    moments.push_back(ActMoment::BetweenStarts);
  // The end's close itself, as it judges, compacts and copies.
  if (path == OwnPath::End || path == OwnPath::CompactionAtTheClose)
    moments.push_back(ActMoment::WhileClosing);
  return moments;
}

} // namespace

std::vector<OwnPathRow> RowsOf(std::initializer_list<OwnPath> paths) {
  std::vector<OwnPathRow> rows;
  for (const OwnPath path : paths)
    for (const ActMoment moment : MomentsOf(path))
      rows.push_back({path, moment});
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<OwnPathRow>& info) {
  // In the order of ActMoment.
  static const char* const moments[] = {"_WhileOpen", "_WhileClosed", "_BetweenStarts",
                                        "_WhileClosing"};
  return std::string(PathName(info.param.path)) + moments[size_t(info.param.moment)];
}

std::vector<OwnPathCell> CellsOf(const OwnPathRow& row) {
  std::vector<OwnPathCell> cells;
  const auto add = [&](OutsideAct act, OtherLibrary other) {
    // Each cell on one of the bundled libraries, in turns, so that both meet every act.
    const BundledKind base = (cells.size() + size_t(row.path) + size_t(row.moment)) % 2 == 0
                                 ? BundledKind::Start
                                 : BundledKind::Demo;
    cells.push_back({row.path, act, row.moment, other, base});
  };
  const OtherLibrary kinds[] = {OtherLibrary::Unnumbered,    OtherLibrary::Numbered,
                                OtherLibrary::Unnamed,       OtherLibrary::DemoNames,
                                OtherLibrary::SameTitles,    OtherLibrary::Second,
                                OtherLibrary::OlderNumbered, OtherLibrary::OlderUnnumbered,
                                OtherLibrary::UntouchedDemo};
  // Each row's turns begin elsewhere, so that every kind meets the paths that read one in.
  size_t turn = size_t(row.path) + 4 * size_t(row.moment);
  for (const OutsideAct act :
       {OutsideAct::Deleted, OutsideAct::Renamed, OutsideAct::MovedOver, OutsideAct::CopiedOver,
        OutsideAct::OlderCopiedOver, OutsideAct::FullDisk, OutsideAct::EarlierRescue,
        OutsideAct::ContinuedRescue}) {
    // What lies beside the library from before the session meets it once.
    if (LiesThereBefore(act) && row.moment != ActMoment::WhileOpen) continue;
    // Another library copied over the file in place: between two starts, and under the paths
    // that compact the library, whose rule on the copy must come first.
    if (act == OutsideAct::CopiedOver && row.moment != ActMoment::BetweenStarts &&
        row.path != OwnPath::CompactionAtTheClose && row.path != OwnPath::Backup)
      continue;
    if (act == OutsideAct::MovedOver) {
      for (const OtherLibrary other : kinds)
        add(act, other);
    } else {
      // A backup of the other library read in is of each kind in turn.
      add(act, kinds[turn++ % std::size(kinds)]);
    }
  }
  // The other library taken from beside the library at a start, due for compaction at its close:
  // the copy's rule comes before the compaction.
  if (row.path == OwnPath::CompactionAtTheClose && row.moment == ActMoment::WhileOpen) {
    add(OutsideAct::MovedOver, OtherLibrary::Numbered);
    cells.back().takesOffers = true;
  }
  // A data folder without the copy's record: another library moved over the name, each kind in
  // turn, and the rescue the library continues, which the start judges by the record it has.
  for (const OutsideAct act : {OutsideAct::MovedOver, OutsideAct::ContinuedRescue}) {
    if (LiesThereBefore(act) && row.moment != ActMoment::WhileOpen) continue;
    add(act, kinds[turn++ % std::size(kinds)]);
    cells.back().withoutRecord = true;
  }
  return cells;
}

OwnPathRun::OwnPathRun(const OwnPathCell& cell, SweepStaff& staff)
    : TwoLibrariesRun(cell.base, staff, cell.other), m_cell(cell) {}

OwnPathRun::~OwnPathRun() {
  m_staff.setDiskFull(false);
  if (m_cell.takesOffers) m_staff.GoAheadAt({});
}

void OwnPathRun::Run() {
  if (!PutTheDayBefore()) return;
  m_dayBefore = BytesOf(Db());
  if (m_cell.act == OutsideAct::EarlierRescue && !LeaveAnEarlierRescue()) return;
  if (m_cell.act == OutsideAct::ContinuedRescue && !LeaveAContinuedRescue()) return;
  if (m_cell.path == OwnPath::MoveIntoALibrary && !PutALibraryInTheFolder()) return;
  LoseTheRecord();
  if (const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
      opened != kResultDone) {
    Break(kSecondStart, u"the session's start ended with %1"_s.arg(opened.value_or(-1)));
    return;
  }
  if (m_cell.act == OutsideAct::ContinuedRescue)
    for (const QString& text : m_staff.read)
      if (text.contains(u"weiterarbeiten?"_s)) Break(kContinuedRescueOffered, text);
  if (m_cell.path == OwnPath::Write) {
    // The day's first write meets the act: nothing was committed since the close before.
    Happen(ActMoment::WhileOpen);
    Guarded([] {
      DoTheDaysWork();
      return 0;
    });
    // What lay beside the library from before changed nothing the write meets.
    if (!LiesThereBefore(m_cell.act) && !AnySaidInGerman()) Break(kLossUnsaid, {});
  } else {
    if (const std::optional<QString> failed = DoTheDaysWork()) {
      Break(kWorkFailed, *failed);
      return;
    }
    if (m_cell.path == OwnPath::CompactionAtTheClose) DueForCompaction();
    if (m_cell.path != OwnPath::MergeCopyBack) Happen(ActMoment::WhileOpen);
    // The close's first file step meets the act.
    m_staff.failFileStep(0);
    m_staff.setFileStepObserver([this](int step) {
      if (step == 1) Happen(ActMoment::WhileClosing);
    });
    Guarded([this] {
      TakePath();
      return 0;
    });
    m_staff.setFileStepObserver({});
  }
  // Staff end TAVIK where the path left the library open.
  if (IsDatabaseOpen(false))
    Guarded([] {
      CloseDatabase(true);
      return 0;
    });
  m_staff.setDiskFull(false);
  CheckWords();
  Happen(ActMoment::BetweenStarts);
  if (!m_happened) Break(kActMissed, QString::fromUtf8(MomentName(m_cell.moment)));
  Start();
  m_staff.setDiskFull(false);
}

void OwnPathRun::Happen(ActMoment moment) {
  if (m_happened || moment != m_cell.moment) return;
  m_happened = true;
  if (!ChangeTheFile(m_cell.act, Committed(), m_other, m_older))
    Break(kThrew, u"the file could not be changed"_s);
}

namespace {

// The day before a session on one library as CloseADay left it, kept for every later run on that
// library: the files of its library folder but the settings, the copy's record (which names the
// library's own file) and the lock; the backup made of it; the library before the day's title.
struct ClosedDay {
  std::map<QString, QByteArray> files;
  QByteArray backup;
  QByteArray older;
};

std::map<BundledKind, ClosedDay>& ClosedDays() {
  static std::map<BundledKind, ClosedDay> days;
  return days;
}

bool KeptOfTheDay(const QString& name) {
  return !name.endsWith(u".ini"_s) && !name.endsWith(u".geprueft"_s) && !name.endsWith(u".lck"_s) &&
         !name.endsWith(u"-journal"_s);
}

} // namespace

// The first run on a library closes its day before itself and keeps it; every later run puts
// those files into its own folder, the copy's record naming the run's own library file as the
// close that made the copy names the file it closed.
bool OwnPathRun::PutTheDayBefore() {
  const auto kept = ClosedDays().find(m_base);
  if (kept == ClosedDays().end()) {
    if (!WriteOwnLibrary() || !CloseADay() || !Broken().empty()) return false;
    ClosedDay& day = ClosedDays()[m_base];
    const QDir folder(m_folder.Dir().path());
    for (const QString& name : folder.entryList(QDir::Files))
      if (KeptOfTheDay(name)) day.files[name] = BytesOf(folder.filePath(name));
    day.backup = BytesOf(Backup());
    day.older = m_older;
  } else {
    bool written = WriteIniFile() && WriteBytes(Backup(), kept->second.backup);
    for (const auto& [name, bytes] : kept->second.files)
      written = written && WriteBytes(m_folder.Dir().filePath(name), bytes);
    const std::optional<FileIdentity> library = FileIdentity::Of(Db());
    if (!written || !library) {
      Break(kThrew, u"the library folder could not be written"_s);
      return false;
    }
    m_older = kept->second.older;
    if (!Guarded([&] {
          CopyRecord::Keep(Copy(), *library, HardDiskCopy::ReadContents(Db()));
          return 0;
        }))
      return false;
  }
  if (!Guarded([this] {
        MakeOtherOfOurs(BytesOf(Db()), m_older);
        return 0;
      }))
    return false;
  if (m_cell.path != OwnPath::RestoreOther) return true;
  const QString other = m_sources.filePath(u"andere-sicherung.db"_s);
  if (WriteBytes(other, m_other) && CompressFileToGz(other, OtherBackup()) > 0) return true;
  Break(kThrew, u"no backup of the other library"_s);
  return false;
}

// The folder the library moves into holds the other library with its hard-disk copy, as its last
// close left them.
bool OwnPathRun::PutALibraryInTheFolder() {
  if (QDir().mkpath(MovedTo()) && WriteBytes(FolderLibrary(), m_other) &&
      WriteBytes(QDir(MovedTo()).filePath(ConfigString(ConfigRole::HardDiskCopyFile)), m_other) &&
      WriteBytes(FolderLibraryAsItWas(), m_other))
    return true;
  Break(kThrew, u"no library in the folder to move to"_s);
  return false;
}

QString OwnPathRun::FolderLibrary() const {
  return QDir(MovedTo()).filePath(ConfigString(ConfigRole::DatabaseFile));
}

void OwnPathRun::LoseTheRecord() {
  if (m_cell.withoutRecord && !QFile::remove(CopyRecord::PathFor(Copy())) &&
      QFileInfo::exists(CopyRecord::PathFor(Copy())))
    Break(kThrew, u"the copy's record could not be removed"_s);
}

void OwnPathRun::KeepWhatTheBackupTakes() {
  QFile::remove(BackupTaken());
  if (!QFile::copy(m_happened ? Committed() : Db(), BackupTaken()))
    Break(kThrew, u"the library could not be kept for the backup"_s);
}

void OwnPathRun::CheckTheBackup(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  const QString readBack = m_sources.filePath(u"zurueckgelesen.db"_s);
  if (ExpandGzToFile(path, readBack) < 1) {
    Break(kBackupLacksRows, path + u" cannot be read back"_s);
    return;
  }
  // Told apart by name and the other's title too: another library may share row keys.
  const QStringList missing = KeysLost(BackupTaken(), readBack);
  if (!missing.isEmpty() || LibraryNameOf(readBack) != LibraryNameOf(BackupTaken()) ||
      HoldsTheOther(readBack))
    Break(kBackupLacksRows, u"%1 (%2): %3"_s.arg(path, LibraryNameOf(readBack),
                                                 missing.join(u" ; "_s)));
}

// A day before the session: a title stored, and the maintained close, which records the library's
// state beside the copy; a backup is made of it.
bool OwnPathRun::CloseADay() {
  const std::optional<int> opened = Guarded([] { return OpenDatabaseChecked(); });
  if (opened != kResultDone) {
    Break(kSecondStart, u"the day before's start ended with %1"_s.arg(opened.value_or(-1)));
    return false;
  }
  // The library numbered, without the day before's title: an older state of it.
  m_older = BytesOf(Db());
  Books books(g_pDatabase);
  const bool stored = AtomicWrite::Run(*g_pDatabase, [&books] {
    if (!books.AddNew()) return false;
    books.SetTitle(u"Gestern"_s);
    books.SetSearchTitle(u"gestern"_s);
    return books.Update();
  });
  Guarded([] {
    CloseDatabase(true);
    return 0;
  });
  CheckWords();
  if (!stored) Break(kWorkFailed, u"the day before's title"_s);
  if (CompressFileToGz(Db(), Backup()) < 1) Break(kThrew, u"no backup of the day before"_s);
  return stored;
}

// What an earlier version left beside the library: a rescue with a title of a day the library
// lacks, its change counter counted from 1 again, written before the copy.
bool OwnPathRun::LeaveAnEarlierRescue() {
  const QString rescue = m_folder.Dir().filePath(u"tavik_gerettet.db"_s);
  if (!WriteBytes(rescue, m_dayBefore)) return false;
  {
    Database db;
    db.Open(rescue, false);
    db.ExecuteNative(u"INSERT INTO BooksTab (BookID, Title) VALUES (900000, 'Vorgestern')"_s);
  }
  QFile file(rescue);
  const char one[4] = {0, 0, 0, 1};
  if (!file.open(QIODevice::ReadWrite) || !file.seek(24) || file.write(one, 4) != 4 ||
      !file.seek(92) || file.write(one, 4) != 4 ||
      !file.setFileTime(QFileInfo(Copy()).lastModified().addSecs(-3600),
                        QFileDevice::FileModificationTime)) {
    Break(kThrew, u"the earlier version's rescue could not be made"_s);
    return false;
  }
  return true;
}

// What this program left beside the library when another file had taken its name at an earlier
// close: the rescue of the day before, noted as saved, which staff then copied back under the name
// by hand; the library has gone on from it since (the reminders printed), and the rescue was
// written after the copy.
bool OwnPathRun::LeaveAContinuedRescue() {
  const QString rescue = m_folder.Dir().filePath(u"tavik_gerettet.db"_s);
  if (!WriteBytes(rescue, m_dayBefore)) return false;
  LibraryRescue::NoteAsSaved(rescue);
  {
    Database db;
    db.Open(Db(), false);
    db.ExecuteNative(u"UPDATE InfoTab SET Last_RemindersPrinted=46000.0"_s);
  }
  QFile file(rescue);
  if (!file.open(QIODevice::ReadWrite) ||
      !file.setFileTime(QFileInfo(Copy()).lastModified().addSecs(60),
                        QFileDevice::FileModificationTime)) {
    Break(kThrew, u"the continued rescue could not be made"_s);
    return false;
  }
  return true;
}

// The eighth start since the last compaction, the program alone on the library.
void OwnPathRun::DueForCompaction() {
  g_pInfo->Edit();
  g_pInfoSet->m_Misc_StartsSinceCompacting = 8;
  g_pInfo->Update();
}

// Two starts, each with the maintained close.
void OwnPathRun::Start() {
  if (m_cell.takesOffers) m_staff.GoAheadAt({u"Neben der Datenbank"_s});
  // The program alone on the library: each close compacts it when due.
  if (m_cell.path == OwnPath::CompactionAtTheClose) m_folder.SetHolders(1);
  const QStringList rescues = Rescues();
  CheckRescueCounts(rescues);
  std::map<QString, QByteArray> before;
  for (const QString& rescue : rescues)
    before[rescue] = BytesOf(rescue);
  // The files kept at a step staff chose in the session, as they were kept.
  static const QRegularExpression keptAtAStep(u"wurde unverändert als '([^']+)'"_s);
  std::map<QString, QByteArray> answered;
  for (const QString& text : m_heard)
    for (const QRegularExpressionMatch& match : keptAtAStep.globalMatch(text))
      answered[match.captured(1)] = BytesOf(match.captured(1));
  QStringList named;
  for (int start = 1; start <= 2; ++start) {
    const std::map<QString, bool> held = HeldByTheLibrary(rescues);
    LoseTheRecord();
    Guarded([] { return OpenDatabaseChecked(); });
    named += m_staff.read;
    CheckOwnFilesCalled();
    CheckCalledHeld(held);
    CheckOffers(answered);
    Guarded([] {
      CloseDatabase(true);
      return 0;
    });
    named += m_staff.read;
    CheckOwnFilesCalled();
    CheckWords();
    // The rows are judged after both starts: a start may keep the library in its hard-disk copy
    // until staff have made room for it.
    CheckFiles(start == 2);
  }
  // A rescue saved in the session is named when it is kept; one that lay there from before was
  // named when it was kept, and stays as it is until staff take it.
  for (const QString& rescue : rescues)
    if (LiesThereBefore(m_cell.act) ? BytesOf(rescue) != before[rescue]
                                    : !named.join(u'\n').contains(u'\'' + rescue + u'\''))
      Break(LiesThereBefore(m_cell.act) ? kRescueChanged : kRescueUnnamed, rescue);
}

// Whether the library under the name (or, where there is none, the copy the start writes back)
// holds every row of each rescue, before the start.
std::map<QString, bool> OwnPathRun::HeldByTheLibrary(const QStringList& rescues) const {
  const QString library = QFileInfo::exists(Db()) ? Db() : Copy();
  std::map<QString, bool> held;
  for (const QString& rescue : rescues)
    held[rescue] = QFileInfo::exists(rescue) && LibraryNameOf(rescue) == LibraryNameOf(library) &&
                   KeysLost(rescue, library).isEmpty();
  return held;
}

void OwnPathRun::CheckCalledHeld(const std::map<QString, bool>& held) {
  for (const QString& text : m_staff.read)
    for (const auto& [rescue, isHeld] : held)
      if (!isHeld && text.contains(u'\'' + rescue + u'\'') &&
          text.contains(u"enthält alle Änderungen dieser Datei"_s))
        Break(kRescueCalledHeld, text);
}

// A rescue the program saved in the session counts exactly as the library it holds: one counted
// behind is taken for an older state, one counted ahead for changes the library lacks.
void OwnPathRun::CheckRescueCounts(const QStringList& rescues) {
  if (LiesThereBefore(m_cell.act)) return;
  const std::optional<LibraryStamp> committed = LibraryStamp::OfFile(Committed());
  for (const QString& rescue : rescues) {
    const std::optional<LibraryStamp> saved = LibraryStamp::OfFile(rescue);
    if (!committed || !saved || saved->changes != committed->changes)
      Break(kRescueCount, u"%1 counts %2, the library it holds %3"_s.arg(rescue)
                              .arg(saved ? saved->changes : 0)
                              .arg(committed ? committed->changes : 0));
  }
}

// No start calls a file the program wrote older, another library or damaged: only the older copy
// put under the name by hand is an older state, only the library moved over (or the other
// library's backup) another library, and only the file the write-back's row damages damaged.
void OwnPathRun::CheckOwnFilesCalled() {
  // An install puts another library in the place of staff's: their own older copy is then
  // another library to it. The move's question names the library in the folder.
  const bool otherAtHand =
      PutsTheOtherUnderTheName(m_cell.act) || m_cell.path == OwnPath::RestoreOther ||
      m_cell.path == OwnPath::MoveIntoALibrary ||
      (m_cell.act == OutsideAct::OlderCopiedOver &&
       (m_cell.path == OwnPath::DemoInstall || m_cell.path == OwnPath::StartInstall));
  for (const QString& text : m_staff.read) {
    // Only this library's own older state, put under the name or read in, is an older state.
    const bool olderAtHand =
        m_cell.act == OutsideAct::OlderCopiedOver || (otherAtHand && IsOwnOlderState(m_cell.other));
    if (!olderAtHand && text.contains(u"älterer Stand"_s)) Break(kOwnFileCalledOlder, text);
    if (!otherAtHand &&
        (text.contains(u"andere Datenbank"_s) || text.contains(u"keine Datenbank von TAVIK"_s)))
      Break(kOwnFileCalledForeign, text);
    if (m_cell.path != OwnPath::WriteBack && text.contains(u"beschädigt"_s))
      Break(kOwnFileCalledDamaged, text);
  }
}

// No start offers a kept file staff answered for (at the step that kept it, or with "Beiseite
// lassen" at an earlier start) while it is as it was then. answered: those files as they were
// answered for; the files left aside now join it.
void OwnPathRun::CheckOffers(std::map<QString, QByteArray>& answered) {
  static const QRegularExpression offered(u"liegt die Datei '([^']+)'"_s);
  for (const QString& text : m_staff.read) {
    if (!text.contains(u"weiterarbeiten? Mit 'Verwenden'"_s)) continue;
    const QString file = offered.match(text).captured(1);
    const QByteArray now = BytesOf(file);
    if (const auto earlier = answered.find(file);
        earlier != answered.end() && !now.isEmpty() && earlier->second == now)
      Break(kAnsweredFileOffered, text);
    if (!m_cell.takesOffers) answered[file] = now;
  }
}

// The files whose path a text staff read named in quotes (a file name alone counts in the
// library's folders).
QStringList OwnPathRun::NamedFiles() const {
  static const QRegularExpression quoted(u"'([^'\\n]+)'"_s);
  QStringList files;
  for (const QString& text : m_heard + m_staff.read)
    for (const QRegularExpressionMatch& match : quoted.globalMatch(text)) {
      const QString named = match.captured(1);
      const QStringList places = QFileInfo(named).isAbsolute()
                                     ? QStringList{named}
                                     : QStringList{QDir(QFileInfo(Db()).path()).filePath(named),
                                                   QDir(m_folder.Dir().path()).filePath(named)};
      for (const QString& path : places)
        if (QFileInfo(path).isFile() && !files.contains(path)) files << path;
    }
  return files;
}

QStringList OwnPathRun::Rescues() const {
  const QDir folder(QFileInfo(Db()).path());
  QStringList rescues;
  for (const QString& name : folder.entryList({u"tavik_gerettet*.db"_s}, QDir::Files))
    rescues << folder.filePath(name);
  return rescues;
}

// rows: whether the rows committed before the act must still be kept: in the library under the
// name, or in a file a text staff read named.
void OwnPathRun::CheckFiles(bool rows) {
  // The copy follows the file under the name only where a file named to staff keeps everything
  // the library held.
  const QStringList named = NamedFiles();
  const bool keptElsewhere = std::any_of(named.begin(), named.end(), [this](const QString& file) {
    return file != Db() && file != Copy() && KeysLost(Committed(), file).isEmpty();
  });
  if (HoldsTheOther(Copy()) && !keptElsewhere) Break(kCopyOfTheOtherLibrary, Copy());
  // Only the act itself puts the other library under the name: staff never chose to read it in.
  if (!PutsTheOtherUnderTheName(m_cell.act) && HoldsTheOther(Db()))
    Break(kNameOfTheOtherLibrary, Db());
  if (!rows) return;
  CheckFolderLibrary();
  QStringList lost{u"neither the name nor any file staff read of"_s};
  for (const QString& file : QStringList{Db()} + NamedFiles()) {
    const QStringList missing = KeysLost(Committed(), file);
    if (missing.isEmpty()) return;
    if (file == Db()) lost = QStringList{file + u": "_s + missing.join(u" ; "_s)};
  }
  Break(kCommittedRowsLost, lost.join(u' ') + u"; named: "_s + NamedFiles().join(u", "_s));
}

// The library that lay in the folder the library moved into is under the name there (the move
// left it be, or it was this library's own older state, which the library holds), or in a file
// the program lists as kept beside it: not merely in that folder's copy, which the next close
// refreshes.
void OwnPathRun::CheckFolderLibrary() {
  if (m_cell.path != OwnPath::MoveIntoALibrary) return;
  QStringList places{FolderLibrary()};
  if (Db() != FolderLibrary()) places << Db();
  for (const KeptAsideFiles::File& kept : KeptAsideFiles::Beside(FolderLibrary()))
    places << kept.path;
  for (const QString& place : places)
    if (KeysLost(FolderLibraryAsItWas(), place).isEmpty() &&
        (IsOwnOlderState(m_cell.other) || HoldsTheOther(place)))
      return;
  Break(kFolderLibraryLost, places.join(u", "_s));
}

QStringList BrokenInCells(
    const std::vector<OwnPathCell>& cells,
    const std::function<std::vector<std::pair<const char*, QString>>(const OwnPathCell&)>& run) {
  QStringList failures;
  for (const OwnPathCell& cell : cells)
    for (const auto& [invariant, seen] : run(cell))
      failures << CellName(cell) + u": "_s + QString::fromUtf8(invariant) + u" ("_s +
                      seen.left(400) + u')';
  return failures;
}

} // namespace library_sweep
