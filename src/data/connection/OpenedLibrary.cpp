#include "data/connection/OpenedLibrary.h"

#include "common/MessageQuestion.h"
#include "data/connection/FileFailure.h"
#include "data/connection/LibraryRescue.h"
#include "data/engine/Database.h"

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
};

Opened& Current() {
  static Opened opened;
  return opened;
}

// The name in the database's folder the file the program opened has now, "" when it has none
// there.
QString RenamedTo(const QString& path, const FileIdentity& file) {
  const QDir folder = QFileInfo(path).dir();
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (FileIdentity::Of(folder.filePath(name)) == file) return folder.filePath(name);
  return QString();
}

QString WhatHappened(const Opened& opened) {
  const QString start = u"Die Datenbankdatei '"_s + opened.file->Path() + u"' wurde "_s;
  const QString during = u", während TAVIK sie benutzte."_s;
  switch (opened.lost) {
    case Name::Held:
      break;
    case Name::Empty: {
      const QString renamed = RenamedTo(opened.file->Path(), opened.left);
      return start +
             (renamed.isEmpty() ? u"gelöscht oder in einen anderen Ordner verschoben"_s
                                : u"in '"_s + renamed + u"' umbenannt"_s) +
             during;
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
  if (saved.where.isEmpty()) {
    const FileFailure failure(*saved.failure, path);
    text += u" TAVIK konnte die Datenbank nicht sichern"_s + failure.Because() + u'.' + unsaved;
    if (!failure.Advice().isEmpty())
      text += u' ' + failure.Advice();
    else if (atClose)
      text += u" Bitte lassen Sie die Ursache beheben."_s;
    // The close keeps the library open until it is saved: its file has no name any more.
    return text + (atClose ? u" Bis dahin hält TAVIK die Datenbank mit allen gespeicherten "
                             u"Änderungen geöffnet; wählen Sie danach 'Erneut versuchen'."_s
                           : u" Beim Beenden versucht TAVIK noch einmal, die Datenbank zu "
                             u"sichern."_s);
  }
  if (saved.where == path)
    return text +
           u" TAVIK hat die Datenbank mit allen bis dahin gespeicherten Änderungen wieder unter "
           u"diesem Namen gespeichert."_s +
           unsaved +
           (atClose ? QString()
                    : u" Bitte beenden Sie TAVIK und starten Sie es neu, um weiterzuarbeiten."_s);
  text +=
      u" TAVIK hat die bisherige Datenbank mit allen bis dahin gespeicherten Änderungen unter '"_s +
      saved.where + u"' gespeichert; die Datei unter dem alten Namen bleibt, wie sie ist."_s +
      unsaved;
  return text + (atClose ? u" Die Festplattensicherung wurde nicht erneuert. Bitte lassen Sie "
                           u"prüfen, welche der beiden Dateien die Datenbank sein soll, bevor "
                           u"TAVIK wieder gestartet wird."_s
                         : u" Bitte beenden Sie TAVIK und lassen Sie prüfen, welche der beiden "
                           u"Dateien die Datenbank sein soll."_s);
}

// Saves the library through the program's connection; one saved under its name is the file from
// now on.
void Rescue(Opened& opened) {
  opened.rescueTried = true;
  opened.saved = LibraryRescue::Save(*opened.db, opened.file->Path());
  if (opened.saved.where == opened.file->Path()) opened.file->Renew();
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
  const std::optional<LibraryStamp> stamp = LibraryStamp::OfFile(m_path);
  if (!file || !stamp || stamp->library != m_stamp.library) return;
  m_file = *file;
  m_stamp = *stamp;
}

void OpenedLibrary::Remember(Database& db, const QString& path) {
  Forget();
  LibraryStamp::Give(db);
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

OpenedLibrary::AtClose OpenedLibrary::Close(const QString& path) {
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
    Rescue(opened);
  }
  const bool saveable = opened.lost != Name::OtherLibrary;
  const bool savedUnderTheName = saveable && opened.saved.where == opened.file->Path();
  return {savedUnderTheName ? opened.file : std::nullopt, Told(opened, true),
          saveable && opened.saved.where.isEmpty()};
}

QString OpenedLibrary::ToldAtClose(const File& file, Name lost, const LibraryRescue::Saved& saved) {
  Opened opened;
  opened.file = file;
  opened.lost = lost;
  opened.left = file.Identity();
  opened.saved = saved;
  return Told(opened, true);
}

OpenedLibrary::AtClose OpenedLibrary::KeepUntilSaved(const std::function<AtClose()>& look) {
  AtClose looked = look();
  while (looked.unsaved) {
    MessageQuestion::Ask(looked.told, u"Erneut versuchen"_s, QString(), QString(),
                         MessageQuestion::Escape::NoAnswer);
    looked = look();
  }
  return looked;
}
