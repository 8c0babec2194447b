#include "support/BackupDatabases.h"
#include "support/FileBytes.h"
#include "support/LibraryNotices.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/CopyRecord.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseInstaller.h"
#include "data/connection/HeldLibrary.h"
#include "data/connection/LibraryStamp.h"
#include "data/connection/MergedDatabaseCopy.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/Database.h"
#include "data/tables/Info.h"
#include "platform/FileIdentity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace {

// Staff's own library, opened and closed once: its hard-disk copy and the copy's record are of
// it. Another school's library ("Andere Schule", a number of its own) then turns up under the
// name or as the copy.
class OneLibraryCopyTest : public StartedLibraryTest {
protected:
  void SetUp() override {
    StartedLibraryTest::SetUp();
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Start)));
    SetInstitution(DatabasePath(), u"Eigene Schule"_s);
    {
      // A title of its own, so that the library holds something a file without a number can be
      // told apart by.
      Database db;
      db.Open(DatabasePath(), false);
      db.ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES ('Eigener Titel')"_s);
    }
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
    ASSERT_TRUE(QFileInfo::exists(CopyRecord::PathFor(HardDiskCopyPath())));
    m_library = BytesOf(DatabasePath());
    m_copy = BytesOf(HardDiskCopyPath());
    m_record = BytesOf(CopyRecord::PathFor(HardDiskCopyPath()));
  }

  // The folder as the close left it.
  void PutBackTheClosedLibrary() {
    DeleteTableObjects();
    // As before a start: the program holds no library of an earlier close.
    HeldLibrary::Release();
    for (const QString& path :
         {DatabasePath(), SetAside(), RescuePath(), WriteBackMark::PathFor(DatabasePath())})
      QFile::remove(path);
    ASSERT_TRUE(WriteBytes(DatabasePath(), m_library));
    ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), m_copy));
    ASSERT_TRUE(WriteBytes(CopyRecord::PathFor(HardDiskCopyPath()), m_record));
  }

  // The closed library saved beside the name with a change of its own ("Gerettet"), another
  // school's library under the name.
  void RescueBesideAnotherLibrary() {
    PutBackTheClosedLibrary();
    ASSERT_TRUE(QFile::copy(DatabasePath(), RescuePath()));
    SetInstitution(RescuePath(), u"Gerettet"_s);
    ASSERT_TRUE(QFile::remove(DatabasePath()));
    ASSERT_TRUE(QFile::copy(OtherLibrary(), DatabasePath()));
  }

  // Another school's library, numbered as the program numbers a library at its first open.
  QString OtherLibrary() {
    const QString path = sources.filePath(u"andere.db"_s);
    MakeDatabase(path, u"Andere Schule"_s);
    NumberAsLibrary(path, kOtherLibraryNumber);
    return path;
  }

  static void SetInstitution(const QString& path, const QString& institution) {
    Database db;
    db.Open(path, false);
    db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution=?1"_s, {DbValue(institution)});
  }
  static uint32_t LibraryOf(const QString& path) {
    return LibraryStamp::OfFile(path).value_or(LibraryStamp()).library;
  }

  QString SetAside() const { return folder.File(ConfigRole::SetAsideFile); }
  QString ReplacedPath() const { return folder.Dir().filePath(u"tavik_ersetzt.db"_s); }
  QString RescuePath() const {
    const QFileInfo database(DatabasePath());
    return database.dir().filePath(database.completeBaseName() + u"_gerettet."_s +
                                   database.suffix());
  }

  // The write-back's question before another school's copy takes this school's damaged library's
  // place.
  QString WriteBackQuestion(const QString& why) const {
    return LibraryNotices::WriteBackQuestion(why, HardDiskCopyPath(), u"Andere Schule"_s,
                                             DatabasePath(), u"Eigene Schule"_s, SetAside());
  }

  QByteArray m_library;
  QByteArray m_copy;
  QByteArray m_record;
};

