#include "data/connection/LibraryClose.h"

#include "common/ConfigStrings.h"
#include "common/MessageQuestion.h"
#include "common/ProgressDisplay.h"
#include "data/connection/Compaction.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/CopyTakeover.h"
#include "data/connection/DatabaseClaim.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FileFailure.h"
#include "data/connection/HardDiskCopy.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/LastSeenNote.h"
#include "data/connection/OpenedLibrary.h"
#include "data/connection/TableObjects.h"
#include "data/connection/WhoseLibrary.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/schema/LibraryVerdict.h"
#include "data/tables/Info.h"
#include "platform/Platform.h"
#include "platform/SystemServices.h"

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCompactionStarts = 8;

QString ClosedDatabasePath() { return DatabaseFolderFile(ConfigRole::DatabaseFile); }
QString ClosedCopyPath() { return DatabaseFolderFile(ConfigRole::HardDiskCopyFile); }

// Sets the compaction counter back to 0; false (the engine's report shown) when that fails.
bool ResetCompactionCounter() {
  try {
    g_pInfo->Edit();
    g_pInfoSet->m_Misc_StartsSinceCompacting = 0;
    g_pInfo->Update();
    return true;
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    return false;
  }
}

// The way back from a damaged database: the next start writes the hard-disk copy back, which the
// mark beside the database makes it do even when its own check cannot see the damage; or the
// operator reads a backup. A write-back is promised only for the file the program opened, with a
// sound copy that the next start takes without a question: one of this library.
void ReportDamagedDatabase(const OpenedLibrary::File& library, WriteBackMark::Found found) {
  if (!HardDiskCopy::IsSound(ClosedCopyPath()) || !library.IsHeld() ||
      WhoseLibrary::OfCopyForDamaged(ClosedCopyPath(), library.Path()) !=
          WhoseLibrary::Kin::Same ||
      !WriteBackMark::Set(library.Path(), found)) {
    MessageQuestion::Ask(u"Die Datenbank ist beschädigt. Die Festplattensicherung wurde deshalb "
                         u"nicht erneuert. Bitte lesen Sie eine gesicherte Datenbank ein."_s,
                         u"OK"_s);
    return;
  }
  MessageQuestion::Ask(
      u"Die Datenbank ist beschädigt. Die Festplattensicherung wurde deshalb nicht "
      u"erneuert. Beim nächsten Start von TAVIK wird sie zurückgeschrieben; Sie "
      u"können auch eine gesicherte Datenbank einlesen."_s,
      u"OK"_s);
}

// What the close says when it could not judge the library: what it cannot read is not sound, so
// the copy stays as it is, and staff read the real cause.
QString NotJudgedText(const QString& path, const DbException& error) {
  const FileFailure failure(error, path);
  QString text = u"Die Datenbank konnte beim Beenden nicht geprüft werden"_s + failure.Because() +
                 u". Die Festplattensicherung wurde deshalb nicht erneuert."_s;
  if (!failure.Advice().isEmpty()) text += u' ' + failure.Advice();
  return text;
}

// The library's verdict at the close, derived damage mended.
enum class Verdict { Sound, Damaged, NotJudged };
Verdict JudgeAtClose(const OpenedLibrary::File& library, QString& notJudged) {
  try {
    return LibraryVerdict::Of(library.Path(), LibraryVerdict::Mend::Derived) ==
                   LibraryVerdict::State::Sound
               ? Verdict::Sound
               : Verdict::Damaged;
  } catch (const DbException& error) {
    notJudged = NotJudgedText(library.Path(), error);
  }
  return Verdict::NotJudged;
}

