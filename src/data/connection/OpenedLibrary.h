#pragma once

#include "data/connection/LibraryRescue.h"
#include "data/connection/LibraryStamp.h"
#include "platform/FileIdentity.h"

#include <QString>

#include <functional>
#include <optional>

class Database;

// The library the program opened, kept to the close. Every open learns the file it opened (its
// device and inode) and the library's stamp in it (LibraryStamp, given at the library's first
// open). While the program works on it:
// - a commit into the file once it holds another library, or an older state of this one (a file
//   copied over it in place), is refused, and so is every further write, saying so;
// - a write that fails because the file left its name (deleted, renamed, another file moved over
//   it: the engine then refuses to write it) saves the library through the program's connection,
//   which still holds the file (LibraryRescue): back under its name when nothing has taken it,
//   else beside it. Every further write is refused, saying what happened and where the library
//   now is (Database::StopWrites).
// The maintained close judges, compacts and copies only that file with that library in it, or
// the library saved back under its name; the hard-disk copy is never refreshed from another file.
class OpenedLibrary {
public:
  // What the database's name holds, compared with the file the program opened.
  enum class Name {
    Held,         // that file, with the library as the program left it or later
    Empty,        // no file: it was deleted or renamed
    OtherFile,    // another file was moved or copied over it
    OtherLibrary, // that file, overwritten with another library or an older state of this one
  };

  // The file and its library, as a value that outlives the connection (the close's steps after
  // it).
  class File {
  public:
    File(QString path, FileIdentity file, LibraryStamp stamp);
    const QString& Path() const { return m_path; }
    // What the name holds now.
    Name Look() const;
    bool IsHeld() const { return Look() == Name::Held; }
    // The program itself put a new file of the library under the name (its compaction, a
    // library saved back): that file is the one from now on.
    void Renew();
    const FileIdentity& Identity() const { return m_file; }
    const LibraryStamp& Stamp() const { return m_stamp; }
    // Whether now (read from the file the engine has open) is the library as the program left it
    // or later; that state is the one the name must hold from then on.
    bool Follows(const LibraryStamp& now);

  private:
    QString m_path;
    FileIdentity m_file;
    LibraryStamp m_stamp;
  };

  // Learns the file db has just opened at path and gives the library its number where it has
  // none; watches every commit and every write of db from then on. Throws DbException.
  static void Remember(Database& db, const QString& path);
  // The connection has gone: nothing is watched any more.
  static void Forget();

  // At every close, with the program's connection still open: the file the close may judge,
  // compact and copy and the paths that close the library may go on with (nothing when the name
  // does not hold the library), and what staff read about what happened ("" when nothing did). A
  // library that could not be saved at a write is saved now, into folder where staff chose one.
  // One that cannot be saved (a full disk, its folder gone) but whose file lies whole under
  // another name (its folder renamed) needs no saving: staff read where it lies. One that lies
  // nowhere and cannot be saved now either is unsaved: it is only in the connection, which must
  // stay open until a later call has saved it, or has found its file back under its name. The
  // database at path was opened some other way when nothing is remembered: then the name is
  // taken as it is. Where the library ends outside its name, LastSeenNote says where.
  struct AtClose {
    std::optional<File> file;
    QString told;
    bool unsaved = false;
  };
  static AtClose Close(const QString& path, const QString& folder = QString());
  // What the close makes of a library file whose name lost it (lost), saved as saved (a closed
  // library's file the program held: HeldLibrary): the file to go on with where it was saved
  // back under its name, what staff read, whether it still lies nowhere; where it is is noted
  // for a later start.
  static AtClose AfterRescue(const File& file, Name lost, const LibraryRescue::Saved& saved);
  // Asks look until the library it looks after is saved or found whole elsewhere: a library that
  // lies nowhere but in what holds it (the connection, its file) and cannot be saved (a full
  // disk, its folder gone) is kept there, staff are told why and may try again or choose a
  // folder to save it into (look's folder); Escape and the close box try again, as does a folder
  // choice given up: no answer lets the library go.
  static AtClose KeepUntilSaved(const std::function<AtClose(const QString& folder)>& look);
};
