#pragma once

#include <QString>

#include <cstdint>

// The settings file "tavik.ini" and the option marker files.
//
// The settings file exists in the program folder and in the database folder: the database
// folder's file holds the values all workstations share (folder key "."), a workstation whose
// database lies elsewhere keeps in its program folder only the folder key naming that folder.
// Key names are configuration strings; the password is kept scrambled inside "[" and "]".

// Program-wide values the database and server connections need before the database opens.
extern QString g_strProgramFolder;  // without a closing "/"
extern QString g_strDatabaseFolder; // without a closing "/"
extern QString g_strServerComputer;
extern int32_t g_lServerPort;
extern QString g_strDatabasePassword; // plain, in memory only

// Option markers: empty files in the database folder whose presence switches an option on.
extern bool g_bNoSameTitleWarning; // "nowarnonsametitle.tavoption": no same-title question
extern bool g_bNoBackupPrompt;     // "nobackupprompt.tavoption": no backup reminder on leaving
extern bool g_bTerminatingSpace;   // "terminatingspace.tavoption": codes end with a blank

inline constexpr int32_t kDefaultServerPort = 4099;

// The 20-bit mask of the stored user passwords (UsersTab.Password). The database folder's file
// may name it under the key "PasswordMask" (decimal); without that key it is the default. It is
// read only: every stored password depends on it, so the program offers no way to change it.
extern uint32_t g_ulPasswordMask;
inline constexpr uint32_t kDefaultPasswordMask = 0x5A3C9;

// folder + "/tavik.ini".
QString SettingsFilePath(const QString& folder);

// Reads the settings file of folder and sets the four values from it, following a folder
// reference once when follow is set; an incomplete file without a reference gives the first-run
// defaults when writeDefaults is set, else fails. Every successful read rewrites the files
// (WriteIniFile), and fails when that fails; *notWritten (when given) then says that the values
// were read and only their rewrite failed.
bool ReadIniFile(bool writeDefaults, const QString& folder, bool follow,
                 bool* notWritten = nullptr);
// Writes the four values: the reference into the program folder's file when the folders differ,
// the shared values into the database folder's file. False when any write failed.
bool WriteIniFile();
// Writes only the password key, into the database folder's file (the one file that holds it).
bool WriteIniPassword();
// The settings file that the last WriteIniFile or WriteIniPassword could not write (its full
// path, as there are two); "" when it wrote every file, and at the start.
QString UnwrittenSettingsFile();
void ResetUnwrittenSettingsFile();

// The database folder the settings file at path names (its folder key, without a closing "/");
// "" when it names none.
QString ReadFolderKey(const QString& file);
// Attaches the program folder to the database folder as a workstation is attached to a shared
// one: the program folder's file then refers there. The values are those of the folder's own
// settings file when it is complete, which every account shares; otherwise those of valuesFile
// (its port, computer and password keys, the first-run defaults for the keys it lacks), which then
// make the folder's file complete. False when a write failed.
bool AttachDatabaseFolder(const QString& folder, const QString& valuesFile);

// Sets the three option flags from the marker files of the database folder.
void ReadOptionMarkers();

// The workstation's own settings, kept in the settings file of its program folder (the file that
// refers to the library's folder, or the library's own where both folders are one): each
// workstation has a scanner of its own.
// Its barcode scanner sends no Enter behind a code (key "ScannerWithoutEnter", 1 or 0): the
// keyboard's reader then takes a code's keys at the pause after the last one.
extern bool g_bScannerWithoutEnter;
void ReadWorkstationSettings();
// Keeps the value for this run, and in the file for the next; false when the file could not be
// written (UnwrittenSettingsFile names it).
bool WriteScannerWithoutEnter(bool on);
