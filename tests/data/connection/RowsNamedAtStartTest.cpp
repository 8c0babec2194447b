#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/LibraryNotices.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFiles.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryHistory.h"
#include "data/connection/LibraryRescue.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/tables/Info.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace {

// A library the program opened and closed (it has its number and a hard-disk copy of the close),
// and the files a write-back, a rescue or a close cut short leave beside it: the start names each
// file that holds rows, and removes what holds none.
class RowsNamedAtStartTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Start)));
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
    ASSERT_TRUE(QFileInfo::exists(HardDiskCopyPath()));
    // The copy was written an hour ago: what the program saved since is newer.
    ASSERT_TRUE(SetWritten(HardDiskCopyPath(), QDateTime::currentDateTime().addSecs(-3600)));
  }

  QString RescuePath() const {
    const QFileInfo database(DatabasePath());
    return database.dir().filePath(database.completeBaseName() + u"_gerettet."_s +
                                   database.suffix());
  }
  QString ReplacedPath() const {
    const QFileInfo database(DatabasePath());
    return database.dir().filePath(database.completeBaseName() + u"_ersetzt."_s +
                                   database.suffix());
  }

  // The change counter of the file's header as the engine writes it, where an earlier version's
  // rescue counted from 1 again.
  static bool SetChangeCounter(const QString& path, uint32_t count) {
    QFile file(path);
    const char bytes[4] = {char(count >> 24), char(count >> 16), char(count >> 8), char(count)};
    return file.open(QIODevice::ReadWrite) && file.seek(24) && file.write(bytes, 4) == 4 &&
           file.seek(92) && file.write(bytes, 4) == 4;
  }
  static bool SetWritten(const QString& path, const QDateTime& when) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
  }

  // The library under the name, saved beside it as a rescue of the session that went on from it
  // does, with a title the copy lacks.
  void SaveRescue(const QString& institution) {
    ASSERT_TRUE(QFile::copy(DatabasePath(), RescuePath()));
    ASSERT_TRUE(LibraryHistory::Begin(RescuePath()));
    SetInstitution(RescuePath(), institution);
    AddTitle(RescuePath(), u"Gerettet"_s);
  }
  // A title added to the library at path, as the day's work adds one.
  static void AddTitle(const QString& path, const QString& title) {
    Database db;
    db.Open(path, false);
    db.ExecuteNative(u"INSERT INTO BooksTab (Title, SearchTitle) VALUES (?1, ?1)"_s,
                     {DbValue(title)});
  }
  static void SetInstitution(const QString& path, const QString& institution) {
    Database db;
    db.Open(path, false);
    db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution=?1"_s, {DbValue(institution)});
  }

  // The start's offer of the rescue, which holds changes the library (without one, the copy)
  // lacks; keptAs: whether the name holds a file that is then kept aside, onlyThere: whether that
  // file holds changes the rescue lacks.
  QString Offered(bool keptAs = true, bool onlyThere = false) const {
    return RescueOffered(
        Saved(),
        keptAs ? u"; sie enthält Änderungen, die in der Datenbank fehlen."_s
               : u"; sie enthält Änderungen, die in der Festplattensicherung fehlen."_s,
        RescuePath(), keptAs ? ReplacedPath() : QString(), onlyThere);
  }
  QString Saved() const {
    return RescueSaved(DatabasePath(), InstitutionOf(DatabasePath()), RescuePath(),
                       InstitutionOf(RescuePath()));
  }
};

} // namespace

// The write-back's notice named no file: the rows of the day before the damage were only in the
// damaged library set aside, which staff never learnt of. It names the file it was set aside as,
// numbered where an earlier one lies.
TEST_F(RowsNamedAtStartTest, TheWriteBackNamesTheFileThatHoldsTheDamagedLibrary) {
  for (const int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    ASSERT_TRUE(WriteBytes(DatabasePath(), QByteArray(8192, 'x')));
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    const QString setAside = NumberedAside(folder.File(ConfigRole::SetAsideFile), nth);
    EXPECT_EQ(asked.Texts(), QStringList{CopyWrittenBack(setAside)});
    EXPECT_EQ(BytesOf(setAside), QByteArray(8192, 'x'));
    DeleteTableObjects();
  }
}