const QString kReadABackupQuestion =
    u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie eine "
    u"gesicherte Datenbank einlesen ?"_s;

} // namespace

// Another school's library moved over the file while the program ran, the session's rows rescued
// beside it: at the next start "Beiseite lassen" opened the other library without a word (one
// without a number even skipped every question), and its close could give it this school's copy.
// The start now asks before anything is written, naming both files, whether TAVIK goes on with
// the copy, which holds this school's library as it last closed it, or with the file under the
// name; the file not chosen is kept aside and named at every start, as the rescue is.
TEST_F(OneLibraryCopyTest, AnotherLibraryUnderTheNameIsAskedAboutAtTheStart) {
  for (const bool numbered : {true, false})
    for (const int answer : {2, 3}) {
      SCOPED_TRACE(numbered ? "numbered" : "without a number");
      SCOPED_TRACE(answer == 2 ? "Festplattensicherung" : "andere Datenbank");
      RescueBesideAnotherLibrary();
      if (!numbered) NumberAsLibrary(DatabasePath(), 0);
      const QByteArray rescue = BytesOf(RescuePath());
      const QByteArray other = BytesOf(DatabasePath());
      const QString notChosen = folder.Dir().filePath(u"tavik_nicht_gewaehlt.db"_s);
      const QString question =
          u"Unter dem Namen der Datenbank liegt "_s + Named(DatabasePath(), u"Andere Schule"_s) +
          u", eine andere Datenbank als in der Festplattensicherung "_s +
          Named(HardDiskCopyPath(), u"Eigene Schule"_s) +
          u", die TAVIK beim letzten Beenden angelegt hat. Mit "
          u"'Festplattensicherung' arbeitet TAVIK mit der Festplattensicherung "
          u"weiter, mit 'andere Datenbank' mit der Datei unter dem Namen. Die "
          u"Datei, die Sie nicht wählen, bleibt unverändert als '"_s +
          notChosen + u"' erhalten. Mit 'TAVIK beenden' bleibt alles, wie es ist."_s;
      const QString offered =
          RescueSaved(DatabasePath(), u"Andere Schule"_s, RescuePath(), u"Gerettet"_s);
      ScriptedQuestions asked;
      asked.Answer(1); // the rescue: "Beiseite lassen"
      asked.Answer(answer);
      asked.Answer(1); // what became of the file not chosen
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      ASSERT_EQ(asked.Texts().size(), 3);
      EXPECT_TRUE(asked.Texts()[0].startsWith(offered)) << asked.Texts()[0].toStdString();
      EXPECT_EQ(asked.Texts()[1], question);
      EXPECT_EQ(g_pInfoSet->m_Per_Institution,
                answer == 2 ? u"Eigene Schule"_s : u"Andere Schule"_s);
      CloseDatabase(true);
      // Nothing is lost: the other library, this school's last close and the rescue each lie in a
      // file the start names.
      EXPECT_EQ(BytesOf(notChosen), answer == 2 ? other : m_copy);
      EXPECT_EQ(BytesOf(RescuePath()), rescue);
      EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), InstitutionOf(DatabasePath()));
      ScriptedQuestions again;
      again.Answer(1);
      again.Answer(1);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      CloseDatabase(true);
      const QString said = again.Texts().join(u'\n');
      EXPECT_TRUE(said.contains(u'\'' + notChosen + u'\'') &&
                  said.contains(u'\'' + RescuePath() + u'\''))
          << said.toStdString();
      QFile::remove(notChosen);
    }
}

