#pragma once

#include "data/schema/CreateStatement.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Database;

// The rows of sqlite_master that hold a statement, compared with what their statements create.
// The engine names every object as its statement does and finds it by name in any letter case;
// it refuses to load a schema whose rows name other objects, kinds or tables, but takes one that
// names them in other letter case (a kind "Trigger" among them). Its DROP, however, removes rows
// by comparing the row's own kind, name and table name with the object's as texts: such a row
// stays behind, an index's row over the pages the DROP freed, a trigger that is read again at
// the next open, a name that refuses the object made again.
class SchemaRows {
public:
  struct Row {
    int64_t rowid = 0;
    QString type;
    QString name;
    QString table;
    QString sql;
    // What sql creates; nothing when it is no statement of a table, index, trigger or view.
    std::optional<CreateStatement> statement;
    // Whether the stored kind, name and table name are texts: a BLOB never equals a text.
    bool texts = true;
  };
  enum class Agreement {
    Same,      // the row names kind, object and table as its statement does
    OtherCase, // it does, in other letter case
    Other,     // a damaged row: a name that is no text, or a statement this layer cannot read
               // (the engine itself refuses a schema whose rows name other objects or tables)
  };

  // Reads every row that holds a statement.
  explicit SchemaRows(Database& db);

  // Whether every row of sqlite_master stores its kind, name, table name and statement as texts:
  // the engine takes a BLOB for its text when it loads the schema, but no look-up by name ever
  // equals it, so the open's checks miss the object and make it again under a name it holds.
  static bool AllTexts(Database& db);

  const std::vector<Row>& Rows() const { return m_rows; }
  Agreement Of(const Row& row) const;
  bool AllAgree() const;

  // Writes each row that differs from its statement only in letter case as its statement names
  // it, so that a DROP finds it, and makes every connection read the schema again. A damaged row
  // is left as it is: no change of the schema commits while it exists (SchemaTransaction). Run it
  // inside the transaction of the change that needs it.
  static void Align(Database& db);
  // Runs edit, which writes sqlite_master itself, with the engine's guard of the schema lifted
  // for it alone; afterwards the connection reads the schema again from the file.
  static void Edit(Database& db, const std::function<void()>& edit);

private:
  // The table name the engine records for the statement's object.
  QString TableOf(const CreateStatement& statement) const;

  std::vector<Row> m_rows;
};
