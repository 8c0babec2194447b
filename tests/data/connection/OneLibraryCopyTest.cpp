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
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryHistory.h"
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

#include <cstdio>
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
    for (const QString& path : {DatabasePath(), SetAside(), WriteBackMark::PathFor(DatabasePath())})
      QFile::remove(path);
    for (const QString& kept : {RescuePath(), ReplacedPath(), NotChosenPath()}) {
      QFile::remove(kept);
      KeptAsideFiles::ForgetAnswer(kept);
    }
    ASSERT_TRUE(WriteBytes(DatabasePath(), m_library));
    ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), m_copy));
    // The record names the file the close left under the name: the one written here.
    const std::optional<FileIdentity> file = FileIdentity::Of(DatabasePath());
    ASSERT_TRUE(file);
    QList<QByteArray> fields = m_record.trimmed().split(' ');
    ASSERT_GE(fields.size(), 3);
    fields[1] = QByteArray::number(file->device);
    fields[2] = QByteArray::number(file->inode);
    ASSERT_TRUE(WriteBytes(CopyRecord::PathFor(HardDiskCopyPath()), fields.join(' ') + '\n'));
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

  // Another school's library with a title of its own, numbered as the program numbers a library
  // at its first open and with the state that open began.
  QString OtherLibrary() {
    const QString path = sources.filePath(u"andere.db"_s);
    MakeDatabase(path, u"Andere Schule"_s);
    NumberAsLibrary(path, kOtherLibraryNumber);
    EXPECT_TRUE(LibraryHistory::Begin(path));
    AddTitle(path, u"Fremder Titel"_s);
    return path;
  }

  static void AddTitle(const QString& path, const QString& title) {
    Database db;
    db.Open(path, false);
    db.ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES (?1)"_s, {DbValue(title)});
  }

  // A day of work on the library under the name, opened and closed by the program.
  void WorkADay(const QString& title) {
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    g_pDatabase->ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES (?1)"_s, {DbValue(title)});
    CloseDatabase(true);
  }

  // The start's question about the file under the name, which is what to the copy.
  QString StartQuestion(const QString& school, const QString& what) const {
    return u"Unter dem Namen der Datenbank liegt "_s + Named(DatabasePath(), school) + u", "_s +
           what + u" als in der Festplattensicherung "_s +
           Named(HardDiskCopyPath(), u"Eigene Schule"_s) +
           u", die TAVIK beim letzten Beenden angelegt hat. Mit "
           u"'Festplattensicherung' arbeitet TAVIK mit der Festplattensicherung "
           u"weiter, mit 'andere Datenbank' mit der Datei unter dem Namen. Die "
           u"Datei, die Sie nicht wählen, bleibt unverändert als '"_s +
           NotChosenPath() + u"' erhalten. Mit 'TAVIK beenden' bleibt alles, wie es ist."_s;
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
  QString NotChosenPath() const { return folder.Dir().filePath(u"tavik_nicht_gewaehlt.db"_s); }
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
// without a number even skipped every question, and so did a data folder without the copy's
// record), and its close could give it this school's copy. The start asks before anything is
// written, naming both files, whether TAVIK goes on with the copy, which holds this school's
// library as it last closed it, or with the file under the name; the file not chosen is kept
// aside, named as it is kept, and stays there, as the rescue left aside does.
// Escape and the close box at the offer of a kept file and at the start's question leave every
// file as it is: the rescue is left aside, and TAVIK ends without opening either library.
TEST_F(OneLibraryCopyTest, EscapeAtTheStartsQuestionsChangesNoFile) {
  RescueBesideAnotherLibrary();
  const QByteArray rescue = BytesOf(RescuePath());
  const QByteArray other = BytesOf(DatabasePath());
  ScriptedQuestions asked;
  asked.AnswerEscape(); // the rescue's offer
  asked.AnswerEscape(); // the start's question about the file under the name
  EXPECT_NE(OpenDatabaseChecked(), kResultDone);
  ASSERT_EQ(asked.Texts().size(), 2);
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(BytesOf(RescuePath()), rescue);
  EXPECT_EQ(BytesOf(DatabasePath()), other);
  EXPECT_EQ(BytesOf(HardDiskCopyPath()), m_copy);
  EXPECT_FALSE(QFileInfo::exists(NotChosenPath()));
}

TEST_F(OneLibraryCopyTest, AnotherLibraryUnderTheNameIsAskedAboutAtTheStart) {
  const struct {
    const char* name;
    bool numbered;
    bool record; // the copy's record beside the copy
    bool history;
    QString what;
  } cases[] = {
      {"numbered", true, true, true, u"eine andere Datenbank"_s},
      {"without a number", false, true, true, u"eine andere Datenbank"_s},
      {"without the copy's record", true, false, true, u"eine andere Datenbank"_s},
      {"an earlier version's, without a number or a history", false, true, false,
       u"vielleicht eine andere Datenbank"_s},
  };
  for (const auto& c : cases)
    for (const int answer : {2, 3}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(answer == 2 ? "Festplattensicherung" : "andere Datenbank");
      RescueBesideAnotherLibrary();
      if (!c.numbered) NumberAsLibrary(DatabasePath(), 0);
      if (!c.history) ForgetHistory(DatabasePath());
      if (!c.record) CopyRecord::Forget(HardDiskCopyPath());
      const QByteArray rescue = BytesOf(RescuePath());
      const QByteArray other = BytesOf(DatabasePath());
      const QString question = StartQuestion(u"Andere Schule"_s, c.what);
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
      EXPECT_TRUE(asked.Texts()[2].contains(u'\'' + NotChosenPath() + u'\''))
          << asked.Texts()[2].toStdString();
      EXPECT_EQ(g_pInfoSet->m_Per_Institution,
                answer == 2 ? u"Eigene Schule"_s : u"Andere Schule"_s);
      CloseDatabase(true);
      EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), InstitutionOf(DatabasePath()));
      // Named as they were kept, the files are left as they are at the next start; nothing is
      // lost: the other library, this school's last close and the rescue each lie in a file.
      ScriptedQuestions again; // none
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      CloseDatabase(true);
      EXPECT_EQ(BytesOf(NotChosenPath()), answer == 2 ? other : m_copy);
      EXPECT_EQ(BytesOf(RescuePath()), rescue);
    }
}

