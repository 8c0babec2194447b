#include "support/DamagedSchemas.h"
#include "support/FileBytes.h"
#include "support/LibraryNotices.h"
#include "support/LibraryWithCopy.h"
#include "support/PageDamages.h"
#include "support/ScriptedQuestions.h"
#include "support/StartedLibrary.h"

#include "data/connection/BundledDatabases.h"
#include "data/connection/DamagedFilesAside.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/WriteBackMark.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/LibraryVerdict.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace LibraryNotices;

namespace {

// The demo library with a fault the close's verdict let through into its hard-disk copy, which
// the open could not use; the library then lost copies on the disk (the quick check passes, the
// full check names the indexes that still hold them).
class WriteBackCandidateTest : public StartedLibraryTest {
protected:
  void InstallLibraries(const QStringList& copyDamage) {
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Demo)));
    {
      Database db;
      db.Open(DatabasePath(), false);
      DamageSchema(db, copyDamage);
    }
    ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
    ASSERT_GT(PageDamages::KeepOneRowOfALeaf(DatabasePath(), u"InvsTab"_s), 0);
  }

  // A start keeps the library and its copy aside as they were, asks for a backup (answered
  // "Nein") and ends.
  void ExpectBothKeptAside(const QByteArray& library, const QByteArray& copy) {
    ScriptedQuestions asked;
    asked.Answer(1);
    EXPECT_EQ(OpenDatabaseChecked(), kResultGaveUp);
    const QStringList kept = DamagedFilesAside::Kept({DatabasePath(), HardDiskCopyPath()});
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(asked.Texts(), QStringList{DamagedFilesAside::Question(kept)});
    EXPECT_EQ(BytesOf(kept[0]), library);
    EXPECT_EQ(BytesOf(kept[1]), copy);
    EXPECT_FALSE(QFileInfo::exists(DatabasePath()));
  }
  void RemoveKeptFiles() {
    for (const QString& file : DamagedFilesAside::Kept({DatabasePath(), HardDiskCopyPath()}))
      ASSERT_TRUE(QFile::remove(file));
  }
};

// Faults the verdict does not judge and the open's own steps cannot take, in a library or in a
// copy about to take its place.
struct CandidateCase {
  const char* name;
  QStringList damage;
};

std::vector<CandidateCase> CandidateCases() {
  return {
      // The data checks look the index up by its name as a text, miss it and make it again:
      // "index LendsTab_InvID already exists" ended every start once the copy was written back.
      {"an index's schema row named by a BLOB",
       {u"UPDATE sqlite_master SET name=CAST(name AS BLOB) WHERE name='LendsTab_InvID'"_s}},
      // The same as a text whose name holds a NUL byte: "index LendsTab_InvID already exists".
      {"an index's schema row whose name holds a NUL byte",
       {u"UPDATE sqlite_master SET name='LendsTab_InvID' || char(0) || 'x' "
        u"WHERE name='LendsTab_InvID'"_s}},
      // Sound to the verdict, which compares only the unique indexes stored; the data checks
      // cannot make the index over the codes that repeat, and the open ends.
      {"two copies sharing a media code, its unique index gone",
       {u"DROP INDEX InvsTab_MCode"_s,
        u"UPDATE InvsTab SET MCode=(SELECT MCode FROM InvsTab ORDER BY InvID LIMIT 1) "
        u"WHERE InvID=(SELECT max(InvID) FROM InvsTab)"_s}},
      {"two users sharing a user code, its unique index gone",
       {u"DROP INDEX UsersTab_UserCode"_s,
        u"UPDATE UsersTab SET UserCode=(SELECT UserCode FROM UsersTab ORDER BY UserID LIMIT 1) "
        u"WHERE UserID=(SELECT max(UserID) FROM UsersTab)"_s}},
      // "Fehler 1 in UpdateDB()" ended every start.
      {"no structure version", {u"UPDATE InfoTab SET Version=NULL"_s}},
  };
}

} // namespace

// A write-back installed a copy that passed the verdict and failed the open: every start then
// ended with the engine's text, the library out of reach for good. The copy now goes through the
// open's own steps first; one that fails stays out of the library's place, kept aside with the
// damaged library, and every start says so and offers a backup.
TEST_F(WriteBackCandidateTest, ACopyTheOpenCannotTakeIsKeptAsideWithTheDamagedLibrary) {
  for (const CandidateCase& c : CandidateCases()) {
    SCOPED_TRACE(c.name);
    InstallLibraries(c.damage);
    const QByteArray damaged = BytesOf(DatabasePath());
    const QByteArray candidate = BytesOf(HardDiskCopyPath());
    for (const char* start : {"the start", "the next start"}) {
      SCOPED_TRACE(start);
      ExpectBothKeptAside(damaged, candidate);
    }
    RemoveKeptFiles();
  }
}

