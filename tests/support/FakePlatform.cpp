/*
 * Stands in for the platform in tests: the constructor installs this object as Platform::Instance,
 * and the destructor puts back the one it found. Calls that show something, start something or
 * touch the computer are appended to record lists, and answers come from queues or settings. File
 * writes, syncs and renames each count as a file step through FileStepPasses, which can fail them
 * with ENOSPC, and report to the step observer through StepDone. The destructor fails the test for
 * each message answer still queued.
 */
#include "support/FakePlatform.h"

#include <QByteArray>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

// m_previous is read before Install replaces the instance. m_programDir is declared before
// m_programFolder and m_configFolders, so it exists when they take its path. The computer and
// account names start as the real ones, through the LinuxPlatform versions.
FakePlatform::FakePlatform()
    : m_previous(&Platform::Instance()), m_programFolder(m_programDir.path()),
      m_currencySymbol(u"€"_s),
      m_computerName(LinuxPlatform::GetLocalComputerName()), m_configFolders{m_programDir.filePath(
                                                                 u"xdg"_s)},
      m_accountName(LinuxPlatform::AccountName()) {
  Platform::Install(this);
}

namespace {

// Names an answer in the unused-answer failure; codes outside the five listed get a generic
// phrase.
const char* AnswerName(int answer) {
  switch (answer) {
    case IDOK:
      return "IDOK";
    case IDCANCEL:
      return "IDCANCEL";
    case IDRETRY:
      return "IDRETRY";
    case IDYES:
      return "IDYES";
    case IDNO:
      return "IDNO";
    default:
      return "an answer of no button";
  }
}

} // namespace

FakePlatform::~FakePlatform() {
  Platform::Install(m_previous);
  if (m_unusedAnswersAllowed) return;
  // An answer nobody took stands for a box the test expected and the program never showed.
  for (const int answer : m_messageAnswers)
    ADD_FAILURE() << "queued message-box answer " << AnswerName(answer) << " (" << answer
                  << ") was never used: the box it was meant for never came";
}

void FakePlatform::queueMessageAnswer(int answer) { m_messageAnswers.push_back(answer); }
void FakePlatform::queueFolderAnswer(const QString& folder) { m_folderAnswers.push_back(folder); }
void FakePlatform::setProgramFolder(const QString& folder) { m_programFolder = folder; }

void FakePlatform::setEarlierProgramFolder(const QString& folder) {
  m_earlierProgramFolder = folder;
}
void FakePlatform::setScreenSize(QSize size) { m_screenSize = size; }
void FakePlatform::setCurrencySymbol(const QString& symbol) { m_currencySymbol = symbol; }
void FakePlatform::setTerminalModeAvailable(bool available) { m_terminalModeAvailable = available; }
void FakePlatform::setComputerName(const QString& name) { m_computerName = name; }
void FakePlatform::setServerAutostartCommand(const QStringList& command) {
  m_autostartCommand = command;
}
void FakePlatform::setShellSetting(const QString& shell) { m_shell = shell; }
void FakePlatform::setShellSettingUnreadable(bool unreadable) { m_shellUnreadable = unreadable; }
void FakePlatform::setProfileWritesFail(bool fail) { m_profileWritesFail = fail; }
void FakePlatform::setOtherInstanceRunning(bool running) { m_otherInstanceRunning = running; }
void FakePlatform::setRunProgramResult(bool ok) { m_runProgramResult = ok; }
void FakePlatform::setShutdownResult(bool ok) { m_shutdownResult = ok; }
void FakePlatform::setSleepsSkipped(bool skipped) { m_sleepsSkipped = skipped; }
void FakePlatform::setMessageObserver(std::function<void(const QString&)> observer) {
  m_messageObserver = std::move(observer);
}

void FakePlatform::setFileStepObserver(std::function<void(int)> observer) {
  m_fileStepObserver = std::move(observer);
}

// Resets the count, so step 1 is the next step. FileStepPasses increments before comparing, so the
// count is never 0 and 0 fails no step.
void FakePlatform::failFileStep(int step) {
  m_failingFileStep = step;
  m_fileSteps = 0;
}