// A copy the library does not continue (another workstation's state of this library, brought by
// a folder-syncing tool while the program ran), on the eighth start since the last compaction:
// the compaction moved the library into the copy's place before the close asked, so "Nein" held
// only until then; and the question called a damaged rescue the place that still kept the copy's
// library, though "Ja" then lost it. What the copy may take is asked before the compaction,
// unless a sound kept file holds everything the copy holds; "Ja" keeps the copy aside, named.
TEST_F(OneLibraryCopyTest, ACopyTheLibraryDoesNotContinueGoesOnlyWhenChosenOrHeldElsewhere) {
  const struct {
    const char* name;
    bool damaged; // the rescue that holds the copy's state
    int answer;   // at the close's question; 0: none comes
  } cases[] = {
      {"a sound rescue holds the copy", false, 0},
      {"only a damaged rescue holds it, 'Nein'", true, 1},
      {"only a damaged rescue holds it, 'Ja'", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutBackTheClosedLibrary();
    const QString branch = sources.filePath(u"arbeitsplatz.db"_s);
    ASSERT_TRUE(WriteBytes(branch, m_copy));
    ASSERT_TRUE(LibraryHistory::Begin(branch));
    AddTitle(branch, u"Nur am anderen Arbeitsplatz"_s);
    ScriptedQuestions asked;
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    g_pInfo->Edit();
    g_pInfoSet->m_Misc_StartsSinceCompacting = 8;
    g_pInfo->Update();
    ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), BytesOf(branch)));
    ASSERT_TRUE(WriteBytes(RescuePath(), BytesOf(branch)));
    if (c.damaged) ASSERT_GT(PageDamages::KeepOneRowOfALeaf(RescuePath(), u"ElementsTab"_s), 0);
    const QByteArray copy = BytesOf(HardDiskCopyPath());
    const std::optional<FileIdentity> before = FileIdentity::Of(DatabasePath());
    if (c.answer != 0) asked.Answer(c.answer);
    folder.SetHolders(1);
    CloseDatabase(true);
    folder.SetHolders(0);
    if (c.answer == 0) {
      EXPECT_TRUE(asked.Texts().isEmpty());
      EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), u"Eigene Schule"_s);
      EXPECT_NE(BytesOf(HardDiskCopyPath()), copy);
      continue;
    }
    ASSERT_EQ(asked.Texts().size(), 1);
    const QString question = asked.Texts()[0];
    EXPECT_TRUE(question.contains(u" ist ein anderer Stand dieser Datenbank als die in der "
                                  u"Festplattensicherung "_s))
        << question.toStdString();
    EXPECT_FALSE(question.contains(RescuePath())) << question.toStdString();
    EXPECT_TRUE(question.contains(u" Die bisherige Festplattensicherung wird dann unverändert "
                                  u"als '"_s +
                                  ReplacedPath() + u"' aufbewahrt"_s))
        << question.toStdString();
    EXPECT_TRUE(question.contains(u" Mit 'Nein' bleibt die Festplattensicherung unverändert "
                                  u"erhalten, die Datenbank wird nicht komprimiert, und TAVIK "
                                  u"fragt beim nächsten Beenden wieder."_s))
        << question.toStdString();
    // Kept, the copy is neither compacted over nor refreshed; taken, the compaction ran and the
    // copy went aside unchanged.
    EXPECT_EQ(FileIdentity::Of(DatabasePath()) == before, c.answer == 1);
    if (c.answer == 1) {
      EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
      EXPECT_FALSE(QFileInfo::exists(ReplacedPath()));
    } else {
      EXPECT_EQ(BytesOf(ReplacedPath()), copy);
      EXPECT_NE(BytesOf(HardDiskCopyPath()), copy);
    }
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
      // The other school's copy without a number is told apart by the states it went through.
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
// copy, or aside where the new file does not continue it. (Another library's backup is asked
// about first.)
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
         const DatabaseInstaller::Rotation rotation =
             DatabaseInstaller::Decide(demo, DatabasePath(), HardDiskCopyPath(),
                                       u"Die Demo-Datenbank wird in jedem Fall installiert."_s);
         ASSERT_EQ(DatabaseInstaller().Install(demo, DatabasePath(), HardDiskCopyPath(), rotation),
                   DatabaseInstaller::Result::Installed);
         // The demo does not continue this library: it is kept aside, whatever the copy holds.
         EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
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
// unchanged, named as it is kept, while the copy follows the library read in. A backup without a
// number is told apart by the states it went through; one an earlier version made, which carries
// none, may be any library, this school's own too, and is asked about as such.
TEST_F(OneLibraryCopyTest, ABackupThatDoesNotContinueTheLibraryIsReadInOnlyWhenChosen) {
  const QString unnumbered = sources.filePath(u"ohne-nummer.db"_s);
  ASSERT_TRUE(QFile::copy(OtherLibrary(), unnumbered));
  NumberAsLibrary(unnumbered, 0);
  // This school's own library as an earlier version backed it up.
  const QString earlier = sources.filePath(u"eigene-frueher.db"_s);
  ASSERT_TRUE(WriteBytes(earlier, m_library));
  ForgetHistory(earlier);
  NumberAsLibrary(earlier, 0);
  const struct {
    const char* name;
    QString source;
    QString school;
    QString what;
  } cases[] = {
      {"another school's", OtherLibrary(), u"Andere Schule"_s, u"eine andere Datenbank"_s},
      {"another school's without a number", unnumbered, u"Andere Schule"_s,
       u"eine andere Datenbank"_s},
      {"an earlier version's", earlier, u"Eigene Schule"_s, u"vielleicht eine andere Datenbank"_s},
  };
  for (const auto& c : cases)
    for (const int answer : {1, 2}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(answer == 1 ? "Abbruch" : "Ja, einlesen");
      PutBackTheClosedLibrary();
      const QString backup = BackupOf(c.source);
      const QString replaced = Named(DatabasePath(), u"Eigene Schule"_s);
      ScriptedQuestions asked;
      asked.Answer(answer);
      if (answer == 2) asked.Answer(1);
      const int result = RestoreBackup(backup);
      ASSERT_FALSE(asked.Texts().isEmpty());
      const QString question = asked.Texts()[0];
      EXPECT_TRUE(question.startsWith(u"Die Sicherung '"_s + backup + u"' (Schule: "_s + c.school))
          << question.toStdString();
      EXPECT_TRUE(question.contains(
          u" enthält "_s + c.what + u" als die bisherige Datenbank "_s + replaced +
          u". Mit 'Ja, einlesen' tritt die Datenbank der Sicherung an ihre Stelle; die bisherige "
          u"Datenbank wird unverändert als '"_s +
          ReplacedPath() +
          u"' aufbewahrt, und Sie finden sie in der Systemverwaltung unter 'Aufbewahrte "
          u"Dateien'. Mit 'Abbruch' bleibt alles, wie es ist."_s))
          << question.toStdString();
      EXPECT_EQ(asked.Asked()[0].captions, (QStringList{u"Abbruch"_s, u"Ja, einlesen"_s}));
      if (answer == 1) {
        EXPECT_EQ(result, kResultCancelled);
        EXPECT_EQ(BytesOf(DatabasePath()), m_library);
        EXPECT_FALSE(QFileInfo::exists(ReplacedPath()));
        continue;
      }
      EXPECT_EQ(result, kResultDone);
      ASSERT_EQ(asked.Texts().size(), 2);
      EXPECT_TRUE(asked.Texts()[1].startsWith(u"Datenbank erfolgreich eingelesen. Die bisherige "
                                              u"Datenbank "_s))
          << asked.Texts()[1].toStdString();
      EXPECT_TRUE(asked.Texts()[1].contains(u" wurde unverändert als '"_s + ReplacedPath() +
                                            u"' aufbewahrt"_s))
          << asked.Texts()[1].toStdString();
      EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
      for (const char* start : {"the start", "the start after it"}) {
        SCOPED_TRACE(start);
        ScriptedQuestions again; // none: the kept library was named as it was kept
        ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
        EXPECT_EQ(g_pInfoSet->m_Per_Institution, c.school);
        CloseDatabase(true);
        // The copy followed the library read in.
        EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), c.school);
      }
      EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
    }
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
  asked.Answer(1);
  asked.Answer(1);
  platform.queueMessageAnswer(IDOK); // why the library is refused
  EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
  EXPECT_EQ(asked.Texts(), (QStringList{writeBack, kReadABackupQuestion}));
  // This school's library, kept aside at the restore, stays there.
  EXPECT_EQ(InstitutionOf(ReplacedPath()), u"Eigene Schule"_s);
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
  // The merged library does not continue the other one: that stays beside it, unchanged.
  EXPECT_EQ(InstitutionOf(laptop + u"/tavik_ersetzt.db"_s), u"Andere Schule"_s);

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

