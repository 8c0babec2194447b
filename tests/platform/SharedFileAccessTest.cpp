#include "platform/SharedFileAccess.h"

#include "platform/DatabaseLockFile.h"
#include "platform/WholeFileWriter.h"
#include "support/AccountProcess.h"
#include "support/AnsweringPlatform.h"
#include "support/FakePlatform.h"
#include "support/FileOwnership.h"
#include "support/ScopedUmask.h"
#include "support/TempDir.h"
#include "support/TestAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Whatever the umask says, a file written beside a database takes the database's group and
// permissions (and as root its owner), one that replaces another keeps that one's, and a new one
// in a folder its group may write and others may not takes the folder's group with read and
// write for it where the folder is set-group-id or the account belongs to that group; anywhere
// else (a folder everyone may write, like /tmp, whatever its group) the umask decides. The
// temporary file has them already before it takes its name.
TEST(SharedFileAccessTest, AWrittenFileTakesItsAccessBeforeItTakesItsName) {
  const FileOwnership own = OtherOwnership(0);
  const uid_t self = ::geteuid();
  const gid_t ownGroup = ::getegid();
  using Readers = WholeFileWriter::Readers;
  struct Case {
    const char* name;
    std::function<void(const TempDir& dir)> prepare;
    bool besideDatabase;
    Readers readers;
    FileOwnership expected;
  };
  const auto file = [](const TempDir& dir, const QString& name, mode_t mode) {
    ASSERT_TRUE(dir.writeFile(name, "alt"));
    ASSERT_TRUE(GiveOwnership(dir.filePath(name), OtherOwnership(mode)));
  };
  const auto folder = [](FileOwnership ownership) {
    return [ownership](const TempDir& dir) { ASSERT_TRUE(GiveOwnership(dir.path(), ownership)); };
  };
  const Case cases[] = {
      {"beside a database", [&](const TempDir& dir) { file(dir, u"tavik.db"_s, 0640); }, true,
       Readers::AsShared, FileOwnership{own.owner, own.group, 0640}},
      {"beside a database that only its owner may write",
       [&](const TempDir& dir) { file(dir, u"tavik.db"_s, 0464); }, true, Readers::AsShared,
       FileOwnership{own.owner, own.group, 0664}},
      {"replacing a file", [&](const TempDir& dir) { file(dir, u"ziel.txt"_s, 0604); }, false,
       Readers::AsShared, FileOwnership{own.owner, own.group, 0604}},
      {"new in a set-group-id folder of a group", folder(OtherOwnership(S_ISGID | 0770)), false,
       Readers::AsShared, FileOwnership{self, own.group, 0660}},
      {"new in a folder of this account's group", folder(FileOwnership{self, ownGroup, 0770}),
       false, Readers::AsShared, FileOwnership{self, ownGroup, 0660}},
      {"new in a folder open to everyone", folder(OtherOwnership(S_ISVTX | 0777)), false,
       Readers::AsShared, FileOwnership{self, ownGroup, 0600}},
      {"new in a folder open to everyone, of this account's group",
       folder(FileOwnership{self, ownGroup, 0777}), false, Readers::AsShared,
       FileOwnership{self, ownGroup, 0600}},
      {"new in a folder of its own", [](const TempDir&) {}, false, Readers::AsShared,
       FileOwnership{self, ownGroup, 0600}},
      {"new in a folder of its own, for everyone to read", [](const TempDir&) {}, false,
       Readers::Everyone, FileOwnership{self, ownGroup, 0644}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform platform;
    TempDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
    c.prepare(dir);
    const QString target = dir.filePath(u"ziel.txt"_s);
    const ScopedUmask umask(077);
    // The temporary file as each step of the write leaves it (the last step is the rename).
    std::vector<FileOwnership> temporaries;
    platform.setFileStepObserver([&](int) {
      for (const QString& name : QDir(dir.path()).entryList({u"ziel.txt.*"_s}, QDir::Files))
        if (const std::optional<FileOwnership> access = OwnershipOf(dir.filePath(name)))
          temporaries.push_back(*access);
    });
    WholeFileWriter writer(target, c.besideDatabase ? dir.filePath(u"tavik.db"_s) : QString(),
                           c.readers);
    ASSERT_TRUE(writer.Open() && writer.Write("neu") && writer.Commit());
    EXPECT_EQ(dir.readFile(u"ziel.txt"_s), "neu");
    EXPECT_EQ(OwnershipOf(target), c.expected);
    ASSERT_FALSE(temporaries.empty());
    for (const FileOwnership& temporary : temporaries)
      EXPECT_EQ(temporary, c.expected);
    EXPECT_TRUE(platform.messages().empty());
  }
}

// A new lock file takes the database's group and permissions, so that the other accounts of the
// group take their slots in it; it never stands under its name without them.
TEST(SharedFileAccessTest, ANewLockFileTakesTheDatabasesAccess) {
  FakePlatform platform;
  TempDir dir;
  const QString database = dir.filePath(u"tavik.db"_s);
  ASSERT_TRUE(dir.writeFile(u"tavik.db"_s, "Datenbank"));
  ASSERT_TRUE(GiveOwnership(database, OtherOwnership(0660)));
  const ScopedUmask umask(077);
  DatabaseLockFile lock(database);
  ASSERT_TRUE(lock.Acquire(u"Ausleihe"_s));
  EXPECT_EQ(OwnershipOf(DatabaseLockFile::LockPathFor(database)), OwnershipOf(database));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({u"tavik.db"_s, u"tavik.db.lck"_s}));
  EXPECT_TRUE(platform.messages().empty());
}

