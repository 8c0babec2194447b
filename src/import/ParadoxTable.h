#pragma once

#include "import/SourceFile.h"
#include "import/SourceTable.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct px_doc;

// A Paradox table (.db of Paradox 5 to 7) read through pxlib, text decoded by the table's code
// page. pxlib's own reading of memo files aborts on every .MB file in the version Debian ships,
// so it is never asked to open one: memo text longer than the part kept in the record is read
// from the .MB beside the table here. Dates of 0 are Null.
//
// pxlib loops, seeks far beyond the file or crashes on some damaged tables that pass the checks
// of the header in front of it: the program never reads a table itself, only its reader program
// does (JetReaderProcess), which hands the records over.
class ParadoxTable : public SourceTable {
public:
  explicit ParadoxTable(const QString& path);
  ~ParadoxTable() override;

  int32_t RecordCount() const override { return m_recordCount; }
  std::vector<DbValue> Record(int32_t r) override;

  // The handler pxlib reports its errors to: keeps the first message of the current call.
  static void KeepError(px_doc* doc, int level, const char* message, void* self);

private:
  struct Field {
    char type;
    int offset;
    int length;
  };

  void CheckHeader();
  QString Decode(const QByteArray& bytes) const;
  DbValue Value(const Field& field, char* data);
  DbValue MemoValue(const Field& field, const char* data);
  // Refuses the table with detail, a German phrase for the operator.
  [[noreturn]] void Fail(const QString& detail) const;
  // The same after pxlib failed: its English message goes to the diagnostic output only.
  [[noreturn]] void FailAfterLibrary(const QString& detail) const;

  // Closes what pxlib opened and frees the document, also after a failed open.
  struct DocumentCloser {
    void operator()(px_doc* doc) const;
  };

  QString m_path;
  std::unique_ptr<px_doc, DocumentCloser> m_doc;
  int m_recordSize = 0;
  int32_t m_recordCount = 0;
  int m_fileVersion = 0; // the header's version byte
  bool m_codePage850 = false;
  std::vector<Field> m_fields;
  std::vector<char> m_record;
  std::optional<SourceFile> m_memoFile;
  QString m_error;
};
