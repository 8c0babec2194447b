/*
 * Checks the folder helpers IsFolderReadOnly, ListFiles and FolderHasFiles against a real
 * temporary folder, then the Platform singleton. FakePlatform replaces Platform::Instance() while
 * it lives, records every message box, beep, folder picker, shutdown and program run, and answers
 * message boxes only from queued answers. Anything unscripted or left unused fails the test.
 * LinuxPlatform is checked on its own: with no hooks it answers boxes without blocking, and with
 * hooks installed it passes each call to them.
 */
#include "platform/SystemServices.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// IsFolderReadOnly has to try a write to answer, so the test checks that the operator's own file
// keeps its content and that the folder holds only that file afterwards. A trailing slash gives
// the same answer. A missing path and a plain file both count as read-only.
TEST(SystemServicesTest, WriteTestLeavesTheOperatorsFilesAlone) {
  FakePlatform fake;
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"test.txt"_s, "Inventur 2024"));
  EXPECT_FALSE(IsFolderReadOnly(dir.path()));
  EXPECT_FALSE(IsFolderReadOnly(dir.path() + u'/'));
  EXPECT_EQ(dir.readFile(u"test.txt"_s), "Inventur 2024");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"test.txt"_s}); // nothing left behind
  EXPECT_TRUE(IsFolderReadOnly(dir.filePath(u"fehlt"_s)));
  EXPECT_TRUE(IsFolderReadOnly(dir.filePath(u"test.txt"_s))); // a file is no folder
}

// The cases show how ListFiles matches. Case is ignored, since "Sicherung1.GZ" matches
// "sicherung?.gz". "?" takes exactly one character, so "sicherung12.gz" is left out. The whole
// name must match, so "sicherung1.gz.alt" is left out. Folders are never listed. Results are full
// paths. No match returns false and clears the list.
TEST(SystemServicesTest, ListsMatchingFilesOnly) {
  FakePlatform fake;
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"terminatingspace.tavoption"_s, ""));
  ASSERT_TRUE(dir.writeFile(u"Sicherung1.GZ"_s, "x"));
  ASSERT_TRUE(dir.writeFile(u"sicherung12.gz"_s, "x"));
  ASSERT_TRUE(dir.writeFile(u"sicherung1.gz.alt"_s, "x"));
  ASSERT_TRUE(dir.writeFile(u"s+1.(gz)"_s, "x")); // regular-expression characters are plain
  ASSERT_TRUE(QDir(dir.path()).mkdir(u"sicherung2.gz"_s));

  QStringList files;
  ASSERT_TRUE(ListFiles(dir.path(), u"sicherung?.gz"_s, &files));
  EXPECT_EQ(files, QStringList{dir.filePath(u"Sicherung1.GZ"_s)});
  ASSERT_TRUE(ListFiles(dir.path() + u'/', u"*.gz"_s, &files));
  EXPECT_EQ(files,
            QStringList({dir.filePath(u"Sicherung1.GZ"_s), dir.filePath(u"sicherung12.gz"_s)}));
  ASSERT_TRUE(ListFiles(dir.path(), u"s+1.(gz)"_s, &files));
  EXPECT_EQ(files.size(), 1);
  EXPECT_FALSE(ListFiles(dir.path(), u"*.txt"_s, &files));
  EXPECT_TRUE(files.isEmpty());
  EXPECT_FALSE(ListFiles(dir.filePath(u"fehlt"_s), u"*"_s, &files));

  // FolderHasFiles gives 1 when a file matches, even an empty one such as
  // terminatingspace.tavoption. It gives 0 when nothing matches or the folder is missing, and -1
  // when only a folder matches. The int16_t field holds these three values.
  const struct {
    QString folder;
    const char16_t* pattern;
    int16_t expected;
  } cases[] = {
      {dir.path(), u"terminatingspace.tavoption", 1},
      {dir.path() + u'/', u"terminatingspace.tavoption", 1},
      {dir.path(), u"nobackupprompt.tavoption", 0},
      {dir.path(), u"sicherung2.gz", -1}, // only a folder matches
      {dir.filePath(u"fehlt"_s), u"*", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FolderHasFiles(c.folder, QString::fromUtf16(c.pattern)), c.expected)
        << c.folder.toStdString() << ' ' << QString::fromUtf16(c.pattern).toStdString();
}

