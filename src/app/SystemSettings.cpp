#include "app/SystemSettings.h"

#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/FirstRunInstall.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

SystemSettings::SystemSettings(QString programFolder) : m_program(std::move(programFolder)) {}

bool SystemSettings::IsFirstStart(const QString& dataFolder) {
  if (FirstRunInstall::HeldALibrary(dataFolder)) return false;
  const QFileInfo settings(SettingsFilePath(dataFolder));
  if (!settings.exists()) return true;
  // A first start writes the settings file for a library here before it opens it; one that
  // ended before (a small screen, the currency question, a kill) left that file alone. A file
  // that refers to another folder, or cannot be read, belongs to a library elsewhere.
  if (!settings.isReadable()) return false;
  const QString folder = ReadFolderKey(settings.filePath());
  return folder.isEmpty() || folder == u"."_s || folder == dataFolder;
}

SystemSettings::Result SystemSettings::Refuse(const QString& message) {
  m_message = message + u" TAVIK wird beendet."_s;
  return Result::Refused;
}

SystemSettings::Result SystemSettings::Take() {
  if (!IsFirstStart(m_program)) return Result::NotUsed;
  const QString file = Platform::Instance().SystemSettingsFile();
  if (file.isEmpty()) return Result::NotUsed;
  // A file meant for every account that this one cannot read must not leave it on a library of
  // its own: the next start would no longer look at the file.
  if (QFile readable(file); !readable.open(QIODevice::ReadOnly))
    return Refuse(u"Die Einstellungsdatei für alle Benutzerkonten '"_s + file +
                  u"' konnte nicht gelesen werden. TAVIK hat deshalb im Datenordner '"_s +
                  m_program +
                  u"' nichts eingerichtet. Bitte lassen Sie die Datei für alle Benutzerkonten "
                  u"lesbar machen."_s);
  const QString folder = ReadFolderKey(file);
  if (!QDir::isAbsolutePath(folder))
    return Refuse(u"Die Einstellungsdatei für alle Benutzerkonten '"_s + file +
                  u"' nennt kein Datenbankverzeichnis (als vollständigen Pfad). TAVIK hat "
                  u"deshalb im Datenordner '"_s +
                  m_program + u"' nichts eingerichtet."_s);
  // An account outside the shared folder's group finds no library there only because it may
  // not look: it must join the group, not move a library there.
  if (const QString refusal = LibraryAccessRefusal(folder); !refusal.isEmpty())
    return Refuse(refusal);
  // A shared folder that is not there just now (a network drive not yet connected) must not get
  // a new library that would hide the real one once it is back.
  if (!FirstRunInstall::HoldsLibrary(folder))
    return Refuse(u"Die Einstellungsdatei für alle Benutzerkonten '"_s + file +
                  u"' nennt das Datenbankverzeichnis '"_s + folder +
                  u"', doch dort liegt keine Datenbank von TAVIK. Bitte prüfen Sie, ob das "
                  u"Verzeichnis erreichbar ist, oder verschieben Sie die Datenbank mit 'Datenbank "
                  u"verschieben' dorthin."_s);
  if (!AttachDatabaseFolder(folder, file)) return Refuse(SettingsNotWrittenMessage());
  return Result::Taken;
}
