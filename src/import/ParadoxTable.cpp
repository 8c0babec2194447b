#include "import/ParadoxTable.h"

#include "import/ImportSourceError.h"
#include "platform/CodePage850.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <vector>

// pxlib's header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}

using namespace Qt::StringLiterals;

namespace {

// Paradox dates count days from 1.1.0001 (day 1); OleDate counts from 30.12.1899.
constexpr double kParadoxDayZero = 693594.0;
constexpr double kParadoxMsPerDay = 86400000.0;
// The header: record size, header size, file type, block size in KiB, record count, the number
// of the first data block, field count.
constexpr int kParadoxHeaderSize = 0x58;
constexpr int kParadoxFirstBlockAt = 0x0e;
constexpr int kParadoxFieldCountAt = 0x21;
// The file version: 3 (Paradox 3.0) to 0x0c (Paradox 7).
constexpr int kParadoxFileVersionAt = 0x39;
constexpr int kParadoxFirstVersion = 0x03;
constexpr int kParadoxLastVersion = 0x0c;
// A memo field ends with its pointer into the .MB: offset and index, length, modification.
constexpr int kParadoxBlobPointerSize = 10;
// .MB blocks: a single blob (type 2) or a block of small blobs (type 3) with a table of entries.
constexpr char kParadoxSingleBlob = 2;
constexpr char kParadoxSubBlocks = 3;
constexpr int kParadoxSubTableAt = 12;
constexpr int kParadoxSubEntrySize = 5;

// The memo file beside the table, its extension in any case.
QString FindParadoxMemoFile(const QFileInfo& table) {
  const QDir folder = table.absoluteDir();
  for (const QString& name : folder.entryList(QDir::Files)) {
    const QFileInfo info(name);
    if (info.completeBaseName() == table.completeBaseName() &&
        info.suffix().compare(u"mb"_s, Qt::CaseInsensitive) == 0)
      return folder.filePath(name);
  }
  return {};
}

} // namespace

void ParadoxTable::KeepError(px_doc* /*doc*/, int /*level*/, const char* message, void* self) {
  auto* table = static_cast<ParadoxTable*>(self);
  if (table->m_error.isEmpty()) table->m_error = QString::fromUtf8(message).trimmed();
}

void ParadoxTable::DocumentCloser::operator()(px_doc* doc) const {
  PX_close(doc);
  PX_delete(doc);
}

ParadoxTable::ParadoxTable(const QString& path) : m_path(path) {
  CheckHeader();
  m_doc.reset(PX_new3(&ParadoxTable::KeepError, nullptr, nullptr, nullptr, this));
  if (!m_doc) Fail(u"kein Speicher"_s);
  if (PX_open_file(m_doc.get(), QFile::encodeName(path).constData()) < 0) {
    // pxlib refuses the header: mostly for a version byte of no Paradox version.
    const bool paradoxVersion =
        m_fileVersion >= kParadoxFirstVersion && m_fileVersion <= kParadoxLastVersion;
    FailAfterLibrary(paradoxVersion ? u"Tabellenkopf nicht lesbar"_s
                                    : u"unbekannte Dateiversion 0x"_s +
                                          QString::number(m_fileVersion, 16).toUpper());
  }
  const pxhead_t* head = m_doc->px_head;
  m_recordSize = head->px_recordsize;
  m_recordCount = head->px_numrecords;
  m_codePage850 = head->px_doscodepage == 850 || head->px_doscodepage == 437;
  m_record.resize(size_t(m_recordSize));
  pxfield_t* fields = PX_get_fields(m_doc.get());
  int offset = 0;
  for (int i = 0; i < head->px_numfields; ++i) {
    const pxfield_t& px = fields[i];
    Field field{px.px_ftype, offset, px.px_flen};
    offset += px.px_flen;
    if (px.px_flen <= 0 || offset > m_recordSize) Fail(u"Felder länger als der Satz"_s);
    SourceColumn column{FromWindows1252(QByteArray(px.px_fname)), DaoText, px.px_flen};
    switch (px.px_ftype) {
      case pxfAlpha:
        break;
      case pxfDate:
      case pxfTime:
      case pxfTimestamp:
        column.type = DaoDate;
        break;
      case pxfShort:
        column.type = DaoInteger;
        break;
      case pxfLong:
      case pxfAutoInc:
        column.type = DaoLong;
        break;
      case pxfCurrency:
        column.type = DaoCurrency;
        break;
      case pxfNumber:
      case pxfBCD:
        column.type = DaoDouble;
        break;
      case pxfLogical:
        column.type = DaoBoolean;
        break;
      case pxfMemoBLOb:
      case pxfFmtMemoBLOb:
        if (px.px_flen <= kParadoxBlobPointerSize) Fail(u"Memofeld zu kurz"_s);
        column.type = DaoMemo;
        column.size = 0;
        break;
      default: // binary and graphic fields and bytes: nothing the import can use
        column.type = DaoLongBinary;
        break;
    }
    m_fields.push_back(field);
    m_columns.push_back(column);
  }
}

