/*
 * Turns an engine error met on a file into the sentence staff read. The constructor sorts the
 * error's primary code, its low byte, into a Kind, and Because, Advice and Sentence build the
 * clause, the advice and the whole sentence from that Kind. OfLastFileStep lets the program's own
 * file steps take the same path by turning errno into an engine code that the constructor sorts.
 */
#include "data/connection/FileFailure.h"

#include "data/engine/DbException.h"
#include "platform/AccessRefusal.h"
#include "platform/Platform.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

using namespace Qt::StringLiterals;

FileFailure::FileFailure(const DbException& error, QString file)
    : m_file(std::move(file)), m_engineText(error.Description()) {
  // Extended codes keep the primary code in the low byte, so SQLITE_IOERR_WRITE sorts under
  // SQLITE_IOERR.
  const int primary = error.Code() & 0xFF;
  // A file this account may not read is refused the same way as one it may not write: the
  // refusal names the file or folder and the group it takes.
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
      primary == SQLITE_AUTH) {
    m_refusal = AccessRefusal::For(m_file);
    // An empty refusal falls through to the switch, so these four codes are then sorted there as
    // usual.
    if (!m_refusal.isEmpty()) {
      m_kind = Kind::Unreadable;
      return;
    }
  }
  switch (primary) {
    case SQLITE_FULL:
      m_kind = Kind::FullDisk;
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      m_kind = Kind::WriteProtected;
      break;
    case SQLITE_CANTOPEN: {
      // A file that cannot be opened for writing, or whose journal cannot be made beside it.
      Platform& platform = Platform::Instance();
      m_kind =
          platform.IsFileReadOnly(m_file) || platform.IsFolderReadOnly(QFileInfo(m_file).path())
              ? Kind::WriteProtected
              : Kind::Unreadable;
      break;
    }
    case SQLITE_IOERR:
      // Only read errors count as unreadable; any other extended I/O code, such as a failed write,
      // is Unwritable.
      m_kind = error.Code() == SQLITE_IOERR_READ || error.Code() == SQLITE_IOERR_SHORT_READ
                   ? Kind::Unreadable
                   : Kind::Unwritable;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
      m_kind = Kind::Busy;
      break;
    case SQLITE_NOMEM:
      m_kind = Kind::Memory;
      break;
    default:
      m_kind = Kind::Other;
      break;
  }
}

QString FileFailure::Because() const {
  switch (m_kind) {
    case Kind::FullDisk:
      return u", weil auf dem Laufwerk von '"_s + QFileInfo(m_file).path() +
             u"' kein Platz mehr frei ist"_s;
    case Kind::WriteProtected:
      return u", weil die Datei '"_s + m_file + u"' oder ihr Verzeichnis schreibgeschützt ist"_s;
    case Kind::Unreadable:
      return u", weil die Datei '"_s + m_file + u"' nicht gelesen werden konnte"_s;
    case Kind::Unwritable:
      return u", weil die Datei '"_s + m_file + u"' nicht gelesen oder geschrieben werden konnte"_s;
    case Kind::Busy:
      return u", weil ein anderer Arbeitsplatz die Datenbank gerade bearbeitet"_s;
    case Kind::Memory:
      return u", weil nicht genügend Arbeitsspeicher frei ist"_s;
    case Kind::Other:
      break;
  }
  // Other, and so any code the switch does not name, ends in the engine's own text.
  return u" (Meldung der Datenbank: "_s + m_engineText + u')';
}

QString FileFailure::Advice() const {
  switch (m_kind) {
    case Kind::FullDisk:
      return u"Bitte schaffen Sie dort Platz."_s;
    case Kind::WriteProtected:
      return u"Bitte lassen Sie die Schreibrechte einrichten."_s;
    case Kind::Unreadable:
    case Kind::Unwritable:
      if (!m_refusal.isEmpty()) return m_refusal;
      return u"Bitte prüfen Sie das Laufwerk oder die Netzwerkverbindung."_s;
    case Kind::Busy:
      return u"Bitte versuchen Sie es in einem Augenblick noch einmal."_s;
    case Kind::Memory:
      return u"Bitte beenden Sie andere Programme."_s;
    case Kind::Other:
      break;
  }
  return QString();
}

QString FileFailure::Sentence(const QString& whatFailed) const {
  const QString advice = Advice();
  // With FullDisk on 'dir/lib.db' and "Sie konnte nicht kopiert werden", this gives "Sie konnte
  // nicht kopiert werden, weil auf dem Laufwerk von 'dir' kein Platz mehr frei ist. Bitte schaffen
  // Sie dort Platz."
  return whatFailed + Because() + u'.' + (advice.isEmpty() ? QString() : u' ' + advice);
}

DbException FileFailure::OfLastFileStep(const QString& file) {
  // errno is read before anything else can change it, so this call must come straight after the
  // failed step.
  const int error = errno;
  const QString text = u"Die Datei '"_s + file + u"' konnte nicht geschrieben werden."_s;
  // These codes lead the constructor to FullDisk, to WriteProtected (after the AccessRefusal
  // check) and to Unwritable, respectively.
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return DbException(text, SQLITE_FULL);
    case EACCES:
    case EPERM:
    case EROFS:
      return DbException(text, SQLITE_READONLY);
    default:
      return DbException(text, SQLITE_IOERR_WRITE);
  }
}