// Queued answers are used in order, one per box. A box with no style argument is recorded as
// MB_OK.
TEST(SystemServicesTest, FakeRecordsMessagesAndBeepsAndAnswersAsScripted) {
  FakePlatform fake;
  EXPECT_EQ(&Platform::Instance(), &fake);
  fake.queueMessageAnswer(IDOK);
  EXPECT_EQ(AfxMessageBox(u"Datenbankfehler"_s), IDOK);
  // A question nobody scripted fails the test at once and is cancelled.
  EXPECT_NONFATAL_FAILURE(
      EXPECT_EQ(AfxMessageBox(u"Weiter?"_s, MB_YESNO | MB_ICONQUESTION), IDCANCEL),
      "unscripted question in the system message box: Weiter?");
  fake.queueMessageAnswer(IDRETRY);
  EXPECT_EQ(AfxMessageBox(u"Nochmal?"_s, MB_RETRYCANCEL), IDRETRY);
  fake.queueMessageAnswer(IDNO);
  EXPECT_EQ(AfxMessageBox(u"Weiter?"_s, MB_YESNO), IDNO);
  Platform::Instance().MessageBeep(MB_ICONASTERISK);
  Platform::Instance().MessageBeep(MB_OK);

  // Four boxes were shown: Datenbankfehler, the unscripted Weiter?, Nochmal? and the second
  // Weiter?. The unscripted one is recorded as well, so it counts.
  ASSERT_EQ(fake.messages().size(), 4u);
  EXPECT_EQ(fake.messages()[0].text, u"Datenbankfehler"_s);
  EXPECT_EQ(fake.messages()[0].style, unsigned{MB_OK});
  EXPECT_EQ(fake.messages()[1].style, unsigned{MB_YESNO | MB_ICONQUESTION});
  EXPECT_EQ(fake.beeps(), (std::vector<unsigned>{MB_ICONASTERISK, MB_OK}));

  fake.queueFolderAnswer(u"/media/stick"_s);
  EXPECT_EQ(BrowseForFolder(u"Sicherungsziel"_s), u"/media/stick"_s);
  // The folder queue held one answer, so the second picker gets an empty string, which stands for
  // cancel. Its title is still recorded.
  EXPECT_EQ(BrowseForFolder(u"Nochmal"_s), QString()); // cancelled
  EXPECT_EQ(fake.folderPickerTitles(), QStringList({u"Sicherungsziel"_s, u"Nochmal"_s}));

  EXPECT_TRUE(Platform::Instance().ShutdownComputer(true));
  EXPECT_TRUE(Platform::Instance().RunProgram(u"tavikserver"_s, {u"-p"_s, u"4099"_s}));
  EXPECT_EQ(fake.shutdownRequests(), std::vector<bool>{true});
  ASSERT_EQ(fake.ranPrograms().size(), 1u);
  EXPECT_EQ(fake.ranPrograms()[0].arguments, QStringList({u"-p"_s, u"4099"_s}));

  fake.setComputerName(u"ausleihe1"_s);
  EXPECT_EQ(GetLocalComputerName(), u"ausleihe1"_s);
}

TEST(SystemServicesTest, AnUnscriptedNoticeFailsTheTestWithItsText) {
  // A notice nobody expected hides a fault as a question would: with or without an icon, it
  // fails the test, is recorded and gets its one button.
  for (const unsigned style : {unsigned{MB_OK}, unsigned{MB_OK | MB_ICONEXCLAMATION}}) {
    SCOPED_TRACE(style);
    FakePlatform fake;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(u"Datei gesperrt"_s, style), IDOK),
                            "unscripted notice in the system message box: Datei gesperrt");
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0].style, style);
    // A scripted notice passes.
    fake.queueMessageAnswer(IDOK);
    EXPECT_EQ(AfxMessageBox(u"Gespeichert"_s, style), IDOK);
  }
}

TEST(SystemServicesTest, AnAnswerNoBoxTookFailsTheTestNamingIt) {
  // The notice or question the answer was queued for never came: the test fails when the fake
  // goes, naming each answer left.
  EXPECT_NONFATAL_FAILURE(
      {
        FakePlatform fake;
        fake.queueMessageAnswer(IDOK);
        fake.queueMessageAnswer(IDYES);
        EXPECT_EQ(AfxMessageBox(u"Gespeichert"_s), IDOK);
      },
      "queued message-box answer IDYES (6) was never used");
  // A sweep that cannot know which inputs bring a box says so.
  FakePlatform sweep;
  // Without this call, the IDOK left in the queue would fail the test when sweep is destroyed.
  sweep.allowUnusedAnswers();
  sweep.queueMessageAnswer(IDOK);
}