// A rescue left aside beside another library, the copy without its record, on the eighth start
// since the last compaction: the compaction moved the other library into the copy's place before
// the close asked, so "Nein" held only until then; and
// after "Ja" no later start named the rescue, which alone held this school's day. What the copy
// may take is asked before the compaction, and every later start names the rescue until staff
// take it or remove it.
TEST_F(OneLibraryCopyTest, ARescueLeftAsideStaysNamedAndNoCompactionGivesTheCopyAwayUnasked) {
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer == 1 ? "Nein" : "Ja");
    RescueBesideAnotherLibrary();
    // Without the copy's record the start cannot tell that the copy holds this school's last
    // close: the close asks.
    CopyRecord::Forget(HardDiskCopyPath());
    const QByteArray rescue = BytesOf(RescuePath());
    {
      ScriptedQuestions asked;
      asked.Answer(1); // "Beiseite lassen"
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      g_pInfo->Edit();
      g_pInfoSet->m_Misc_StartsSinceCompacting = 8;
      g_pInfo->Update();
      const std::optional<FileIdentity> before = FileIdentity::Of(DatabasePath());
      asked.Answer(answer);
      folder.SetHolders(1);
      CloseDatabase(true);
      folder.SetHolders(0);
      // Kept, the copy is neither compacted over nor refreshed; taken, the compaction ran. The
      // question says that "Nein" leaves the compaction out too.
      EXPECT_EQ(FileIdentity::Of(DatabasePath()) == before, answer == 1);
      ASSERT_EQ(asked.Texts().size(), 2);
      EXPECT_TRUE(asked.Texts()[1].contains(u" Mit 'Nein' bleibt die Festplattensicherung "
                                            u"unverändert erhalten, die Datenbank wird nicht "
                                            u"komprimiert, und TAVIK fragt beim nächsten Beenden "
                                            u"wieder."_s))
          << asked.Texts()[1].toStdString();
    }
    EXPECT_EQ(InstitutionOf(HardDiskCopyPath()),
              answer == 1 ? u"Eigene Schule"_s : u"Andere Schule"_s);
    for (const char* start : {"the start after it", "the next one"}) {
      SCOPED_TRACE(start);
      ScriptedQuestions asked;
      asked.Answer(1); // the rescue offered again: "Beiseite lassen"
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      if (answer == 1) asked.Answer(1); // the copy's question again: "Nein"
      CloseDatabase(true);
      ASSERT_FALSE(asked.Texts().isEmpty());
      EXPECT_TRUE(asked.Texts()[0].startsWith(
          RescueSaved(DatabasePath(), u"Andere Schule"_s, RescuePath(), u"Gerettet"_s)))
          << asked.Texts()[0].toStdString();
    }
    EXPECT_EQ(BytesOf(RescuePath()), rescue);
    EXPECT_EQ(InstitutionOf(HardDiskCopyPath()),
              answer == 1 ? u"Eigene Schule"_s : u"Andere Schule"_s);
  }
}

