/*
 * Keeps the note of a move in an INI file in the earlier folder, under one section with the data
 * folder, the account and the date. Read treats a note without a data folder as no note, and fills
 * a missing account or date with "". Write sets the three keys and saves the file readable by
 * everyone. Question and UnreadableQuestion build German texts that each end with the question
 * whether to install the demo database, where "Nein" ends the program.
 */
#include "app/MoveNote.h"

#include "platform/IniFile.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kNoteSection = u"TAVIK"_s;
const QString kDataFolderKey = u"Datenordner"_s;
const QString kAccountKey = u"Benutzerkonto"_s;
const QString kDateKey = u"Datum"_s;
const QString kNoteName = u"tavik-verschoben.ini"_s;

// Appended to both questions, so every answer other than "Nein" starts the demo install.
QString DemoQuestion() {
  return u"Soll TAVIK hier stattdessen die Demo-Datenbank installieren? Bei 'Nein' wird TAVIK "
         u"beendet."_s;
}

} // namespace

MoveNote::MoveNote(QString dataFolder, QString account, QString date)
    : m_dataFolder(std::move(dataFolder)), m_account(std::move(account)), m_date(std::move(date)) {}

QString MoveNote::PathIn(const QString& earlierFolder) {
  return QDir(earlierFolder).filePath(kNoteName);
}

std::optional<MoveNote> MoveNote::Read(const QString& earlierFolder) {
  // An empty earlier folder would turn the note's path into a bare file name in the current
  // folder, so it counts as no note without touching the disk.
  if (earlierFolder.isEmpty()) return std::nullopt;
  IniFile note(PathIn(earlierFolder));
  // A missing or unreadable file gives nullopt here; Exists tells those two cases apart.
  if (!note.Load()) return std::nullopt;
  const std::optional<QString> dataFolder = note.Value(kNoteSection, kDataFolderKey);
  // A note without a data folder, or with an empty one, has nothing to point to and counts as
  // none.
  if (!dataFolder || dataFolder->isEmpty()) return std::nullopt;
  return MoveNote(*dataFolder, note.Value(kNoteSection, kAccountKey).value_or(QString()),
                  note.Value(kNoteSection, kDateKey).value_or(QString()));
}

bool MoveNote::Exists(const QString& earlierFolder) {
  // Tests only whether the file is there, so a note that this account may not read still counts.
  return !earlierFolder.isEmpty() && QFileInfo::exists(PathIn(earlierFolder));
}

bool MoveNote::Write(const QString& earlierFolder) const {
  // The file is not loaded first, so the save writes only the three keys set below.
  IniFile note(PathIn(earlierFolder));
  // An older note is replaced whole, whatever it held.
  note.SetValue(kNoteSection, kDataFolderKey, m_dataFolder);
  note.SetValue(kNoteSection, kAccountKey, m_account);
  note.SetValue(kNoteSection, kDateKey, m_date);
  return note.Save(WholeFileWriter::Readers::Everyone);
}

QString MoveNote::Question(const QString& earlierFolder, const QString& systemSettingsPlace) const {
  // Builds a sentence that names the account, the date, both folders and systemSettingsPlace, then
  // adds the demo question.
  return u"Das Benutzerkonto '"_s + m_account + u"' hat die Datenbank von TAVIK am "_s + m_date +
         u" aus '"_s + earlierFolder + u"' in seinen Datenordner '"_s + m_dataFolder +
         u"' verschoben. Damit alle Benutzerkonten sie benutzen: dort mit 'Datenbank "
         u"verschieben' in einen gemeinsamen Ordner verschieben und diesen in '"_s +
         systemSettingsPlace + u"' eintragen. "_s + DemoQuestion();
}

QString MoveNote::UnreadableQuestion(const QString& earlierFolder,
                                     const QString& systemSettingsPlace) {
  return u"Ein anderes Benutzerkonto hat die Datenbank von TAVIK aus '"_s + earlierFolder +
         u"' verschoben; wohin, steht dort in '"_s + kNoteName +
         u"', das dieses Benutzerkonto nicht lesen kann. Damit alle Benutzerkonten sie benutzen: "
         u"im anderen Benutzerkonto mit 'Datenbank verschieben' in einen gemeinsamen Ordner "
         u"verschieben und diesen in '"_s +
         systemSettingsPlace + u"' eintragen. "_s + DemoQuestion();
}