// Another library's rescue was offered as holding "Änderungen, die in der Datenbank fehlen", and
// "Verwenden" set this school's library aside to be offered the same way at the next start, where
// "Verwenden" swapped the two back, and so on at every start. The offer calls it another library;
// taken, it is the library, this school's library is kept aside, named in the offer, and no later
// start offers it again. That kept file holds everything the copy holds: the close gives the copy
// to the library taken, unasked, as the offer said nothing else.
TEST_F(OneLibraryCopyTest, AnotherLibrarysKeptFileIsOfferedAsSuchAndTakenOnlyOnce) {
  PutBackTheClosedLibrary();
  ASSERT_TRUE(QFile::copy(OtherLibrary(), RescuePath()));
  ScriptedQuestions asked;
  asked.Answer(2); // "Verwenden"
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
  CloseDatabase(true);
  ASSERT_EQ(asked.Texts().size(), 1);
  const QString offer = asked.Texts()[0];
  EXPECT_TRUE(offer.contains(u"; sie enthält eine andere Datenbank. "_s)) << offer.toStdString();
  EXPECT_TRUE(offer.contains(u"unverändert als '"_s + ReplacedPath() + u"' aufbewahrt"_s))
      << offer.toStdString();
  EXPECT_FALSE(offer.contains(u"fragt beim Beenden"_s)) << offer.toStdString();
  EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
  EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), u"Andere Schule"_s);
  for (const char* start : {"the start after it", "the next one"}) {
    SCOPED_TRACE(start);
    ScriptedQuestions again; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
    CloseDatabase(true);
  }
  EXPECT_EQ(BytesOf(ReplacedPath()), m_library);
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

