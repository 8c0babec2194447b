/*
 * Reads and writes the settings files that give the program its database folder, server computer,
 * port and password before the database opens, along with the password mask, the option markers
 * and the scanner flag. ReadIniFile fills the globals from a folder's file, following at most one
 * folder reference, and then rewrites through WriteIniFile. That rewrite leaves the database
 * folder's file complete and, when the folders differ, the program folder's file referring there.
 * Writes of the four values go through WriteKey, which keeps the first failed path until the next
 * reset for UnwrittenSettingsFile. ReadOptionMarkers needs g_strDatabaseFolder to be set first.
 */
#include "common/SettingsFile.h"

#include "common/ConfigStrings.h"
#include "common/Conversions.h"
#include "common/Scrambler.h"
#include "platform/Platform.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString g_strProgramFolder;
QString g_strDatabaseFolder;
QString g_strServerComputer;
int32_t g_lServerPort = kDefaultServerPort;
QString g_strDatabasePassword;
uint32_t g_ulPasswordMask = kDefaultPasswordMask;

bool g_bNoSameTitleWarning = false;
bool g_bNoBackupPrompt = false;
bool g_bTerminatingSpace = false;
bool g_bScannerWithoutEnter = false;

namespace {

const QString kSection = u"TAVIK"_s;
const QString kSameFolder = u"."_s;
const QString kPasswordMaskKey = u"PasswordMask"_s;
const QString kScannerWithoutEnterKey = u"ScannerWithoutEnter"_s;

// The stored form of the password: scrambled the other way round from the configuration strings.
QString PasswordValue(const QString& plain) {
  // Two DESCRAMBLE passes, each keeping the length, so PlainPassword's two SCRAMBLE passes use the
  // same shifts and give back the plain text.
  return u'[' + DescrambleString(DescrambleString(plain, DESCRAMBLE), DESCRAMBLE) + u']';
}

QString PlainPassword(const QString& value) {
  // Drops the first and last character without checking that they are the brackets; a value
  // shorter than two characters gives an empty password.
  const QString scrambled = value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
  return DescrambleString(DescrambleString(scrambled, SCRAMBLE), SCRAMBLE);
}

// The password mask of the database folder's file; the default when the key is missing or empty.
uint32_t ReadPasswordMask(const QString& file) {
  const QString value =
      Platform::Instance().GetPrivateProfileString(kSection, kPasswordMaskKey, QString(), file);
  if (value.trimmed().isEmpty()) return kDefaultPasswordMask;
  // Keeps only the low 20 bits: "1048577" (0x100001) gives 1.
  return static_cast<uint32_t>(StrToLong(value)) & 0xFFFFFu;
}

// Path of the first file a write failed on since the last ResetUnwrittenSettingsFile; empty when
// none failed.
QString& Unwritten() {
  static QString file;
  return file;
}

// Keeps the first file that failed for the operator's message.
bool WriteKey(ConfigRole key, const QString& value, const QString& folder) {
  const QString file = SettingsFilePath(folder);
  if (Platform::Instance().WritePrivateProfileString(kSection, ConfigString(key), value, file))
    return true;
  // Only the first failure is kept, so when both files fail, the one written first is named.
  if (Unwritten().isEmpty()) Unwritten() = file;
  return false;
}

} // namespace

QString SettingsFilePath(const QString& folder) { return folder + u"/tavik.ini"_s; }

bool ReadIniFile(bool writeDefaults, const QString& folder, bool follow, bool* notWritten) {
  if (notWritten != nullptr) *notWritten = false;
  // Every path that reads values ends in this rewrite, so *notWritten becomes true only when the
  // read succeeded and the write back failed.
  const auto rewrite = [notWritten] {
    const bool written = WriteIniFile();
    if (notWritten != nullptr) *notWritten = !written;
    return written;
  };
  Platform& platform = Platform::Instance();
  const QString file = SettingsFilePath(folder);
  const ConfigRole keys[] = {ConfigRole::FolderKey, ConfigRole::PortKey, ConfigRole::ComputerKey,
                             ConfigRole::PasswordKey};
  QStringList values;
  // Keys are read in this order and reading stops at the first empty one, so values holds a
  // prefix: fewer than four means an incomplete file, and values[0] is the folder key whenever
  // anything was read.
  for (const ConfigRole key : keys) {
    const QString value =
        platform.GetPrivateProfileString(kSection, ConfigString(key), QString(), file);
    if (value.isEmpty()) break;
    values.append(value);
  }
  const QString folderValue = values.value(0);
  // The reference is followed once, with follow and writeDefaults off, so a second reference is
  // not followed and a referenced incomplete file fails instead of getting defaults; "." or the
  // folder itself means no reference.
  if (follow && !folderValue.isEmpty() && folderValue != kSameFolder && folderValue != folder)
    return ReadIniFile(false, folderValue, false, notWritten);

  if (values.size() < 4) {
    // First-run defaults: this folder becomes the database folder and the local computer the
    // server, with the default port and password; the mask still comes from the file when it names
    // one.
    if (!writeDefaults) return false;
    g_ulPasswordMask = ReadPasswordMask(file);
    g_strDatabaseFolder = folder;
    g_lServerPort = kDefaultServerPort;
    g_strServerComputer = platform.GetLocalComputerName();
    g_strDatabasePassword = ConfigString(ConfigRole::DefaultPassword);
    return rewrite();
  }
  // The folder holding the complete file is the database folder, whatever its folder key says.
  g_strDatabaseFolder = folder;
  g_lServerPort = StrToLong(values[1]);
  g_strServerComputer = values[2];
  g_strDatabasePassword = PlainPassword(values[3]);
  g_ulPasswordMask = ReadPasswordMask(file);
  return rewrite();
}

