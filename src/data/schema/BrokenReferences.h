#pragma once

#include <QString>
#include <QStringList>

class Database;

// References of rows that lead nowhere. Files of the Windows program may hold them, and so may
// libraries that earlier versions of this program upgraded (they kept such references and named
// the rows). They are emptied once, the rows kept and named to staff; from then on the library's
// header says that its relations are kept whole (SQLite's user version), and the library's verdict
// takes a reference that leads nowhere for damage: the rows of another table's pages read in a
// table's place, or a table's rows lost to another.
class BrokenReferences {
public:
  // Whether the library's relations have been kept whole since they were last emptied.
  static bool KeptWhole(Database& db);
  // Empties every reference that leads nowhere (the rows stay) and marks the relations as kept
  // whole; one line per relation, for Paragraph. Inside the caller's transaction, with foreign
  // keys off.
  static QStringList Empty(Database& db);
  // The paragraph that names the rows whose references were emptied, for staff.
  static QString Paragraph(const QStringList& lines);
};
