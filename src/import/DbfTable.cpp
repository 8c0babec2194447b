/*
 * Reads a dBASE or FoxPro table file for the import. The constructor checks the header, turns the
 * field descriptors into source columns and records the positions of the records not marked
 * deleted. When a memo field exists, it also opens the memo file. Record reads one record by that
 * index and converts each field's bytes to a DbValue by field type. Texts are decoded in the code
 * page of the language driver, and memos are fetched from the memo file. The file is read on
 * demand and never held whole.
 */
#include "import/DbfTable.h"

#include "import/DbfMemoFile.h"
#include "import/ImportSourceError.h"
#include "platform/CodePages.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The main header and each field descriptor take 32 bytes; the descriptors follow the main header
// and end with a 0x0D byte.
constexpr int kDbfHeaderSize = 32;
constexpr int kDbfFieldSize = 32;
constexpr char kDbfFieldsEnd = 0x0d;
// The Julian day number of 30.12.1899, day 0 of OleDate.
constexpr int64_t kDbfJulianDayZero = 2415019;
// Turns the milliseconds of a 'T' field into a fraction of a day.
constexpr double kDbfMsPerDay = 86400000.0;
// Record flags are read in chunks of this many records when the index is built.
constexpr int64_t kDbfIndexChunk = 4096;

// Only these versions read a 'B' field as a double.
bool IsVisualFoxPro(uint8_t version) { return version >= 0x30 && version <= 0x32; }

// Version bytes of dBASE III to 5.0 and FoxBase/FoxPro tables, with and without memos.
bool IsDbfVersion(uint8_t version) {
  switch (version) {
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8b:
    case 0x8e:
    case 0xcb:
    case 0xf5:
    case 0xfb:
      return true;
    default:
      // Any other byte is accepted only as a Visual FoxPro version.
      return IsVisualFoxPro(version);
  }
}

// The code page of a language-driver byte (header byte 29), after the driver table of dBASE and
// FoxPro, for the code pages the program reads. 0 names no driver: such tables come from DOS
// programs, whose umlauts code page 850 places as 437 does. Any other byte reads as Windows-1252.
int DbfCodePage(uint8_t driver) {
  switch (driver) {
    case 0x00:
    case 0x02:
    case 0x0a:
    case 0x0c:
    case 0x0e:
    case 0x10:
    case 0x12:
    case 0x14:
    case 0x16:
    case 0x1a:
    case 0x1d:
    case 0x25:
    case 0x37:
    case 0x60:
    case 0x9c:
      return 850;
    case 0x01:
    case 0x09:
    case 0x0b:
    case 0x0d:
    case 0x0f:
    case 0x11:
    case 0x15:
    case 0x18:
    case 0x19:
    case 0x1b:
    case 0x5e:
    case 0x5f:
    case 0x86:
      return 437;
    case 0x1f:
    case 0x22:
    case 0x23:
    case 0x64:
    case 0x87:
      return 852;
    case 0x26:
    case 0x65:
      return 866;
    case 0x9b:
    case 0xc8:
      return 1250;
    case 0xc9:
      return 1251;
    case 0xcb:
      return 1253;
    case 0xca:
      return 1254;
    case 0x7d:
      return 1255;
    case 0x7e:
      return 1256;
    case 0xcc:
      return 1257;
    default:
      return 1252;
  }
}

// Trailing spaces and NUL bytes go, but only leading spaces; "  42\0" gives "42".
QByteArray TrimmedBytes(const char* bytes, int length) {
  while (length > 0 && (bytes[length - 1] == ' ' || bytes[length - 1] == '\0'))
    --length;
  int start = 0;
  while (start < length && bytes[start] == ' ')
    ++start;
  return QByteArray(bytes + start, length - start);
}

