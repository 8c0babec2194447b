#include "AppTest.h"

#include "app/EarlierProgramFolder.h"
#include "app/RunStartup.h"
#include "data/tables/Info.h"
#include "support/TempDir.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// An earlier version kept its files beside the executable; the program folder is the user's data
// folder, still empty.
class EarlierProgramFolderTest : public AppTest {
protected:
  EarlierProgramFolderTest() {
    platform.setScreenSize({800, 600});
    platform.setEarlierProgramFolder(earlier.path());
    Database db;
    db.Open(earlier.filePath(ConfigString(ConfigRole::DatabaseFile)));
    CreateSchema(db);
    db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution = 'Alte Schule'"_s);
    db.Close();
    EXPECT_TRUE(earlier.writeFile(ConfigString(ConfigRole::HardDiskCopyFile), "copy"));
    EXPECT_TRUE(earlier.writeFile(u"libpic.bmp"_s, "picture"));
    EXPECT_TRUE(earlier.writeFile(u"nobackupprompt.tavoption"_s, ""));
    EXPECT_TRUE(earlier.writeFile(u"tavik"_s, "the program itself"));
    for (const QString& name : Moving())
      bytes.append(earlier.readFile(name));
  }
  ~EarlierProgramFolderTest() override { g_strDatabaseFolder.clear(); }

  static QStringList Moving() {
    return {ConfigString(ConfigRole::DatabaseFile), ConfigString(ConfigRole::HardDiskCopyFile),
            u"libpic.bmp"_s, u"nobackupprompt.tavoption"_s};
  }
  QString Institution() { return ReadText(u"SELECT Per_Institution FROM InfoTab"_s); }

  TempDir earlier;
  QList<QByteArray> bytes;
};

} // namespace

TEST_F(EarlierProgramFolderTest, MovesOnceIntoTheDataFolderAndSaysWhere) {
  dialogs.ExpectMessage(u"Die Datenbank und die Einstellungen von TAVIK lagen bisher im "_s
                        u"Programmordner '"_s +
                            earlier.path() + u"'. Sie wurden in den Datenordner '"_s + Folder() +
                            u"' verschoben, wo eine neue Installation des Programms sie nicht "_s
                            u"löscht."_s,
                        1);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, Folder());
  EXPECT_EQ(Institution(), u"Alte Schule"_s);
  const QStringList moving = Moving();
  for (qsizetype i = 0; i < moving.size(); ++i) {
    EXPECT_FALSE(QFileInfo::exists(earlier.filePath(moving[i]))) << moving[i].toStdString();
    QFile moved(QDir(Folder()).filePath(moving[i]));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << moving[i].toStdString();
    // The database was opened since; the other files are as they were.
    if (i > 0) {
      EXPECT_EQ(moved.readAll(), bytes[i]) << moving[i].toStdString();
    }
  }
  // The program's own files stay.
  EXPECT_TRUE(QFileInfo::exists(earlier.filePath(u"tavik"_s)));
  EXPECT_TRUE(QFileInfo::exists(SettingsFilePath(Folder())));
  // Once: the data folder has its own files now.
  EXPECT_EQ(EarlierProgramFolder(earlier.path(), Folder()).Move(),
            EarlierProgramFolder::Result::NothingToMove);
}

TEST_F(EarlierProgramFolderTest, AFailedMoveLosesNothingAndUsesTheEarlierFolder) {
  // The picture cannot be copied: a folder of that name stands in the earlier folder. The
  // database and its copy were copied before it.
  QFile::remove(earlier.filePath(u"libpic.bmp"_s));
  ASSERT_TRUE(QDir(earlier.path()).mkdir(u"libpic.bmp"_s));
  EarlierProgramFolder failing(earlier.path(), Folder());
  ASSERT_EQ(failing.Move(), EarlierProgramFolder::Result::Failed);
  EXPECT_TRUE(failing.Reason().startsWith(u"Die Datei 'libpic.bmp' konnte nicht kopiert werden"_s))
      << failing.Reason().toStdString();
  EXPECT_TRUE(QDir(Folder()).isEmpty());

  dialogs.ExpectMessage(u"Die Datenbank und die Einstellungen von TAVIK konnten nicht aus dem "_s
                        u"Programmordner '"_s +
                            earlier.path() + u"' in den Datenordner '"_s + Folder() +
                            u"' verschoben werden. "_s + failing.Reason() +
                            u" TAVIK verwendet sie bei diesem Start an ihrem bisherigen Ort."_s,
                        1);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, earlier.path());
  EXPECT_EQ(Institution(), u"Alte Schule"_s);
  EXPECT_EQ(earlier.readFile(ConfigString(ConfigRole::HardDiskCopyFile)), bytes[1]);
  EXPECT_FALSE(QFileInfo::exists(DatabaseFile()));
  EXPECT_FALSE(QFileInfo::exists(FileOf(ConfigRole::HardDiskCopyFile)));
}

TEST_F(EarlierProgramFolderTest, ADataFolderInUseKeepsItsOwnFiles) {
  MakeDatabase({u"UPDATE InfoTab SET Per_Institution = 'Neue Schule'"_s});
  EXPECT_EQ(EarlierProgramFolder(earlier.path(), Folder()).Move(),
            EarlierProgramFolder::Result::NothingToMove);
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(Institution(), u"Neue Schule"_s);
  EXPECT_TRUE(QFileInfo::exists(earlier.filePath(ConfigString(ConfigRole::DatabaseFile))));
}