QString UnwrittenSettingsFile() { return Unwritten(); }

void ResetUnwrittenSettingsFile() { Unwritten().clear(); }

bool WriteIniFile() {
  ResetUnwrittenSettingsFile();
  bool ok = true;
  if (g_strProgramFolder != g_strDatabaseFolder) {
    // The program folder's file only refers on: the server values and the password left in it
    // from the time both folders were one would go stale (or be a stray copy of the secret).
    ok = WriteKey(ConfigRole::FolderKey, g_strDatabaseFolder, g_strProgramFolder) &&
         WriteKey(ConfigRole::PortKey, QString(), g_strProgramFolder) &&
         WriteKey(ConfigRole::ComputerKey, QString(), g_strProgramFolder) &&
         WriteKey(ConfigRole::PasswordKey, QString(), g_strProgramFolder);
  }
  // The database folder's keys are written even when the program folder's failed, because ok is
  // tested last; within each file the chain stops at the first failed key, leaving later keys as
  // they were.
  return WriteKey(ConfigRole::FolderKey, kSameFolder, g_strDatabaseFolder) &&
         WriteKey(ConfigRole::PortKey, QString::number(g_lServerPort), g_strDatabaseFolder) &&
         WriteKey(ConfigRole::ComputerKey, g_strServerComputer, g_strDatabaseFolder) &&
         WriteKey(ConfigRole::PasswordKey, PasswordValue(g_strDatabasePassword),
                  g_strDatabaseFolder) &&
         ok;
}

bool WriteIniPassword() {
  ResetUnwrittenSettingsFile();
  return WriteKey(ConfigRole::PasswordKey, PasswordValue(g_strDatabasePassword),
                  g_strDatabaseFolder);
}

QString ReadFolderKey(const QString& file) {
  QString folder = Platform::Instance().GetPrivateProfileString(
      kSection, ConfigString(ConfigRole::FolderKey), QString(), file);
  // Drops one closing "/" but keeps a lone "/": "/data/" gives "/data".
  if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

bool AttachDatabaseFolder(const QString& folder, const QString& valuesFile) {
  bool notWritten = false;
  // With follow off, the folder's own file decides: a complete one gives its values and the
  // rewrite, while an incomplete one returns false with the globals untouched and notWritten
  // false.
  if (ReadIniFile(false, folder, false, &notWritten)) return true;
  // The folder's file was complete and only its rewrite failed, so valuesFile is not consulted.
  if (notWritten) return false;
  Platform& platform = Platform::Instance();
  const auto value = [&](ConfigRole key) {
    return platform.GetPrivateProfileString(kSection, ConfigString(key), QString(), valuesFile);
  };
  const QString port = value(ConfigRole::PortKey);
  const QString computer = value(ConfigRole::ComputerKey);
  const QString password = value(ConfigRole::PasswordKey);
  g_strDatabaseFolder = folder;
  // Each key that valuesFile lacks falls back to the same default as a first run.
  g_lServerPort = port.isEmpty() ? kDefaultServerPort : StrToLong(port);
  g_strServerComputer = computer.isEmpty() ? platform.GetLocalComputerName() : computer;
  g_strDatabasePassword =
      password.isEmpty() ? ConfigString(ConfigRole::DefaultPassword) : PlainPassword(password);
  g_ulPasswordMask = ReadPasswordMask(SettingsFilePath(folder));
  // Rewriting makes the folder's file complete with these values and points the program folder's
  // file at it when the two folders differ.
  return WriteIniFile();
}

// Looks in g_strDatabaseFolder, so this must run after that global is set.
void ReadOptionMarkers() {
  const auto present = [](const QString& name) {
    QStringList files;
    // A folder that cannot be searched counts as one without the file.
    return Platform::Instance().ListFiles(g_strDatabaseFolder, name, &files) && !files.isEmpty();
  };
  g_bNoSameTitleWarning = present(u"nowarnonsametitle.tavoption"_s);
  g_bNoBackupPrompt = present(u"nobackupprompt.tavoption"_s);
  g_bTerminatingSpace = present(u"terminatingspace.tavoption"_s);
}

void ReadWorkstationSettings() {
  const QString value = Platform::Instance().GetPrivateProfileString(
      kSection, kScannerWithoutEnterKey, QString(), SettingsFilePath(g_strProgramFolder));
  // Only "1" after trimming switches it on; a missing key, "0" or any other text gives false.
  g_bScannerWithoutEnter = value.trimmed() == u"1"_s;
}

bool WriteScannerWithoutEnter(bool on) {
  ResetUnwrittenSettingsFile();
  // The flag is set before writing, so this run uses the new value even when the file cannot be
  // written.
  g_bScannerWithoutEnter = on;
  const QString file = SettingsFilePath(g_strProgramFolder);
  if (Platform::Instance().WritePrivateProfileString(kSection, kScannerWithoutEnterKey,
                                                     on ? u"1"_s : u"0"_s, file))
    return true;
  Unwritten() = file;
  return false;
}