// The memo file beside the table: its base name and an extension of any case.
QString FindMemoFile(const QFileInfo& table, const QString& extension) {
  const QDir folder = table.absoluteDir();
  const QString wanted = table.completeBaseName() + u'.' + extension;
  // The extension is compared without case, so BOOKS.FPT is found for BOOKS.dbf even on a file
  // system that tells case apart.
  for (const QString& name : folder.entryList(QDir::Files)) {
    // The base name must still match exactly: for books.dbf, books.FPT matches but BOOKS.fpt does
    // not.
    if (name.compare(wanted, Qt::CaseInsensitive) == 0 &&
        QFileInfo(name).completeBaseName() == table.completeBaseName())
      return folder.filePath(name);
  }
  // An empty path means nothing was found; OpenMemoFile then tries the other extension.
  return {};
}

} // namespace

DbfTable::DbfTable(const QString& path) : m_file(path) {
  const QByteArray head = m_file.ReadAt(0, kDbfHeaderSize, u"Dateikopf"_s);
  const auto* b = reinterpret_cast<const uchar*>(head.constData());
  m_version = b[0];
  // The header holds the stored record count in bytes 4 to 7, the header length in bytes 8 to 9
  // and the record length in bytes 10 to 11, all little-endian; byte 29 is the language driver.
  const uint32_t stored = qFromLittleEndian<quint32>(b + 4);
  m_headerLength = qFromLittleEndian<quint16>(b + 8);
  m_recordLength = qFromLittleEndian<quint16>(b + 10);
  m_codePage = DbfCodePage(b[29]);
  if (!IsDbfVersion(m_version))
    throw ImportSourceError(path, u"keine dBASE- oder FoxPro-Tabelle"_s);
  // The header needs room for the 32-byte main header plus the 0x0D terminator, and each record
  // needs at least its deletion-flag byte.
  if (m_headerLength < kDbfHeaderSize + 1 || m_recordLength < 1)
    throw ImportSourceError(path, u"Dateikopf beschädigt"_s);
  // 64-bit arithmetic: a header of 97 bytes with 1000 records of 50 bytes needs at least 50097
  // bytes, and a shorter file counts as cut. Bytes beyond the stored records are ignored.
  if (stored > INT32_MAX || m_headerLength + int64_t(stored) * m_recordLength > m_file.Size())
    throw ImportSourceError(path, u"Datei abgeschnitten"_s);
  ReadFields(m_file.ReadAt(0, m_headerLength, u"Felder"_s));
  IndexRecords(int32_t(stored));
  // Must come after ReadFields, because it looks for a memo field among m_fields.
  OpenMemoFile();
}

DbfTable::~DbfTable() = default;

void DbfTable::ReadFields(const QByteArray& header) {
  // offset counts from the byte after the deletion flag; hence the + 1 in the length check and in
  // Record.
  int offset = 0;
  for (qsizetype at = kDbfHeaderSize; at + kDbfFieldSize <= header.size(); at += kDbfFieldSize) {
    const char* d = header.constData() + at;
    if (d[0] == kDbfFieldsEnd) break;
    // Byte 11 is the type letter, byte 16 the length and byte 17 the number of decimals; the name
    // is NUL-padded within the first 11 bytes.
    Field field{d[11], offset, uint8_t(d[16]), uint8_t(d[17])};
    offset += field.length;
    // With a record length of 11, the fields may take up to 10 bytes.
    if (offset + 1 > m_recordLength)
      throw ImportSourceError(m_file.Path(), u"Felder länger als der Satz"_s);
    const QString name = FromWindows1252(QByteArray(d, int(qstrnlen(d, 11))));
    SourceColumn column{name, DaoText, field.length};
    switch (field.kind) {
      case 'C':
        break;
      case 'N':
      case 'F':
        // Whole numbers of up to 9 digits always fit int32_t, so they become DaoLong. Wider or
        // fractional numbers become DaoDouble. Value applies the same test, so each value matches
        // its column's type.
        column.type = field.decimals == 0 && field.length < 10 ? DaoLong : DaoDouble;
        break;
      case 'D':
      case 'T':
        column.type = DaoDate;
        break;
      case 'L':
        column.type = DaoBoolean;
        break;
      case 'M':
        column.type = DaoMemo;
        // A memo has no fixed length; the field itself holds only a block reference.
        column.size = 0;
        break;
      case 'I':
        column.type = DaoLong;
        break;
      case 'Y':
        column.type = DaoCurrency;
        break;
      case 'B':
        column.type = IsVisualFoxPro(m_version) ? DaoDouble : DaoLongBinary;
        break;
      case 'G':
      case 'P':
        column.type = DaoLongBinary;
        break;
      case '0': // Visual FoxPro's hidden null flags: no data of the user's
        // The bytes of this field still count in offset, so later fields keep their place, but no
        // column is made for it.
        continue;
      default:
        // An unknown field type refuses the whole table.
        throw ImportSourceError(m_file.Path(), u"Feldtyp '"_s + QChar::fromLatin1(field.kind) +
                                                   u"' wird nicht unterstützt"_s);
    }
    m_fields.push_back(field);
    m_columns.push_back(column);
  }
  // A table whose only descriptors are hidden null flags also has no fields.
  if (m_fields.empty()) throw ImportSourceError(m_file.Path(), u"keine Felder"_s);
}