// A rescue cut short before it moved back under the name (the program killed), or saved beside
// another file that took the name: the next start wrote the older copy back, or opened the other
// file, and never named it. It is offered; taken, it is the library, and what held the name is
// kept, named.
TEST_F(RowsNamedAtStartTest, ARescueNewerThanTheCopyIsOfferedAndTakesTheNameWhenChosen) {
  struct Case {
    const char* name;
    bool nameHeld;
  };
  for (const Case c : {Case{"the name empty", false}, Case{"another file under the name", true}}) {
    SCOPED_TRACE(c.name);
    // Each rescue holds a change of its own: one equal to the library the last close recorded
    // holds nothing the library lacks.
    const QString rescued = c.nameHeld ? u"Gerettet neben anderer Datei"_s : u"Gerettet"_s;
    SaveRescue(rescued);
    if (c.nameHeld)
      SetInstitution(DatabasePath(), u"Andere"_s);
    else
      ASSERT_TRUE(QFile::remove(DatabasePath()));
    const QByteArray other = BytesOf(DatabasePath());
    // What the name holds went on from the rescue's first state with a title the rescue lacks.
    const QString offered = Offered(c.nameHeld, c.nameHeld);
    ScriptedQuestions asked;
    asked.Answer(2);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{offered});
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, rescued);
    EXPECT_FALSE(QFileInfo::exists(RescuePath()));
    EXPECT_EQ(BytesOf(ReplacedPath()), other);
    CloseDatabase(true);
    QFile::remove(ReplacedPath());
    ASSERT_TRUE(SetWritten(HardDiskCopyPath(), QDateTime::currentDateTime().addSecs(-3600)));
  }
}

// Kept aside, it stays under its name, and the start goes on as without it: here the copy is
// written back in place of the missing library.
TEST_F(RowsNamedAtStartTest, ARescueKeptAsideStaysUnderItsName) {
  SaveRescue(u"Gerettet"_s);
  const QByteArray rescue = BytesOf(RescuePath());
  ASSERT_TRUE(QFile::remove(DatabasePath()));
  const QString offered = Offered(false);
  ScriptedQuestions asked;
  asked.Answer(1);
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts(), (QStringList{offered, MissingCopiedBack(DatabasePath())}));
  EXPECT_EQ(BytesOf(RescuePath()), rescue);
}

// A rescue can hold rows nothing else holds unless the library continues it: one of this
// library's later session, one of another library than the one under the name (left without a
// word before), and one an earlier version saved without a history, its change counter counted
// from 1 again and its file older than the copy (called one the library continues before, though
// it held a day the library lacked), are each offered, the other library as such. One that is
// damaged is named and left as it is.
TEST_F(RowsNamedAtStartTest, ARescueIsOfferedUnlessTheLibraryContinuesIt) {
  enum class Rescue { Newer, OfAnotherLibrary, OfAnEarlierVersion, Damaged };
  const std::pair<const char*, Rescue> cases[] = {
      {"this library's, newer than the copy", Rescue::Newer},
      {"another library's", Rescue::OfAnotherLibrary},
      {"an earlier version's", Rescue::OfAnEarlierVersion},
      {"damaged", Rescue::Damaged},
  };
  for (const auto& [name, rescue] : cases) {
    SCOPED_TRACE(name);
    QStringList said;
    switch (rescue) {
      case Rescue::OfAnotherLibrary:
        MakeDatabase(RescuePath(), u"Gerettet"_s);
        NumberAsLibrary(RescuePath(), kOtherLibraryNumber);
        ASSERT_TRUE(LibraryHistory::Begin(RescuePath()));
        AddTitle(RescuePath(), u"Andere"_s);
        said << RescueOffered(Saved(), u"; sie enthält eine andere Datenbank."_s, RescuePath(),
                              ReplacedPath(), false);
        break;
      case Rescue::OfAnEarlierVersion: {
        SaveRescue(u"Gerettet"_s);
        ForgetHistory(RescuePath());
        ASSERT_TRUE(SetChangeCounter(RescuePath(), 1));
        ASSERT_TRUE(SetWritten(RescuePath(), QDateTime::currentDateTime().addSecs(-7200)));
        said << RescueOffered(Saved(), u"; sie kann Änderungen enthalten, die sonst fehlen."_s,
                              RescuePath(), ReplacedPath(), false);
        break;
      }
      case Rescue::Newer:
        SaveRescue(u"Gerettet"_s);
        said << Offered();
        break;
      case Rescue::Damaged:
        SaveRescue(u"Gerettet"_s);
        ASSERT_GT(PageDamages::KeepOneRowOfALeaf(RescuePath(), u"ElementsTab"_s), 0);
        said << Saved() + u"; sie kann Änderungen enthalten, die sonst fehlen. Sie ist beschädigt "
                          u"und wird deshalb nicht verwendet; sie bleibt unverändert erhalten."_s;
        break;
    }
    const QByteArray kept = BytesOf(RescuePath());
    ScriptedQuestions asked;
    for (qsizetype question = 0; question < said.size(); ++question)
      asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), said);
    EXPECT_EQ(BytesOf(RescuePath()), kept);
    EXPECT_NE(g_pInfoSet->m_Per_Institution, u"Gerettet"_s);
    DeleteTableObjects();
    ASSERT_TRUE(KeptAsideFiles::Remove(RescuePath()));
  }
}

