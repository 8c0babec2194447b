#pragma once

#include "data/connection/DatabaseInstaller.h"
#include "data/connection/LibraryClose.h"
#include "ui/VMDialog.h"

#include <QString>

#include <optional>

// Database maintenance: reads in a backup, installs the bundled demo or start database in place of
// the database, opens the database of another folder, moves the database (with the location
// picture) into another folder, or lists the files kept aside beside it to remove one or take it
// into use. Every action asks the server program to release the database,
// closes it, changes the files or the folder, opens it again with its checks and lets the server
// resume; a failure leaves the old database in use. Ends with 1 after an action, 2 on "Abbruch"
// and 211 when no database could be opened again.
class VMDatabaseDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kInstallStartButton = 105;
  static constexpr int kInstallDemoButton = 107;
  static constexpr int kRestoreButton = 110;
  static constexpr int kSwitchButton = 112;
  static constexpr int kMoveButton = 114;
  static constexpr int kKeptFilesButton = 116;
  static constexpr int kNoDatabase = 211;

  explicit VMDatabaseDlg(QWidget* parent);

  // Replaces the file operations of the installation, so tests can make a step fail.
  void SetFileOps(DatabaseInstaller::FileOps ops) { m_fileOps = std::move(ops); }

  void OnRestoreBackup();
  void InstallDatabase(bool demo);
  void OnSwitchDatabase();
  void OnMoveDatabase();
  void OnKeptFiles();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  // The operator's answer: the number of the button pressed (the first one cancels).
  int Ask(const QString& text, const QString& caption1, const QString& caption2 = {});
  // Asks the server to release the database and disables the dialog; false when it refused.
  bool Release();
  // Release for a step that replaces or moves the library's file: another workstation's write is
  // then waited for while the library is still open; false (said) when the release was refused or
  // the write outlasted the wait, the dialog then as it was.
  bool ReleaseForFileWork();
  // Enables the dialog and lets the server resume.
  void Resume();
  // Opens the database of the database folder with its checks, under the wait cursor.
  static bool Reopen();
  // After an action: resume and end with 1 when the database opened, else end with 211.
  void EndAfterReopen(bool opened);
  // The folder the operator picks, without one closing "/" (the root keeps it); "" for none.
  static QString ChooseFolder(const QString& title);
  // The first stored backup path, where the restore's file dialog opens; "" when none is stored
  // or it cannot be read. Nothing when another workstation's write outlasted the wait (said): the
  // restore needs the library alone, and staff try again in a moment.
  static std::optional<QString> FirstBackupPath();
  // Opens the database of folder (its network flag from its drive type); when that fails, or the
  // folder holds no library, the previous folder again. true when the database of folder is open.
  bool SwitchFolder(const QString& folder, bool& reopened);
  // Closes the library through the one close, with steps; false (notDone said after the close's
  // notice) when its name no longer holds it, so that the action does not run.
  bool CloseLibrary(const QString& notDone,
                    LibraryClose::Steps steps = LibraryClose::Steps::Plain);

  DatabaseInstaller::FileOps m_fileOps;
};