// An account outside the database's group may not hand its files to that group: it is told,
// naming each file, and works on; its files keep its own group and take the database's
// permissions, so that it can still use them. It is advised to join the database's group, or,
// where that is a group of the system (root's), to have the database handed to the library's
// group: no account is to join root's group.
TEST(SharedFileAccessTest, AnAccountOutsideTheDatabasesGroupIsToldAndWorksOn) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  TestAccount outsider = accounts.Outsider(0);
  // The database of the group lies in a folder the outsider may write.
  const QString folder = outsider.home;
  const QString database = folder + u"/tavik.db"_s;
  const QString target = folder + u"/tavik.db.kopie"_s;
  const QString lockFile = DatabaseLockFile::LockPathFor(database);
  for (const gid_t databaseGroup : {accounts.SharedGroup(), gid_t{0}}) {
    SCOPED_TRACE(databaseGroup);
    for (const QString& path : {database, target, lockFile})
      QFile::remove(path);
    {
      QFile file(database);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(GiveOwnership(database, FileOwnership{0, databaseGroup, 0664}));

    AccountProcess writer(outsider, [&](AccountProcess::Link& test) {
      AnsweringPlatform platform;
      platform.setSleepsSkipped(true);
      const bool written = WholeFileWriter::WriteFile(target, "Kopie", true, database);
      DatabaseLockFile lock(database);
      const bool slotTaken = lock.Acquire(u"Terminal"_s);
      test.Send(written && slotTaken ? "geschrieben" : "nicht geschrieben");
      for (const QString& text : platform.texts)
        test.Send(text.toUtf8());
      return 0;
    });
    ASSERT_TRUE(writer.Started());
    EXPECT_EQ(writer.Receive(), "geschrieben");
    const QString group = databaseGroup == 0 ? u"root"_s : QString::number(accounts.SharedGroup());
    const QString advice =
        databaseGroup == 0
            ? u"Bitte lassen Sie '"_s + database + u"' der Gruppe der Bibliothek übergeben."_s
            : u"Bitte lassen Sie dieses Benutzerkonto in die Gruppe '"_s + group +
                  u"' aufnehmen."_s;
    const auto told = [&](const QString& path) -> QString {
      return u"Die Datei '"_s + path + u"' konnte nicht der Gruppe '"_s + group +
             u"' übergeben werden ("_s + QString::fromLocal8Bit(std::strerror(EPERM)) +
             u"). Sie gehört weiter der Gruppe dieses Benutzerkontos, andere Benutzer dieses "
             u"Computers können sie deshalb vielleicht nicht benutzen. "_s +
             advice;
    };
    EXPECT_EQ(writer.Receive(), told(target).toUtf8());
    EXPECT_EQ(writer.Receive(), told(lockFile).toUtf8());
    EXPECT_EQ(writer.Receive(), std::nullopt);
    EXPECT_EQ(writer.Finish(), 0);

    const FileOwnership kept{outsider.uid, outsider.gid, 0664};
    EXPECT_EQ(OwnershipOf(target), kept);
    EXPECT_EQ(OwnershipOf(lockFile), kept);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "Kopie");
  }
}

