#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Writes a file whole, so that its name always holds either the old file or the complete new one:
// the contents go to a new temporary file beside it, every write is checked, the file is synced
// to the disk and closed, and only then takes the target's name (the folder is synced after).
// A failure at any step removes the temporary file and leaves the target as it was; the caller
// reports it (errno still says why). The temporary file ("<target>.XXXXXX") is write-locked while
// it is written, so the leftovers of a killed program can be told from a write under way
// (RemoveLeftovers). Writes, the sync and the rename go through Platform, so tests can fail any of
// them.
// Every file the program writes whole goes through here. The new file gets its group and
// permissions (SharedFileAccess) before it takes the target's name; what of them could not be
// given is told once the file has taken it, never for a file that was not written.
class WholeFileWriter {
public:
  // Who may read the new file: whom its group and permissions let (SharedFileAccess), or
  // everyone on top.
  enum class Readers { AsShared, Everyone };

  // database: the database file the target lies beside, whose group and permissions the new file
  // takes ("" for none: it keeps those of the file it replaces, or gets a new file's).
  explicit WholeFileWriter(QString target, QString database = QString(),
                           Readers readers = Readers::AsShared);
  // An unfinished write is discarded.
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Creates the temporary file and gives it its group and permissions; false when it cannot be
  // made, and when the target is write-protected (Platform::IsFileReadOnly): the rename would
  // replace a file that a plain write may not change. Permissions that cannot be given are told
  // (SharedFileAccess) after a successful Commit, and the write goes on.
  bool Open();
  // Appends data; false when this or an earlier write failed.
  bool Write(const char* data, int64_t size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  // Syncs, closes and renames the file to the target. replace false refuses an existing target.
  // False when anything failed; the target is then as it was.
  bool Commit(bool replace = true);
  // Throws the written data away; the target stays as it was.
  void Discard();

  // The whole write of bytes to target in one call.
  static bool WriteFile(const QString& target, const QByteArray& bytes, bool replace = true,
                        const QString& database = QString());
  // Removes the temporary files of writes to target that a killed program left: every
  // "<target>.XXXXXX" that no writer holds, of this program or another one on the same folder
  // (a file another account left readable only to itself stays). Links are not followed. The
  // number removed.
  static int RemoveLeftovers(const QString& target);
  // Copies the file source whole to target in the same way; false when it cannot be read or any
  // step of the write failed.
  static bool CopyFile(const QString& source, const QString& target, bool replace = true,
                       const QString& database = QString());

private:
  QString m_target;
  QString m_database;
  Readers m_readers;
  QString m_temporary;
  // What of the group and permissions could not be given, told once the file is in place.
  QString m_accessFailure;
  int m_fd = -1;
  bool m_failed = false;
};