// Between two starts a file went under the name that does not hold what the copy holds, though
// it carries this library's number or names: a second library begun from a copy of this one (a
// teachers' library: the same number, the same school, another library name), and an older copy
// of this library an earlier version made, without a number or the states the program notes.
// Each was opened without a word, and its close put it in the copy's place: the days this library
// had since were in no file. The start asks, naming both files; "TAVIK beenden" leaves both.
TEST_F(OneLibraryCopyTest, AFileUnderTheNameThatLacksTheCopysDaysIsAskedAboutAtTheStart) {
  const struct {
    const char* name;
    std::function<void(const QString&)> make; // from the library as the last close left it
    QString what;
  } cases[] = {
      {"a second library begun from this one",
       [](const QString& path) {
         ASSERT_TRUE(LibraryHistory::Begin(path));
         Database db;
         db.Open(path, false);
         db.ExecuteNative(u"UPDATE InfoTab SET Per_Library='Lehrerbibliothek'"_s);
         db.ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES ('Lehrerhandbuch')"_s);
       },
       u"ein anderer Stand dieser Datenbank"_s},
      {"an earlier version's older copy",
       [](const QString& path) {
         ForgetHistory(path);
         NumberAsLibrary(path, 0);
       },
       u"vielleicht eine andere Datenbank"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutBackTheClosedLibrary();
    // Beside the name until it takes it: a file of its own, never one that reuses the library's.
    const QString other = folder.Dir().filePath(u"neu.db"_s);
    ASSERT_TRUE(WriteBytes(other, m_library));
    c.make(other);
    WorkADay(u"Heute"_s);
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(),
                          QFile::encodeName(DatabasePath()).constData()),
              0);
    const QByteArray under = BytesOf(DatabasePath());
    const QByteArray copy = BytesOf(HardDiskCopyPath());
    const QString question = StartQuestion(u"Eigene Schule"_s, c.what);
    ScriptedQuestions asked;
    asked.Answer(1); // "TAVIK beenden"
    EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
    EXPECT_EQ(asked.Texts(), QStringList{question});
    EXPECT_EQ(BytesOf(DatabasePath()), under);
    EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
    EXPECT_FALSE(QFileInfo::exists(NotChosenPath()));
  }
}

