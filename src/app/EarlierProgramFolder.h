#pragma once

#include <QString>
#include <QStringList>

// Earlier versions kept the settings file, the database, its hard-disk copy and the location
// picture beside the executable, where a rebuild or a new installation wipes them. At the first
// start of this version they move once into the program folder (the user's data folder). Every
// file is copied first and the earlier ones are removed only when all copies stand, so a move
// that fails loses nothing: the copies go again and the files stay where they were.
class EarlierProgramFolder {
public:
  enum class Result {
    NothingToMove, // no earlier database or settings file, or the program folder has its own
    Moved,
    Failed, // everything stays in the earlier folder; the reason is in Reason()
  };

  EarlierProgramFolder(QString earlierFolder, QString programFolder);

  Result Move();
  // Why the move failed, a German sentence.
  const QString& Reason() const { return m_reason; }
  // The message after a move, or after a failed one (the earlier folder then serves this run).
  QString MovedMessage() const;
  QString FailedMessage() const;

  // The names of the files that move, when the earlier folder holds them.
  static QStringList FileNames();

private:
  bool Copy(const QStringList& names, QStringList* copied);

  QString m_earlier;
  QString m_program;
  QString m_reason;
};
