#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A source of the user import that cannot be read: a missing, damaged or unsupported file. The
// text names the file and what is wrong with it and is shown to the user as it stands.
class ImportSourceError : public std::exception {
public:
  explicit ImportSourceError(const QString& text) : m_text(text), m_utf8(text.toUtf8()) {}
  // "Die Importdatei '<path>' kann nicht gelesen werden (<detail>)."
  ImportSourceError(const QString& path, const QString& detail);

  const QString& Text() const { return m_text; }
  const char* what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_text;
  QByteArray m_utf8;
};