ParadoxTable::~ParadoxTable() = default;

void ParadoxTable::Fail(const QString& detail) const { throw ImportSourceError(m_path, detail); }

void ParadoxTable::FailAfterLibrary(const QString& detail) const {
  // The reader program's diagnostic output reaches the program's (JetReaderProcess).
  if (!m_error.isEmpty()) qWarning("%s", qUtf8Printable(m_error));
  Fail(detail);
}

// pxlib trusts the header; its counts and sizes are checked against the file first.
void ParadoxTable::CheckHeader() {
  SourceFile file(m_path);
  const QByteArray head = file.ReadAt(0, kParadoxHeaderSize, u"Dateikopf"_s);
  const auto* b = reinterpret_cast<const uchar*>(head.constData());
  const int recordSize = qFromLittleEndian<quint16>(b);
  const int headerSize = qFromLittleEndian<quint16>(b + 2);
  const int fileType = b[4];
  const int blockKiB = b[5];
  const int64_t records = qFromLittleEndian<qint32>(b + 6);
  const int fieldCount = qFromLittleEndian<quint16>(b + kParadoxFieldCountAt);
  m_fileVersion = b[kParadoxFileVersionAt];
  if ((fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB) || recordSize == 0 ||
      fieldCount == 0 || fieldCount > recordSize || blockKiB == 0 || blockKiB > 32 ||
      headerSize < kParadoxHeaderSize)
    Fail(u"keine Paradox-Tabelle"_s);
  if (headerSize > file.Size() || records < 0 || records * recordSize > file.Size() - headerSize)
    Fail(u"Datei abgeschnitten"_s);
  const int64_t blockSize = int64_t(blockKiB) * 1024;
  if ((file.Size() - headerSize) % blockSize != 0) Fail(u"Datenblöcke unvollständig"_s);
  // pxlib follows the chain of data blocks (each begins with the number of the next, 0 at the
  // end, blocks counted from 1) while it opens the table, without a check of its own: a chain
  // that leaves the file or comes back to a block would have it read beyond the file or loop
  // for ever.
  const int64_t blocks = (file.Size() - headerSize) / blockSize;
  std::vector<bool> visited(size_t(blocks) + 1);
  for (int64_t block = qFromLittleEndian<quint16>(b + kParadoxFirstBlockAt); block != 0;) {
    if (block > blocks || visited[size_t(block)])
      Fail(u"die Kette der Datenblöcke ist beschädigt"_s);
    visited[size_t(block)] = true;
    const QByteArray next = file.ReadAt(headerSize + (block - 1) * blockSize, 2, u"Datenblock"_s);
    block = qFromLittleEndian<quint16>(next.constData());
  }
}

QString ParadoxTable::Decode(const QByteArray& bytes) const {
  return m_codePage850 ? FromCodePage850(bytes) : FromWindows1252(bytes);
}

std::vector<DbValue> ParadoxTable::Record(int32_t r) {
  if (r < 0 || r >= m_recordCount) Fail(u"Datensatz "_s + QString::number(r) + u" fehlt"_s);
  m_error.clear();
  // The header may promise more records than the data blocks hold.
  if (!PX_get_record(m_doc.get(), r, m_record.data()))
    FailAfterLibrary(u"Datensatz "_s + QString::number(r + 1) + u" nicht lesbar"_s);
  std::vector<DbValue> values;
  values.reserve(m_fields.size());
  for (const Field& field : m_fields)
    values.push_back(Value(field, m_record.data() + field.offset));
  return values;
}

