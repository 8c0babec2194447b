#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <functional>

class ProgressControl;
class QListWidget;
class QListWidgetItem;
class VMColorStatic;

// The backup dialog: compacts the database, compresses a copy of it and copies the compressed
// file to every checked backup path. The paths are the stored backup paths (or the one path
// given); the operator may uncheck some and add others for this run. The database is closed
// from the dialog's start on (a start that cannot read leaves it open, as it was); the caller
// reopens it.
//
// Each list entry keeps its path apart from its status, so that a folder whose name holds " ..."
// is never mistaken for a status. The dialog ends with 1 only when at least one path got the
// backup while it was open, else with 2.
class VMBackupDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kPathList = 128;
  static constexpr int kAddPathButton = 243;
  static constexpr int kProgress = 252;
  static constexpr int kIntroText = 289;
  static constexpr int kMediaText = 292;

  // backupPath "" lists all stored backup paths.
  VMBackupDlg(const QString& backupPath, QWidget* parent);

  // The list as the operator sees it.
  QListWidget* PathList() const { return m_ctlPaths; }
  // The path of entry row, without its status.
  QString PathAt(int row) const;
  // The help text read at the start.
  const QString& HelpText() const { return m_strHelp; }

  // Replaces the compaction (CompactDatabase), so tests can make it fail.
  void SetCompaction(std::function<int()> compaction) { m_compaction = std::move(compaction); }

  void OnStart();
  void OnAddPath();
  void OnHelp();

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnOK() override;
  void OnCancel() override;

private:
  // Adds the path, checked; it ends with "/", as the backup file name is appended to it.
  void AddEntry(const QString& path);
  void SetStatus(QListWidgetItem* item, const QString& status, bool checked);
  void EnableButtons(bool enable);
  void ShowMessage(const QString& text);
  enum class Prepared {
    Made,
    Failed, // the backup cannot be made: said, and the dialog ends
    Busy,   // another workstation's write outlasted the wait: said, and "&Start" tries again
  };
  // Compaction, working copy and compression, waiting for another workstation's write once.
  Prepared PrepareBackupFile(int64_t& compressedSize);

  QString m_strBackupPath;
  QString m_strHelp;
  QListWidget* m_ctlPaths;
  ProgressControl* m_ctlProgress;
  VMColorStatic* m_ctlIntro;
  VMColorStatic* m_ctlMedia;
  std::function<int()> m_compaction;
  bool m_bBackupMade = false;
};
