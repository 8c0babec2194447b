#pragma once

#include "data/backup/BackupCore.h"

// Result codes of the data-access routines besides those of BackupCore.h (0 done, 1 try again,
// 6 held, 9 cancelled, 13 restore failed, 14 backup target failed).
inline constexpr int kResultGaveUp = 2; // the open failed and the operator gave up
inline constexpr int kResultOutOfMemory = 3;
inline constexpr int kResultNewerStructure = 5;      // the structure is newer than the program
inline constexpr int kResultPasswordRefused = 7;     // password prompt cancelled, or not written
inline constexpr int kResultSettingsFailed = 10;     // settings file, framework or structure error
inline constexpr int kResultWindowsReactivated = 11; // terminal mode: the shell was handed back
inline constexpr int kResultCompactFailed = 15;      // the compaction failed; database unchanged
inline constexpr int kResultUnusable = 16;           // the compaction left no database file
inline constexpr int kResultDamaged = 17; // the compaction met damage; database unchanged, not said
inline constexpr int kResultHeldByOther = 18; // another application holds the database
// The name no longer holds the closed library: staff were told where it is (HeldLibrary).
inline constexpr int kResultLibraryLeft = 19;

// What a close left under the database's name.
enum class ClosedLibrary {
  UnderItsName, // the library the program had open, or none was open
  Elsewhere,    // the name holds no longer the library: staff were told where it is
};
