#pragma once

#include "platform/LinuxPlatform.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <vector>

// The recording platform of the tests. Constructing one installs it as Platform::Instance(); the
// destructor puts back the platform that was installed before. File-system services (disk space,
// write test, mounts, file lists, profile files, lock-file slots) are the real Linux ones; what
// would show something, start something or touch the computer is recorded instead, and the
// answers are scripted:
//
//   FakePlatform fake;
//   fake.queueMessageAnswer(IDOK);           // a notice is expected: "OK"
//   fake.queueMessageAnswer(IDNO);           // then a question: "No"
//   ... code under test ...
//   ASSERT_EQ(fake.messages().size(), 2u);
//   EXPECT_EQ(fake.messages()[0].text, u"..."_s);
//   EXPECT_EQ(fake.beeps(), std::vector<unsigned>{MB_ICONASTERISK});
//
// Every system message box takes the next queued answer, a notice (MB_OK, the one button "OK")
// as well as a question: a test queues IDOK for each notice it expects and checks the notice's
// text in messages() where the test is about it. A box with no queued answer fails the test at
// once, naming its text; a notice then gets IDOK, a question IDCANCEL (the answer that changes
// least). An answer still queued when the fake goes fails the test, naming the answer: the box
// the test expected never came. A test that queues answers for boxes that may or may not come
// (a sweep over many inputs) says so with allowUnusedAnswers().
//
// Defaults: the program folder is a fresh temporary folder owned by the fake (removed with it),
// the system's configuration folder one inside it that holds nothing (no settings file for all
// accounts), the account the real one, every file system's free space the real one,
// the screen is 1024x768, the currency symbol "€", the terminal mode is not available, no server
// autostart command, the shell setting "", every single-instance request succeeds, sleeps are
// recorded and really sleep (setSleepsSkipped(true) makes them return at once), and a folder
// picker with no queued answer gives "" (cancelled).
class FakePlatform : public LinuxPlatform {
public:
  struct Message {
    QString text;
    unsigned style = MB_OK;
  };
  struct RanProgram {
    QString program;
    QStringList arguments;
  };

  FakePlatform();
  ~FakePlatform() override;
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  // --- Scripted answers -----------------------------------------------------------------------
  // Answers of the next system message boxes, notices included, in order (IDOK, IDCANCEL, IDYES,
  // IDNO, IDRETRY).
  void queueMessageAnswer(int answer);
  // Answers left unused at the end do not fail the test (for a sweep that cannot know which of
  // its inputs bring a box).
  void allowUnusedAnswers() { m_unusedAnswersAllowed = true; }
  // Answers of the next folder pickers, in order ("" = cancelled).
  void queueFolderAnswer(const QString& folder);
  void setProgramFolder(const QString& folder);
  // Whether the program folder counts as named by the account (TAVIK_DATA_DIR); not by default.
  void setProgramFolderNamed(bool named) { m_programFolderNamed = named; }
  void setEarlierProgramFolder(const QString& folder);
  void setScreenSize(QSize size);
  void setCurrencySymbol(const QString& symbol);
  void setTerminalModeAvailable(bool available);
  void setComputerName(const QString& name);
  // The system's configuration folders, searched in this order for the settings file for all
  // accounts.
  void setSystemConfigFolders(const QStringList& folders) { m_configFolders = folders; }
  void setAccountName(const QString& name) { m_accountName = name; }
  // The free bytes GetDiskFree gives for every path (-1: the real answer), or for the paths in
  // and below folder, which wins over the former.
  void setFreeBytes(int64_t bytes) { m_freeBytes = bytes; }
  void setFreeBytes(const QString& folder, int64_t bytes) { m_freeBytesBelow[folder] = bytes; }
  void setServerAutostartCommand(const QStringList& command);
  // The value ReadShellSetting() gives until the code under test writes one.
  void setShellSetting(const QString& shell);
  // While set, ReadShellSetting reports a file that exists but cannot be read.
  void setShellSettingUnreadable(bool unreadable);
  // While set, WritePrivateProfileString and WriteShellSetting fail without writing.
  void setProfileWritesFail(bool fail);
  // While set, WriteShellSetting alone fails without writing.
  void setShellWritesFail(bool fail) { m_shellWritesFail = fail; }
  // While set, AcquireSingleInstance reports that another instance runs.
  void setOtherInstanceRunning(bool running);
  // Result of RunProgram and ShutdownComputer (both true by default).
  void setRunProgramResult(bool ok);
  void setShutdownResult(bool ok);
  // While set, Sleep only records the request and returns at once.
  void setSleepsSkipped(bool skipped);
  // Called with the milliseconds of each Sleep before it sleeps (to act while the program waits,
  // as another program would).
  void setSleepObserver(std::function<void(int)> observer) {
    m_sleepObserver = std::move(observer);
  }
  // Called with the text of each system message box while it is shown (to look at the state the
  // program is in at that moment).
  void setMessageObserver(std::function<void(const QString&)> observer);
  // Files and folders the program may not write (IsFileReadOnly, IsFolderReadOnly say so), as
  // for an operator without write permission; the tests run with every permission.
  void setWriteProtected(const QStringList& paths) { m_writeProtected = paths; }
  // Counts the file steps from now (each write of a whole file, each sync, each rename or move)
  // and makes the step-th of them fail as a full disk would (1 = the next); 0 fails none.
  void failFileStep(int step);
  // File steps made since the last failFileStep.
  int fileSteps() const { return m_fileSteps; }
  // While set, every file step fails as on a full disk.
  void setDiskFull(bool full) { m_diskFull = full; }
  // While set, every file step on a file in or below folder (a write or sync of a file opened
  // there, a rename into it) fails as on a full disk: that folder's disk is full, others are not.
  void setDiskFull(const QString& folder, bool full);
  // While set, every write of a whole file puts other bytes on the disk than it was given (all
  // but the first 100, the header of a database), and reports success, as a failing disk does.
  void setWrittenBytesGarbled(bool garbled) { m_writesGarbled = garbled; }
  // Called after each file step with its number (as fileSteps counts it), failed ones included:
  // the files are then as a crash right after that step would leave them.
  void setFileStepObserver(std::function<void(int step)> observer);