// Another library's hard-disk copy beside a damaged library was written back with the routine
// notice ("… kann geringfügig veraltet sein"), the library's rows for the other school's, and one
// without a number even after the question came for numbered ones. Whether the open finds the
// damage or the close promised the write-back, staff are asked, naming both files: "Nein" leaves
// both as they are and offers a backup, "Ja" writes the copy back.
TEST_F(OneLibraryCopyTest, AnotherLibrarysCopyTakesADamagedLibrarysPlaceOnlyWhenChosen) {
  const QString foundNow = u"Die Datenbank '"_s + DatabasePath() + u"' ist beschädigt."_s;
  const QString promised = u"Beim letzten Beenden von TAVIK wurde die Datenbank '"_s +
                           DatabasePath() + u"' beschädigt gefunden."_s;
  for (const bool promise : {false, true}) {
    for (const int answer : {1, 2}) {
      SCOPED_TRACE(std::string(promise ? "promised at the close" : "found at the open") + ", " +
                   (answer == 1 ? "Nein" : "Ja"));
      PutBackTheClosedLibrary();
      ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), BytesOf(OtherLibrary())));
      // The other school's copy without a number (a bundled database copied by hand) is judged
      // by its school's name.
      if (answer == 2) NumberAsLibrary(HardDiskCopyPath(), 0);
      ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"ElementsTab"_s), 0);
      if (promise) ASSERT_TRUE(WriteBackMark::Set(DatabasePath()));
      const QByteArray damaged = BytesOf(DatabasePath());
      const QByteArray copy = BytesOf(HardDiskCopyPath());
      // Both files named as they stand before the start.
      const QString question = WriteBackQuestion(promise ? promised : foundNow);
      ScriptedQuestions asked;
      asked.Answer(answer);
      asked.Answer(1);
      if (answer == 1) {
        platform.queueMessageAnswer(IDOK);
        EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
        EXPECT_EQ(asked.Texts(), (QStringList{question, kReadABackupQuestion}));
        ASSERT_FALSE(platform.messages().empty());
        EXPECT_EQ(platform.messages().back().text,
                  u"Die Datenbank '"_s + DatabasePath() +
                      u"' ist beschädigt, und die "
                      u"Festplattensicherung '"_s +
                      HardDiskCopyPath() +
                      u"' tritt nicht an ihre "
                      u"Stelle. Beide Dateien bleiben, wie sie sind."_s);
        // A promise answered "Nein" stands for the next start.
        EXPECT_EQ(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())), promise);
        EXPECT_EQ(BytesOf(DatabasePath()), damaged);
        EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
        EXPECT_FALSE(QFileInfo::exists(SetAside()));
        continue;
      }
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(), (QStringList{question, CopyWrittenBack(SetAside())}));
      EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
      EXPECT_EQ(BytesOf(SetAside()), damaged);
    }
  }
}

// What the program itself puts under the name is the copy's library from then on: the close
// refreshes the copy from it without a question, and the start after it asks nothing either. The
// restore of this library's backup, the install of the demo and the move into a folder with a
// library all put their file there through the installer, which keeps the earlier library as the
// copy. (Another library's backup is asked about first.)
TEST_F(OneLibraryCopyTest, WhatTheProgramPutsUnderTheNameNeverAsksAboutTheCopysLibrary) {
  struct Case {
    const char* name;
    std::function<void()> put;
    std::function<QStringList()> said; // at the put and the start after it
  };
  const QString restored = u"Datenbank erfolgreich eingelesen."_s;
  const Case cases[] = {
      {"a backup of this library read in",
       [&] {
         const QString saved = sources.filePath(u"eigene.db"_s);
         QFile::remove(saved);
         ASSERT_TRUE(QFile::copy(DatabasePath(), saved));
         SetInstitution(saved, u"Gesichert"_s);
         ASSERT_EQ(RestoreBackup(BackupOf(saved)), kResultDone);
       },
       [&] { return QStringList{restored}; }},
      {"the demo installed",
       [&] {
         const QString demo = sources.filePath(u"demo.db"_s);
         ASSERT_TRUE(WriteBytes(demo, BundledDatabase(BundledKind::Demo)));
         ASSERT_EQ(DatabaseInstaller().Install(demo, DatabasePath(), HardDiskCopyPath()),
                   DatabaseInstaller::Result::Installed);
       },
       [&] { return QStringList{}; }},
      {"the library compacted at the close",
       [&] {
         ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
         g_pInfo->Edit();
         g_pInfoSet->m_Misc_StartsSinceCompacting = 8;
         g_pInfo->Update();
         const std::optional<FileIdentity> before = FileIdentity::Of(DatabasePath());
         // The program alone holds the library: the close compacts.
         folder.SetHolders(1);
         CloseDatabase(true);
         folder.SetHolders(0);
         // The compacted file took the library's place.
         EXPECT_NE(FileIdentity::Of(DatabasePath()), before);
       },
       [&] { return QStringList{}; }},
      {"this library's copy written back",
       [&] { ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"ElementsTab"_s), 0); },
       [&] { return QStringList{CopyWrittenBack(SetAside())}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutBackTheClosedLibrary();
    const QStringList said = c.said();
    ScriptedQuestions asked;
    for (qsizetype question = 0; question < said.size(); ++question)
      asked.Answer(1);
    c.put();
    for (const char* start : {"the start", "the start after it"}) {
      SCOPED_TRACE(start);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      CloseDatabase(true);
      EXPECT_EQ(LibraryOf(HardDiskCopyPath()), LibraryOf(DatabasePath()));
      EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), InstitutionOf(DatabasePath()));
    }
    EXPECT_EQ(asked.Texts(), said);
  }
}