// Refreshes the hard-disk copy from the library judged sound, which the copy may take
// (CopyTakeover); what staff read when it could not be (""). A copy that failed says nothing of
// the library: only the library's own verdict, read again, calls it damaged (verdict).
QString RefreshHardDiskCopy(const OpenedLibrary::File& library, Verdict& verdict) {
  const QString copy = ClosedCopyPath();
  const QString failed = u"Die Festplattensicherung konnte nicht erneuert werden"_s;
  const QString kept = u". Die bisherige Festplattensicherung bleibt erhalten."_s;
  try {
    CopyRecord::Forget(copy);
    if (const std::optional<HardDiskCopy::Contents> copied =
            HardDiskCopy::Refresh(library.Path(), copy, [&library] { return library.IsHeld(); })) {
      CopyRecord::Keep(copy, library.Identity(), *copied);
      return QString();
    }
    return failed + u", weil die Datenbankdatei '"_s + library.Path() +
           u"' während des Beendens ersetzt oder verschoben wurde"_s + kept;
  } catch (const DbException& error) {
    if (!error.IsDamage()) {
      const FileFailure failure(error, copy);
      return failed + failure.Because() + kept +
             (failure.Advice().isEmpty() ? QString() : u' ' + failure.Advice());
    }
  }
  QString notJudged;
  verdict = JudgeAtClose(library, notJudged);
  if (verdict != Verdict::Sound) return notJudged;
  return failed + u", weil die neue Kopie fehlerhaft war"_s + kept +
         u" Bitte prüfen Sie das Laufwerk."_s;
}

// Whether the name still holds the library the program opened, saving it as the close saves it
// when not: the file the close goes on with (nothing where the name holds no longer the library)
// and what staff read. A library that lies nowhere but in the connection and cannot be saved (a
// full disk, its folder gone) keeps the connection open: staff are told why, and the close tries
// again until it is saved, or saves it into a folder staff choose. Escape and the close box try
// again, as does a folder choice given up: no answer lets the library go.
OpenedLibrary::AtClose KeepTheLibrary() {
  return OpenedLibrary::KeepUntilSaved(
      [](const QString& folder) { return OpenedLibrary::Close(ClosedDatabasePath(), folder); });
}

// Whether the close is to compact the library: the eighth start since the last compaction, the
// program alone on it. A connection whose writes were stopped cannot reset the counter.
bool CompactionDue() {
  return IsDatabaseOpen(true) && !g_pDatabase->WritesStopped() &&
         g_pInfoSet->m_Misc_StartsSinceCompacting >= kCompactionStarts &&
         CountCurrentDatabaseUsers() == 1;
}

bool CompactWhenDue(OpenedLibrary::File& library, WriteBackMark::Found found, bool due,
                    ProgressDisplay& progress, const std::function<void()>& tellWhatHappened) {
  if (!due || !ResetCompactionCounter()) {
    DeleteTableObjects();
    progress.Step();
    progress.Step();
    return true;
  }
  DeleteTableObjects();
  progress.Step();
  int compacted = kResultDone;
  {
    // A file that left its name while it was compacted tells nothing of the compaction: the
    // close's last look says where the library is.
    ErrorGuard::HeldErrors said;
    compacted = LibraryClose::Compact();
    if (compacted != kResultDone && !library.IsHeld()) {
      said.Take();
      progress.Close();
      tellWhatHappened();
      return false;
    }
  }
  if (compacted == kResultUnusable) {
    progress.Close();
    tellWhatHappened();
    MessageQuestion::Ask(u"Fehler beim Komprimieren der Datenbank. Die Datenbank ist unbrauchbar "
                         u"geworden. Bitte lesen Sie eine gesicherte Datenbank ein."_s,
                         u"OK"_s);
    return false;
  }
  // Damage the library's verdict found only now: the copy stays as it is.
  if (compacted == kResultDamaged) {
    progress.Close();
    tellWhatHappened();
    ReportDamagedDatabase(library, found);
    return false;
  }
  // The compacted file is the library's file from now on.
  if (compacted == kResultDone) {
    library.Renew();
    HeldLibrary::FollowRenewed();
  }
  progress.Step();
  return true;
}

} // namespace

