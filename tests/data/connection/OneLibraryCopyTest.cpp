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
#include "data/connection/LibraryStamp.h"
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
    for (const QString& path :
         {DatabasePath(), SetAside(), RescuePath(), WriteBackMark::PathFor(DatabasePath())})
      QFile::remove(path);
    ASSERT_TRUE(WriteBytes(DatabasePath(), m_library));
    ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), m_copy));
    ASSERT_TRUE(WriteBytes(CopyRecord::PathFor(HardDiskCopyPath()), m_record));
  }

  // Another school's library, numbered as the program numbers a library at its first open.
  QString OtherLibrary() {
    const QString path = sources.filePath(u"andere.db"_s);
    MakeDatabase(path, u"Andere Schule"_s);
    Database db;
    db.Open(path, false);
    db.ExecuteNative(u"PRAGMA application_id=4242"_s);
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
  QString RescuePath() const {
    const QFileInfo database(DatabasePath());
    return database.dir().filePath(database.completeBaseName() + u"_gerettet."_s +
                                   database.suffix());
  }

  // The close's question before the copy would take another library.
  QString RefreshQuestion() const {
    return u"Die Datenbank '"_s + DatabasePath() +
           u"' ist eine andere Datenbank als die in der Festplattensicherung '"_s +
           HardDiskCopyPath() +
           u"'. Soll die Festplattensicherung durch eine Kopie dieser Datenbank ersetzt werden? "
           u"Wenn Sie 'Nein' wählen, bleibt die bisherige Festplattensicherung "
           u"unverändert erhalten."_s;
  }
  // The write-back's question before another library's copy takes the damaged library's place.
  QString WriteBackQuestion(const QString& why) const {
    return why + u" Die Festplattensicherung '"_s + HardDiskCopyPath() +
           u"' enthält jedoch eine andere Datenbank als die beschädigte. Soll TAVIK die "
           u"Festplattensicherung trotzdem an die Stelle der Datenbank setzen? "
           u"Die beschädigte Datenbank wird dann als '"_s +
           SetAside() +
           u"' aufbewahrt. Wenn Sie 'Nein' wählen, bleiben beide Dateien, wie sie sind."_s;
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
// beside it: at the next start "Beiseite lassen" opened the other library without a word, and its
// close replaced this library's hard-disk copy with it. Staff are told, and the close asks,
// naming both files: "Nein" keeps the copy as it was, "Ja" makes it the other library's.
TEST_F(OneLibraryCopyTest, ARescueLeftAsideBesideAnotherLibraryLeavesTheCopyToItsOwnLibrary) {
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer == 1 ? "Nein" : "Ja");
    PutBackTheClosedLibrary();
    ASSERT_TRUE(QFile::copy(DatabasePath(), RescuePath()));
    SetInstitution(RescuePath(), u"Gerettet"_s);
    ASSERT_TRUE(QFile::remove(DatabasePath()));
    ASSERT_TRUE(QFile::copy(OtherLibrary(), DatabasePath()));
    // The copy was written an hour before the rescue.
    {
      QFile copy(HardDiskCopyPath());
      ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
      ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                   QFileDevice::FileModificationTime));
    }
    const QByteArray rescue = BytesOf(RescuePath());
    ScriptedQuestions asked;
    asked.Answer(1); // "Beiseite lassen"
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
    asked.Answer(answer);
    CloseDatabase(true);
    const QStringList texts = asked.Texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(u"Neben der Datenbank '"_s + DatabasePath() +
                                    u"' liegt die Datei '"_s + RescuePath() + u"'."_s))
        << texts[0].toStdString();
    EXPECT_EQ(texts[1],
              u"Unter dem Namen '"_s + DatabasePath() +
                  u"' liegt eine andere Datenbank als in der Festplattensicherung '"_s +
                  HardDiskCopyPath() +
                  u"'. TAVIK arbeitet jetzt mit dieser anderen Datenbank; die gerettete Datenbank "
                  u"bleibt unverändert unter '"_s +
                  RescuePath() +
                  u"' erhalten. Die Festplattensicherung wird beim Beenden nicht durch eine Kopie "
                  u"der anderen Datenbank ersetzt, außer Sie wählen es dann ausdrücklich."_s);
    EXPECT_EQ(texts[2], RefreshQuestion());
    EXPECT_EQ(BytesOf(RescuePath()), rescue);
    if (answer == 1) {
      EXPECT_EQ(BytesOf(HardDiskCopyPath()), m_copy);
      continue;
    }
    EXPECT_EQ(InstitutionOf(HardDiskCopyPath()), u"Andere Schule"_s);
    EXPECT_EQ(LibraryOf(HardDiskCopyPath()), LibraryOf(DatabasePath()));
  }
}

// Another library's hard-disk copy beside a damaged library was written back with the routine
// notice ("… kann geringfügig veraltet sein"), the library's rows for the other school's. Whether
// the open finds the damage or the close promised the write-back, staff are asked, naming both
// files: "Nein" leaves both as they are and offers a backup, "Ja" writes the copy back.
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
      ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"ElementsTab"_s), 0);
      if (promise) ASSERT_TRUE(WriteBackMark::Set(DatabasePath()));
      const QByteArray damaged = BytesOf(DatabasePath());
      const QByteArray copy = BytesOf(HardDiskCopyPath());
      ScriptedQuestions asked;
      asked.Answer(answer);
      asked.Answer(1);
      if (answer == 1) {
        platform.queueMessageAnswer(IDOK);
        EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
        EXPECT_EQ(asked.Texts(), (QStringList{WriteBackQuestion(promise ? promised : foundNow),
                                              kReadABackupQuestion}));
        ASSERT_FALSE(platform.messages().empty());
        EXPECT_EQ(platform.messages().back().text,
                  u"Die Datenbank '"_s + DatabasePath() +
                      u"' ist beschädigt, und die "
                      u"Festplattensicherung '"_s +
                      HardDiskCopyPath() +
                      u"' tritt nicht an ihre "
                      u"Stelle. Beide Dateien bleiben, wie sie sind."_s);
        EXPECT_EQ(BytesOf(DatabasePath()), damaged);
        EXPECT_EQ(BytesOf(HardDiskCopyPath()), copy);
        EXPECT_FALSE(QFileInfo::exists(SetAside()));
        continue;
      }
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(), (QStringList{WriteBackQuestion(promise ? promised : foundNow),
                                            CopyWrittenBack(SetAside())}));
      EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Andere Schule"_s);
      EXPECT_EQ(BytesOf(SetAside()), damaged);
    }
  }
}

// What the program itself puts under the name is the copy's library from then on: the close
// refreshes the copy from it without a question, and the start after it asks nothing either. The
// restore, the install of the demo and the move into a folder with a library all put their file
// there through the installer, which keeps the earlier library as the copy.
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
      {"a backup of another library read in",
       [&] { ASSERT_EQ(RestoreBackup(BackupOf(OtherLibrary())), kResultDone); },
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