// A backup of another school's library read in said only "Datenbank erfolgreich eingelesen.",
// and the next close gave that library the copy too: this school's library was then in no file.
// The restore asks before anything moves, naming both libraries, whether the backup takes the
// library's place; "Abbruch" changes nothing, and "Ja, einlesen" keeps this school's library aside
// unchanged, named at every start until staff decide, while the copy follows the library read in.
// A backup without a number is judged by its school's name; one of this school is read in as
// every backup is.
TEST_F(OneLibraryCopyTest,
       AnotherLibrarysBackupIsReadInOnlyWhenChosenAndTheLibraryItReplacesStaysNamed) {
  const QString unnumbered = sources.filePath(u"ohne-nummer.db"_s);
  ASSERT_TRUE(QFile::copy(OtherLibrary(), unnumbered));
  NumberAsLibrary(unnumbered, 0);
  for (const QString& source : {OtherLibrary(), unnumbered})
    for (const int answer : {1, 2}) {
      SCOPED_TRACE(source.toStdString());
      SCOPED_TRACE(answer == 1 ? "Abbruch" : "Ja, einlesen");
      PutBackTheClosedLibrary();
      QFile::remove(ReplacedPath());
      const QString backup = BackupOf(source);
      const QString replaced = Named(DatabasePath(), u"Eigene Schule"_s);
      ScriptedQuestions asked;
      asked.Answer(answer);
      if (answer == 2) asked.Answer(1);
      const int result = RestoreBackup(backup);
      ASSERT_FALSE(asked.Texts().isEmpty());
      const QString question = asked.Texts()[0];
      EXPECT_TRUE(
          question.startsWith(u"Die Sicherung '"_s + backup + u"' (Schule: Andere Schule"_s))
          << question.toStdString();
      EXPECT_TRUE(question.contains(
          u" enthält eine andere Datenbank als die bisherige Datenbank "_s + replaced +
          u". Mit 'Ja, einlesen' tritt die Datenbank der Sicherung an ihre Stelle; die bisherige "
          u"Datenbank wird unverändert als '"_s +
          ReplacedPath() +
          u"' aufbewahrt, und TAVIK nennt sie bei jedem Start, bis Sie sie verwenden oder "
          u"entfernen. Die Festplattensicherung wird beim nächsten Beenden durch eine Kopie der "
          u"eingelesenen Datenbank ersetzt. Mit 'Abbruch' bleibt alles, wie es ist."_s))
          << question.toStdString();
      EXPECT_EQ(asked.Asked()[0].captions, (QStringList{u"Abbruch"_s, u"Ja, einlesen"_s}));
      if (answer == 1) {
        EXPECT_EQ(result, kResultCancelled);
        EXPECT_EQ(BytesOf(DatabasePath()), m_library);
        EXPECT_FALSE(QFileInfo::exists(ReplacedPath()));
        continue;
      }
      EXPECT_EQ(result, kResultDone);
      EXPECT_EQ(asked.Texts().mid(1),
                QStringList{u"Datenbank erfolgreich eingelesen. Die bisherige Datenbank wurde "
                            u"unverändert als '"_s +
                            ReplacedPath() + u"' aufbewahrt."_s});
      EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
      for (const char* start : {"the start", "the start after it"}) {
        SCOPED_TRACE(start);
        ScriptedQuestions again;
        again.Answer(1); // this school's library kept aside: "Beiseite lassen"
        ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
        EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
        CloseDatabase(true);
        ASSERT_EQ(again.Texts().size(), 1);
        EXPECT_TRUE(again.Texts()[0].contains(u"liegt die Datei '"_s + ReplacedPath() +
                                              u"' (Schule: Eigene Schule"_s));
        // The copy followed the library read in, as the question said.
        EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), u"Andere Schule"_s);
      }
      EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
    }
  // A backup of this school without a number (an earlier version made it) is this library's.
  PutBackTheClosedLibrary();
  const QString ours = sources.filePath(u"eigene-ohne-nummer.db"_s);
  QFile::remove(ours);
  ASSERT_TRUE(QFile::copy(DatabasePath(), ours));
  NumberAsLibrary(ours, 0);
  ScriptedQuestions asked;
  asked.Answer(1);
  ASSERT_EQ(RestoreBackup(BackupOf(ours)), kResultDone);
  EXPECT_EQ(asked.Texts(), QStringList{u"Datenbank erfolgreich eingelesen."_s});
}

