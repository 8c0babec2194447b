#pragma once

#include <QByteArray>
#include <QString>

class Database;

// The database password. An SQLite file has none of its own, so the password is kept as a salted,
// iterated hash (PBKDF2-HMAC-SHA256, salt and hash in hex) in a one-row table of the file,
// "DbPasswordTab", which is not one of the program's tables: no table means no password. The file
// itself is not encrypted; the password keeps the program (and a merge of a foreign copy) out,
// not a reader of the raw file.
class DatabasePassword {
public:
  static constexpr int kIterations = 20000;
  static constexpr int kSaltSize = 16;
  static constexpr int kHashSize = 32;
  // The engine code of a refused password, as the file format reported it; SQLite's own codes
  // never take this value (its low byte is no SQLite result code).
  static constexpr int kInvalidPasswordCode = 3031;

  // True when the file has a password.
  static bool IsSet(Database& db);
  // True when password opens the file: any password opens a file without one, and "" never opens
  // one with a password.
  static bool Matches(Database& db, const QString& password);
  // Makes password the file's password; "" removes it. One transaction; engine errors reach the
  // caller with the file unchanged.
  static void Set(Database& db, const QString& password);

  // The number a numeric password of the older program stands for: its 32-bit value shifted
  // left by one bit and combined with a fixed mask, in decimal.
  static QString NumericConversion(const QString& password);

  // PBKDF2 (RFC 8018) with HMAC-SHA256.
  static QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                 int length);
};
