#pragma once

#include "import/SourceTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// The file kinds the user import reads. dBASE and FoxPro tables are read alike; the kind only
// says which choice the user made.
enum class ImportSourceKind { Access, Text, DBase, FoxPro, Paradox };

// A file chosen as the source of the user import, opened read-only. Paths and table names pass to
// the readers as values: they never reach a shell, a connect string or SQL text.
class ImportSource {
public:
  // Raises ImportSourceError when the file cannot be read as the kind.
  ImportSource(const QString& path, ImportSourceKind kind);
  virtual ~ImportSource() = default;
  ImportSource(const ImportSource&) = delete;
  ImportSource& operator=(const ImportSource&) = delete;

  // The tables the source offers: the user tables of an Access file, else the file name.
  const QStringList& Tables() const { return m_tables; }
  // Opens one of Tables(); raises ImportSourceError.
  virtual std::unique_ptr<SourceTable> OpenTable(const QString& table) const;

protected:
  // A source whose tables come from elsewhere (tests' readers).
  explicit ImportSource(QStringList tables)
      : m_kind(ImportSourceKind::Access), m_tables(std::move(tables)) {}

private:
  QString m_path;
  ImportSourceKind m_kind;
  QStringList m_tables;
};