  // --- Records ---------------------------------------------------------------------------------
  const std::vector<Message>& messages() const { return m_messages; }
  const std::vector<unsigned>& beeps() const { return m_beeps; }
  const QStringList& systemSounds() const { return m_sounds; }
  const QStringList& folderPickerTitles() const { return m_folderTitles; }
  const std::vector<RanProgram>& ranPrograms() const { return m_ranPrograms; }
  // Every value passed to WriteShellSetting, failed writes included.
  const QStringList& shellWrites() const { return m_shellWrites; }
  // One entry per shutdown request: false = power off, true = restart.
  const std::vector<bool>& shutdownRequests() const { return m_shutdownRequests; }
  const std::vector<int>& sleeps() const { return m_sleeps; }
  const QStringList& singleInstanceRequests() const { return m_singleInstanceRequests; }
  // Forgets every record (scripted answers and settings stay).
  void clearRecords();

  // --- Overrides -------------------------------------------------------------------------------
  QString ProgramFolder() override;
  bool IsProgramFolderNamed() override { return m_programFolderNamed; }
  QString EarlierProgramFolder() override;
  QString GetLocalComputerName() override;
  QStringList SystemConfigFolders() override;
  QString AccountName() override;
  int64_t GetDiskFree(const QString& path, int64_t* total) override;
  bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                 const QString& file) override;
  bool IsFolderReadOnly(const QString& folder) override;
  bool IsFileReadOnly(const QString& path) override;
  bool WriteFileBytes(int fd, const char* data, int64_t size) override;
  bool SyncFile(int fd) override;
  bool RenameFile(const QString& from, const QString& to, bool replace) override;
  QString LocaleCurrencySymbol() override;
  QSize ScreenSize() override;
  bool AcquireSingleInstance(const QString& name) override;
  bool RunProgram(const QString& program, const QStringList& arguments) override;
  std::optional<QString> ReadShellSetting() override;
  bool WriteShellSetting(const QString& shell) override;
  bool IsTerminalModeAvailable() override;
  QStringList ServerAutostartCommand() override;
  bool ShutdownComputer(bool restart) override;
  int SystemMessageBox(const QString& text, unsigned style) override;
  void MessageBeep(unsigned type) override;
  void PlaySystemSound(const QString& alias) override;
  QString BrowseForFolder(const QString& title) override;
  void Sleep(int milliseconds) override;

private:
  // Counts a file step on the file at path; false when it is the one to fail (errno is then
  // ENOSPC).
  bool FileStepPasses(const QString& path);
  // Tells the observer that the step has been made; returns result.
  bool StepDone(bool result);

  Platform* m_previous;
  QTemporaryDir m_programDir;
  QString m_programFolder;
  QString m_earlierProgramFolder;
  bool m_programFolderNamed = false;
  QSize m_screenSize{1024, 768};
  QString m_currencySymbol;
  bool m_terminalModeAvailable = false;
  QString m_computerName;
  QStringList m_configFolders;
  QString m_accountName;
  int64_t m_freeBytes = -1;
  std::map<QString, int64_t> m_freeBytesBelow;
  QStringList m_autostartCommand;
  QString m_shell;
  bool m_shellUnreadable = false;
  bool m_profileWritesFail = false;
  bool m_shellWritesFail = false;
  bool m_otherInstanceRunning = false;
  bool m_runProgramResult = true;
  bool m_shutdownResult = true;
  bool m_sleepsSkipped = false;
  std::function<void(int)> m_sleepObserver;
  std::function<void(const QString&)> m_messageObserver;
  std::function<void(int)> m_fileStepObserver;
  QStringList m_writeProtected;
  int m_failingFileStep = 0;
  int m_fileSteps = 0;
  bool m_diskFull = false;
  QStringList m_fullFolders;
  bool m_writesGarbled = false;
  std::deque<int> m_messageAnswers;
  bool m_unusedAnswersAllowed = false;
  std::deque<QString> m_folderAnswers;

  std::vector<Message> m_messages;
  std::vector<unsigned> m_beeps;
  QStringList m_sounds;
  QStringList m_folderTitles;
  std::vector<RanProgram> m_ranPrograms;
  QStringList m_shellWrites;
  std::vector<bool> m_shutdownRequests;
  std::vector<int> m_sleeps;
  QStringList m_singleInstanceRequests;
};
