#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The files a move into the data folder takes along, each with its size and SHA-256 digest as it
// was copied. Written whole into the staging folder once every copy stands, the list says that the
// staging is complete; renamed into the data folder once the files are in place, it is the marker
// that the move is done. A resumed move checks files against it: it never finishes with a copy of
// a file that changed since, and never removes an original that differs from its copy.
class MoveManifest {
public:
  struct Entry {
    QString name;
    qint64 size = 0;
    QByteArray digest;
  };

  // The entry of the file at path under name; nullopt when the file cannot be read.
  static std::optional<Entry> Describe(const QString& path, const QString& name);
  // True when the file at path is the one the entry describes.
  static bool Matches(const QString& path, const Entry& entry);

  void Add(Entry entry) { m_entries.append(std::move(entry)); }
  const QList<Entry>& Entries() const { return m_entries; }

  // Writes the list whole and synced; false when that failed.
  bool Write(const QString& path) const;
  // The list at path; nullopt when it is missing, unreadable, or names anything but a plain file
  // name (the names become paths in both folders).
  static std::optional<MoveManifest> Read(const QString& path);

private:
  QList<Entry> m_entries;
};
