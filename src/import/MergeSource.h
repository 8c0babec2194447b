#pragma once

#include "data/connection/SourceDatabase.h"
#include "data/jet/JetDatabaseConversion.h"

#include <QString>
#include <QStringList>

class Database;

// The other database of a merge run, as the own database sees it: a working copy of the chosen
// file (copied, or expanded from a .gz backup), opened through the opener of other databases of
// this program (the own password, a Jet file converted and brought to the current structure),
// then attached read-only to the own connection. Its tables are reached through temporary views
// under fixed names (LinkTable), so nothing of the links is ever written into the database file.
// The working copy is removed, and the source detached, when the object goes.
class MergeSource {
public:
  // The names of the views on the source's tables.
  static const QString kAppendedTab;
  static const QString kTreeTab;
  static const QString kBooksTab;
  static const QString kBookKeywordsTab;

  // own: the program's database; conversion: of Jet files (tests give one with a copier seam).
  explicit MergeSource(Database& own, JetDatabaseConversion conversion = JetDatabaseConversion());
  ~MergeSource();
  MergeSource(const MergeSource&) = delete;
  MergeSource& operator=(const MergeSource&) = delete;

  // Drops the views and detaches a source that an interrupted run left on the connection.
  void DropLeftovers();
  // Copies chosenFile to workingCopy, or expands it there when its extension reads "GZ"
  // whatever its case; an older file there is replaced. False when that failed; nothing is left
  // at workingCopy then.
  bool MakeWorkingCopy(const QString& chosenFile, const QString& workingCopy);
  // Opens the working copy with the password of connectString (";PWD=" + password, "" for
  // none) and attaches it read-only. Throws DbException: a refused password has
  // DatabasePassword::kInvalidPasswordCode.
  void Open(const QString& connectString);
  // Makes name a view on the source's table; throws DbException when the source has no such
  // table. A view of that name is replaced.
  void LinkTable(const QString& name, const QString& table);
  void DropLink(const QString& name);
  // Drops the views, detaches and closes the source and removes the working copy.
  void Close();

  bool IsOpen() const { return m_attached; }
  const QString& WorkingCopy() const { return m_workingCopy; }

private:
  void Detach();

  Database& m_own;
  SourceDatabase m_source;
  QString m_workingCopy;
  bool m_attached = false;
  // Open keeps the connection's savepoint journals in memory until the source is detached.
  bool m_journalsInMemory = false;
};
