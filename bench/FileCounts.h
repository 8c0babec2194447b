#pragma once

#include "SystemFileCalls.h"

#include "support/SqliteFileShim.h"

#include <atomic>
#include <cstdint>
#include <string_view>

// What the engine asks of the files below it while this lives, counted in the file layer the
// tests step in with (support/SqliteFileShim), on every connection opened through that layer (a
// benchmark program holds it from its start, so that all of its connections are). Counted:
// - the bytes read and written, of every file;
// - the reads of a library's header past the engine's cache: the engine reads a header that way
//   only when it opens a file, the program reads the library's stamp so before each commit
//   (OpenedLibrary), so a check made at every statement counts at every statement;
// - the syncs, of every file;
// - the commits that reached the disk, of every database (the library, a merge's working copy):
//   in the DELETE journal mode each one syncs its database's own file once, after its journal, and
//   nothing else syncs that file. The program's connection keeps the engine's one commit hook for
//   its own check, so they are counted here.
// - the files written whole and the syncs outside the engine's (SystemFileCalls.h): the program's
//   own files (the settings file, the copy's record, the write-back mark, the help file, the
//   hard-disk copy), each a rename and two syncs (the file's and its folder's);
// - the bytes the program reads and writes past the engine (SystemFileCalls.h): a copy of the
//   library, a backup compressed or expanded, the program's own files;
// - the files looked at by their names (SystemFileCalls.h).
// The same work gives the same counts at any load: a lend split into two transactions commits and
// syncs twice, which its time cannot tell from the disk's noise. One at a time, from any thread.
class FileCounts {
public:
  FileCounts() : m_system(SystemFileCalls::Now()) {
    SqliteFileShim::Hold();
    SystemFileCalls::CountBytes(true);
    SqliteFileShim::SetReadStep([this](const char*, int amount, sqlite3_int64 offset) {
      m_bytesRead += amount;
      // The smallest page the engine reads is 512 bytes; a header alone is read shorter.
      if (offset == 0 && amount < 512) ++m_headerReads;
    });
    SqliteFileShim::SetWriteStep([this](const char*, int amount, sqlite3_int64) {
      m_bytesWritten += amount;
      return SQLITE_OK;
    });
    SqliteFileShim::SetSyncStep([this](const char*, bool mainDatabase) {
      ++m_syncs;
      if (mainDatabase) ++m_commits;
    });
  }
  ~FileCounts() {
    SqliteFileShim::SetReadStep({});
    SqliteFileShim::SetWriteStep({});
    SqliteFileShim::SetSyncStep({});
    SystemFileCalls::CountBytes(false);
    SqliteFileShim::Release();
  }
  FileCounts(const FileCounts&) = delete;
  FileCounts& operator=(const FileCounts&) = delete;

  int64_t BytesRead() const { return m_bytesRead; }
  int64_t BytesWritten() const { return m_bytesWritten; }
  int64_t HeaderReads() const { return m_headerReads; }
  int64_t Syncs() const { return m_syncs; }
  int64_t Commits() const { return m_commits; }
  int64_t FilesWritten() const { return Since().renames; }
  int64_t OwnSyncs() const { return Since().ownSyncs; }
  int64_t CallsByName() const { return Since().callsByName; }
  int64_t OwnBytesRead() const { return Since().ownBytesRead; }
  int64_t OwnBytesWritten() const { return Since().ownBytesWritten; }
  void Reset() {
    m_system = SystemFileCalls::Now();
    m_bytesRead = 0;
    m_bytesWritten = 0;
    m_headerReads = 0;
    m_syncs = 0;
    m_commits = 0;
  }

private:
  SystemFileCalls::Totals Since() const {
    const SystemFileCalls::Totals now = SystemFileCalls::Now();
    return {now.renames - m_system.renames, now.ownSyncs - m_system.ownSyncs,
            now.callsByName - m_system.callsByName, now.ownBytesRead - m_system.ownBytesRead,
            now.ownBytesWritten - m_system.ownBytesWritten};
  }

  std::atomic<int64_t> m_bytesRead = 0;
  std::atomic<int64_t> m_bytesWritten = 0;
  std::atomic<int64_t> m_headerReads = 0;
  std::atomic<int64_t> m_syncs = 0;
  std::atomic<int64_t> m_commits = 0;
  SystemFileCalls::Totals m_system;
};
