#pragma once

#include <QDir>
#include <QString>

// A folder of this program in the temporary folder ($TMPDIR) for what the reader program hands
// over: a source's records, a converted database. It is removed with what it holds when the
// object goes. While the object lives the folder is locked (a lock on the folder itself, which
// the kernel drops when the program ends, however it ends), so a later start clears the folders
// a killed program left behind and never one that a running program uses (ClearLeftovers).
class HandOverFolder {
public:
  // A new folder in parent; IsValid() tells whether it was made.
  explicit HandOverFolder(const QString& parent = QDir::tempPath());
  ~HandOverFolder();
  HandOverFolder(const HandOverFolder&) = delete;
  HandOverFolder& operator=(const HandOverFolder&) = delete;

  bool IsValid() const { return m_fd >= 0; }
  // Why the folder could not be made, for the operator.
  const QString& ErrorText() const { return m_error; }
  // The folder, without a closing "/".
  const QString& Path() const { return m_path; }
  QString FilePath(const QString& name) const { return m_path + u'/' + name; }

  // Removes the hand-over folders in parent that no running program holds, with their files;
  // the number removed. Folders of other users, links and anything else are left alone: nothing
  // is followed out of parent.
  static int ClearLeftovers(const QString& parent = QDir::tempPath());

  // The message for a full temporary folder parent.
  static QString FullText(const QString& parent = QDir::tempPath());

private:
  QString m_path;
  QString m_error;
  int m_fd = -1;
};