// Nested fakes stack. Destroying the inner fake puts the outer one back, and destroying the outer
// one restores whatever Platform::Instance() returned before.
TEST(SystemServicesTest, FakeIsInstalledForItsLifetimeOnly) {
  Platform& before = Platform::Instance();
  {
    FakePlatform outer;
    {
      FakePlatform inner;
      EXPECT_EQ(&Platform::Instance(), &inner);
    }
    EXPECT_EQ(&Platform::Instance(), &outer);
    EXPECT_TRUE(QDir(outer.ProgramFolder()).exists());
  }
  EXPECT_EQ(&Platform::Instance(), &before);
}

// A bare LinuxPlatform under test still fails the test for each box through the installed guard.
// It answers IDCANCEL to a yes/no question and IDOK to a plain notice.
TEST(SystemServicesTest, ABoxWithNoTestPlatformFailsTheTest) {
  LinuxPlatform platform;
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform.SystemMessageBox(u"Weiter?"_s, MB_YESNO), IDCANCEL),
                          "system message box with no test platform to script it: Weiter?");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(platform.SystemMessageBox(u"Gesperrt"_s, MB_OK), IDOK),
                          "system message box with no test platform to script it: Gesperrt");
}

TEST(SystemServicesTest, LinuxPlatformUsesHooksAndNeverBlocksWithoutThem) {
  // Clearing the hook removes even that guard, so the hook-less answers below can be seen.
  InstallMessageBoxHook({}); // not even the tests' guard
  LinuxPlatform platform;
  // With no hook the box never blocks and takes the first accepting button: IDYES for
  // yes/no/cancel, IDOK for OK/cancel. The folder picker gives an empty string and the screen size
  // an empty QSize.
  EXPECT_EQ(platform.SystemMessageBox(u"ohne Dialog"_s, MB_YESNOCANCEL), IDYES);
  EXPECT_EQ(platform.SystemMessageBox(u"ohne Dialog"_s, MB_OKCANCEL), IDOK);
  EXPECT_EQ(platform.BrowseForFolder(u"Ordner"_s), QString());
  EXPECT_EQ(platform.ScreenSize(), QSize());
  platform.MessageBeep(MB_OK); // no hook: nothing happens

  std::vector<QString> shown;
  std::vector<unsigned> beeps;
  InstallMessageBoxHook([&](const QString& text, unsigned) {
    shown.push_back(text);
    return int{IDCANCEL};
  });
  InstallBeepHook([&](unsigned type) { beeps.push_back(type); });
  InstallScreenSizeHook([] { return QSize(800, 600); });
  EXPECT_EQ(platform.SystemMessageBox(u"mit Dialog"_s, MB_OKCANCEL), IDCANCEL);
  platform.MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(platform.ScreenSize(), QSize(800, 600));
  // The hooks are process-wide and capture shown and beeps by reference. They are cleared before
  // the checks so they cannot outlive these locals or reach later tests.
  InstallMessageBoxHook({});
  InstallBeepHook({});
  InstallScreenSizeHook({});
  EXPECT_EQ(shown, std::vector<QString>{u"mit Dialog"_s});
  EXPECT_EQ(beeps, std::vector<unsigned>{MB_ICONEXCLAMATION});

  // Success depends on the program starting. "true" ignores the argument and succeeds, while a
  // path that does not exist fails.
  EXPECT_TRUE(platform.RunProgram(u"true"_s, {u"--ignoriert"_s}));
  EXPECT_FALSE(platform.RunProgram(u"/gibt/es/nicht"_s, {}));

  // The symbol depends on the machine's locale, so only its length and its stability across calls
  // are checked.
  const QString symbol = platform.LocaleCurrencySymbol();
  EXPECT_LE(symbol.size(), 10);
  EXPECT_EQ(platform.LocaleCurrencySymbol(), symbol);
  // A locale without a currency symbol gives none; nothing is invented for it.
  EXPECT_EQ(LinuxPlatform::CurrencySymbolOf(QLocale::c()), QString());
  EXPECT_EQ(LinuxPlatform::CurrencySymbolOf(QLocale(u"de_DE"_s)), u"€"_s);
  EXPECT_EQ(LinuxPlatform::CurrencySymbolOf(QLocale(u"de_CH"_s)), u"CHF"_s);
}
