#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// Splits the bytes of a delimited text file into records and fields. Fields in double quotes may
// hold the delimiter, line breaks and doubled quotes; blanks around a field outside the quotes
// are dropped, as is a carriage return before the line feed. The bytes come in pieces of any
// size, so that a large file is never held whole; the delimiter and the quote are ASCII, which
// every supported character set keeps as they are.
class DelimitedRecordParser {
public:
  explicit DelimitedRecordParser(char delimiter) : m_delimiter(delimiter) {}

  // Feeds bytes; onRecord(fields, end) is called for each complete record that is not an empty
  // line, end being the offset (counted over all bytes fed) just behind it.
  template <typename OnRecord> void Feed(const char* bytes, int64_t size, OnRecord&& onRecord) {
    for (int64_t i = 0; i < size; ++i) {
      if (Take(bytes[i])) {
        if (!IsEmptyLine()) onRecord(m_fields, m_fed + i + 1);
        m_fields.clear();
        m_lineBytes = 0;
      }
    }
    m_fed += size;
  }
  // Ends the last record when the file does not end with a line break.
  template <typename OnRecord> void Finish(OnRecord&& onRecord) {
    if (m_lineBytes > 0) {
      EndField();
      if (!IsEmptyLine()) onRecord(m_fields, m_fed);
    }
    m_fields.clear();
    m_lineBytes = 0;
  }

private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuoted };

  // True at the end of a record.
  bool Take(char c);
  void EndField();
  bool IsEmptyLine() const { return m_fields.size() == 1 && m_fields[0].isEmpty() && !m_quoted; }

  char m_delimiter;
  State m_state = State::FieldStart;
  QByteArray m_field;
  bool m_quoted = false; // the last field ended was in quotes
  std::vector<QByteArray> m_fields;
  int64_t m_lineBytes = 0;
  int64_t m_fed = 0;
};
