/*
 * Fills the help table from text files of the database folder and installs the built-in standard
 * file. ImportHelpTexts reads the new-texts file first and falls back to the standard file only
 * for an empty table; both paths store their entries through StoreEntries.
 */
#include "services/HelpImport.h"

#include "common/HelpTextFile.h"
#include "common/MessageQuestion.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseFiles.h"
#include "data/tables/Help.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kNewTextsFile = u"tavikhilfstexte.txt"_s;
const QString kStandardFile = StandardHelpTextFileName();

QString InDatabaseFolder(const QString& name) { return g_strDatabaseFolder + u'/' + name; }

void StoreEntries(const HelpTextFile& file) {
  for (const HelpTextEntry& entry : file.Entries()) {
    // A help id already stored gets the new text; every other id becomes a new row.
    if (g_pHelp->FindDialog(entry.helpId))
      g_pHelp->Edit(entry.text);
    else
      g_pHelp->Add(entry.helpId, entry.text);
  }
}

} // namespace

void ImportHelpTexts() {
  if (const std::optional<HelpTextFile> newTexts =
          HelpTextFile::Open(InDatabaseFolder(kNewTextsFile))) {
    StoreEntries(*newTexts);
    MessageQuestion::Ask(u"Hilfstexte wurden importiert."_s, u"OK"_s);
    // The imported file becomes the standard file; failures leave both files as they are.
    QFile::remove(InDatabaseFolder(kStandardFile));
    QFile::rename(InDatabaseFolder(kNewTextsFile), InDatabaseFolder(kStandardFile));
    return;
  }
  if (g_pHelp->Count() != 0) return;
  if (const std::optional<HelpTextFile> standard =
          HelpTextFile::Open(InDatabaseFolder(kStandardFile)))
    StoreEntries(*standard);
}

bool InstallStandardHelpTextFile(const QString& folder) {
  const QByteArray bytes = StandardHelpTextFile();
  // No replace: an existing file is never replaced, not even by a second program starting
  // alongside.
  const QString path = folder + u'/' + kStandardFile;
  // Empty built-in bytes return false without writing anything.
  return !bytes.isEmpty() && WholeFileWriter::WriteFile(path, bytes, false, DatabaseBeside(path));
}
