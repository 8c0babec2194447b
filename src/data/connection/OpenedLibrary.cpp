#include "data/connection/OpenedLibrary.h"

#include "common/MessageQuestion.h"
#include "data/connection/FileFailure.h"
#include "data/connection/LastSeenNote.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryRescue.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "platform/OpenFileName.h"
#include "platform/SystemServices.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

using Name = OpenedLibrary::Name;

// What the program knows of the library it has open.
struct Opened {
  Database* db = nullptr;
  // The file the engine has open, read past its cache before each commit.
  sqlite3_file* openFile = nullptr;
  std::optional<OpenedLibrary::File> file;
  // What the name held when the program found it lost; Held while it has not.
  Name lost = Name::Held;
  // The file the program opened, as it was when its name lost it.
  FileIdentity left;
  // Whether the library was saved since, where to, or why not.
  bool rescueTried = false;
  LibraryRescue::Saved saved;
  // Where the file the program opened lies whole now, when the library could not be saved: it
  // holds every committed row there ("" where it lies nowhere, or was saved).
  QString foundAt;
};

Opened& Current() {
  static Opened opened;
  return opened;
}

// Where the library is now: the file it was saved into, or the file the program opened where it
// lies whole; "" where it is only in the program's connection.
QString WhereItIs(const Opened& opened) {
  return opened.saved.where.isEmpty() ? opened.foundAt : opened.saved.where;
}

QString WhatHappened(const Opened& opened) {
  const QString start = u"Die Datenbankdatei '"_s + opened.file->Path() + u"' wurde "_s;
  const QString during = u", während TAVIK sie benutzte."_s;
  switch (opened.lost) {
    case Name::Held:
      break;
    case Name::Empty: {
      const OpenFileName::Found now = OpenFileName::Of(opened.left);
      if (now.state != OpenFileName::State::Named)
        return start + u"gelöscht oder in einen anderen Ordner verschoben"_s + during;
      // Renamed in its folder, it is named as the folder is spelt in the database's path.
      const QFileInfo name(opened.file->Path());
      if (QFileInfo(now.path).path() == QFileInfo(name.path()).canonicalFilePath())
        return start + u"in '"_s + name.dir().filePath(QFileInfo(now.path).fileName()) +
               u"' umbenannt"_s + during;
      return start + u"nach '"_s + now.path + u"' verschoben"_s + during;
    }
    case Name::OtherFile:
      return start + u"durch eine andere Datei ersetzt"_s + during;
    case Name::OtherLibrary: {
      // The same library at an older state (a copy of it put back by hand) is no other library.
      const std::optional<LibraryStamp> now = LibraryStamp::OfFile(opened.file->Path());
      return start +
             (now && now->library == opened.file->Stamp().library
                  ? u"mit einem älteren Stand dieser Datenbank überschrieben"_s
                  : u"mit einer anderen Datenbank überschrieben"_s) +
             during;
    }
  }
  return start + u"kurz verschoben"_s + during;
}