void FakePlatform::setDiskFull(const QString& folder, bool full) {
  // Compared with the names the system gives open files, which are resolved.
  const QString resolved = QFileInfo(folder).canonicalFilePath();
  // canonicalFilePath is empty for a folder that does not exist, and such an entry could never
  // match.
  EXPECT_FALSE(resolved.isEmpty()) << "no folder " << folder.toStdString();
  // Removing first keeps one entry however often a folder is set full, and full false only removes
  // it.
  m_fullFolders.removeAll(resolved);
  if (full) m_fullFolders << resolved;
}

// Every call counts a step, failed ones too. The step fails when it is the chosen one, when the
// whole disk is full, or when path lies below a full folder. The added slash keeps folder /tmp/a
// from matching /tmp/ab/x.
bool FakePlatform::FileStepPasses(const QString& path) {
  const auto inFullFolder = [this, &path] {
    for (const QString& folder : m_fullFolders)
      if (path.startsWith(folder + u'/')) return true;
    return false;
  };
  if (++m_fileSteps != m_failingFileStep && !m_diskFull && !inFullFolder()) return true;
  errno = ENOSPC;
  return false;
}

namespace {

// The file an open descriptor of this program writes.
QString PathOf(int fd) {
  // The /proc/self/fd link names the opened file with its folders resolved, the same form
  // setDiskFull stores.
  return QFileInfo(u"/proc/self/fd/"_s + QString::number(fd)).symLinkTarget();
}

// The file a rename gives a name, in its folder as the system resolves it.
QString ResolvedTarget(const QString& to) {
  // The target may not exist yet, so only its folder is canonicalized and the file name is
  // appended unchanged.
  const QFileInfo target(to);
  return QFileInfo(target.path()).canonicalFilePath() + u'/' + target.fileName();
}

} // namespace

bool FakePlatform::IsFolderReadOnly(const QString& folder) {
  return m_writeProtected.contains(folder) || LinuxPlatform::IsFolderReadOnly(folder);
}

bool FakePlatform::IsFileReadOnly(const QString& path) {
  return m_writeProtected.contains(path) || LinuxPlatform::IsFileReadOnly(path);
}

bool FakePlatform::StepDone(bool result) {
  // The caller may read why the step failed.
  const int error = errno;
  // The observer gets the step count after the step and may itself touch files and change errno.
  if (m_fileStepObserver) m_fileStepObserver(m_fileSteps);
  errno = error;
  return result;
}

// The && stops before the real write when the step fails, so a failed step leaves the file
// untouched.
bool FakePlatform::WriteFileBytes(int fd, const char* data, int64_t size) {
  if (!m_writesGarbled)
    return StepDone(FileStepPasses(PathOf(fd)) && LinuxPlatform::WriteFileBytes(fd, data, size));
  // Where the file's own offset stands decides which bytes are its header.
  const int64_t at = ::lseek(fd, 0, SEEK_CUR);
  QByteArray garbled(data, qsizetype(size));
  // Bytes at file offset 100 or beyond are XORed with 0x5A. With the offset at 90 and 20 bytes,
  // the first 10 go out as given and the last 10 changed, and the call still reports the real
  // write's result.
  for (qsizetype i = 0; i < garbled.size(); ++i)
    if (at + i >= 100) garbled[i] = char(garbled[i] ^ 0x5A);
  return StepDone(FileStepPasses(PathOf(fd)) &&
                  LinuxPlatform::WriteFileBytes(fd, garbled.constData(), size));
}

bool FakePlatform::SyncFile(int fd) {
  return StepDone(FileStepPasses(PathOf(fd)) && LinuxPlatform::SyncFile(fd));
}

// A rename is judged by where it lands, so a rename into a full folder fails while one out of it
// passes.
bool FakePlatform::RenameFile(const QString& from, const QString& to, bool replace) {
  return StepDone(FileStepPasses(ResolvedTarget(to)) &&
                  LinuxPlatform::RenameFile(from, to, replace));
}

void FakePlatform::clearRecords() {
  m_messages.clear();
  m_beeps.clear();
  m_sounds.clear();
  m_folderTitles.clear();
  m_ranPrograms.clear();
  m_shellWrites.clear();
  m_shutdownRequests.clear();
  m_sleeps.clear();
  m_singleInstanceRequests.clear();
}

QString FakePlatform::ProgramFolder() { return m_programFolder; }

QString FakePlatform::EarlierProgramFolder() { return m_earlierProgramFolder; }