// A backup of another school's library read in: the restore forgot the copy's record, so that
// the copy, still this school's library, was written back over the read-in library's damage with
// the routine notice, another school's rows for this one's. The restore renews the record for the
// library it put in place: the write-back asks first, naming both files, and "Nein" leaves both.
TEST_F(OneLibraryCopyTest, AfterAnotherLibrarysBackupIsReadInItsDamageIsNotMendedUnasked) {
  // Another school's start library, whose layouts a page of a table holds.
  const QString other = sources.filePath(u"andere-start.db"_s);
  ASSERT_TRUE(WriteBytes(other, BundledDatabase(BundledKind::Start)));
  SetInstitution(other, u"Andere Schule"_s);
  ScriptedQuestions restored;
  restored.Answer(2); // another library's backup: "Ja, einlesen"
  restored.Answer(1);
  ASSERT_EQ(RestoreBackup(BackupOf(other)), kResultDone);
  ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"ElementsTab"_s), 0);
  const QByteArray damaged = BytesOf(DatabasePath());
  const QString writeBack = LibraryNotices::WriteBackQuestion(
      u"Die Datenbank '"_s + DatabasePath() + u"' ist beschädigt."_s, HardDiskCopyPath(),
      u"Eigene Schule"_s, DatabasePath(), u"Andere Schule"_s, SetAside());
  ScriptedQuestions asked;
  asked.Answer(1); // this school's library, kept aside at the restore: "Beiseite lassen"
  asked.Answer(1);
  asked.Answer(1);
  platform.queueMessageAnswer(IDOK); // why the library is refused
  EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
  ASSERT_EQ(asked.Texts().size(), 3);
  EXPECT_TRUE(asked.Texts()[0].contains(u'\'' + ReplacedPath() + u"' (Schule: Eigene Schule"_s));
  EXPECT_EQ(asked.Texts().mid(1), (QStringList{writeBack, kReadABackupQuestion}));
  EXPECT_EQ(BytesOf(DatabasePath()), damaged);
  EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), u"Eigene Schule"_s);
}

// The merge's copy back ("Ja, ersetzen") put this library over another workstation's database,
// whose hard-disk copy's record still named that workstation's own library: its every close asked
// whether the copy should become another library's. The copy back renews that record for the
// library copied over: the other workstation's close makes the copy this library's unasked.
TEST_F(OneLibraryCopyTest, TheMergesCopyBackGivesTheOtherWorkstationsCopyToTheLibraryCopiedOver) {
  const QString own = g_strDatabaseFolder;
  const QString laptop = sources.filePath(u"laptop"_s);
  ASSERT_TRUE(QDir().mkpath(laptop));
  g_strDatabaseFolder = laptop;
  ASSERT_TRUE(WriteIniFile());
  ASSERT_TRUE(QFile::copy(OtherLibrary(), laptop + u"/tavik.db"_s));
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  CloseDatabase(true);
  ASSERT_EQ(InstitutionOf(laptop + u"/tavik_kopie.db"_s), u"Andere Schule"_s);

  g_strDatabaseFolder = own;
  ASSERT_TRUE(MergedDatabaseCopy::CopyOver(DatabasePath(), laptop + u"/tavik.db"_s));

  g_strDatabaseFolder = laptop;
  {
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Eigene Schule"_s);
    CloseDatabase(true);
  }
  EXPECT_EQ(InstitutionOf(laptop + u"/tavik_kopie.db"_s), u"Eigene Schule"_s);
  g_strDatabaseFolder = own;
}