// What staff read: at a write, the text every refused write shows; at the close, what the close
// leaves behind.
QString Told(const Opened& opened, bool atClose) {
  const QString& path = opened.file->Path();
  const QString unsaved = atClose ? QString() : u" Die Änderung wurde nicht gespeichert."_s;
  QString text = WhatHappened(opened);
  if (opened.lost == Name::Held)
    return text + unsaved + u" Bitte beenden Sie TAVIK und starten Sie es neu."_s;
  if (opened.lost == Name::OtherLibrary) {
    if (!atClose)
      return text +
             u" Damit nichts in die falsche Datenbank geschrieben wird, wurde die Änderung nicht "
             u"gespeichert, und TAVIK nimmt keine Änderungen mehr an. Bitte beenden Sie TAVIK und "
             u"lassen Sie prüfen, welche Datenbank unter diesem Namen liegen soll."_s;
    return text +
           u" Die Festplattensicherung wurde deshalb nicht erneuert; sie enthält die Datenbank, "
           u"wie sie beim letzten Beenden von TAVIK war. Bitte lassen Sie prüfen, welche "
           u"Datenbank unter diesem Namen liegen soll, bevor TAVIK wieder gestartet wird."_s;
  }
  const LibraryRescue::Saved& saved = opened.saved;
  const QString where = WhereItIs(opened);
  if (where.isEmpty()) {
    const FileFailure failure(*saved.failure, saved.tried);
    text += u" TAVIK konnte die Datenbank nicht sichern"_s + failure.Because() + u'.' + unsaved;
    if (!failure.Advice().isEmpty())
      text += u' ' + failure.Advice();
    else if (atClose)
      text += u" Bitte lassen Sie die Ursache beheben."_s;
    // The close keeps the library open until it is saved: its file has no name any more.
    return text + (atClose ? u" Bis dahin hält TAVIK die Datenbank mit allen gespeicherten "
                             u"Änderungen geöffnet; wählen Sie danach 'Erneut versuchen', oder "
                             u"wählen Sie mit 'anderes Verzeichnis' ein Verzeichnis, in dem TAVIK "
                             u"sie sichern soll."_s
                           : u" Beim Beenden versucht TAVIK noch einmal, die Datenbank zu "
                             u"sichern."_s);
  }
  if (where == path)
    return text +
           u" TAVIK hat die Datenbank mit allen bis dahin gespeicherten Änderungen wieder unter "
           u"diesem Namen gespeichert."_s +
           unsaved +
           (atClose ? QString()
                    : u" Bitte beenden Sie TAVIK und starten Sie es neu, um weiterzuarbeiten."_s);
  const QFileInfo name(path);
  const bool nameHoldsAFile = name.exists() || name.isSymLink();
  if (saved.where.isEmpty())
    text += u" Die Datenbank liegt mit allen bis dahin gespeicherten Änderungen unter '"_s + where +
            u"'; eine Kopie konnte TAVIK nicht sichern"_s +
            FileFailure(*saved.failure, saved.tried).Because() + u'.';
  else
    text +=
        u" TAVIK hat die bisherige Datenbank mit allen bis dahin gespeicherten Änderungen "
        u"unter '"_s +
        where +
        (nameHoldsAFile ? u"' gespeichert; die Datei unter dem alten Namen bleibt, wie sie ist."_s
                        : u"' gespeichert."_s);
  text += unsaved;
  if (nameHoldsAFile)
    return text + (atClose ? u" Die Festplattensicherung wurde nicht erneuert. Bitte lassen Sie "
                             u"prüfen, welche der beiden Dateien die Datenbank sein soll, bevor "
                             u"TAVIK wieder gestartet wird."_s
                           : u" Bitte beenden Sie TAVIK und lassen Sie prüfen, welche der beiden "
                             u"Dateien die Datenbank sein soll."_s);
  return text + (atClose ? u" Die Festplattensicherung wurde nicht erneuert. Bitte lassen Sie die "
                           u"Datei wieder unter '"_s +
                               path + u"' ablegen, bevor TAVIK wieder gestartet wird."_s
                         : u" Bitte beenden Sie TAVIK und lassen Sie die Datei wieder unter '"_s +
                               path + u"' ablegen."_s);
}

// Where the library is after a rescue: one saved under its name is the file from now on. Where it
// could not be saved, the file the program opened may still lie whole elsewhere (its folder
// renamed): it needs no saving there. The note of where the library is follows each attempt, for
// a start after the program ended.
void Settle(Opened& opened) {
  opened.foundAt.clear();
  const QString& path = opened.file->Path();
  if (opened.saved.where == path) {
    opened.file->Renew();
    LastSeenNote::Drop();
    return;
  }
  if (opened.saved.where.isEmpty())
    if (const OpenFileName::Found now = OpenFileName::Of(opened.left);
        now.state == OpenFileName::State::Named && now.path != path)
      opened.foundAt = now.path;
  LastSeenNote::Write(path, WhereItIs(opened));
}

// Saves the library through the program's connection, beside its name or into the folder staff
// chose.
void Rescue(Opened& opened, const QString& folder = QString()) {
  opened.rescueTried = true;
  opened.saved = LibraryRescue::Save(*opened.db, opened.file->Path(), folder);
  Settle(opened);
}

// What the close goes on with and tells.
OpenedLibrary::AtClose AtTheClose(const Opened& opened) {
  const bool saveable = opened.lost != Name::OtherLibrary;
  const bool savedUnderTheName = saveable && opened.saved.where == opened.file->Path();
  return {savedUnderTheName ? opened.file : std::nullopt, Told(opened, true),
          saveable && WhereItIs(opened).isEmpty()};
}

// The program found that the name no longer holds the library: a library left without its file
// is saved. The text every write is refused with from now on.
QString Lose(Opened& opened, Name name) {
  opened.left = opened.file->Identity();
  // The connection reads the file it opened, wherever its name went: one overwritten in place
  // before it left its name holds no longer the library, and a rescue of it would save only what
  // was copied in.
  if (name == Name::Empty || name == Name::OtherFile)
    if (const std::optional<LibraryStamp> held = LibraryStamp::OfOpenFile(opened.openFile);
        held && !opened.file->Follows(*held))
      name = Name::OtherLibrary;
  opened.lost = name;
  if (name == Name::Empty || name == Name::OtherFile) Rescue(opened);
  return Told(opened, false);
}

// Every open for work begins a state of its own, so that a copy of the file made before (a backup,
// the hard-disk copy, a copy by hand) never passes for a later state once either is worked on. A
// library that cannot change (a read-only file) begins none.
void BeginState(Database& db) {
  try {
    LibraryHistory::Begin(db);
  } catch (const DbException& error) {
    if ((error.Code() & 0xFF) != SQLITE_READONLY) throw;
  }
}

