#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one error type of the database layer: an engine failure with the engine's own description.
class DbException : public std::exception {
public:
  // The row a record set stood on was deleted by another connection (Jet's number of it).
  static constexpr int kRecordDeleted = 3167;

  explicit DbException(const QString& description, int code = 0);

  // The engine's description, shown to the operator as it stands.
  const QString& Description() const { return m_description; }
  // The engine's result code (SQLite extended code), 0 for errors of this layer.
  int Code() const { return m_code; }

  // True for the errors that mean the file itself is damaged or no database (SQLite's corrupt and
  // not-a-database): the case in which a copy may be put in its place. A busy, locked,
  // unreachable, write-protected or refused file is not damaged.
  bool IsDamage() const;

  const char* what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_description;
  QByteArray m_utf8;
  int m_code;
};