// "Verwenden" on a rescue of another library gave that library this school's copy: the next close
// refreshed the copy from it unasked, though staff had kept it with "Nein" at every close before.
// The copy stays this school's: the close after taking the rescue asks, and "Nein" keeps it.
TEST_F(OneLibraryCopyTest, TakingAnotherLibrarysRescueNeverHandsItTheCopyUnasked) {
  PutBackTheClosedLibrary();
  ASSERT_TRUE(QFile::copy(OtherLibrary(), RescuePath()));
  ScriptedQuestions asked;
  asked.Answer(2); // "Verwenden"
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
  asked.Answer(1); // the copy's question: "Nein"
  CloseDatabase(true);
  ASSERT_EQ(asked.Texts().size(), 2);
  EXPECT_TRUE(asked.Texts()[0].contains(u" Die Festplattensicherung "_s))
      << asked.Texts()[0].toStdString();
  EXPECT_TRUE(asked.Texts()[1].contains(u"ist eine andere Datenbank als die in der "
                                        u"Festplattensicherung"_s))
      << asked.Texts()[1].toStdString();
  EXPECT_EQ(BytesOf(HardDiskCopyPath()), m_copy);
}

// The copy's question said that this library "ist dann nur noch in 'tavik_gerettet.db' erhalten"
// right after the same start called that rescue damaged: "Ja" lost the days it was said to keep. A
// damaged file kept aside is never named as the place that keeps the library.
TEST_F(OneLibraryCopyTest, ADamagedRescueIsNeverNamedAsThePlaceThatKeepsTheLibrary) {
  RescueBesideAnotherLibrary();
  // Without the copy's record the start does not ask about the other library: the close does.
  CopyRecord::Forget(HardDiskCopyPath());
  ASSERT_GT(PageDamages::KeepOneRowOfALeaf(RescuePath(), u"ElementsTab"_s), 0);
  ScriptedQuestions asked;
  asked.Answer(1); // the damaged rescue, named
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  asked.Answer(1); // the copy's question: "Nein"
  CloseDatabase(true);
  ASSERT_EQ(asked.Texts().size(), 2);
  EXPECT_TRUE(asked.Texts()[0].contains(u"Sie ist beschädigt"_s));
  EXPECT_FALSE(asked.Texts()[1].contains(RescuePath())) << asked.Texts()[1].toStdString();
  EXPECT_TRUE(asked.Texts()[1].contains(u"Die Datenbank der bisherigen Festplattensicherung ist "
                                        u"dann nicht mehr vorhanden."_s));
}

// An older copy of this library copied over its file in place while the program had it open was
// called "einer anderen Datenbank" in what staff read.
TEST_F(OneLibraryCopyTest, AnOlderCopyOfTheLibraryCopiedOverItIsCalledSo) {
  PutBackTheClosedLibrary();
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  for (const QString& title : {u"Heute"_s, u"Auch heute"_s})
    g_pDatabase->ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES (?1)"_s, {DbValue(title)});
  ASSERT_TRUE(WriteBytes(DatabasePath(), m_library));
  ScriptedQuestions asked;
  asked.Answer(1);
  CloseDatabase(true);
  ASSERT_EQ(asked.Texts().size(), 1);
  EXPECT_TRUE(asked.Texts()[0].startsWith(u"Die Datenbankdatei '"_s + DatabasePath() +
                                          u"' wurde mit einem älteren Stand dieser Datenbank "
                                          u"überschrieben, während TAVIK sie benutzte."_s))
      << asked.Texts()[0].toStdString();
}
