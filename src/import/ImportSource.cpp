/*
 * Wraps one import file as a list of readable tables and opens each as a SourceTable of the
 * matching reader. The constructor checks the file and fixes the table list once, so OpenTable
 * only has to check a name against that list and dispatch on the kind.
 */
#include "import/ImportSource.h"

#include "import/DbfTable.h"
#include "import/HandOverTable.h"
#include "import/ImportSourceError.h"
#include "import/TextTable.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

ImportSource::ImportSource(const QString& path, ImportSourceKind kind)
    : m_path(path), m_kind(kind) {
  // The check precedes any reader, so a missing path fails with this message and never reaches a
  // reader.
  if (!QFileInfo(path).isFile()) throw ImportSourceError(path, u"Datei nicht gefunden"_s);
  // Only Access files hold several tables; every other kind offers exactly one table, named by the
  // file's name.
  if (kind == ImportSourceKind::Access)
    m_tables = HandOverTable::AccessTables(path);
  else
    m_tables << QFileInfo(path).fileName();
}

std::unique_ptr<SourceTable> ImportSource::OpenTable(const QString& table) const {
  // Names are matched exactly as Tables() lists them, so a name outside that list is refused
  // before any reader runs.
  if (!m_tables.contains(table))
    throw ImportSourceError(m_path, u"keine Tabelle '"_s + table + u"'"_s);
  switch (m_kind) {
    case ImportSourceKind::Access:
      return HandOverTable::OfAccessFile(m_path, table);
    case ImportSourceKind::Text:
      return std::make_unique<TextTable>(m_path);
    case ImportSourceKind::DBase:
    case ImportSourceKind::FoxPro:
      return std::make_unique<DbfTable>(m_path);
    case ImportSourceKind::Paradox:
      return HandOverTable::OfParadoxFile(m_path);
  }
  return {};
}
