#include "AnyWindow.h"
#include "AppTest.h"

#include "catalogue/VMMainDlg.h"
#include "data/tables/Config.h"
#include "lending/VMLendDlg.h"
#include "support/ReadOnlyMount.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kEngineText = u"\n\n(Meldung der Datenbank: "_s;

// The demo library open as the program's at a desk with a scanner, its main window shown; then
// the library becomes unusable under the running program. Every box staff meet is recorded.
class UnusableLibraryTest : public AppTest {
protected:
  void SetUp() override {
    OpenDemoForLending();
    g_pConfigSet->m_Misc_Scanner = true;
    platform.allowUnusedAnswers();
    platform.setMessageObserver([this](const QString& text) {
      windows.boxes.append(text);
      platform.queueMessageAnswer(IDOK);
    });
    platform.queueMessageAnswer(IDOK);
    DialogLinks::SetMainWindow(&main);
    main.show();
  }
  void TearDown() override { main.CloseMainWindow(); }

  // The boxes one action brought.
  QStringList BoxesOf(const std::function<void()>& act) {
    const qsizetype first = windows.boxes.size();
    act();
    return windows.boxes.mid(first);
  }

  // A card and a copy in stock of the demo, as the scanner reads them.
  QString CardOfAUser() {
    return u"+%1"_s.arg(
        ReadNumber(u"SELECT min(UserID) FROM UsersTab WHERE Status & 1 AND UserID > 1"_s) * 10, 6,
        10, QLatin1Char('0'));
  }
  QString CopyInStock() {
    return ReadText(u"SELECT MCode FROM InvsTab WHERE Lendable=1 AND Status=1 AND InvID NOT IN "
                    u"(SELECT InvID FROM LendsTab) ORDER BY InvID LIMIT 1"_s);
  }

  AnyWindow windows;
  VMMainDlg main{nullptr};
};

// The library's file cut short under the running program (a disk that lost it, a copy gone
// wrong): to the engine a file without tables. Each action of the main window and a card scanned
// at the desk says once, in German, that the library is damaged or no longer whole and what to
// do, with the engine's text behind it; the main window comes back without a box of its own.
TEST_F(UnusableLibraryTest, ALibraryCutShortIsSaidInGermanOnceForEachAction) {
  const QString sentence = u"Die Aktion wurde nicht ausgeführt, weil in der Datenbank eine Tabelle "
                           u"oder ein Feld fehlt: Die Datenbank ist beschädigt oder nicht mehr "
                           u"vollständig vorhanden. Bitte beenden Sie TAVIK:"_s;
  const auto expectOneGermanBox = [&](const char* action, const QStringList& boxes) {
    SCOPED_TRACE(action);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u" | "_s).toStdString();
    EXPECT_TRUE(boxes[0].startsWith(sentence)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(kEngineText)) << boxes[0].toStdString();
  };
  const QString card = CardOfAUser();
  QStringList scanned;
  windows.On<VMLendDlg>([&](VMLendDlg& desk) {
    ASSERT_TRUE(QFile(DatabaseFile()).resize(0));
    scanned = BoxesOf([&] { ScriptedDialogs::SetText(desk, VMLendDlg::kEntryEdit, card); });
  });
  const QStringList lending = BoxesOf([&] { main.Command(VMMainDlg::kSingleLendingButton); });
  expectOneGermanBox("a card scanned at the desk", scanned);
  // Leaving the desk adds none.
  EXPECT_EQ(lending, scanned);

  const struct {
    const char* name;
    int button;
  } actions[] = {
      {"Einzelausleihe..", VMMainDlg::kSingleLendingButton},
      {"Gruppenausleihe..", VMMainDlg::kGroupLendingButton},
      {"Systemverwaltung..", VMMainDlg::kSystemAdminButton},
      {"Suche starten..", VMMainDlg::kSearchButton},
  };
  for (const auto& action : actions) {
    expectOneGermanBox(action.name, BoxesOf([&] { main.Command(action.button); }));
    EXPECT_TRUE(main.isVisible() && !main.isMinimized()) << action.name;
  }
}

// The library's folder on a file system mounted read-only under the running program (a stick
// whose lock switch was pushed, a share remounted read-only): a loan at the desk cannot make the
// engine's journal and is refused with the German sentence of a write-protected library and the
// engine's text behind it, nothing is lent, and the desk goes on.
TEST_F(UnusableLibraryTest, AReadOnlyFileSystemAtTheDeskIsAWriteProtectedLibrary) {
  const QString card = CardOfAUser();
  const QString copy = CopyInStock();
  const int64_t loans = ReadNumber(u"SELECT count(*) FROM LendsTab"_s);
  std::string unavailable;
  QStringList lent;
  windows.On<VMLendDlg>([&](VMLendDlg& desk) {
    const ReadOnlyMount readOnly(Folder());
    unavailable = readOnly.Unavailable();
    if (!unavailable.empty()) return;
    lent = BoxesOf([&] {
      ScriptedDialogs::SetText(desk, VMLendDlg::kEntryEdit, card);
      ScriptedDialogs::SetText(desk, VMLendDlg::kEntryEdit, copy);
    });
    EXPECT_TRUE(desk.isVisible());
  });
  main.Command(VMMainDlg::kSingleLendingButton);
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;
  ASSERT_EQ(lent.size(), 1) << lent.join(u" | "_s).toStdString();
  EXPECT_TRUE(lent[0].startsWith(u"Die Datenbank kann nicht geändert werden, weil die "
                                 u"Datenbankdatei oder ihr Ordner schreibgeschützt ist."_s))
      << lent[0].toStdString();
  EXPECT_TRUE(lent[0].endsWith(kEngineText + u"unable to open database file)"_s))
      << lent[0].toStdString();
  EXPECT_EQ(ReadNumber(u"SELECT count(*) FROM LendsTab"_s), loans);
}

} // namespace
