#pragma once

#include "app/MoveManifest.h"

#include <QString>
#include <QStringList>

#include <optional>

// The staging folder of a move into the data folder, inside the data folder: the files are copied
// in first, each written whole and synced with the folder (WholeFileWriter), then their list
// (MoveManifest) is written to say that the staging is complete, and only then do they take their
// places in the data folder. A staging folder without its list is what a move cut off while
// copying leaves; one with its list, a move cut off while the files took their places.
class MoveStaging {
public:
  explicit MoveStaging(QString dataFolder);

  QString Folder() const;
  // The list of a complete staging.
  QString ListPath() const;
  bool Exists() const;

  // Copies the named files of folder from into a fresh staging folder, checks each copy against
  // its original and writes the list. The list; nullopt with Error() set when a step failed (the
  // staging folder is then gone).
  std::optional<MoveManifest> Stage(const QString& from, const QStringList& names);
  // True when the files of manifest can take their places: each is still staged or already in
  // place, and each copy is the file the list describes.
  bool CanPlace(const MoveManifest& manifest) const;
  // Moves the staged files into the data folder; a file already in place is left as it is.
  // False with Error() set when a move failed.
  bool Place(const MoveManifest& manifest);
  // Removes the staging folder and the files placed from it that are still as listed and whose
  // original is still in folder from: a copy that is the last one left stays.
  void Discard(const std::optional<MoveManifest>& manifest, const QString& from);

  // Why Stage or Place failed, a German sentence.
  const QString& Error() const { return m_error; }

private:
  QString StagedPath(const QString& name) const;
  QString PlacedPath(const QString& name) const;

  QString m_dataFolder;
  QString m_error;
};
