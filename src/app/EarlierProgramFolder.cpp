#include "app/EarlierProgramFolder.h"

#include "catalogue/LocationPicture.h"
#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "platform/FileMoves.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString SettingsFileName() { return QFileInfo(SettingsFilePath(u"."_s)).fileName(); }

bool SameFolder(const QString& a, const QString& b) {
  return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

EarlierProgramFolder::EarlierProgramFolder(QString earlierFolder, QString programFolder)
    : m_earlier(std::move(earlierFolder)), m_program(std::move(programFolder)) {}

QStringList EarlierProgramFolder::FileNames() {
  const QString database = ConfigString(ConfigRole::DatabaseFile);
  const QString copy = ConfigString(ConfigRole::HardDiskCopyFile);
  // Each database file moves with its journal, so an interrupted write can still be rolled back.
  return {SettingsFileName(),        database, JournalPath(database), copy, JournalPath(copy),
          LocationPicture::kFileName};
}

EarlierProgramFolder::Result EarlierProgramFolder::Move() {
  if (m_earlier.isEmpty() || !QFileInfo(m_earlier).isDir() || SameFolder(m_earlier, m_program))
    return Result::NothingToMove;
  const QDir earlier(m_earlier);
  const QDir program(m_program);
  const QString database = ConfigString(ConfigRole::DatabaseFile);
  const QString settings = SettingsFileName();
  if (!earlier.exists(database) && !earlier.exists(settings)) return Result::NothingToMove;
  // A program folder with a database or settings of its own is in use; the earlier files stay.
  if (program.exists(database) || program.exists(settings)) return Result::NothingToMove;
  if (Platform::Instance().CountDatabaseUsers(earlier.filePath(database)) != 0) {
    m_reason = u"Die Datenbank wird gerade von einem anderen Programm benutzt."_s;
    return Result::Failed;
  }

  QStringList names;
  for (const QString& name : FileNames())
    if (earlier.exists(name) && !program.exists(name)) names.append(name);
  // The option markers of the database folder go along.
  for (const QString& marker : earlier.entryList({u"*.tavoption"_s}, QDir::Files))
    if (!program.exists(marker)) names.append(marker);

  QStringList copied;
  if (!Copy(names, &copied)) {
    for (const QString& name : std::as_const(copied))
      QFile::remove(program.filePath(name));
    return Result::Failed;
  }
  QStringList kept;
  for (const QString& name : std::as_const(names))
    if (!QFile::remove(earlier.filePath(name))) kept.append(name);
  if (!kept.isEmpty())
    m_reason = u"Am bisherigen Ort konnten nicht gelöscht werden: "_s + kept.join(u", "_s) + u'.';
  return Result::Moved;
}

bool EarlierProgramFolder::Copy(const QStringList& names, QStringList* copied) {
  if (!QDir().mkpath(m_program)) {
    m_reason = u"Der Ordner '"_s + m_program + u"' konnte nicht angelegt werden."_s;
    return false;
  }
  for (const QString& name : names) {
    const QString from = QDir(m_earlier).filePath(name);
    const QString to = QDir(m_program).filePath(name);
    QFile source(from);
    if (!source.copy(to)) {
      m_reason = u"Die Datei '"_s + name + u"' konnte nicht kopiert werden ("_s +
                 source.errorString() + u")."_s;
      return false;
    }
    copied->append(name);
    if (QFileInfo(to).size() != QFileInfo(from).size()) {
      m_reason = u"Die Datei '"_s + name + u"' wurde nicht vollständig kopiert."_s;
      return false;
    }
  }
  return true;
}

QString EarlierProgramFolder::MovedMessage() const {
  QString text =
      u"Die Datenbank und die Einstellungen von TAVIK lagen bisher im Programmordner '"_s +
      m_earlier + u"'. Sie wurden in den Datenordner '"_s + m_program +
      u"' verschoben, wo eine neue Installation des Programms sie nicht löscht."_s;
  if (!m_reason.isEmpty()) text += u' ' + m_reason;
  return text;
}

QString EarlierProgramFolder::FailedMessage() const {
  return u"Die Datenbank und die Einstellungen von TAVIK konnten nicht aus dem Programmordner '"_s +
         m_earlier + u"' in den Datenordner '"_s + m_program + u"' verschoben werden. "_s +
         m_reason + u" TAVIK verwendet sie bei diesem Start an ihrem bisherigen Ort."_s;
}