std::optional<QString> BeforeCommit() {
  Opened& opened = Current();
  if (!opened.file || opened.lost != Name::Held) return std::nullopt;
  const std::optional<LibraryStamp> now = LibraryStamp::OfOpenFile(opened.openFile);
  // A header that cannot be read now fails the commit on its own.
  if (!now) return std::nullopt;
  if (opened.file->Follows(*now)) return std::nullopt;
  return Lose(opened, Name::OtherLibrary);
}

QString FileGone() {
  Opened& opened = Current();
  const Name name = opened.file->Look();
  if (name == Name::Held) return Told(opened, false);
  return Lose(opened, name);
}

} // namespace

OpenedLibrary::File::File(QString path, FileIdentity file, LibraryStamp stamp)
    : m_path(std::move(path)), m_file(file), m_stamp(stamp) {}

OpenedLibrary::Name OpenedLibrary::File::Look() const {
  const std::optional<FileIdentity> now = FileIdentity::Of(m_path);
  if (!now) {
    const QFileInfo name(m_path);
    return name.exists() || name.isSymLink() ? Name::OtherFile : Name::Empty;
  }
  if (*now != m_file) return Name::OtherFile;
  // A header this account cannot read now (its permissions changed) says nothing of the library
  // in the file: what works on it fails on its own, saying why.
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfFile(m_path);
  return !stamp || stamp->Continues(m_stamp) ? Name::Held : Name::OtherLibrary;
}

bool OpenedLibrary::File::Follows(const LibraryStamp& now) {
  if (!now.Continues(m_stamp)) return false;
  m_stamp = now;
  return true;
}

void OpenedLibrary::File::Renew() {
  const std::optional<FileIdentity> file = FileIdentity::Of(m_path);
  // The new file left its name at once: the file before it, wherever it is now, is not the one.
  if (!file) {
    m_file = FileIdentity();
    return;
  }
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfFile(m_path);
  if (!stamp || stamp->library != m_stamp.library) return;
  m_file = *file;
  m_stamp = *stamp;
}

void OpenedLibrary::Remember(Database& db, const QString& path) {
  Forget();
  LibraryStamp::Give(db);
  BeginState(db);
  sqlite3_file* openFile = LibraryStamp::OpenFileOf(db);
  const std::optional<FileIdentity> file = FileIdentity::Of(path);
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfOpenFile(openFile);
  int moved = 0;
  // The name must hold the file the engine opened when it is learnt.
  if (!file || !stamp ||
      sqlite3_file_control(db.Handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
      moved != 0)
    return;
  Opened& opened = Current();
  opened.db = &db;
  opened.openFile = openFile;
  opened.file.emplace(path, *file, *stamp);
  db.WatchFile({&BeforeCommit, &FileGone});
}

void OpenedLibrary::Forget() { Current() = Opened(); }

OpenedLibrary::AtClose OpenedLibrary::Close(const QString& path, const QString& folder) {
  Opened& opened = Current();
  if (!opened.file)
    return {File(path, FileIdentity::Of(path).value_or(FileIdentity()),
                 LibraryStamp::OfFile(path).value_or(LibraryStamp())),
            QString()};
  if (opened.lost == Name::Held) {
    const Name name = opened.file->Look();
    if (name == Name::Held) return {opened.file, QString()};
    // The close's own writes are refused as every other from now on, and save nothing again.
    opened.db->StopWrites(Lose(opened, name));
  } else if (opened.rescueTried && opened.saved.where.isEmpty()) {
    // Staff put the file back under its name (its folder renamed back, a share connected again):
    // it holds every committed row.
    if (opened.file->Look() == Name::Held) {
      LastSeenNote::Drop();
      return {opened.file, QString()};
    }
    Rescue(opened, folder);
  }
  return AtTheClose(opened);
}

OpenedLibrary::AtClose OpenedLibrary::AfterRescue(const File& file, Name lost,
                                                  const LibraryRescue::Saved& saved) {
  Opened opened;
  opened.file = file;
  opened.lost = lost;
  opened.left = file.Identity();
  opened.rescueTried = true;
  opened.saved = saved;
  if (lost != Name::OtherLibrary) Settle(opened);
  return AtTheClose(opened);
}

OpenedLibrary::AtClose
OpenedLibrary::KeepUntilSaved(const std::function<AtClose(const QString& folder)>& look) {
  AtClose looked = look(QString());
  while (looked.unsaved) {
    const int answer =
        MessageQuestion::Ask(looked.told, u"Erneut versuchen"_s, u"anderes Verzeichnis"_s,
                             QString(), MessageQuestion::Escape::FirstAnswer);
    const QString folder =
        answer == 2 ? BrowseForFolder(u"Verzeichnis auswählen, in dem TAVIK die Datenbank "
                                      u"sichern soll:"_s)
                    : QString();
    looked = look(folder);
  }
  return looked;
}