// Kept files were named at every start: an older state not chosen, which lacked the day's new
// title and still held one the day removed (a payment, a returned loan), was offered as holding
// changes the library lacks; and a file staff left aside was offered again at every start. A kept
// file the library continues is never offered; one that holds changes the library lacks is
// offered until staff answer for it, and again once it changes.
TEST_F(OneLibraryCopyTest, AKeptFileIsOfferedOnlyWhileTheLibraryLacksItAndUntilStaffAnswer) {
  PutBackTheClosedLibrary();
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  g_pDatabase->ExecuteNative(u"DELETE FROM BooksTab WHERE Title='Eigener Titel'"_s);
  g_pDatabase->ExecuteNative(u"INSERT INTO BooksTab (Title) VALUES ('Heute')"_s);
  CloseDatabase(true);
  // The older state, kept aside; a rescue that went on from it on a way of its own.
  ASSERT_TRUE(WriteBytes(NotChosenPath(), m_library));
  ASSERT_TRUE(WriteBytes(RescuePath(), m_library));
  ASSERT_TRUE(LibraryHistory::Begin(RescuePath()));
  AddTitle(RescuePath(), u"Nur gerettet"_s);
  const struct {
    const char* name;
    bool offered;
    std::function<void()> before;
  } starts[] = {
      {"the first start", true, [] {}},
      {"the start after 'Beiseite lassen'", false, [] {}},
      {"the start after the rescue changed", true,
       [this] { AddTitle(RescuePath(), u"Noch einer"_s); }},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    start.before();
    ScriptedQuestions asked;
    if (start.offered) asked.Answer(1); // "Beiseite lassen"
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    CloseDatabase(true);
    if (start.offered) {
      ASSERT_EQ(asked.Texts().size(), 1);
      EXPECT_TRUE(asked.Texts()[0].contains(u"liegt die Datei '"_s + RescuePath() + u'\''))
          << asked.Texts()[0].toStdString();
    }
  }
  EXPECT_EQ(BytesOf(NotChosenPath()), m_library);
  EXPECT_TRUE(QFileInfo::exists(RescuePath()));
}
