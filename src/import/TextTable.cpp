/*
 * Reads a delimited text file as a source table. The constructor takes the options of the folder's
 * schema.ini. IndexRecords then scans the whole file once: it records where each record ends,
 * guesses column types from the first rows and picks the encoding. Record later reads one record's
 * bytes by those offsets, and Value converts each field by its column type. IndexRecords must run
 * before any header name is decoded, because it sets m_encoding.
 */
#include "import/TextTable.h"

#include "import/DelimitedRecordParser.h"
#include "import/ImportSourceError.h"
#include "platform/CodePage850.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t kTextReadChunk = 1 << 20;
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Whole numbers as the text driver writes them: an optional sign and digits.
bool ParseTextLong(const QByteArray& text, int32_t* value) {
  bool ok = false;
  *value = text.toInt(&ok);
  // toInt accepts a leading '+', which is refused here.
  return ok && !text.startsWith('+');
}

// A decimal number with the file's decimal symbol (no grouping, no exponent).
bool ParseTextDouble(const QByteArray& text, char decimal, double* value) {
  QByteArray plain = text;
  bool seenDigit = false;
  bool seenDecimal = false;
  // Only digits, one decimal symbol (rewritten to '.') and a leading '-' pass. With ',' as the
  // symbol, "3,5" gives 3.5, while "1.000,5" and "-" fail.
  for (qsizetype i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    if (c >= '0' && c <= '9') {
      seenDigit = true;
    } else if (c == decimal && !seenDecimal) {
      seenDecimal = true;
      plain[i] = '.';
    } else if (!(i == 0 && c == '-')) {
      return false;
    }
  }
  bool ok = false;
  *value = plain.toDouble(&ok);
  return seenDigit && ok;
}

// What the scanned values of one column allow.
struct TextColumnGuess {
  bool seen = false;
  bool isLong = true;
  bool isDouble = true;
  bool isDate = true;

  // The narrowest type that every scanned value fits wins; a column whose fields were all empty
  // stays text.
  int16_t Type() const {
    if (!seen) return DaoText;
    if (isLong) return DaoLong;
    if (isDouble) return DaoDouble;
    if (isDate) return DaoDate;
    return DaoText;
  }
};

} // namespace

// m_dateFormat starts from an empty format because it cannot be built without one; it is replaced
// once the schema is known.
TextTable::TextTable(const QString& path) : m_file(path), m_dateFormat(QString()) {
  const QFileInfo info(path);
  const QString schemaPath = info.absoluteDir().filePath(u"schema.ini"_s);
  if (QFileInfo::exists(schemaPath)) {
    SourceFile schemaFile(schemaPath);
    m_schema = TextSchema::Read(
        schemaPath, DecodeTextFile(schemaFile.ReadUpTo(0, schemaFile.Size())), info.fileName());
  }
  if (m_schema.fixedLength)
    throw ImportSourceError(path, u"Textdateien mit fester Spaltenbreite (FixedLength) werden "
                                  u"nicht unterstützt"_s);
  m_dateFormat = TextDateFormat(m_schema.dateTimeFormat);

  std::vector<QByteArray> header;
  std::vector<int16_t> inferred;
  IndexRecords(&header, &inferred);

  // ColN definitions from schema.ini replace the guessed columns, but the records have still been
  // indexed.
  if (!m_schema.columns.empty()) {
    m_columns = m_schema.columns;
    return;
  }
  for (size_t i = 0; i < inferred.size(); ++i) {
    SourceColumn column;
    // Without a header, the columns are named F1, F2 and so on.
    column.name = m_schema.colNameHeader && i < header.size() ? Decode(header[i])
                                                              : u"F"_s + QString::number(i + 1);
    column.type = inferred[i];
    column.size = column.type == DaoText ? 255 : 0;
    m_columns.push_back(column);
  }
}

