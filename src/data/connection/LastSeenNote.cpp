/*
 * Writes, reads and removes a small INI note that holds the database name, where it was seen and
 * today's date. The note lies in the program folder, or beside it when g_strProgramFolder is no
 * folder. A note whose save fails waits in one function-local slot until WriteKept saves it. Write
 * and Drop empty that slot first, so only the latest note ever waits. Read tries the path inside
 * the folder before the path beside it, and skips a note without a database value.
 */
#include "data/connection/LastSeenNote.h"

#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"TAVIK"_s;
const QString kDatabaseKey = u"Datenbank"_s;
const QString kWhereKey = u"Gesehen"_s;
const QString kDateKey = u"Datum"_s;
const QString kNoteTail = u"-zuletzt-gesehen.ini"_s;

} // namespace

LastSeenNote::LastSeenNote(QString database, QString where, QString date)
    : m_database(std::move(database)), m_where(std::move(where)), m_date(std::move(date)) {}

QString LastSeenNote::PathIn(const QString& programFolder) {
  return QDir(programFolder).filePath(u"tavik"_s + kNoteTail);
}

QString LastSeenNote::PathBeside(const QString& programFolder) {
  const QFileInfo folder(QDir::cleanPath(programFolder));
  // Cleaning first drops a trailing separator, so "C:/x/tavik/" gives the name "tavik" and the
  // note "C:/x/tavik-zuletzt-gesehen.ini" in the folder above.
  return folder.dir().filePath(folder.fileName() + kNoteTail);
}

namespace {

// The note that could not be written yet.
std::optional<IniFile>& KeptNote() {
  static std::optional<IniFile> note;
  return note;
}

} // namespace

void LastSeenNote::Write(const QString& database, const QString& where) {
  KeptNote().reset();
  // No program folder is known before the start has read it (a library opened another way).
  if (g_strProgramFolder.isEmpty()) return;
  // A program folder that is no directory now (it moved with the library under a new name) gets
  // its note beside its old name.
  const QString path = QFileInfo(g_strProgramFolder).isDir() ? PathIn(g_strProgramFolder)
                                                             : PathBeside(g_strProgramFolder);
  IniFile note(path);
  note.SetValue(kSection, kDatabaseKey, database);
  note.SetValue(kSection, kWhereKey, where);
  note.SetValue(kSection, kDateKey, FormatDate(GetToday(false)));
  // A failed save keeps the whole note, its date included, for WriteKept; a save that works leaves
  // the slot empty, as the reset above left it.
  if (!note.Save()) KeptNote() = std::move(note);
}

void LastSeenNote::WriteKept() {
  if (KeptNote() && KeptNote()->Save()) KeptNote().reset();
}

std::optional<LastSeenNote> LastSeenNote::Read() {
  if (g_strProgramFolder.isEmpty()) return std::nullopt;
  for (const QString& path : {PathIn(g_strProgramFolder), PathBeside(g_strProgramFolder)}) {
    IniFile note(path);
    if (!QFileInfo::exists(path) || !note.Load()) continue;
    const std::optional<QString> database = note.Value(kSection, kDatabaseKey);
    // An empty database value counts as no note, so the path beside the folder is still tried.
    if (!database || database->isEmpty()) continue;
    return LastSeenNote(*database, note.Value(kSection, kWhereKey).value_or(QString()),
                        note.Value(kSection, kDateKey).value_or(QString()));
  }
  return std::nullopt;
}

void LastSeenNote::Drop() {
  KeptNote().reset();
  if (g_strProgramFolder.isEmpty()) return;
  QFile::remove(PathIn(g_strProgramFolder));
  QFile::remove(PathBeside(g_strProgramFolder));
}

bool LastSeenNote::StillThere(const QString& database) const {
  // A note with no place (the file deleted) never counts as still there.
  return m_database == database && !m_where.isEmpty() && QFileInfo::exists(m_where);
}

QString LastSeenNote::Sentence() const {
  if (m_where.isEmpty())
    return u" Am "_s + m_date + u" wurde die Datenbankdatei '"_s + m_database +
           u"' gelöscht oder auf ein anderes Laufwerk verschoben, während TAVIK sie benutzte, und "
           u"TAVIK konnte die Datenbank danach nicht mehr sichern."_s;
  return u" TAVIK hat die Datenbank '"_s + m_database + u"' zuletzt am "_s + m_date +
         u" unter '"_s + m_where + u"' gesehen."_s;
}