QString FakePlatform::GetLocalComputerName() { return m_computerName; }

QStringList FakePlatform::SystemConfigFolders() { return m_configFolders; }

QString FakePlatform::AccountName() { return m_accountName; }

// A folder entry matches path itself or anything below it, tried in the map's sorted order, and
// the first match wins. With setFreeBytes("/d", 500) and the global -1, /d/x gets 500 and /e gets
// the real answer. The total is set to the same number as the free bytes.
int64_t FakePlatform::GetDiskFree(const QString& path, int64_t* total) {
  int64_t bytes = m_freeBytes;
  for (const auto& [folder, below] : m_freeBytesBelow) {
    if (path == folder || path.startsWith(folder + u'/')) {
      bytes = below;
      break;
    }
  }
  if (bytes < 0) return LinuxPlatform::GetDiskFree(path, total);
  if (total != nullptr) *total = bytes;
  return bytes;
}

bool FakePlatform::WritePrivateProfileString(const QString& section, const QString& key,
                                             const QString& value, const QString& file) {
  // Fails before reaching the real profile file, so nothing is written.
  if (m_profileWritesFail) return false;
  return LinuxPlatform::WritePrivateProfileString(section, key, value, file);
}

QString FakePlatform::LocaleCurrencySymbol() { return m_currencySymbol; }

QSize FakePlatform::ScreenSize() { return m_screenSize; }

bool FakePlatform::AcquireSingleInstance(const QString& name) {
  m_singleInstanceRequests.append(name);
  return !m_otherInstanceRunning;
}

bool FakePlatform::RunProgram(const QString& program, const QStringList& arguments) {
  m_ranPrograms.push_back({program, arguments});
  return m_runProgramResult;
}

std::optional<QString> FakePlatform::ReadShellSetting() {
  if (m_shellUnreadable) return std::nullopt;
  return m_shell;
}

// Recording comes before the failure check, and m_shell changes only on success, so a later
// ReadShellSetting gives the last value written successfully.
bool FakePlatform::WriteShellSetting(const QString& shell) {
  m_shellWrites.append(shell);
  if (m_profileWritesFail || m_shellWritesFail) return false;
  m_shell = shell;
  return true;
}

bool FakePlatform::IsTerminalModeAvailable() { return m_terminalModeAvailable; }

QStringList FakePlatform::ServerAutostartCommand() { return m_autostartCommand; }

bool FakePlatform::ShutdownComputer(bool restart) {
  m_shutdownRequests.push_back(restart);
  return m_shutdownResult;
}

// The box is recorded and the observer called before an answer is chosen, so even an unscripted
// box appears in messages().
int FakePlatform::SystemMessageBox(const QString& text, unsigned style) {
  m_messages.push_back({text, style});
  if (m_messageObserver) m_messageObserver(text);
  if (m_messageAnswers.empty()) {
    // A box nobody scripted fails the test at once, a notice as well as a question: a notice
    // nobody expected is a fault the test would otherwise hide. The notice gets its one button;
    // a question is cancelled, the answer that changes least.
    if ((style & 0x0Fu) == MB_OK) {
      ADD_FAILURE() << "unscripted notice in the system message box: " << text.toStdString();
      return IDOK;
    }
    ADD_FAILURE() << "unscripted question in the system message box: " << text.toStdString();
    return IDCANCEL;
  }
  const int answer = m_messageAnswers.front();
  m_messageAnswers.pop_front();
  return answer;
}

void FakePlatform::MessageBeep(unsigned type) { m_beeps.push_back(type); }

void FakePlatform::PlaySystemSound(const QString& alias) { m_sounds.append(alias); }

// An empty queue answers with an empty string, a cancelled picker; the title is recorded either
// way.
QString FakePlatform::BrowseForFolder(const QString& title) {
  m_folderTitles.append(title);
  if (m_folderAnswers.empty()) return QString();
  const QString answer = m_folderAnswers.front();
  m_folderAnswers.pop_front();
  return answer;
}

// The observer runs before the real sleep, so what it changes is in place when the program wakes.
void FakePlatform::Sleep(int milliseconds) {
  m_sleeps.push_back(milliseconds);
  if (m_sleepObserver) m_sleepObserver(milliseconds);
  if (!m_sleepsSkipped) LinuxPlatform::Sleep(milliseconds);
}
