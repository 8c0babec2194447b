/*
 * Keeps the database password as one row of DbPasswordTab: a hex salt, a hex PBKDF2-HMAC-SHA256
 * hash and the iteration count used. Set writes a fresh salt and hash, or drops the table, in one
 * transaction. Matches recomputes the hash from the stored salt and count and compares it in full.
 * Pbkdf2Sha256 serves both, so they derive the same bytes from the same inputs.
 */
#include "data/connection/DatabasePassword.h"

#include "common/Conversions.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

// A stored iteration count outside this range is not one this program wrote; it is refused
// rather than computed, so a doctored file cannot hold the open for minutes.
constexpr int64_t kMostIterations = 10'000'000;
constexpr uint32_t kNumericMask = 0x5C3A96E1u;

// Step yields true only when sqlite_master returned a row, so a file without the table reads as
// having no password.
bool TableExists(Database& db) {
  Statement probe(db, u"SELECT 1 FROM sqlite_master WHERE type='table' AND name='DbPasswordTab'"_s,
                  Statement::Dialect::Native);
  return probe.Step();
}

// Equal length and content, compared without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

} // namespace

bool DatabasePassword::IsSet(Database& db) {
  if (!TableExists(db)) return false;
  Statement row(db, u"SELECT 1 FROM DbPasswordTab"_s, Statement::Dialect::Native);
  return row.Step();
}

bool DatabasePassword::Matches(Database& db, const QString& password) {
  // A missing or empty table means no password, so any input passes, even ""; "" is refused only
  // past this point.
  if (!TableExists(db)) return true;
  Statement row(db, u"SELECT Salt, Hash, Iterations FROM DbPasswordTab"_s,
                Statement::Dialect::Native);
  if (!row.Step()) return true;
  if (password.isEmpty()) return false;
  const QByteArray salt = QByteArray::fromHex(row.ColumnText(0).toLatin1());
  const QByteArray hash = QByteArray::fromHex(row.ColumnText(1).toLatin1());
  const int64_t iterations = row.ColumnInt64(2);
  // A count outside 1..kMostIterations, or a hash that does not decode to kHashSize bytes, is
  // refused before any derivation runs.
  if (iterations < 1 || iterations > kMostIterations || hash.size() != kHashSize) return false;
  return SameBytes(Pbkdf2Sha256(password.toUtf8(), salt, static_cast<int>(iterations), kHashSize),
                   hash);
}

void DatabasePassword::Set(Database& db, const QString& password) {
  Transaction transaction(db);
  if (password.isEmpty()) {
    Statement(db, u"DROP TABLE IF EXISTS DbPasswordTab"_s, Statement::Dialect::Native).Step();
  } else {
    // Each Set draws a fresh random salt, filled as 16 / 4 = 4 words of 32 bits.
    QByteArray salt(kSaltSize, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltSize / sizeof(quint32));
    // The CHECK keeps the table to one row, so INSERT OR REPLACE on Row 1 overwrites the previous
    // password instead of adding one.
    Statement(db,
              u"CREATE TABLE IF NOT EXISTS DbPasswordTab (Row INTEGER PRIMARY KEY CHECK (Row = 1), "
              u"Salt TEXT NOT NULL, Hash TEXT NOT NULL, Iterations INTEGER NOT NULL)"_s,
              Statement::Dialect::Native)
        .Step();
    Statement write(db,
                    u"INSERT OR REPLACE INTO DbPasswordTab (Row, Salt, Hash, Iterations) "
                    u"VALUES (1, ?, ?, ?)"_s,
                    Statement::Dialect::Native);
    write.Bind(1, DbValue(QString::fromLatin1(salt.toHex())));
    write.Bind(2, DbValue(QString::fromLatin1(
                      Pbkdf2Sha256(password.toUtf8(), salt, kIterations, kHashSize).toHex())));
    write.BindInt64(3, kIterations);
    write.Step();
  }
  // Commit is reached only when every statement above ran without throwing.
  transaction.Commit();
}

QString DatabasePassword::NumericConversion(const QString& password) {
  const uint32_t value = static_cast<uint32_t>(StrToLong(password));
  return QString::number(static_cast<int32_t>((value << 1) ^ kNumericMask));
}

QByteArray DatabasePassword::Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt,
                                          int iterations, int length) {
  // HMAC-SHA256 written out over two reused hash objects: the iterations dominate the open of a
  // database with a password, and this is far quicker than a fresh MAC object per round.
  constexpr int kBlock = 64;
  // A key longer than the 64-byte block is first hashed to 32 bytes; either way it is zero-padded
  // to 64, as HMAC requires.
  QByteArray key = password.size() > kBlock
                       ? QCryptographicHash::hash(password, QCryptographicHash::Sha256)
                       : password;
  key.resize(kBlock, '\0');
  QByteArray innerPad(kBlock, Qt::Uninitialized);
  QByteArray outerPad(kBlock, Qt::Uninitialized);
  for (int i = 0; i < kBlock; ++i) {
    innerPad[i] = static_cast<char>(key[i] ^ 0x36);
    outerPad[i] = static_cast<char>(key[i] ^ 0x5c);
  }
  QCryptographicHash inner(QCryptographicHash::Sha256);
  QCryptographicHash outer(QCryptographicHash::Sha256);
  // Computes the HMAC over first followed by second without concatenating them; the result is
  // copied out before the next reset reuses outer.
  const auto hmac = [&](QByteArrayView first, QByteArrayView second) {
    inner.reset();
    inner.addData(innerPad);
    inner.addData(first);
    inner.addData(second);
    outer.reset();
    outer.addData(outerPad);
    outer.addData(inner.resultView());
    return outer.resultView().toByteArray();
  };

  QByteArray derived;
  // Each block adds 32 bytes: a length of 32 runs block 1 only, while a length of 40 runs blocks 1
  // and 2 and keeps 40 of the 64 bytes.
  for (uint32_t block = 1; derived.size() < length; ++block) {
    const char index[4] = {static_cast<char>(block >> 24), static_cast<char>(block >> 16),
                           static_cast<char>(block >> 8), static_cast<char>(block)};
    // Round one hashes the salt followed by the block number as four big-endian bytes; each later
    // round hashes the previous output, and t gathers the XOR of all rounds.
    QByteArray u = hmac(salt, QByteArrayView(index, 4));
    QByteArray t = u;
    char* sum = t.data();
    for (int i = 1; i < iterations; ++i) {
      u = hmac(u, {});
      const char* round = u.constData();
      for (qsizetype k = 0; k < t.size(); ++k)
        sum[k] = static_cast<char>(sum[k] ^ round[k]);
    }
    derived += t;
  }
  return derived.left(length);
}
