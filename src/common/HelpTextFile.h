#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// One entry of a help-text file: the help id of a dialog and its text (lines joined with CR LF).
struct HelpTextEntry {
  int16_t helpId = 0;
  QString text;

  friend bool operator==(const HelpTextEntry&, const HelpTextEntry&) = default;
};

// A help-text file read into its entries, in file order.
//
// Each entry starts with a marker line "@HTID" + help id; the lines up to the next marker or the
// end of the file are its text. Lines end with CR LF or a lone LF. Text before the first marker
// belongs to no entry. An id named twice gives two entries; whoever stores them keeps the later.
class HelpTextFile {
public:
  // The bytes are read as UTF-8 when they are valid UTF-8, otherwise as Windows-1252.
  explicit HelpTextFile(const QByteArray& bytes);

  // Reads the file at path; nothing when it cannot be opened.
  static std::optional<HelpTextFile> Open(const QString& path);

  const QList<HelpTextEntry>& Entries() const { return m_entries; }

private:
  QList<HelpTextEntry> m_entries;
};

// The bytes of the standard help-text file "tavikstdht.txt" that is compiled into the program.
QByteArray StandardHelpTextFile();
// Its name in the database folder, where the first open of a library puts it.
QString StandardHelpTextFileName();