void DbfTable::IndexRecords(int32_t stored) {
  // Only the record numbers of live records are kept. The index r of Record runs over these, so
  // deleted records are skipped and the remaining records are numbered without gaps.
  m_records.reserve(size_t(stored));
  for (int64_t first = 0; first < stored; first += kDbfIndexChunk) {
    const int64_t count = std::min<int64_t>(kDbfIndexChunk, stored - first);
    // Reading in chunks of 4096 records bounds the memory used: with 100-byte records, each read
    // is 409600 bytes.
    const QByteArray chunk = m_file.ReadAt(m_headerLength + first * m_recordLength,
                                           count * m_recordLength, u"Datensätze"_s);
    for (int64_t i = 0; i < count; ++i) {
      // A first byte of '*' marks a deleted record; any other byte counts as live.
      if (chunk[qsizetype(i * m_recordLength)] != '*') m_records.push_back(uint32_t(first + i));
    }
  }
}

void DbfTable::OpenMemoFile() {
  const bool hasMemo = std::any_of(m_fields.begin(), m_fields.end(),
                                   [](const Field& f) { return f.kind == 'M'; });
  if (!hasMemo) return;
  const QFileInfo table(m_file.Path());
  // A .fpt file is preferred; only when none exists is a .dbt used, read in one of the dBASE
  // forms.
  QString memoPath = FindMemoFile(table, u"fpt"_s);
  DbfMemoFile::Form form = DbfMemoFile::Form::FoxPro;
  if (memoPath.isEmpty()) {
    memoPath = FindMemoFile(table, u"dbt"_s);
    // Version 0x83 reads the .dbt as dBASE III; any other version reads it with dBASE IV block
    // heads.
    form = m_version == 0x83 ? DbfMemoFile::Form::DBase3 : DbfMemoFile::Form::DBase4;
  }
  if (memoPath.isEmpty())
    throw ImportSourceError(m_file.Path(), u"Memodatei (.dbt oder .fpt) fehlt"_s);
  m_memo = std::make_unique<DbfMemoFile>(memoPath, form);
}

QString DbfTable::Decode(const QByteArray& bytes) const { return FromCodePage(m_codePage, bytes); }

std::vector<DbValue> DbfTable::Record(int32_t r) {
  // The record's position is the header length plus its record number in the file times the record
  // length; at() throws std::out_of_range for an index beyond the live records.
  const QByteArray record =
      m_file.ReadAt(m_headerLength + int64_t(m_records.at(size_t(r))) * m_recordLength,
                    m_recordLength, u"Datensatz"_s);
  std::vector<DbValue> values;
  values.reserve(m_fields.size());
  for (const Field& field : m_fields)
    values.push_back(Value(field, record.constData() + 1 + field.offset));
  return values;
}

