#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/WhoseLibrary.h"
#include "data/engine/Database.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Loss = WhoseLibrary::Loss;

// Libraries as schools really have them: begun from the start database, each with a school's name
// and titles, opened for work (a state begun) as the program opens them.
class LibraryHistoryTest : public ::testing::Test {
protected:
  QString Library(const QString& name, const QString& school, bool opened = true) {
    const QString path = scratch.filePath(name);
    EXPECT_TRUE(WriteBytes(path, BundledDatabase(BundledKind::Start)));
    Change(path, u"UPDATE InfoTab SET Per_Institution='"_s + school + u'\'');
    // The same imported title list in every school.
    for (const QString& title : {u"Momo"_s, u"Krabat"_s, u"Tintenherz"_s})
      Change(path, u"INSERT INTO BooksTab (Title) VALUES ('"_s + title + u"')"_s);
    if (opened) EXPECT_TRUE(LibraryHistory::Begin(path));
    return path;
  }
  QString CopyOf(const QString& path, const QString& name) {
    const QString copy = scratch.filePath(name);
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(path, copy));
    return copy;
  }
  // A day's work: a title added, as any commit moves the file on.
  static void Work(const QString& path) {
    Change(path, u"INSERT INTO BooksTab (Title) VALUES ('Neu')"_s);
  }
  static void Change(const QString& path, const QString& sql) {
    Database db;
    db.Open(path, false);
    db.ExecuteNative(sql);
  }

  TempDir scratch;
};

} // namespace

// A file copied by hand, an older backup, a second library begun from this one, another school
// with the same names or the same titles: what a step putting one in the library's place would
// lose is read from the states each file went through, never from numbers, names or shared rows.
TEST_F(LibraryHistoryTest, WhatAReplacementLosesIsKnownFromTheStatesEachFileWentThrough) {
  struct Case {
    const char* what;
    // Makes the file that goes and the one that comes.
    std::function<std::pair<QString, QString>()> files;
    Loss expected;
  };
  const std::vector<Case> cases = {
      {"a later state of the library replaces the older one",
       [&] {
         const QString library = Library(u"a.db"_s, u"Eigene Schule"_s);
         const QString backup = CopyOf(library, u"a-sicherung.db"_s);
         Work(library);
         return std::pair{backup, library};
       },
       Loss::Nothing},
      {"the library's own older backup, read in after a day's work",
       [&] {
         const QString library = Library(u"b.db"_s, u"Eigene Schule"_s);
         const QString backup = CopyOf(library, u"b-sicherung.db"_s);
         Work(library);
         return std::pair{library, backup};
       },
       Loss::OlderState},
      {"a backup opened and worked on again while the library went on",
       [&] {
         const QString library = Library(u"c.db"_s, u"Eigene Schule"_s);
         const QString backup = CopyOf(library, u"c-sicherung.db"_s);
         Work(library);
         EXPECT_TRUE(LibraryHistory::Begin(backup));
         return std::pair{library, backup};
       },
       Loss::Branch},
      {"the library copied to begin a second one: the same number, another library",
       [&] {
         const QString library = Library(u"d.db"_s, u"Eigene Schule"_s);
         NumberAsLibrary(library, kOtherLibraryNumber);
         const QString teachers = CopyOf(library, u"d-lehrer.db"_s);
         Change(teachers, u"UPDATE InfoTab SET Per_Library='Lehrerbibliothek'"_s);
         EXPECT_TRUE(LibraryHistory::Begin(teachers));
         EXPECT_TRUE(LibraryHistory::Begin(library));
         return std::pair{library, teachers};
       },
       Loss::Branch},
      {"another school with the same names and titles",
       [&] {
         return std::pair{Library(u"e.db"_s, u"Demo-Schule"_s),
                          Library(u"e-andere.db"_s, u"Demo-Schule"_s)};
       },
       Loss::OtherLibrary},
      {"another school's file an earlier version wrote, with empty names and the same titles",
       [&] {
         return std::pair{Library(u"f.db"_s, QString()),
                          Library(u"f-andere.db"_s, QString(), false)};
       },
       Loss::Unknown},
      {"the untouched start database gives way to anything",
       [&] {
         const QString start = scratch.filePath(u"g.db"_s);
         EXPECT_TRUE(WriteBytes(start, BundledDatabase(BundledKind::Start)));
         return std::pair{start, Library(u"g-andere.db"_s, u"Andere Schule"_s)};
       },
       Loss::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [goes, comes] = c.files();
    EXPECT_EQ(WhoseLibrary::Replacing(goes, comes), c.expected);
  }
}

// Two files begun from one library stay the same library to staff, whatever their numbers; two
// schools' files are other libraries even where names and titles are the same.
TEST_F(LibraryHistoryTest, AFileSharingAStateIsTheSameLibraryAndNoOtherIs) {
  const QString library = Library(u"h.db"_s, u"Eigene Schule"_s);
  const QString copy = CopyOf(library, u"h-kopie.db"_s);
  EXPECT_TRUE(LibraryHistory::Begin(copy));
  EXPECT_EQ(WhoseLibrary::Between(library, copy), WhoseLibrary::Kin::Same);
  EXPECT_EQ(WhoseLibrary::Between(library, Library(u"i.db"_s, u"Eigene Schule"_s)),
            WhoseLibrary::Kin::Other);
}