DbValue ParadoxTable::Value(const Field& field, char* data) {
  // An empty field of any type is all zero bytes (a stored 0 has its sign bit set); pxlib does
  // not see that for every type.
  if (std::all_of(data, data + field.length, [](char c) { return c == 0; })) return {};
  switch (field.type) {
    case pxfAlpha: {
      char* text = nullptr;
      const int got = PX_get_data_alpha(m_doc.get(), data, field.length, &text);
      const DbValue value = got > 0 && text ? DbValue(Decode(QByteArray(text))) : DbValue();
      if (text) m_doc->free(m_doc.get(), text);
      return value;
    }
    case pxfDate: {
      long days = 0;
      if (PX_get_data_long(m_doc.get(), data, field.length, &days) <= 0 || days == 0) return {};
      return DbValue(OleDate::FromLinearDays(double(days) - kParadoxDayZero));
    }
    case pxfTime: {
      long ms = 0;
      if (PX_get_data_long(m_doc.get(), data, field.length, &ms) <= 0) return {};
      return DbValue(OleDate::FromLinearDays(double(ms) / kParadoxMsPerDay));
    }
    case pxfTimestamp: {
      double ms = 0;
      if (PX_get_data_double(m_doc.get(), data, field.length, &ms) <= 0 || ms == 0) return {};
      return DbValue(OleDate::FromLinearDays(ms / kParadoxMsPerDay - kParadoxDayZero));
    }
    case pxfShort: {
      short value = 0;
      if (PX_get_data_short(m_doc.get(), data, field.length, &value) <= 0) return {};
      return DbValue(int16_t(value));
    }
    case pxfLong:
    case pxfAutoInc: {
      long value = 0;
      if (PX_get_data_long(m_doc.get(), data, field.length, &value) <= 0) return {};
      return DbValue(int32_t(value));
    }
    case pxfCurrency:
    case pxfNumber: {
      double value = 0;
      if (PX_get_data_double(m_doc.get(), data, field.length, &value) <= 0) return {};
      return field.type == pxfCurrency ? DbValue(Currency::FromDouble(value)) : DbValue(value);
    }
    case pxfBCD: {
      char* text = nullptr;
      const int got =
          PX_get_data_bcd(m_doc.get(), reinterpret_cast<unsigned char*>(data), field.length, &text);
      bool ok = false;
      const double value = got > 0 && text ? QByteArray(text).toDouble(&ok) : 0.0;
      if (text) m_doc->free(m_doc.get(), text);
      return ok ? DbValue(value) : DbValue();
    }
    case pxfLogical: {
      char value = 0;
      if (PX_get_data_byte(m_doc.get(), data, field.length, &value) <= 0) return {};
      return DbValue(value != 0);
    }
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb:
      return MemoValue(field, data);
    default:
      return {};
  }
}

DbValue ParadoxTable::MemoValue(const Field& field, const char* data) {
  const int kept = field.length - kParadoxBlobPointerSize;
  const auto* pointer = reinterpret_cast<const uchar*>(data + kept);
  const uint32_t place = qFromLittleEndian<quint32>(pointer);
  const int64_t length = qFromLittleEndian<qint32>(pointer + 4);
  if (length <= 0) return {};
  if (length <= kept) return DbValue(Decode(QByteArray(data, int(length))));

  if (!m_memoFile) {
    const QString memoPath = FindParadoxMemoFile(QFileInfo(m_path));
    if (memoPath.isEmpty()) Fail(u"Memodatei (.mb) fehlt"_s);
    m_memoFile.emplace(memoPath);
  }
  const int64_t block = place & 0xffffff00u;
  const int index = int(place & 0xffu);
  const QString what = u"Memo an der Stelle "_s + QString::number(block);
  const QByteArray head = m_memoFile->ReadAt(block, kParadoxSubTableAt, what);
  if (index == 0xff) {
    if (head[0] != kParadoxSingleBlob) Fail(what + u" ohne Blockkopf"_s);
    // The single blob's own length, then its modification number, then the text.
    const int64_t stored = qFromLittleEndian<qint32>(head.constData() + 3);
    return DbValue(Decode(m_memoFile->ReadAt(block + 9, std::min(stored, length), what)));
  }
  if (head[0] != kParadoxSubBlocks) Fail(what + u" ohne Blockkopf"_s);
  const QByteArray entry =
      m_memoFile->ReadAt(block + kParadoxSubTableAt + int64_t(index) * kParadoxSubEntrySize,
                         kParadoxSubEntrySize, what);
  const auto* e = reinterpret_cast<const uchar*>(entry.constData());
  // Offset and length in units of 16 bytes; the last byte gives the length of the last unit.
  const int64_t start = block + int64_t(e[0]) * 16;
  const int64_t stored = e[1] == 0 ? 0 : (int64_t(e[1]) - 1) * 16 + e[4];
  return DbValue(Decode(m_memoFile->ReadAt(start, std::min(stored, length), what)));
}
