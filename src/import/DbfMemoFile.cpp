/*
 * Reads memo texts from the memo file of a dBASE or FoxPro table. For the dBASE IV and FoxPro
 * forms, the constructor reads the block size from the file header; dBASE III uses the default of
 * 512. Memo turns a block number into a byte offset. It then reads either up to the end mark
 * (dBASE III) or the length given in an 8-byte block head (the other two forms).
 */
#include "import/DbfMemoFile.h"

#include "import/ImportSourceError.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// dBASE III memos end at the first end-of-file mark; they are read in pieces of this size.
constexpr int64_t kDbase3ReadStep = 4096;
// A dBASE IV memo block begins with this mark and the memo's length.
constexpr uint32_t kDbase4BlockMark = 0x0008FFFF;

} // namespace

DbfMemoFile::DbfMemoFile(const QString& path, Form form) : m_file(path), m_form(form) {
  if (form == Form::DBase3) return;
  const QByteArray header = m_file.ReadAt(0, 22, u"Kopf der Memodatei"_s);
  const auto* b = reinterpret_cast<const uchar*>(header.constData());
  // FoxPro keeps the block size big-endian at byte 6, dBASE IV little-endian at byte 20; the 22
  // bytes read cover both.
  m_blockSize =
      form == Form::FoxPro ? qFromBigEndian<quint16>(b + 6) : qFromLittleEndian<quint16>(b + 20);
  // A dBASE IV size of 0 falls back to 512; a FoxPro size of 0 is refused, since every block would
  // then start at offset 0.
  if (form == Form::DBase4 && m_blockSize == 0) m_blockSize = 512;
  if (m_blockSize == 0) throw ImportSourceError(path, u"Blockgröße der Memodatei 0"_s);
}

QByteArray DbfMemoFile::Memo(uint32_t block) {
  // A 64-bit product: block 10 with 512-byte blocks starts at 5120, and no block number can
  // overflow it.
  const int64_t start = int64_t(block) * m_blockSize;
  const QString what = u"Memo im Block "_s + QString::number(block);
  switch (m_form) {
    case Form::DBase3: {
      if (start >= m_file.Size()) throw ImportSourceError(m_file.Path(), what + u" fehlt"_s);
      QByteArray memo;
      for (int64_t at = start;; at += kDbase3ReadStep) {
        const QByteArray piece = m_file.ReadUpTo(at, kDbase3ReadStep);
        const qsizetype end = piece.indexOf('\x1a');
        // Bytes after the first 0x1A in the piece are dropped.
        if (end >= 0) return memo + piece.left(end);
        // A memo without its end mark: the file was cut.
        if (piece.size() < kDbase3ReadStep)
          throw ImportSourceError(m_file.Path(), what + u" ohne Endezeichen"_s);
        memo += piece;
      }
    }
    case Form::DBase4: {
      const QByteArray head = m_file.ReadAt(start, 8, what);
      const auto* b = reinterpret_cast<const uchar*>(head.constData());
      if (qFromLittleEndian<quint32>(b) != kDbase4BlockMark)
        throw ImportSourceError(m_file.Path(), what + u" ohne Blockkopf"_s);
      const uint32_t length = qFromLittleEndian<quint32>(b + 4);
      // The stored length includes the 8-byte head: a length of 20 gives 12 bytes of memo.
      if (length < 8) throw ImportSourceError(m_file.Path(), what + u" mit falscher Länge"_s);
      return m_file.ReadAt(start + 8, length - 8, what);
    }
    case Form::FoxPro: {
      const QByteArray head = m_file.ReadAt(start, 8, what);
      const auto* b = reinterpret_cast<const uchar*>(head.constData());
      // Here the length is big-endian and does not include the head.
      return m_file.ReadAt(start + 8, qFromBigEndian<quint32>(b + 4), what);
    }
  }
  return {};
}
