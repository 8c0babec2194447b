#pragma once

#include <QString>

#include <optional>

// The note a move into the data folder leaves in the earlier folder, "tavik-verschoben.ini":
// which data folder the library went to, from which account, on which day. The earlier folder
// is shared by every account of the computer; another account's first start reads the note, says
// where the library is and asks before it starts on a new library of its own. The note holds
// nothing secret: everyone may read it, whatever the umask of the account that moved.
class MoveNote {
public:
  MoveNote(QString dataFolder, QString account, QString date);

  // The note of the move from earlierFolder; nullopt when it has none or it cannot be read.
  static std::optional<MoveNote> Read(const QString& earlierFolder);
  // True when earlierFolder holds a note, readable or not.
  static bool Exists(const QString& earlierFolder);
  // Writes the note into earlierFolder, replacing an older one; false when that failed.
  bool Write(const QString& earlierFolder) const;
  static QString PathIn(const QString& earlierFolder);

  const QString& DataFolder() const { return m_dataFolder; }
  const QString& Account() const { return m_account; }
  const QString& Date() const { return m_date; }

  // The question at another account's first start: where the library went, the ways to share
  // it (the settings file for all accounts at systemSettingsPlace, "Datenbank verschieben"), and
  // whether to install the demo database after all.
  QString Question(const QString& earlierFolder, const QString& systemSettingsPlace) const;
  // The same question for a note this account cannot read: it names the note instead of where
  // the library went.
  static QString UnreadableQuestion(const QString& earlierFolder,
                                    const QString& systemSettingsPlace);

private:
  QString m_dataFolder;
  QString m_account;
  QString m_date;
};