DbValue DbfTable::Value(const Field& field, const char* bytes) {
  const auto* b = reinterpret_cast<const uchar*>(bytes);
  switch (field.kind) {
    case 'C': {
      QByteArray text(bytes, field.length);
      // Leading spaces stay; trailing spaces and NULs go. A blank field gives null rather than an
      // empty text.
      while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\0'))
        text.chop(1);
      return text.isEmpty() ? DbValue() : DbValue(Decode(text));
    }
    case 'N':
    case 'F': {
      const QByteArray text = TrimmedBytes(bytes, field.length);
      // A field made of nothing but '*' also reads as null.
      if (text.isEmpty() || text.count('*') == text.size()) return {};
      bool ok = false;
      const double number = text.toDouble(&ok);
      if (!ok)
        throw ImportSourceError(m_file.Path(),
                                u"Zahl '"_s + QString::fromLatin1(text) + u"' ungültig"_s);
      // With length 6 and no decimals, "  1234" gives the int32_t 1234.
      if (field.decimals == 0 && field.length < 10) return DbValue(int32_t(number));
      return DbValue(number);
    }
    case 'D': {
      const QByteArray text = TrimmedBytes(bytes, field.length);
      // A blank field or "00000000" means no date.
      if (text.isEmpty() || text == "00000000") return {};
      OleDate date;
      bool okYear = false;
      bool okMonth = false;
      bool okDay = false;
      const int year = text.left(4).toInt(&okYear);
      const int month = text.mid(4, 2).toInt(&okMonth);
      const int day = text.mid(6, 2).toInt(&okDay);
      // The text must be exactly eight digits (year, month, day); a false result from SetDate also
      // counts as invalid.
      if (text.size() != 8 || !okYear || !okMonth || !okDay || !date.SetDate(year, month, day))
        throw ImportSourceError(m_file.Path(),
                                u"Datum '"_s + QString::fromLatin1(text) + u"' ungültig"_s);
      return DbValue(date);
    }
    case 'T': {
      // Two little-endian 32-bit numbers: the Julian day and the milliseconds since midnight.
      const int32_t day = qFromLittleEndian<qint32>(b);
      const int32_t ms = qFromLittleEndian<qint32>(b + 4);
      if (day == 0 && ms == 0) return {};
      // Julian day 2415021 with 43200000 ms gives 2 + 0.5 = 2.5, noon of OleDate's day 2; both
      // numbers 0 mean no value.
      return DbValue(OleDate::FromLinearDays(double(day - kDbfJulianDayZero) + ms / kDbfMsPerDay));
    }
    case 'L':
      // Only the first byte counts; any other byte, such as '?' or a space, gives null.
      switch (bytes[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y':
          return DbValue(true);
        case 'F':
        case 'f':
        case 'N':
        case 'n':
          return DbValue(false);
        default:
          return {};
      }
    case 'M':
      return MemoValue(field, bytes);
    case 'I':
      return DbValue(int32_t(qFromLittleEndian<qint32>(b)));
    case 'Y':
      // The 64-bit little-endian integer becomes the Currency's raw value unchanged.
      return DbValue(Currency::FromRaw(qFromLittleEndian<qint64>(b)));
    case 'B':
      // Outside Visual FoxPro a 'B' column is DaoLongBinary, and its value is always null here.
      if (IsVisualFoxPro(m_version)) return DbValue(qFromLittleEndian<double>(b));
      return {};
    default: // G, P: pictures and objects, which the import cannot use
      return {};
  }
}

DbValue DbfTable::MemoValue(const Field& field, const char* bytes) {
  uint32_t block = 0;
  // A 4-byte field holds the block number in binary, little-endian; a wider field holds it as
  // decimal text, so "      12" is block 12.
  if (field.length == 4) {
    block = qFromLittleEndian<quint32>(bytes);
  } else {
    const QByteArray text = TrimmedBytes(bytes, field.length);
    if (text.isEmpty()) return {};
    bool ok = false;
    block = text.toUInt(&ok);
    if (!ok) throw ImportSourceError(m_file.Path(), u"Memoverweis ungültig"_s);
  }
  // Block 0 means no memo. m_memo exists here, because MemoValue runs only for 'M' fields, and for
  // those OpenMemoFile either opened a memo file or threw.
  if (block == 0) return {};
  const QByteArray memo = m_memo->Memo(block);
  // An empty memo gives null, as a blank character field does.
  return memo.isEmpty() ? DbValue() : DbValue(Decode(memo));
}