namespace {

// The close's steps once the name was looked at (opened): the plain close deletes the table objects
// and says what happened; the others judge and copy the library, the maintained close compacts it
// when due. A file that left its name while they worked on it is no verdict of the library: what
// its steps met then is not said, the close's last look tells where the library is. The copy
// refreshed for a path that holds the library closed is a precaution beside that path's own step,
// which says what it meets: that close says nothing of its own.
void CloseSteps(LibraryClose::Steps steps, WriteBackMark::Found found,
                OpenedLibrary::AtClose& opened) {
  const auto tellWhatHappened = [&opened] {
    if (!opened.told.isEmpty()) MessageQuestion::Ask(opened.told, u"OK"_s);
  };
  if (!opened.file || steps == LibraryClose::Steps::Plain) {
    DeleteTableObjects();
    tellWhatHappened();
    return;
  }
  ProgressDisplay progress(u"Datenbank wird geschlossen..."_s, 4);
  OpenedLibrary::File& library = *opened.file;
  const bool says = steps == LibraryClose::Steps::Maintain;
  const auto tell = [&library, says](const QString& text) {
    if (says && !text.isEmpty() && library.IsHeld()) MessageQuestion::Ask(text, u"OK"_s);
  };
  QString notJudged;
  Verdict verdict = JudgeAtClose(library, notJudged);
  if (verdict != Verdict::Sound) {
    // Neither the compaction nor the hard-disk copy may take over a file not judged sound.
    DeleteTableObjects();
    progress.Close();
    tellWhatHappened();
    if (says && verdict == Verdict::Damaged && library.IsHeld())
      ReportDamagedDatabase(library, found);
    tell(notJudged);
    return;
  }
  // What the copy may take is settled before the compaction, which moves the library into the
  // copy's place: kept, the copy is neither compacted over nor refreshed.
  QString notRefreshed;
  const bool compactionDue = steps == LibraryClose::Steps::Maintain && CompactionDue();
  if (!CopyTakeover::Allowed(library.Path(), ClosedCopyPath(),
                             {CopyTakeover::Step::Refresh, {}, {}, compactionDue}, &notRefreshed,
                             &progress)) {
    DeleteTableObjects();
    progress.Close();
    tellWhatHappened();
    tell(notRefreshed);
    return;
  }
  if (!CompactWhenDue(library, found, compactionDue, progress, tellWhatHappened)) return;
  notRefreshed = RefreshHardDiskCopy(library, verdict);
  progress.Step();
  progress.Step();
  // The end's progress stays a moment at its last step; a path that goes on does not wait.
  if (says) Platform::Instance().Sleep(500);
  progress.Close();
  tellWhatHappened();
  if (says && verdict == Verdict::Damaged && library.IsHeld()) ReportDamagedDatabase(library, found);
  tell(notRefreshed);
}

} // namespace

ClosedLibrary LibraryClose::Run(Steps steps, WriteBackMark::Found found) {
  // Every close goes on only with the file the program opened, with its library.
  OpenedLibrary::AtClose opened = KeepTheLibrary();
  // Held from now until the next open, so that neither the close's own steps nor a step on the
  // closed library loses a row when the file leaves its name meanwhile.
  HeldLibrary::AfterClose(opened.file);
  CloseSteps(steps, found, opened);
  // The connection has gone, and with it the room a deleted file held.
  LastSeenNote::WriteKept();
  if (!opened.file) return ClosedLibrary::Elsewhere;
  return HeldLibrary::Check();
}

int LibraryClose::Compact() {
  const DatabaseClaim claim(ClosedDatabasePath());
  if (claim.Result() == DatabaseClaim::State::Unknown) DatabaseClaim::TellUnknown();
  if (claim.Result() != DatabaseClaim::State::Claimed) return kResultHeld;
  // What was compacted is put in place only while the name still holds the library the program
  // holds: another file moved or written over it meanwhile was what the compaction read.
  return Compaction::Run(ClosedDatabasePath(), DatabaseFolderFile(ConfigRole::CompactionFile),
                         ClosedCopyPath(),
                         [&claim] { return claim.StillAlone() && HeldLibrary::UnderItsName(); });
}