// The close found the library damaged (damage the open's own reading may not see) and promised
// the write-back: a copy the open cannot take was written back all the same, and every start
// ended; a library the open then found sound was worked on although the close called it damaged.
// Both are kept aside, and staff are asked for a backup.
TEST_F(WriteBackCandidateTest, APromisedWriteBackOfACopyTheOpenCannotTakeKeepsBothAside) {
  for (const CandidateCase& c : CandidateCases()) {
    SCOPED_TRACE(c.name);
    InstallLibraries(c.damage);
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Demo)));
    ASSERT_TRUE(WriteBackMark::Set(DatabasePath()));
    ExpectBothKeptAside(BytesOf(DatabasePath()), BytesOf(HardDiskCopyPath()));
    EXPECT_FALSE(QFileInfo::exists(WriteBackMark::PathFor(DatabasePath())));
    RemoveKeptFiles();
  }
}

// The same faults in the library itself, beside a sound hard-disk copy: every start ended with
// "Bitte senden Sie Ihre Datenbank umgehend …", the engine's English or "Fehler 1 in UpdateDB()",
// and the copy was never tried. A library the open cannot take is damaged: the copy takes its
// name, the library is kept aside as it was, and staff read the write-back's German notice
// alone, at this start and none after it.
TEST_F(WriteBackCandidateTest, ALibraryTheOpenCannotTakeGivesWayToASoundCopy) {
  const QString setAside = folder.File(ConfigRole::SetAsideFile);
  for (const CandidateCase& c : CandidateCases()) {
    SCOPED_TRACE(c.name);
    DeleteTableObjects();
    QFile::remove(setAside);
    platform.clearRecords();
    // Two states of one library, told apart by the school's name: the copy the last close took,
    // and the library renamed since.
    ASSERT_TRUE(WriteBytes(DatabasePath(), BundledDatabase(BundledKind::Demo)));
    {
      Database db;
      db.Open(DatabasePath(), false);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution='Kopie'"_s);
    }
    ASSERT_TRUE(MakeHardDiskCopy(DatabasePath(), HardDiskCopyPath()));
    {
      Database db;
      db.Open(DatabasePath(), false);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution='Aktuell'"_s);
      DamageSchema(db, c.damage);
    }
    const QByteArray damaged = BytesOf(DatabasePath());
    {
      ScriptedQuestions asked;
      asked.Answer(1);
      ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
      EXPECT_EQ(asked.Texts(), QStringList{CopyWrittenBack(setAside)});
      EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
      CloseDatabase(true);
    }
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(BytesOf(setAside), damaged);
    ScriptedQuestions asked; // none
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Kopie"_s);
  }
}

// A hard-disk copy whose settings hold a value of another kind than its field's (a text in a
// yes/no switch) was taken for damaged too: a damaged library beside it was kept aside with it and
// staff were asked for a backup, though the copy held every row of the last close. The value is
// mended in the copy as the program reads it, and the copy takes the damaged library's place.
TEST_F(WriteBackCandidateTest, ACopyWithASettingOfAnotherKindTakesTheDamagedLibrarysPlace) {
  InstallLibraries({u"UPDATE ConfigTab SET Misc_AuxInvCode='x'"_s});
  const QByteArray damaged = BytesOf(DatabasePath());
  {
    ScriptedQuestions asked;
    asked.Answer(1);
    ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
    EXPECT_EQ(asked.Texts(), QStringList{CopyWrittenBack(folder.File(ConfigRole::SetAsideFile))});
  }
  EXPECT_FALSE(g_pConfigSet->m_Misc_AuxInvCode);
  EXPECT_EQ(BytesOf(folder.File(ConfigRole::SetAsideFile)), damaged);
  EXPECT_TRUE(DamagedFilesAside::Kept({DatabasePath(), HardDiskCopyPath()}).isEmpty());
  CloseDatabase(true);
  ScriptedQuestions asked; // none
  ASSERT_EQ(OpenDatabaseChecked(), kResultDone);
  Statement value(*g_pDatabase, u"SELECT typeof(Misc_AuxInvCode) FROM ConfigTab"_s,
                  Statement::Dialect::Native);
  ASSERT_TRUE(value.Step());
  EXPECT_EQ(value.ColumnText(0), u"integer"_s);
}

// A schema row whose kind, name or statement is no text loads (the engine reads it as a text),
// but nothing that looks the object up by name finds it: it is damage to the verdict.
TEST_F(WriteBackCandidateTest, ASchemaRowThatIsNoTextIsDamage) {
  const std::pair<const char*, QString> cases[] = {
      {"an index named by a BLOB",
       u"UPDATE sqlite_master SET name=CAST(name AS BLOB) WHERE name='LendsTab_InvID'"_s},
      {"an index's statement stored as a BLOB",
       u"UPDATE sqlite_master SET sql=CAST(sql AS BLOB) WHERE name='LendsTab_InvID'"_s},
      {"a trigger's table named by a BLOB",
       u"UPDATE sqlite_master SET tbl_name=CAST(tbl_name AS BLOB) "
       u"WHERE name='UsersTab_UserCode_required_insert'"_s},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteBytes(HardDiskCopyPath(), BundledDatabase(BundledKind::Demo)));
    {
      Database db;
      db.Open(HardDiskCopyPath(), false);
      DamageSchema(db, {damage});
    }
    EXPECT_EQ(LibraryVerdict::Of(HardDiskCopyPath(), LibraryVerdict::Mend::Derived),
              LibraryVerdict::State::Damaged);
  }
}
