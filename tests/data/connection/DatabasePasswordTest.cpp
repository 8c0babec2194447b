/*
 * Tests password protection of program databases: key derivation is checked against fixed vectors,
 * and the numeric form of a password against its own shift-and-mask formula. A fixture creates
 * databases with or without a password in a temporary folder. Its OpenError helper turns a
 * DatabaseFileOpener::Open call into a result code, 0 on success, so each case is a single
 * comparison. The last test checks which SQLite result codes DbException counts as damage to the
 * file.
 */
#include "data/connection/DatabasePassword.h"

#include "data/connection/DatabaseFileOpener.h"
#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DatabasePasswordTest, Pbkdf2MatchesThePublishedVectors) {
  // RFC 7914, section 11 (two blocks), and the common c=4096 vector.
  EXPECT_EQ(DatabasePassword::Pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  EXPECT_EQ(DatabasePassword::Pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(DatabasePasswordTest, NumericConversionShiftsAndMasksThe32BitValue) {
  EXPECT_EQ(DatabasePassword::NumericConversion(u"0"_s),
            QString::number(static_cast<int32_t>(0x5C3A96E1u)));
  // With "1234", the value is shifted to 2468 and then XORed with the same constant that "0"
  // yields alone.
  EXPECT_EQ(DatabasePassword::NumericConversion(u"1234"_s),
            QString::number(static_cast<int32_t>((1234u << 1) ^ 0x5C3A96E1u)));
  // The top bit is shifted out within 32 bits.
  EXPECT_EQ(DatabasePassword::NumericConversion(u"-1"_s),
            QString::number(static_cast<int32_t>(0xFFFFFFFEu ^ 0x5C3A96E1u)));
}

class DatabaseFileOpenerTest : public ::testing::Test {
protected:
  // An empty password leaves the new file unprotected, because Set is skipped.
  QString MakeDatabase(const QString& name, const QString& password) {
    const QString path = m_dir.filePath(name);
    Database db;
    db.Open(path, true);
    CreateSchema(db);
    if (!password.isEmpty()) DatabasePassword::Set(db, password);
    return path;
  }
  // On failure, the handle must also be closed, so a rejected password never leaves a usable
  // connection behind.
  static int OpenError(const QString& path, const QString& connect) {
    Database db;
    try {
      DatabaseFileOpener::Open(db, path, connect);
    } catch (const DbException& error) {
      EXPECT_FALSE(db.IsOpen());
      return error.Code();
    }
    EXPECT_TRUE(db.IsOpen());
    return 0;
  }

  FakePlatform m_platform;
  TempDir m_dir;
};

TEST_F(DatabaseFileOpenerTest, OpensADatabaseOfTheProgramWithItsPassword) {
  const QString locked = MakeDatabase(u"mit.db"_s, u"Geheim 1"_s);
  const QString open = MakeDatabase(u"ohne.db"_s, {});
  EXPECT_EQ(OpenError(locked, u";PWD=Geheim 1"_s), 0);
  EXPECT_EQ(OpenError(locked, u";PWD=geheim 1"_s), DatabasePassword::kInvalidPasswordCode);
  // A locked file reports a missing connect string with the same code as a wrong password.
  EXPECT_EQ(OpenError(locked, QString()), DatabasePassword::kInvalidPasswordCode);
  // A password given to a file without one is not asked for, as before.
  EXPECT_EQ(OpenError(open, u";PWD=egal"_s), 0);
  EXPECT_EQ(OpenError(open, QString()), 0);
  // Everything after ";PWD=" is taken as the password, later semicolons included.
  EXPECT_EQ(DatabaseFileOpener::PasswordOf(u";PWD=a;b"_s), u"a;b"_s);
  EXPECT_EQ(DatabaseFileOpener::PasswordOf(QString()), QString());

  // A second password replaces the first; removing it opens the file to all.
  {
    // The scope closes this handle before the next opens, so these checks see the second password
    // stored in the file.
    Database db;
    DatabaseFileOpener::Open(db, locked, u";PWD=Geheim 1"_s);
    DatabasePassword::Set(db, u"Zwei"_s);
  }
  EXPECT_EQ(OpenError(locked, u";PWD=Geheim 1"_s), DatabasePassword::kInvalidPasswordCode);
  EXPECT_EQ(OpenError(locked, u";PWD=Zwei"_s), 0);
}

TEST_F(DatabaseFileOpenerTest, TellsDamageFromOtherFailures) {
  ASSERT_TRUE(m_dir.writeFile(u"leer.db"_s, {}));
  ASSERT_TRUE(m_dir.writeFile(u"kaputt.db"_s, QByteArray(4096, 'x')));
  // Masking with 0xFF keeps only the primary result code, so extended codes compare equal to their
  // base code.
  EXPECT_EQ(OpenError(m_dir.filePath(u"leer.db"_s), {}) & 0xFF, SQLITE_NOTADB);
  EXPECT_EQ(OpenError(m_dir.filePath(u"kaputt.db"_s), {}) & 0xFF, SQLITE_NOTADB);
  // Never created: a missing file stays missing.
  EXPECT_EQ(OpenError(m_dir.filePath(u"fehlt.db"_s), {}) & 0xFF, SQLITE_CANTOPEN);
  EXPECT_FALSE(QFile::exists(m_dir.filePath(u"fehlt.db"_s)));

  struct Case {
    int code;
    bool damage;
  };
  for (const Case c :
       {Case{SQLITE_CORRUPT, true}, Case{SQLITE_NOTADB, true}, Case{SQLITE_CORRUPT_INDEX, true},
        Case{SQLITE_BUSY, false}, Case{SQLITE_LOCKED, false}, Case{SQLITE_CANTOPEN, false},
        Case{SQLITE_PERM, false}, Case{SQLITE_IOERR_READ, false}, Case{SQLITE_READONLY, false},
        Case{DatabasePassword::kInvalidPasswordCode, false}}) {
    // Only codes for a corrupt or non-database file count as damage; locks, permissions, I/O
    // errors and a wrong password do not.
    EXPECT_EQ(DbException(u"x"_s, c.code).IsDamage(), c.damage) << c.code;
  }
}

} // namespace