// An account outside the database's group is told only what costs the other accounts the use of
// a file it wrote: nothing where the file's permissions let everyone use it anyway, nothing for
// a file it did not write (one that exists already and is not replaced, as the standard help
// file), and nothing in a folder open to everyone, where its umask decides, also where that
// folder's group is the account's own primary group (which every account of the computer may
// share).
TEST(SharedFileAccessTest, AnAccountIsToldOnlyWhatCostsTheOthersTheUseOfAWrittenFile) {
  if (const std::string reason = TestAccounts::Unavailable(); !reason.empty())
    GTEST_SKIP() << reason;
  TempDir dir;
  TestAccounts accounts(dir.path(), 1);
  TestAccount outsider = accounts.Outsider(0);
  const QString database = outsider.home + u"/tavik.db"_s;
  const QString open = dir.filePath(u"offen"_s);
  ASSERT_TRUE(QDir().mkpath(open));
  ASSERT_TRUE(GiveOwnership(open, FileOwnership{0, 0, S_ISVTX | 0777}));
  const QString openOfItsGroup = dir.filePath(u"offen-gruppe"_s);
  ASSERT_TRUE(QDir().mkpath(openOfItsGroup));
  ASSERT_TRUE(GiveOwnership(openOfItsGroup, FileOwnership{0, outsider.gid, 0777}));
  struct Case {
    const char* name;
    mode_t databaseMode; // 0: no database beside the target
    bool targetExists;   // written without replacing
    QString folder;
    bool written;
    mode_t mode; // of the target afterwards
  };
  const Case cases[] = {
      {"beside a database everyone may use", 0666, false, outsider.home, true, 0666},
      {"an existing file not replaced", 0664, true, outsider.home, false, 0640},
      {"new in a folder open to everyone", 0, false, open, true, 0600},
      {"new in a folder open to everyone, of the account's group", 0, false, openOfItsGroup, true,
       0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = c.folder + u"/hilfe.txt"_s;
    QFile::remove(target);
    QFile::remove(database);
    if (c.databaseMode != 0) {
      QFile file(database);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.close();
      ASSERT_TRUE(
          GiveOwnership(database, FileOwnership{0, accounts.SharedGroup(), c.databaseMode}));
    }
    if (c.targetExists) {
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.close();
      ASSERT_TRUE(GiveOwnership(target, FileOwnership{outsider.uid, outsider.gid, 0640}));
    }
    AccountProcess writer(outsider, [&](AccountProcess::Link& test) {
      AnsweringPlatform platform;
      const bool written = WholeFileWriter::WriteFile(target, "Hilfe", false,
                                                      c.databaseMode != 0 ? database : QString());
      test.Send(written ? "geschrieben" : "nicht geschrieben");
      test.Send(platform.texts.join(u"\n\n"_s).toUtf8());
      return 0;
    });
    ASSERT_TRUE(writer.Started());
    EXPECT_EQ(writer.Receive(), c.written ? "geschrieben" : "nicht geschrieben");
    EXPECT_EQ(writer.Receive(), "");
    EXPECT_EQ(writer.Finish(), 0);
    EXPECT_EQ(OwnershipOf(target), (FileOwnership{outsider.uid, outsider.gid, c.mode}));
  }
}