// The library missing, a rescue the program noted, of a state the copy holds and more, written
// later than the copy: it was offered as newer by its file's time, and taking it lost the last
// day. The copy continues it: it is not offered, and the copy takes the library's place.
TEST_F(RowsNamedAtStartTest, WithTheLibraryMissingARescueTheCopyContinuesIsNotOffered) {
  // The library as the last close left it.
  ASSERT_TRUE(QFile::copy(DatabasePath(), RescuePath()));
  LibraryRescue::NoteAsSaved(RescuePath());
  // A later day, closed: the copy holds it, and the rescue's state.
  SetInstitution(DatabasePath(), u"Später"_s);
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
  }
  ASSERT_TRUE(QFile::remove(DatabasePath()));
  ASSERT_TRUE(SetWritten(HardDiskCopyPath(), QDateTime::currentDateTime().addSecs(-3600)));
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts(), QStringList{MissingCopiedBack(DatabasePath())});
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Später"_s);
  EXPECT_TRUE(QFileInfo::exists(RescuePath()));
}

// A rescue killed at its first step left an empty temporary file for good, and a close killed
// while it wrote the copy's record left that one's: the next start removes them, and the empty
// file a rescue killed before its backup leaves.
TEST_F(RowsNamedAtStartTest, LeftoversOfARescueOrACloseCutShortGoAtTheNextStart) {
  const QStringList leftovers{RescuePath() + u".Ab12Cd"_s,
                              CopyRecord::PathFor(HardDiskCopyPath()) + u".Xy34Zw"_s, RescuePath()};
  for (const QString& file : leftovers)
    ASSERT_TRUE(WriteBytes(file, QByteArray()));
  ScriptedQuestions asked;
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(asked.Texts(), QStringList());
  for (const QString& file : leftovers)
    EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}

// A rotation of the files (a compaction, a restore, an install) killed between its moves left the
// older hard-disk copy under its waiting name for good. The next start settles it: it takes the
// copy's name back where that is empty, and goes where the name holds a newer copy.
TEST_F(RowsNamedAtStartTest, TheOlderCopyOfARotationCutShortGoesAtTheNextStart) {
  const QString older = OlderCopyOf(HardDiskCopyPath());
  for (const bool copyThere : {true, false}) {
    SCOPED_TRACE(copyThere ? "a newer copy under the copy's name" : "the copy's name empty");
    const QByteArray copy = BytesOf(HardDiskCopyPath());
    ASSERT_TRUE(QFile::copy(HardDiskCopyPath(), older));
    if (!copyThere) ASSERT_TRUE(QFile::remove(HardDiskCopyPath()));
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_FALSE(QFileInfo::exists(older));
    EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
    DeleteTableObjects();
  }
}

// A rescue the program did not note (left from earlier, or a copy renamed by hand) beside a library
// that continues it with the day's loan was offered as newer ("kann Änderungen enthalten, die sonst
// fehlen"), and "Verwenden" set the library with the day aside unsaid. A file the library
// continues is never offered, whatever its note says; one that went on from the library's state
// on a way of its own is offered, and where the library holds a row the file lacks, the offer
// names the file the library is kept in as the only place of it. Kept so at staff's choice, that
// file stays, and no later start asks about it again.
TEST_F(RowsNamedAtStartTest, AFileKeptAsideIsJudgedByTheStatesItHolds) {
  // Held: the rescue is the library as it was before the day's title.
  ASSERT_TRUE(QFile::copy(DatabasePath(), RescuePath()));
  AddTitle(DatabasePath(), u"Heute"_s);
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
  }
  // Not held: the rescue went on from there with a title of its own, the library with one more
  // of its own.
  ASSERT_TRUE(LibraryHistory::Begin(RescuePath()));
  AddTitle(RescuePath(), u"Nur gerettet"_s);
  const QString offered =
      RescueOffered(Saved(), u"; sie enthält Änderungen, die in der Datenbank fehlen."_s,
                    RescuePath(), ReplacedPath(), true);
  {
    ScriptedQuestions asked;
    asked.Answer(2); // "Verwenden"
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{offered});
    CloseDatabase(true);
  }
  // The library with the day's title stays where the offer said.
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
  }
  Database kept;
  kept.Open(ReplacedPath(), false);
  Statement today(kept, u"SELECT count(*) FROM BooksTab WHERE Title='Heute'"_s,
                  Statement::Dialect::Native);
  ASSERT_TRUE(today.Step());
  EXPECT_EQ(today.ColumnInt64(0), 1);
}