void TextTable::IndexRecords(std::vector<QByteArray>* header, std::vector<int16_t>* inferred) {
  if (m_file.ReadUpTo(0, kUtf8Bom.size()) == kUtf8Bom) m_dataStart = kUtf8Bom.size();
  // Parser offsets count from bytesStart, the byte after any BOM, so each one is shifted by it to
  // give a file position.
  const int64_t bytesStart = m_dataStart;
  DelimitedRecordParser parser(m_schema.delimiter);
  QStringDecoder utf8(QStringDecoder::Utf8);
  std::vector<TextColumnGuess> guesses;
  bool headerPending = m_schema.colNameHeader;
  int64_t scanned = 0;
  const char decimal = char(m_schema.decimalSymbol.toLatin1());
  const auto onRecord = [&](const std::vector<QByteArray>& fields, int64_t end) {
    if (headerPending) {
      *header = fields;
      guesses.resize(fields.size());
      // The first data record then starts right behind the header.
      m_dataStart = bytesStart + end;
      headerPending = false;
      return;
    }
    // Record takes an int32_t index, so the record count is kept within its range.
    if (m_ends.size() >= size_t(INT32_MAX))
      throw ImportSourceError(m_file.Path(), u"zu viele Datensätze"_s);
    m_ends.push_back(bytesStart + end);
    // Without a header, the first record fixes the number of guessed columns; fields beyond that
    // number are not guessed.
    if (guesses.empty()) guesses.resize(fields.size());
    // Records beyond MaxScanRows are still indexed but no longer vote on types; 0 scans them all.
    if (m_schema.maxScanRows != 0 && scanned >= m_schema.maxScanRows) return;
    ++scanned;
    for (size_t i = 0; i < std::min(fields.size(), guesses.size()); ++i) {
      // Empty fields do not vote, since Value reads them as Null.
      if (fields[i].isEmpty()) continue;
      TextColumnGuess& guess = guesses[i];
      guess.seen = true;
      int32_t whole = 0;
      double number = 0;
      guess.isLong = guess.isLong && ParseTextLong(fields[i], &whole);
      guess.isDouble = guess.isDouble && ParseTextDouble(fields[i], decimal, &number);
      if (guess.isDate) {
        const QString text = QString::fromLatin1(fields[i]);
        guess.isDate = (m_schema.dateTimeFormat.isEmpty() ? DbValue::ParseDateText(text)
                                                          : m_dateFormat.Parse(text))
                           .IsValid();
      }
    }
  };
  for (int64_t at = bytesStart; at < m_file.Size(); at += kTextReadChunk) {
    const QByteArray chunk = m_file.ReadUpTo(at, kTextReadChunk);
    // An empty chunk before the size is reached means the read failed.
    if (chunk.isEmpty()) throw ImportSourceError(m_file.Path(), u"Datei nicht lesbar"_s);
    if (m_schema.characterSet == TextSchema::CharacterSet::Ansi) {
      // The decoder keeps its state across chunks, so a UTF-8 sequence split by a chunk boundary
      // is still judged as a whole.
      [[maybe_unused]] const QString decoded = utf8.decode(chunk); // only its validity counts
    }
    parser.Feed(chunk.constData(), chunk.size(), onRecord);
  }
  parser.Finish(onRecord);
  if (m_schema.characterSet == TextSchema::CharacterSet::Oem)
    m_encoding = Encoding::CodePage850;
  else
    m_encoding = utf8.hasError() || !utf8.isValid() ? Encoding::Windows1252 : Encoding::Utf8;
  // A header line that is all there is still gives the columns.
  if (guesses.empty()) guesses.resize(header->size());
  for (const TextColumnGuess& guess : guesses)
    inferred->push_back(guess.Type());
}

QString TextTable::Decode(const QByteArray& bytes) const {
  switch (m_encoding) {
    case Encoding::Utf8:
      return QString::fromUtf8(bytes);
    case Encoding::Windows1252:
      return FromWindows1252(bytes);
    case Encoding::CodePage850:
      return FromCodePage850(bytes);
  }
  return {};
}

std::vector<DbValue> TextTable::Record(int32_t r) {
  // Record r spans from the end of record r - 1 (or from m_dataStart for the first record) to its
  // own end: record 2 runs from m_ends[1] to m_ends[2].
  const int64_t start = r == 0 ? m_dataStart : m_ends.at(size_t(r) - 1);
  const QByteArray bytes = m_file.ReadAt(start, m_ends.at(size_t(r)) - start, u"Datensatz"_s);
  std::vector<QByteArray> fields;
  DelimitedRecordParser parser(m_schema.delimiter);
  const auto take = [&](const std::vector<QByteArray>& record, int64_t) {
    // Only the first record the parser delivers counts.
    if (fields.empty()) fields = record;
  };
  parser.Feed(bytes.constData(), bytes.size(), take);
  parser.Finish(take);
  std::vector<DbValue> values;
  values.reserve(m_columns.size());
  for (size_t i = 0; i < m_columns.size(); ++i)
    values.push_back(i < fields.size() ? Value(m_columns[i], fields[i]) : DbValue());
  return values;
}

DbValue TextTable::Value(const SourceColumn& column, const QByteArray& bytes) const {
  if (bytes.isEmpty()) return {};
  const char decimal = char(m_schema.decimalSymbol.toLatin1());
  switch (column.type) {
    case DaoBoolean: {
      const QByteArray word = bytes.toLower();
      // Compared in lower case, so "TRUE" and "Yes" count too; any other word gives Null.
      if (word == "true" || word == "-1" || word == "1" || word == "yes") return DbValue(true);
      if (word == "false" || word == "0" || word == "no") return DbValue(false);
      return {};
    }
    case DaoByte:
    case DaoInteger:
    case DaoLong: {
      int32_t value = 0;
      if (!ParseTextLong(bytes, &value)) return {};
      // Values outside the range of Byte or Integer give Null rather than being cut down.
      if (column.type == DaoByte)
        return value >= 0 && value <= 255 ? DbValue(uint8_t(value)) : DbValue();
      if (column.type == DaoInteger)
        return value >= INT16_MIN && value <= INT16_MAX ? DbValue(int16_t(value)) : DbValue();
      return DbValue(value);
    }
    case DaoCurrency:
    case DaoSingle:
    case DaoDouble: {
      double value = 0;
      if (!ParseTextDouble(bytes, decimal, &value)) return {};
      if (column.type == DaoCurrency) return DbValue(Currency::FromDouble(value));
      // Single columns are kept as double values.
      return DbValue(value);
    }
    case DaoDate: {
      const QString text = QString::fromLatin1(bytes);
      const OleDate date = m_schema.dateTimeFormat.isEmpty() ? DbValue::ParseDateText(text)
                                                             : m_dateFormat.Parse(text);
      return date.IsValid() ? DbValue(date) : DbValue();
    }
    default:
      // Text, memo and every other type are decoded with the file's encoding.
      return DbValue(Decode(bytes));
  }
}
