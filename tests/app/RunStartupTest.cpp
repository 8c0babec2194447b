#include "AppTest.h"
#include "FirstStartNotice.h"

#include "app/ProgramExit.h"
#include "app/RunStartup.h"
#include "app/TerminalMode.h"
#include "common/Clock.h"
#include "common/Conversions.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/connection/WriteBackMark.h"
#include "data/schema/StructureUpgrade.h"
#include "data/tables/Config.h"
#include "data/tables/Info.h"
#include "support/FileBytes.h"
#include "support/LibraryNotices.h"
#include "support/LibraryWithCopy.h"
#include "support/PageDamages.h"
#include "support/TempDir.h"
#include "support/WriteProtectedFile.h"
#include "ui/VMAboutDlg.h"
#include "ui/VMLoginDlg.h"
#include "ui/VMMessageDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

const QString kScreenTooSmall = u"TAVIK kann nur auf einem Bildschirm mit einer Auflösung "
                                u"von mindestens 800x600 Punkten laufen."_s;
const QString kTerminalQuestion =
    u"TAVIK ist so konfiguriert, nur bei deaktivierter Arbeitsoberfläche (Desktop) ausgeführt zu "
    u"werden. Soll TAVIK jetzt oder erst beim nächsten Computerstart gestartet werden ?"_s;

class RunStartupTest : public AppTest {
protected:
  // The program runs in place of the desktop; the settings ask for that.
  void BeTerminal() {
    platform.setTerminalModeAvailable(true);
    platform.setShellSetting(ProgramShellEntry());
  }
  static bool SplashShown() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<VMAboutDlg*>(window) != nullptr && window->isVisible()) return true;
    return false;
  }
  int64_t StartsCounted() {
    return ReadNumber(u"SELECT Misc_StartsSinceCompacting FROM InfoTab"_s);
  }
  // The data folder as before the account's first start: what an earlier case's library left
  // there would make the start no first start.
  void EmptyFolder() {
    ExitProgram(false, false, false);
    for (const QString& name : QDir(Folder()).entryList(QDir::Files | QDir::Hidden))
      ASSERT_TRUE(QFile::remove(Folder() + u'/' + name)) << name.toStdString();
  }
};

TEST_F(RunStartupTest, PreparesEverythingForTheMainWindow) {
  platform.setScreenSize({800, 600});
  MakeDatabase(
      {u"UPDATE ConfigTab SET Misc_Red = 255, Misc_Green = 65280, Misc_Blue = 16711680"_s});
  EXPECT_TRUE(RunStartup());
  EXPECT_FALSE(SplashShown());
  EXPECT_TRUE(IsDatabaseOpen(true));
  EXPECT_TRUE(IsDayTimerRunning());
  EXPECT_EQ(StartsCounted(), 1);
  EXPECT_FALSE(g_pInfoSet->IsNeverUsed());
  EXPECT_FALSE(g_bTerminalMode);
  EXPECT_EQ(g_strDatabaseFolder, Folder());
  // Blue colours the header, green the body, red the footer.
  EXPECT_EQ(PanelColors::Header(), QColor(0, 0, 255));
  EXPECT_EQ(PanelColors::Body(), QColor(0, 255, 0));
  EXPECT_EQ(PanelColors::Footer(), QColor(255, 0, 0));
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_TRUE(platform.shutdownRequests().empty());
  // A new database folder gets the shipped help texts, so every Help button has a text.
  EXPECT_TRUE(QFile::exists(Folder() + u"/tavikstdht.txt"_s));
  EXPECT_EQ(ReadNumber(u"SELECT count(*) FROM HelpTab"_s), 43);
}

