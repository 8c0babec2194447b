#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A file as the file system knows it, whatever its name: its device and inode number. A file
// renamed keeps it; a new file under the old name (one moved or copied over it by a rename, a
// restored backup, a compacted file) has another while the old one exists.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;

  // The plain file at path (a link followed, as the engine follows it); nothing for a missing
  // file, a folder or anything else that is no plain file.
  static std::optional<FileIdentity> Of(const QString& path);

  bool operator==(const FileIdentity&) const = default;
};
