#include "data/connection/SourceDatabase.h"

#include "data/connection/DatabaseFileOpener.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/jet/JetReader.h"
#include "data/schema/StructureUpgrade.h"
#include "platform/HandOverFolder.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The upgrade of the converted copy: no other program holds it.
constexpr int kOnlyHolderOfTheCopy = 1;

// The program's own table and column names; brackets, since a double-quoted name that the file
// lacks would be read as a text instead of being refused.
QString BracketedSourceName(const QString& name) { return u'[' + name + u']'; }

} // namespace

SourceDatabase::SourceDatabase(JetDatabaseConversion conversion)
    : m_conversion(std::move(conversion)) {}

SourceDatabase::~SourceDatabase() { Close(); }

void SourceDatabase::Open(const QString& path, const QString& connectString) {
  Close();
  try {
    const QString file = JetReader::IsJetFile(path) ? ConvertJetFile(path) : path;
    DatabaseFileOpener::OpenReadOnly(m_db, file, connectString);
  } catch (...) {
    Close();
    throw;
  }
}

QString SourceDatabase::ConvertJetFile(const QString& jetPath) {
  m_convertedFolder = std::make_unique<HandOverFolder>();
  if (!m_convertedFolder->IsValid()) throw DbException(m_convertedFolder->ErrorText());
  const QString copy = m_convertedFolder->FilePath(u"source.db"_s);
  try {
    m_conversion.CopyToNewFile(jetPath, copy);
  } catch (const DbException& error) {
    if ((error.Code() & 0xff) != SQLITE_FULL) throw;
    throw DbException(HandOverFolder::FullText(), error.Code());
  }
  Database upgraded;
  upgraded.Open(copy, false);
  // Older structure versions are brought up to date as at any open (the operator answers the
  // upgrade's questions); a failed upgrade has said why.
  if (UpdateDB(upgraded, {[] { return kOnlyHolderOfTheCopy; }, {}}) != 0)
    throw DbException(u"Die Datenbank konnte nicht auf den aktuellen Stand gebracht werden."_s);
  return copy;
}

void SourceDatabase::Require(const QString& table, const QStringList& columns) {
  QStringList quoted;
  for (const QString& column : columns)
    quoted << BracketedSourceName(column);
  // Preparing the query is enough: the engine names what is missing.
  Statement(m_db,
            u"SELECT "_s + quoted.join(u", "_s) + u" FROM "_s + BracketedSourceName(table) +
                u" LIMIT 0"_s,
            Statement::Dialect::Native);
}

QString SourceDatabase::UnreadableText() {
  return u"Die ausgewählte Datenbank kann nicht gelesen werden: Sie ist nicht erreichbar, "
         u"beschädigt oder keine vollständige Datenbank von TAVIK."_s;
}

void SourceDatabase::Close() {
  m_db.Close();
  // Removes the folder with the converted copy.
  m_convertedFolder.reset();
}