class ScreenTest : public RunStartupTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(ScreenTest, SmallScreenEndsTheStart) {
  platform.setScreenSize(GetParam());
  MakeDatabase();
  dialogs.ExpectMessage(kScreenTooSmall, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(SplashShown());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_TRUE(platform.shellWrites().isEmpty());
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenTest, ::testing::Values(QSize(799, 600), QSize(800, 599)));

TEST_F(RunStartupTest, SmallScreenHandsTheShellBackInTerminalMode) {
  BeTerminal();
  platform.setScreenSize({799, 600});
  dialogs.ExpectMessage(kScreenTooSmall, 1);
  dialogs.ExpectMessage(u"Die Arbeitsoberfläche (Desktop) wurde reaktiviert !"_s, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_EQ(platform.shellWrites(), QStringList{u"desktop"_s});
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

// A settings file that was read but cannot be rewritten (a read-only data folder, a full disk)
// is said to be unwritable; only one that cannot be read is said to be unreadable.
TEST_F(RunStartupTest, UnusableSettingsFileEndsTheStartSayingWhy) {
  const QString notWritten =
      u"Die Datei '"_s + SettingsFilePath(Folder()) +
      u"' konnte nicht geschrieben werden. Bitte prüfen Sie, ob der Datenträger voll oder die "
      u"Datei oder ihr Verzeichnis schreibgeschützt ist. TAVIK wird beendet."_s;
  TempDir elsewhere; // a database folder without a settings file of its own (not mounted)
  const QString notRead =
      u"Die Datei '"_s + SettingsFilePath(elsewhere.path()) +
      u"' konnte nicht gelesen werden. Bitte prüfen Sie, ob das Verzeichnis '"_s +
      elsewhere.path() + u"' erreichbar ist. TAVIK wird beendet."_s;
  struct Case {
    const char* name;
    QString settings; // the program folder's file ("" none)
    bool writable;
    QString message;
  };
  const Case cases[] = {
      {"first start", {}, false, notWritten},
      {"complete file", u"complete"_s, false, notWritten},
      {"reference to a folder without a file", u"reference"_s, true, notRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(SettingsFilePath(Folder()));
    platform.setProfileWritesFail(false);
    g_strProgramFolder = g_strDatabaseFolder = Folder();
    if (c.settings == u"complete"_s) {
      g_strServerComputer = u"127.0.0.1"_s;
      ASSERT_TRUE(WriteIniFile());
    } else if (c.settings == u"reference"_s) {
      g_strDatabaseFolder = elsewhere.path();
      ASSERT_TRUE(WriteIniFile());
      QFile::remove(SettingsFilePath(elsewhere.path()));
    }
    platform.setProfileWritesFail(!c.writable);
    dialogs.ExpectMessage(c.message, 1);
    EXPECT_FALSE(RunStartup());
    EXPECT_FALSE(IsDatabaseOpen(false));
  }
}

// A folder without a library gets the demo only at the account's first start in its own data
// folder: while that holds no library and at most the settings file that names it, the start is a
// first one. One whose settings name a library's folder that holds no database (moved away,
// renamed) is asked what to do, naming the folder; "TAVIK beenden" leaves no database anywhere.
TEST_F(RunStartupTest, AMissingLibraryGetsTheDemoOnlyAtTheAccountsFirstStart) {
  TempDir library;
  struct Case {
    const char* name;
    QString settingsName; // the folder the program folder's file names ("" no file)
    QString asked;        // the folder the question names ("" the demo is installed)
  };
  const Case cases[] = {
      {"the own data folder with its settings file alone", Folder(), QString()},
      {"settings name a library's folder", library.path(), library.path()},
      {"first start", QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyFolder();
    if (!c.settingsName.isEmpty()) {
      g_strProgramFolder = Folder();
      g_strDatabaseFolder = c.settingsName;
      g_strServerComputer = u"127.0.0.1"_s;
      ASSERT_TRUE(WriteIniFile());
    }
    if (c.asked.isEmpty()) {
      dialogs.ExpectMessage(FirstStartNotice(Folder()), 1);
    } else {
      dialogs.ExpectMessage(u"Die Datenbank konnte nicht geöffnet werden (im Verzeichnis "_s +
                                c.asked +
                                u"). Sie können ein anderes Verzeichnis auswählen oder eine "
                                u"Datenbank-Sicherung einlesen."_s,
                            1);
    }
    EXPECT_EQ(RunStartup(), c.asked.isEmpty());
    EXPECT_EQ(IsDatabaseOpen(true), c.asked.isEmpty());
    EXPECT_EQ(QFileInfo(DatabaseFile()).size() > 0, c.asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(library.filePath(ConfigString(ConfigRole::DatabaseFile))));
  }
}

// The own data folder whose library went (moved away, deleted) still holds what an opened library
// leaves beside it: the hard-disk copy's record, the help texts of its first open, a file set
// aside. A start there with the settings file alone got the demo as a first start and lent into
// it; it is asked what to do, naming the folder, as a start whose settings name a folder without
// a library is.
TEST_F(RunStartupTest, ADataFolderAnOpenedLibraryLeftIsNoFirstStart) {
  const QString database = ConfigString(ConfigRole::DatabaseFile);
  const struct {
    const char* name;
    QString file;
  } cases[] = {
      {"the hard-disk copy's record", ConfigString(ConfigRole::HardDiskCopyFile) + u".geprueft"_s},
      {"the help texts of the first open", u"tavikstdht.txt"_s},
      {"a damaged library set aside, numbered", u"tavik_defekt2.db"_s},
      {"a library saved while its name had lost it", u"tavik_gerettet.db"_s},
      {"a library not chosen at a start", u"tavik_nicht_gewaehlt.db"_s},
  };
  ASSERT_EQ(database, u"tavik.db"_s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyFolder();
    ASSERT_TRUE(QFile(Folder() + u'/' + c.file).open(QIODevice::WriteOnly));
    g_strProgramFolder = Folder();
    g_strDatabaseFolder = Folder();
    g_strServerComputer = u"127.0.0.1"_s;
    ASSERT_TRUE(WriteIniFile());
    dialogs.ExpectMessage(u"Die Datenbank konnte nicht geöffnet werden (im Verzeichnis "_s +
                              Folder() +
                              u"). Sie können ein anderes Verzeichnis auswählen oder eine "
                              u"Datenbank-Sicherung einlesen."_s,
                          1);
    EXPECT_FALSE(RunStartup());
    EXPECT_FALSE(IsDatabaseOpen(false));
    EXPECT_FALSE(QFileInfo::exists(DatabaseFile()));
  }
}

// The first start writes the settings file into the data folder before the screen check and the
// open; one that ends before it opened a library (a small screen, "Ja" to the question about the
// currency symbol) leaves that file alone, and the next start is still the first one: it installs
// the demo, and its notice names the folder.
TEST_F(RunStartupTest, AFirstStartEndedBeforeTheOpenLeavesTheNextStartAFirstStart) {
  const QString dm =
      u"Bitte beachten Sie: Sie haben noch immer 'DM' als aktuelle Währung für das System "
      u"eingestellt. Sie sollten '€' als Währung einstellen. Soll TAVIK jetzt beendet werden, "
      u"damit Sie das Währungssymbol anpassen können?"_s;
  const struct {
    const char* name;
    std::function<void()> cut;
  } cases[] = {
      {"a screen below 800 x 600",
       [&] {
         platform.setScreenSize({640, 480});
         dialogs.ExpectMessage(kScreenTooSmall, 1);
       }},
      {"'Ja' to the currency question",
       [&] {
         platform.setCurrencySymbol(u"DM"_s);
         dialogs.ExpectMessage(dm, 2);
         dialogs.ExpectMessage(
             u"Bitte stellen Sie in den Ländereinstellungen des Systems (Gebietsschema für "
             u"Währungen, LC_MONETARY) ein Gebietsschema mit dem Euro ein, z.B. 'de_DE.UTF-8', und "
             u"starten TAVIK anschließend neu."_s,
             1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyFolder();
    c.cut();
    EXPECT_FALSE(RunStartup());
    EXPECT_TRUE(QFileInfo::exists(SettingsFilePath(Folder())));
    EXPECT_FALSE(QFileInfo::exists(DatabaseFile()));

    platform.setScreenSize({1024, 768});
    platform.setCurrencySymbol(u"€"_s);
    dialogs.ExpectMessage(FirstStartNotice(Folder()), 1);
    EXPECT_TRUE(RunStartup());
    EXPECT_TRUE(IsDatabaseOpen(true));
  }
}

// A data folder the account named (TAVIK_DATA_DIR) that is not there (a stick not plugged in) is
// made only when the operator says so; "Nein" ends TAVIK and makes nothing. The demo then goes
// into the folder the question named, and the first start's notice names it.
TEST_F(RunStartupTest, ANamedDataFolderThatIsNotThereIsMadeOnlyWhenTheOperatorSaysSo) {
  TempDir parent;
  const QString stick = parent.filePath(u"stick/tavik"_s);
  platform.setProgramFolder(stick);
  platform.setProgramFolderNamed(true);
  const QString question =
      u"Der Datenordner '"_s + stick + u"' ist nicht vorhanden. Soll er angelegt werden?"_s;
  dialogs.ExpectMessage(question, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(QFileInfo::exists(parent.filePath(u"stick"_s)));
  EXPECT_FALSE(IsDatabaseOpen(false));

  dialogs.ExpectMessage(question, 2);
  dialogs.ExpectMessage(FirstStartNotice(stick), 1);
  EXPECT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, stick);
  EXPECT_TRUE(QFileInfo::exists(stick + u'/' + ConfigString(ConfigRole::DatabaseFile)));

  // A named folder that is there is used without a word.
  ExitProgram(false, false, false);
  EXPECT_TRUE(RunStartup());
}

// The data folder, which holds the library, renamed while TAVIK has it open: the end says where
// the library lies, once, where it asked "Erneut versuchen" again and again; the next start, which
// finds the named data folder missing, names where the library was last seen, from a note beside
// the folder, and "Nein" makes nothing. A start in a data folder made anew names it too.
TEST_F(RunStartupTest, AStartAfterTheDataFolderWentNamesWhereTheLibraryWasLastSeen) {
  const FixedClock clock(OleDate(2026, 3, 2, 10, 0));
  TempDir parent;
  const QString data = parent.filePath(u"tavik"_s);
  const QString renamed = parent.filePath(u"tavik-alt"_s);
  const QString lies = renamed + u"/tavik.db"_s;
  ASSERT_TRUE(QDir().mkpath(data));
  platform.setProgramFolder(data);
  platform.setProgramFolderNamed(true);
  MakeDatabase();
  ASSERT_TRUE(RunStartup());
  ASSERT_TRUE(QDir().rename(data, renamed));
  dialogs.ExpectMessage(
      u"Die Datenbankdatei '"_s + DatabaseFile() + u"' wurde nach '"_s + lies +
          u"' verschoben, während TAVIK sie benutzte. Die Datenbank liegt mit allen bis dahin "
          u"gespeicherten Änderungen unter '"_s +
          lies + u"'; eine Kopie konnte TAVIK nicht sichern, weil die Datei '"_s + data +
          u"/tavik_gerettet.db' nicht gelesen oder geschrieben werden konnte. Die "
          u"Festplattensicherung wurde nicht erneuert. Bitte lassen Sie die Datei wieder unter '"_s +
          DatabaseFile() + u"' ablegen, bevor TAVIK wieder gestartet wird."_s,
      1);
  EXPECT_EQ(CloseDatabase(true), ClosedLibrary::Elsewhere);
  EXPECT_FALSE(QFileInfo::exists(data));

  dialogs.ExpectMessage(u"Der Datenordner '"_s + data +
                            u"' ist nicht vorhanden. TAVIK hat die Datenbank '"_s + data +
                            u"/tavik.db' zuletzt am 02.03.2026 unter '"_s + lies +
                            u"' gesehen. Soll er angelegt werden?"_s,
                        1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(QFileInfo::exists(data));
  EXPECT_FALSE(IsDatabaseOpen(false));

  // The account's own data folder, which a start makes anew: its first start installs no demo
  // while the library lies where it was seen, and staff choose its folder.
  platform.setProgramFolderNamed(false);
  ASSERT_TRUE(QDir().mkpath(data));
  dialogs.ExpectMessage(u"Die Datenbank konnte nicht geöffnet werden (im Verzeichnis "_s + data +
                            u"). TAVIK hat die Datenbank '"_s + data +
                            u"/tavik.db' zuletzt am 02.03.2026 unter '"_s + lies +
                            u"' gesehen. Sie können ein anderes Verzeichnis auswählen oder eine "
                            u"Datenbank-Sicherung einlesen."_s,
                        2);
  platform.queueFolderAnswer(renamed);
  EXPECT_TRUE(RunStartup());
  EXPECT_EQ(g_strDatabaseFolder, renamed);
  EXPECT_FALSE(QFileInfo::exists(data + u"/tavik.db"_s));
  EXPECT_FALSE(QFileInfo::exists(parent.filePath(u"tavik-zuletzt-gesehen.ini"_s)));
}

// An administrator pinned the server values by taking every write permission from tavik.ini:
// the file keeps them and its protection, also where the account could write it anyway (root).
// A start that would write what the file says goes on, also where it is written by hand (blanks
// around "=", a comment, Windows line ends, values in quotes, which the program reads without
// them); one that would change it says that it cannot write the file, naming it with its folder.
TEST_F(RunStartupTest, AWriteProtectedSettingsFileIsNotReplaced) {
  MakeDatabase();
  struct Case {
    const char* name;
    bool complete; // else the computer key is missing, which the start's defaults fill in
    bool byHand;
    bool quoted; // by hand, with every value in quotes ("Datenbankordner = ".")
    bool started;
  };
  for (const Case& c : {Case{"unchanged", true, false, false, true},
                        Case{"unchanged, written by hand", true, true, false, true},
                        Case{"unchanged, its values quoted", true, true, true, true},
                        Case{"would change", false, false, false, false}}) {
    SCOPED_TRACE(c.name);
    ExitProgram(false, false, false);
    g_strProgramFolder = g_strDatabaseFolder = Folder();
    g_strServerComputer = u"127.0.0.1"_s;
    QFile::remove(SettingsFilePath(Folder()));
    ASSERT_TRUE(WriteIniFile());
    if (!c.complete) {
      ASSERT_TRUE(platform.WritePrivateProfileString(u"TAVIK"_s,
                                                     ConfigString(ConfigRole::ComputerKey),
                                                     QString(), SettingsFilePath(Folder())));
    }
    if (c.byHand) {
      QFile file(SettingsFilePath(Folder()));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      QByteArray text = "; festgelegt vom Administrator\r\n";
      for (QByteArray line : file.readAll().split('\n')) {
        if (const qsizetype eq = line.indexOf('='); eq >= 0)
          line = line.left(eq) + (c.quoted ? QByteArray(" = \"" + line.mid(eq + 1) + '"')
                                           : QByteArray(" = " + line.mid(eq + 1)));
        if (!line.isEmpty()) text += line + "\r\n";
      }
      file.close();
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(file.write(text), text.size());
    }
    const WriteProtectedFile settings(SettingsFilePath(Folder()));
    ASSERT_TRUE(settings.IsProtected());
    if (!c.started)
      dialogs.ExpectMessage(u"Die Datei '"_s + SettingsFilePath(Folder()) +
                                u"' konnte nicht geschrieben werden. Bitte prüfen Sie, ob der "
                                u"Datenträger voll oder die Datei oder ihr Verzeichnis "
                                u"schreibgeschützt ist. TAVIK wird beendet."_s,
                            1);
    EXPECT_EQ(RunStartup(), c.started);
    EXPECT_EQ(IsDatabaseOpen(false), c.started);
    EXPECT_EQ(settings.Now(), settings.Contents());
    EXPECT_TRUE(settings.StillProtected());
  }
}

TEST_F(RunStartupTest, DmCurrencyEndsTheStartOnRequest) {
  platform.setCurrencySymbol(u"DM"_s);
  MakeDatabase();
  const QString warning =
      u"Bitte beachten Sie: Sie haben noch immer 'DM' als aktuelle Währung für das System "
      u"eingestellt. Sie sollten '€' als Währung einstellen. Soll TAVIK jetzt beendet werden, "
      u"damit Sie das Währungssymbol anpassen können?"_s;
  dialogs.ExpectMessage(warning, 2);
  dialogs.ExpectMessage(
      u"Bitte stellen Sie in den Ländereinstellungen des Systems (Gebietsschema für Währungen, "
      u"LC_MONETARY) ein Gebietsschema mit dem Euro ein, z.B. 'de_DE.UTF-8', und starten TAVIK "
      u"anschließend neu."_s,
      1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(IsDatabaseOpen(false));

  // "Nein" lets the start go on.
  dialogs.ExpectMessage(warning, 1);
  EXPECT_TRUE(RunStartup());
}

TEST_F(RunStartupTest, UnreadableShellSettingEndsTheStart) {
  platform.setTerminalModeAvailable(true);
  platform.setShellSettingUnreadable(true);
  MakeDatabase();
  dialogs.ExpectMessage(
      u"Die Datei 'system.ini' konnte nicht gelesen werden. TAVIK wird beendet."_s, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

// The start under a locale with and without a currency symbol.
struct LocaleCase {
  const char* locale;
  QString localeSymbol; // what the platform reads from that locale
  QString stored;       // the symbol of the stored amounts
  bool asks;            // the conversion question comes
  QString shown;        // the symbol amounts are shown with afterwards
};
void PrintTo(const LocaleCase& c, std::ostream* os) {
  *os << c.locale << " with " << c.stored.toStdString();
}

class StartupLocaleTest : public RunStartupTest, public ::testing::WithParamInterface<LocaleCase> {
protected:
  void SetUp() override {
    m_previous = QLocale();
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
    // The platform reads the symbol from the locale itself.
    ASSERT_EQ(LinuxPlatform::CurrencySymbolOf(QLocale()), GetParam().localeSymbol);
    platform.setCurrencySymbol(GetParam().localeSymbol);
  }
  void TearDown() override { QLocale::setDefault(m_previous); }

private:
  QLocale m_previous;
};

TEST_P(StartupLocaleTest, KeepsTheStoredSymbolWhereTheLocaleHasNone) {
  const LocaleCase& c = GetParam();
  MakeDatabase({u"UPDATE InfoTab SET Misc_CurSymbol = '"_s + c.stored + u"'"_s});
  if (c.asks) {
    dialogs.ExpectMessage(
        u"Die Systemeinstellung für das Währungssymbol (Gebietsschema) wurde geändert. Sie sollten "
        u"jetzt die Währungsbeträge in TAVIK (hauptsächlich die Preisangaben bei den "
        u"Medienexemplaren und die Benutzer-Konten) von "_s +
            c.stored + u" in die neue Währung "_s + c.localeSymbol +
            u" umrechnen lassen. Wollen Sie dies jetzt tun ?"_s,
        2);
    dialogs.ExpectMessage(u"Die Preisangaben bei den Medienexemplaren, die Benutzer-Konten, die "
                          u"Mahngebühren und die Abstract-Vergütung wurden umgerechnet."_s,
                          1);
  }
  ASSERT_TRUE(RunStartup());
  EXPECT_EQ(g_pInfoSet->m_Misc_CurSymbol, c.asks ? c.localeSymbol : c.stored);
  EXPECT_TRUE(CurrencyToStr(Currency::FromRaw(15000), false).endsWith(c.shown))
      << CurrencyToStr(Currency::FromRaw(15000), false).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, StartupLocaleTest,
                         ::testing::Values(LocaleCase{"C", u""_s, u"€"_s, false, u"€"_s},
                                           LocaleCase{"C", u""_s, u"DM"_s, false, u"DM"_s},
                                           LocaleCase{"de_DE", u"€"_s, u"€"_s, false, u"€"_s},
                                           LocaleCase{"de_DE", u"€"_s, u"DM"_s, true, u"€"_s}));

class UnopenableDatabaseTest : public RunStartupTest {
protected:
  void SetUp() override {
    MakeDatabase();
    QFile file(DatabaseFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    // Why in German, never the engine's report of the damage, then the question.
    platform.queueMessageAnswer(IDOK);
    dialogs.ExpectMessage(u"Die Datenbank konnte nicht geöffnet werden. Möchten Sie eine "
                          u"gesicherte Datenbank einlesen ?"_s,
                          1);
  }
};

TEST_F(UnopenableDatabaseTest, EndsTheStart) {
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_FALSE(IsDayTimerRunning());
  EXPECT_TRUE(platform.shutdownRequests().empty());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            u"Die Datenbank '"_s + DatabaseFile() +
                u"' ist beschädigt, und es gibt keine Festplattensicherung, die an ihre Stelle "
                u"treten könnte. Die Datenbank bleibt, wie sie ist."_s);
}

TEST_F(UnopenableDatabaseTest, ShutsTheTerminalDown) {
  BeTerminal();
  dialogs.ExpectMessage(u"Soll die Arbeitsoberfläche (Desktop) reaktiviert werden ?"_s, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_TRUE(platform.shellWrites().isEmpty());
  EXPECT_EQ(platform.shutdownRequests(), std::vector<bool>{false});
}

TEST_F(UnopenableDatabaseTest, RestartsTheTerminalIntoTheDesktopOnRequest) {
  BeTerminal();
  dialogs.ExpectMessage(u"Soll die Arbeitsoberfläche (Desktop) reaktiviert werden ?"_s, 2);
  dialogs.ExpectMessage(u"Die Arbeitsoberfläche (Desktop) wurde reaktiviert !"_s, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_EQ(platform.shellWrites(), QStringList{u"desktop"_s});
  EXPECT_EQ(platform.shutdownRequests(), std::vector<bool>{true});
}

struct TerminalAnswer {
  int button;
  bool writeFails;
  bool asTerminal; // the shell setting written names the program, else the desktop
  QString notice;  // after the question
  std::vector<bool> shutdowns;
};
void PrintTo(const TerminalAnswer& c, std::ostream* os) {
  *os << "button " << c.button << (c.writeFails ? ", not written" : "");
}

class TerminalQuestionTest : public RunStartupTest,
                             public ::testing::WithParamInterface<TerminalAnswer> {};

// The library wants the terminal mode; this account has not chosen yet. Every answer ends the
// start; "Abbruch" keeps the desktop for this account, which is not asked again.
TEST_P(TerminalQuestionTest, EveryAnswerEndsTheStart) {
  const TerminalAnswer& answer = GetParam();
  platform.setTerminalModeAvailable(true); // the desktop is still the shell
  platform.setShellWritesFail(answer.writeFails);
  MakeDatabase({u"UPDATE ConfigTab SET Run_DeactivateWindows = 1"_s});
  dialogs.ExpectMessage(kTerminalQuestion, answer.button);
  if (!answer.notice.isEmpty()) dialogs.ExpectMessage(answer.notice, 1);
  EXPECT_FALSE(RunStartup());
  EXPECT_EQ(platform.shellWrites(),
            QStringList{answer.asTerminal ? ProgramShellEntry() : u"desktop"_s});
  EXPECT_EQ(platform.shutdownRequests(), answer.shutdowns);
  EXPECT_FALSE(HasHardDiskCopy());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TerminalQuestionTest,
    ::testing::Values(TerminalAnswer{1, false, false, {}, {}}, // Abbruch
                      TerminalAnswer{
                          1,
                          true,
                          false,
                          u"Die Datei 'system.ini' konnte nicht geschrieben werden. Die Antwort "
                          u"'Abbruch' gilt deshalb nur für diesen Start; beim nächsten Start fragt "
                          u"TAVIK wieder."_s,
                          {}},
                      TerminalAnswer{2, false, true, {}, {}},       // bei Computerstart
                      TerminalAnswer{3, false, true, {}, {true}})); // jetzt: restart

// "Abbruch" at the question writes the desktop into this account's settings, so neither Escape nor
// the close box gives it: a stray Escape at set-up leaves the question standing.
TEST_F(RunStartupTest, EscapeAndTheCloseBoxAnswerNothingAtTheTerminalQuestion) {
  platform.setTerminalModeAvailable(true);
  MakeDatabase({u"UPDATE ConfigTab SET Run_DeactivateWindows = 1"_s});
  dialogs.Expect<VMMessageDlg>([](VMMessageDlg& box) {
    EXPECT_EQ(box.DescriptiveText(), kTerminalQuestion);
    QTest::keyClick(box.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    box.close();
    EXPECT_TRUE(box.isVisible());
    ScriptedDialogs::Press(box, VMMessageDlg::kButton2);
  });
  EXPECT_FALSE(RunStartup());
  EXPECT_EQ(platform.shellWrites(), QStringList{ProgramShellEntry()});
}

// An account that kept its desktop (a staff account, sharing the library with the terminal's
// account) starts without the question and never as the terminal: its end shuts nothing down.
TEST_F(RunStartupTest, AnAccountThatKeptTheDesktopRunsAsStaffWithoutTheQuestion) {
  platform.setTerminalModeAvailable(true);
  platform.setShellSetting(u"desktop"_s);
  MakeDatabase({u"UPDATE ConfigTab SET Run_DeactivateWindows = 1"_s});
  ASSERT_TRUE(RunStartup());
  EXPECT_FALSE(g_bTerminalMode);
  ExitProgram(g_bTerminalMode, false, true);
  EXPECT_TRUE(platform.shellWrites().isEmpty());
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

TEST_F(RunStartupTest, TerminalRunsServerAutostartWithoutAQuestion) {
  BeTerminal();
  platform.setServerAutostartCommand({u"/opt/tavik/tavikserver"_s});
  MakeDatabase({u"UPDATE ConfigTab SET Run_DeactivateWindows = 1"_s});
  EXPECT_TRUE(RunStartup());
  EXPECT_TRUE(g_bTerminalMode);
  ASSERT_EQ(platform.ranPrograms().size(), 1u);
  EXPECT_EQ(platform.ranPrograms()[0].program, u"/opt/tavik/tavikserver"_s);
}

TEST_F(RunStartupTest, CancelledLoginEndsTheProgramWithoutMaintenance) {
  BeTerminal();
  // Compaction would be due.
  MakeDatabase({u"UPDATE ConfigTab SET Run_PWordAtStart = 1, Run_DeactivateWindows = 1"_s,
                u"UPDATE InfoTab SET Misc_StartsSinceCompacting = 8"_s});
  dialogs.Expect<VMLoginDlg>([](VMLoginDlg& login) { ScriptedDialogs::Press(login, IDCANCEL); });
  EXPECT_FALSE(RunStartup());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_EQ(StartsCounted(), 8);
  EXPECT_FALSE(HasHardDiskCopy());
  // In terminal mode the computer goes down.
  EXPECT_EQ(platform.shutdownRequests(), std::vector<bool>{false});
}

// On a library above the split size the check beside the work may find damage before the start's
// own write (the count of starts), which waits for it: the write is refused with the reason, and
// the start ends with the maintained close, which promises the hard-disk copy's write-back. A
// start that ended without it met the same damage at every later start.
TEST_F(RunStartupTest, AStartWriteTheCheckRefusedEndsWithTheWriteBackPromised) {
  DatabaseFileOpener::SetWholeAtOpenBytes(0);
  ASSERT_TRUE(WriteBytes(DatabaseFile(), BundledDatabase(BundledKind::Demo)));
  ASSERT_TRUE(MakeHardDiskCopy(DatabaseFile(), FileOf(ConfigRole::HardDiskCopyFile)));
  // The titles' keywords lead nowhere: only the check beside the work sees it.
  ASSERT_TRUE(PageDamages::SwapPagesOfTables(DatabaseFile(), u"KeywordsTab"_s, u"LocationsTab"_s));
  g_strProgramFolder = Folder();
  g_strDatabaseFolder = Folder();
  g_strServerComputer = u"127.0.0.1"_s;
  ASSERT_TRUE(WriteIniFile());
  platform.queueMessageAnswer(IDOK);
  dialogs.ExpectMessage(LibraryNotices::kWriteBackPromised, 1);
  EXPECT_FALSE(RunStartup());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, WholeCheckBesideWork::DamageText());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_TRUE(WriteBackMark::IsSet(DatabaseFile()));
}

TEST_F(RunStartupTest, EngineErrorInAStepIsReportedAndEndsTheStart) {
  MakeDatabase({u"UPDATE InfoTab SET Misc_StartsSinceCompacting = 8"_s});
  // A trigger of the connection, made once the open's checks are done: the open leaves the
  // library only the schema's own.
  DatabaseHooks::InstallUpdateDb([] {
    const int result = DatabaseHooks::UpdateProgramDatabase();
    g_pDatabase->ExecuteNative(u"CREATE TEMP TRIGGER IF NOT EXISTS InfoReadOnly BEFORE UPDATE ON "
                               u"InfoTab BEGIN SELECT RAISE(ABORT, 'InfoTab schreibgeschützt'); "
                               u"END"_s);
    return result;
  });
  platform.queueMessageAnswer(IDOK);
  EXPECT_FALSE(RunStartup());
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_TRUE(platform.messages()[0].text.contains(u"InfoTab schreibgeschützt"_s));
  EXPECT_FALSE(SplashShown());
  EXPECT_FALSE(IsDatabaseOpen(false));
  EXPECT_FALSE(IsDayTimerRunning());
  EXPECT_FALSE(HasHardDiskCopy());
  EXPECT_TRUE(platform.shutdownRequests().empty());
}

} // namespace
