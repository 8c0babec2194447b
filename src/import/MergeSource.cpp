#include "import/MergeSource.h"

#include "data/backup/GzFile.h"
#include "data/connection/DatabaseFiles.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "platform/FileMoves.h"
#include "platform/WholeFileWriter.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The schema name under which the working copy is attached.
const QString kMergeSchema = u"tavik_merge"_s;

bool MergeSourceAttached(Database& db) {
  Statement list(db, u"PRAGMA database_list"_s, Statement::Dialect::Native);
  while (list.Step())
    if (list.ColumnText(1).compare(kMergeSchema, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString MergeViewName(const QString& name) { return u"temp.\""_s + name + u'"'; }

} // namespace

const QString MergeSource::kAppendedTab = u"AppendedTab"_s;
const QString MergeSource::kTreeTab = u"AppTreeTab"_s;
const QString MergeSource::kBooksTab = u"AppBooksTab"_s;
const QString MergeSource::kBookKeywordsTab = u"AppBKeysTab"_s;

MergeSource::MergeSource(Database& own, JetDatabaseConversion conversion)
    : m_own(own), m_source(std::move(conversion)) {}

MergeSource::~MergeSource() {
  try {
    Close();
  } catch (const DbException&) {
    // Closing the connection drops what is left.
  }
}

void MergeSource::DropLeftovers() {
  for (const QString& name : {kAppendedTab, kTreeTab, kBooksTab, kBookKeywordsTab})
    DropLink(name);
  if (MergeSourceAttached(m_own)) m_own.ExecuteNative(u"DETACH DATABASE "_s + kMergeSchema);
  m_attached = false;
}

bool MergeSource::MakeWorkingCopy(const QString& chosenFile, const QString& workingCopy) {
  // The working copy of an earlier run, chosen as the source, would be removed before it is read.
  if (QFileInfo(chosenFile).canonicalFilePath() == QFileInfo(workingCopy).canonicalFilePath())
    return false;
  m_workingCopy = workingCopy;
  if (DatabaseFileExists(workingCopy) && !RemoveDatabaseFile(workingCopy)) return false;
  const bool made =
      QFileInfo(chosenFile).suffix().toUpper() == u"GZ"_s
          ? ExpandGzToFile(chosenFile, workingCopy) >= 1
          : WholeFileWriter::CopyFile(chosenFile, workingCopy, false, DatabaseBeside(workingCopy));
  if (!made) RemoveDatabaseFile(workingCopy);
  return made;
}

void MergeSource::Open(const QString& connectString) {
  DropLeftovers();
  m_source.Open(m_workingCopy, connectString);
  // The media merge writes each title in a savepoint; with the title index's pages its journal
  // spilled to a temporary file (half the merge's time). Set before the views are made: a change
  // of the temporary storage drops them.
  m_own.ExecuteNative(u"PRAGMA temp_store=MEMORY"_s);
  m_journalsInMemory = true;
  // The converted copy of a Jet file, or the working copy itself.
  const QString path = m_source.Db().Path();
  QUrl uri = QUrl::fromLocalFile(path);
  uri.setQuery(u"mode=ro"_s);
  m_own.ExecuteNative(u"ATTACH DATABASE ?1 AS "_s + kMergeSchema,
                      {DbValue(uri.toString(QUrl::FullyEncoded))});
  m_attached = true;
  // The source is read only: a connection that would attach it writable is refused.
  if (sqlite3_db_readonly(m_own.Handle(), kMergeSchema.toUtf8().constData()) != 1) {
    Detach();
    throw DbException(u"Die Datenbank konnte nicht schreibgeschützt geöffnet werden."_s);
  }
}

void MergeSource::LinkTable(const QString& name, const QString& table) {
  // Only a real table of the source: a view there could run anything.
  Statement kind(m_own,
                 u"SELECT name FROM "_s + kMergeSchema +
                     u".sqlite_schema WHERE type='table' AND name=?1 COLLATE NOCASE"_s,
                 Statement::Dialect::Native);
  kind.Bind(1, DbValue(table));
  if (!kind.Step())
    throw DbException(u"Der ausgewählten Datenbank fehlt die Tabelle '"_s + table +
                      u"': Sie ist beschädigt oder keine vollständige Datenbank von TAVIK."_s);
  const QString sourceName = kind.ColumnText(0);
  DropLink(name);
  // With the source rows' own rowids a record set reads the view as a keyset, row by row, instead
  // of as a snapshot read whole (a merge of 20,000 titles took 13 s instead of 9 s).
  m_own.ExecuteNative(u"CREATE TEMP VIEW \""_s + name + u"\" AS SELECT rowid AS rowid, * FROM "_s +
                      kMergeSchema + u".\""_s + sourceName + u'"');
}

void MergeSource::DropLink(const QString& name) {
  m_own.ExecuteNative(u"DROP VIEW IF EXISTS "_s + MergeViewName(name));
}

void MergeSource::Detach() {
  if (m_attached && m_own.IsOpen()) DropLeftovers();
  m_attached = false;
  if (m_journalsInMemory) {
    m_journalsInMemory = false;
    // Sorting large results is faster with the default (Database::Open).
    if (m_own.IsOpen()) m_own.ExecuteNative(u"PRAGMA temp_store=DEFAULT"_s);
  }
}

void MergeSource::Close() {
  Detach();
  m_source.Close();
  if (!m_workingCopy.isEmpty()) RemoveDatabaseFile(m_workingCopy);
  m_workingCopy.clear();
}
