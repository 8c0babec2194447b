/*
 * Runs the pick-lists dialog on the demo library through scripted dialogs and checks both what the
 * dialog shows and what ends up in the database. Each test first sets switches in g_pConfigSet,
 * which decide the list kinds the dialog offers. It then calls Run with a closure that picks a
 * kind, selects an entry and presses buttons. Every prompt, notice, file or folder dialog must be
 * queued on dialogs, or answered through platform, before the press that opens it. The static
 * helpers read tables through g_pDatabase, so tests can compare snapshots taken before and after a
 * refused action. PickListsPrintTest adds a list layout and reads the printed lines back from a
 * PDF file.
 */
#include "AdminLibrary.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/VMAddressDlg.h"
#include "admin/VMPickListsDlg.h"
#include "admin/VMSystemAdminDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "common/FieldDictionary.h"
#include "common/ProgressDisplay.h"
#include "data/engine/BusyWait.h"
#include "data/engine/DbValue.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "lending/VMHolidayDlg.h"
#include "platform/Platform.h"
#include "print/VMPrintListDlg.h"
#include "support/PdfOutput.h"
#include "support/gui/FakePrinters.h"
#include "ui/DialogSettings.h"
#include "ui/PickTree.h"
#include "ui/VMInputDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeWidgetItem>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The pick-lists dialog on the demo library.
class PickListsDialogTest : public AdminLibraryTest {
protected:
  // The flag is global and survives a test. The keyword test expects it to be false before its
  // confirmed delete, so it is cleared before the base fixture tears the library down.
  void TearDown() override {
    g_bPickListsChanged = false;
    AdminLibraryTest::TearDown();
  }

  // Runs the dialog; act works in it (and leaves it open); then "Ende".
  void Run(const std::function<void(VMPickListsDlg&)>& act) {
    // The handler is registered before DoModal, because the scripted dialogs call it once the
    // modal dialog is up. After act returns, IDCANCEL ("Ende") closes the dialog, and DoModal then
    // returns.
    dialogs.Expect<VMPickListsDlg>([&](VMPickListsDlg& dialog) {
      act(dialog);
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    // No parent widget; DoModal blocks until the scripted IDCANCEL press closes the dialog.
    VMPickListsDlg dialog(nullptr);
    dialog.DoModal();
  }
  // Chooses a kind by its displayed name in the kind combo. A kind that is switched off in the
  // configuration is missing, so findText gives -1 and the assertion reports the name.
  static void Show(VMPickListsDlg& dialog, const QString& kind) {
    // findText matches the whole displayed text, so a kind must be named exactly as the combo
    // shows it.
    const int line = dialog.KindList()->findText(kind);
    ASSERT_GE(line, 0) << qPrintable(kind);
    dialog.KindList()->setCurrentIndex(line);
  }
  // Searches the whole tree, all levels, for an exact text and returns the first match or nullptr.
  // The default media kind carries its mark in the text, so it must be searched as "Buch
  // (Standard)".
  static QTreeWidgetItem* Find(const VMPickListsDlg& dialog, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        dialog.Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // nullptr lets tests assert that an entry is gone; Select below turns it into a failure
    // instead.
    return found.isEmpty() ? nullptr : found.front();
  }
  static void Select(VMPickListsDlg& dialog, const QString& text) {
    // Fails with the missing text if the entry is not in the tree; otherwise making it current is
    // what the dialog's buttons act on.
    QTreeWidgetItem* item = Find(dialog, text);
    ASSERT_NE(item, nullptr) << qPrintable(text);
    dialog.Tree()->setCurrentItem(item);
  }
  // Texts of the direct children only, column 0. A null item gives an empty list, because the loop
  // condition checks for null before each step.
  static QStringList Children(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; item != nullptr && i < item->childCount(); ++i)
      texts << item->child(i)->text(0);
    return texts;
  }
  static QStringList RootChildren(const VMPickListsDlg& dialog) {
    // Top-level item 0 is the kind's root row, for example "Stoppwörter"; a kind's entries hang
    // below it.
    return Children(dialog.Tree()->topLevelItem(0));
  }
  // The prompt answers text with OK.
  void Type(const QString& text) {
    // Queues one answer for the next input prompt, so it must come before the press that opens the
    // prompt. text is copied into the closure because the prompt opens after Type has returned.
    dialogs.Expect<VMInputDlg>([text](VMInputDlg& prompt) {
      ScriptedDialogs::SetText(prompt, VMInputDlg::kEdit, text);
      ScriptedDialogs::Press(prompt, IDOK);
    });
  }
  // Answer 1 closes the notice; a notice that is queued but never shown stays pending on dialogs.
  void Notice(const QString& text) { dialogs.ExpectMessage(text, 1); }
  // Every row of a table, as text, in a fixed order.
  static QString Rows(const QString& table) {
    // ORDER BY 1, 2 sorts by the first two columns, so two snapshots of the same rows compare
    // equal whatever order the engine returns them in.
    Statement query(*g_pDatabase, u"SELECT * FROM "_s + table + u" ORDER BY 1, 2"_s,
                    Statement::Dialect::Native);
    QString text;
    while (query.Step()) {
      // Each column ends with '|' and each row with a newline. An empty value therefore still
      // shows up as its own field, and comparing whole strings catches a change in any column.
      for (int column = 0; column < query.ColumnCount(); ++column)
        text += query.ColumnText(column) + u'|';
      text += u'\n';
    }
    return text;
  }
  static int64_t Count(const QString& sql) {
    // Returns the first column of the first row, or -1 when there is no row. Tests also use it to
    // read a single id, such as the location root or the FatherID of a keyword.
    Statement query(*g_pDatabase, sql, Statement::Dialect::Native);
    return query.Step() ? query.ColumnInt64(0) : -1;
  }
  static void Execute(const QString& sql, const std::vector<DbValue>& values = {}) {
    g_pDatabase->ExecuteNative(sql, values);
  }
  // Beep types recorded by the fake platform since its last clearRecords, in order;
  // MB_ICONEXCLAMATION marks a refused action here.
  std::vector<unsigned> Beeps() const { return platform.beeps(); }
};

// --- Kinds and the default media kind ----------------------------------------------------------

TEST_F(PickListsDialogTest, WithEveryListSwitchOffOnlyTheThreeFixedKindsAreOfferedStopWordsFirst) {
  // Every optional list is switched off, which leaves only the kinds the configuration cannot
  // hide.
  ConfigRecords& config = *g_pConfigSet;
  for (bool* field :
       {&config.m_Book_Medium, &config.m_Book_City, &config.m_Book_Press, &config.m_Book_Language,
        &config.m_Book_Additional, &config.m_Book_Var1, &config.m_Book_Var2, &config.m_Book_Var3,
        &config.m_Book_Comments, &config.m_Inv_Var1, &config.m_Inv_Var2, &config.m_Inv_Comments,
        &config.m_Book_Keywords, &config.m_Inv_Location, &config.m_Inv_Dealer, &config.m_Inv_Owner,
        &config.m_Inv_Recipient, &config.m_Misc_UseCardSets})
    *field = false;
  // The kinds are read back in combo order; the expected order puts stop words first.
  Run([&](VMPickListsDlg& dialog) {
    QStringList kinds;
    for (int i = 0; i < dialog.KindList()->count(); ++i)
      kinds << dialog.KindList()->itemText(i);
    EXPECT_EQ(kinds, (QStringList{u"Stoppwörter"_s, u"Ferientage"_s, u"Sicherungspfade"_s}));
    EXPECT_EQ(dialog.CurrentKind(), 116);
    // The tree already shows the first kind without any Show call.
    EXPECT_EQ(dialog.Tree()->topLevelItem(0)->text(0), u"Stoppwörter"_s);
  });
}

TEST_F(PickListsDialogTest, TheDefaultMediaKindMovesOnlyToAnEntryAndTheRootBeeps) {
  // Only with this switch does "Medienarten" appear among the kinds.
  g_pConfigSet->m_Book_Medium = true;
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Medienarten"_s);
    EXPECT_EQ(RootChildren(dialog),
              (QStringList{u"Buch   (Standard)"_s, u"CD"_s, u"DVD"_s, u"Zeitschrift"_s}));
    // The root row is current, not an entry.
    dialog.Tree()->setCurrentItem(dialog.Tree()->topLevelItem(0));
    // On the root, "Standard" only beeps and leaves Misc_StdMediumID at 1 ("Buch").
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDefaultButton);
    EXPECT_EQ(Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    EXPECT_EQ(Count(u"SELECT Misc_StdMediumID FROM ConfigTab"_s), 1);
    // "DVD" is MediumID 3, as the count below shows; the mark moves to it and leaves "Buch".
    Select(dialog, u"DVD"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDefaultButton);
    EXPECT_EQ(RootChildren(dialog),
              (QStringList{u"Buch"_s, u"CD"_s, u"DVD   (Standard)"_s, u"Zeitschrift"_s}));
    EXPECT_EQ(Count(u"SELECT Misc_StdMediumID FROM ConfigTab"_s), 3);
    // A new name keeps the mark; the prompt offers the name without it.
    dialogs.Expect<VMInputDlg>([](VMInputDlg& prompt) {
      EXPECT_EQ(prompt.GetDlgItem(VMInputDlg::kEdit)->property("text").toString(), u"DVD"_s);
      ScriptedDialogs::SetText(prompt, VMInputDlg::kEdit, u"Video-DVD"_s);
      ScriptedDialogs::Press(prompt, IDOK);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    EXPECT_EQ(RootChildren(dialog),
              (QStringList{u"Buch"_s, u"CD"_s, u"Video-DVD   (Standard)"_s, u"Zeitschrift"_s}));
    // The database row holds the new name without the mark, under the same id.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM MediaTab WHERE MediumID=3 AND Name='Video-DVD'"_s), 1);
  });
}

TEST_F(PickListsDialogTest, TheLocationPictureOpensInTheDesktopsPictureProgram) {
  g_pConfigSet->m_Inv_Location = true;
  // With the location picture switched off, both picture buttons stay disabled even though
  // "Standorte" is shown.
  g_pConfigSet->m_Misc_UseLocPic = false;
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Standorte"_s);
    EXPECT_FALSE(dialog.GetDlgItem(VMPickListsDlg::kLocationPictureButton)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(VMPickListsDlg::kLocationButton)->isEnabled());
  });
  g_pConfigSet->m_Misc_UseLocPic = true;
  const QString question = u"Wollen Sie die Standortgrafik jetzt bearbeiten ?"_s;
  // Each press asks the same question first; answer 1 cancels, answer 2 opens the picture.
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Standorte"_s);
    dialogs.ExpectMessage(question, 1); // "Abbruch"
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kLocationPictureButton);
    // Cancelling starts nothing.
    EXPECT_TRUE(platform.ranPrograms().empty());
    dialogs.ExpectMessage(question, 2);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kLocationPictureButton);
    ASSERT_EQ(platform.ranPrograms().size(), 1u);
    // The picture file sits in g_strDatabaseFolder as libpic.bmp and is passed as the only
    // argument to xdg-open.
    EXPECT_EQ(platform.ranPrograms()[0].program, u"xdg-open"_s);
    EXPECT_EQ(platform.ranPrograms()[0].arguments,
              QStringList{g_strDatabaseFolder + u"/libpic.bmp"_s});
    // The fake platform now reports that starting the program failed, so after the question is
    // confirmed the dialog shows a notice instead.
    platform.setRunProgramResult(false);
    dialogs.ExpectMessage(question, 2);
    Notice(u"Das Standard-Grafikprogramm konnte nicht gestartet werden."_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kLocationPictureButton);

    // A location's place: the picture dialog with the location's path, editable.
    Select(dialog, u"Klassensätze"_s);
    dialogs.Expect<VMLocationPictureDlg>([&](VMLocationPictureDlg& picture) {
      EXPECT_FALSE(dialog.isVisible());
      // The location text is the whole path from the root to the selected location, joined by '/'.
      EXPECT_EQ(
          picture.GetDlgItem(VMLocationPictureDlg::kLocationText)->property("text").toString(),
          u"Magazin/Klassensätze"_s);
      EXPECT_TRUE(picture.GetDlgItem(VMLocationPictureDlg::kDeleteButton)->isVisible());
      ScriptedDialogs::Press(picture, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kLocationButton);
    EXPECT_TRUE(dialog.isVisible());
  });
}

// --- Names --------------------------------------------------------------------------------------

TEST_F(PickListsDialogTest, NameChecksRefuseDuplicatesQuotesAndSlashesWhereTheyBreakTheList) {
  // Publishers are a flat list and keywords a tree; each list needs its own switch before its kind
  // is offered.
  g_pConfigSet->m_Book_Press = true;
  g_pConfigSet->m_Book_Keywords = true;
  const QString duplicate = u"Es existiert bereits ein Eintrag mit dieser Bezeichnung !"_s;
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Verlage"_s);
    const QStringList publishers = RootChildren(dialog);
    // Leading and trailing blanks are trimmed, and the slash stays part of the name.
    Type(u"  Carlsen / Hamburg "_s); // a slash is no level in a flat list
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    Type(u"Beltz"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    // A flat list keeps the table's order: new entries come last.
    EXPECT_EQ(RootChildren(dialog), publishers + (QStringList{u"Carlsen / Hamburg"_s, u"Beltz"_s}));
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), u"Beltz"_s);
    // Snapshot of the table that each refused name below must leave unchanged.
    const QString before = Rows(u"TextTab"_s);

    // Each refusal comes either as a notice through dialogs or as a message box from the name
    // check on platform, never both. The empty field tells the loop which answer to queue.
    struct Case {
      QString typed;
      QString notice;        // VMMessageDlg
      QString systemMessage; // the name check's message box
    };
    for (const Case& c : {
             // "BELTZ" differs from "Beltz" only in case and still counts as a duplicate for a new
             // entry.
             Case{u"BELTZ"_s, duplicate, {}},
             Case{u"Ver'lag"_s,
                  {},
                  u"Geben Sie in Bezeichnungen  keine einfachen oder doppelten "
                  u"Anführungszeichen ein."_s},
             Case{u"   "_s, {}, u"Sie haben keine Bezeichnung eingegeben !"_s},
         }) {
      SCOPED_TRACE(c.typed.toStdString());
      // Clears earlier messages so messages() holds only the box raised by this case.
      platform.clearRecords();
      Type(c.typed);
      if (!c.notice.isEmpty()) Notice(c.notice);
      // The message box needs an answer queued in advance, or the scripted platform would have
      // nothing to return.
      if (!c.systemMessage.isEmpty()) platform.queueMessageAnswer(IDOK);
      ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
      EXPECT_EQ(Rows(u"TextTab"_s), before);
      if (!c.systemMessage.isEmpty()) {
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_EQ(platform.messages()[0].text, c.systemMessage);
      }
    }
    // Its own text in other case is a new name for the entry.
    Select(dialog, u"Beltz"_s);
    // Renaming an entry to its own name in other case is not a duplicate: the check leaves out the
    // entry being edited.
    Type(u"BELTZ"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    EXPECT_EQ(RootChildren(dialog), publishers + (QStringList{u"Carlsen / Hamburg"_s, u"BELTZ"_s}));
    // TypeID 6 is the type of the publishers' rows, which Carlsen and Beltz went into above; the
    // rename keeps exactly one row with the new text.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TextTab WHERE TypeID=6 AND Text='BELTZ'"_s), 1);

    // In the keyword tree a slash separates levels; a name may repeat elsewhere in the tree.
    Show(dialog, u"Schlagwörter"_s);
    const QString keywords = Rows(u"KeywordsTab"_s);
    platform.clearRecords();
    // In the tree a slash would be read as a level, so the name check rejects it before anything
    // is written.
    Type(u"Tiere/Haus"_s);
    platform.queueMessageAnswer(IDOK);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              u"Geben Sie in Bezeichnungen  keine Schrägstriche und Semikola ein."_s);
    EXPECT_EQ(Rows(u"KeywordsTab"_s), keywords);
    // The same name under another parent is allowed: after this there are two "Tiere" rows in
    // KeywordsTab.
    Select(dialog, u"Natur"_s);
    Type(u"Tiere"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    EXPECT_TRUE(Children(Find(dialog, u"Natur"_s)).contains(u"Tiere"_s));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM KeywordsTab WHERE Name='Tiere'"_s), 2);
    // A successful change sets the global flag that TearDown clears.
    EXPECT_TRUE(g_bPickListsChanged);
  });
}

// --- Deletes ------------------------------------------------------------------------------------

TEST_F(PickListsDialogTest, DeletesAreRefusedWhileSomethingReliesOnTheEntry) {
  // Turns on every list whose delete refusals are checked below, and card sets in the form that
  // lists "Karteikarten-Sets".
  g_pConfigSet->m_Book_Medium = true;
  g_pConfigSet->m_Book_Keywords = true;
  g_pConfigSet->m_Inv_Location = true;
  g_pConfigSet->m_Inv_Dealer = true;
  g_pConfigSet->m_Misc_UseCardSets = true;
  g_pConfigSet->m_Misc_CardsInAdvance = false;
  // A media kind with no titles, so that later only its being the default can block its delete.
  Execute(u"INSERT INTO MediaTab (MediumID, Name) VALUES (9, 'Hörbuch')"_s);
  // Finds a location that copies use but that has no children. That way the refusal for it is the
  // one about copies and not the one about sublocations.
  const QString locationInUse = [] {
    Statement query(*g_pDatabase,
                    u"SELECT Name FROM LocationsTab WHERE LocationID IN (SELECT LocationID FROM "
                    u"InvsTab) AND LocationID NOT IN (SELECT FatherID FROM LocTreeTab) LIMIT 1"_s,
                    Statement::Dialect::Native);
    return query.Step() ? query.ColumnText(0) : QString();
  }();
  ASSERT_FALSE(locationInUse.isEmpty());
  // The tables a delete of any of these kinds could touch; the snapshot over all of them must stay
  // the same after every refusal.
  const QStringList tables = {u"MediaTab"_s,     u"KeywordsTab"_s, u"KeyTreeTab"_s,
                              u"LocationsTab"_s, u"AddressTab"_s,  u"CardSetsTab"_s};
  const auto snapshot = [&] {
    QString all;
    for (const QString& table : tables)
      all += Rows(table);
    return all;
  };
  const QString before = snapshot();
  struct Case {
    QString kind;
    QString entry;
    QString notice;
  };
  const QString inUse = u"Es existieren noch Medientitel mit Zuweisungen zu diesem Eintrag. Der "
                        u"Eintrag kann deswegen nicht gelöscht werden."_s;
  Run([&](VMPickListsDlg& dialog) {
    // The default kind "Buch" has titles: that refusal comes first.
    for (const Case& c : {
             // "Buch" is both the default and in use; the notice expected is the one about titles.
             Case{u"Medienarten"_s, u"Buch   (Standard)"_s, inUse},
             Case{u"Standorte"_s, locationInUse,
                  u"Es existieren noch Medienexemplare mit diesem Standort. Er kann deswegen "
                  u"nicht gelöscht werden."_s},
             Case{u"Standorte"_s, u"Bücherei"_s,
                  u"Diesem Standort sind noch andere Standorte untergeordnet. Er kann deshalb "
                  u"nicht gelöscht werden."_s},
             Case{u"Schlagwörter"_s, u"Tiere"_s,
                  u"Diesem Schlagwort sind noch andere Schlagwörter untergeordnet. Es kann "
                  u"deshalb nicht gelöscht werden."_s},
             Case{u"Karteikarten-Sets"_s, u"Standard"_s,
                  u"Sie können das Standard-Kartenset nicht löschen !"_s},
         }) {
      SCOPED_TRACE(c.entry.toStdString());
      Show(dialog, c.kind);
      Select(dialog, c.entry);
      Notice(c.notice);
      ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
      // The tree keeps each refused entry as well.
      EXPECT_NE(Find(dialog, c.entry), nullptr);
    }
    EXPECT_EQ(snapshot(), before);

    // The default kind without titles.
    Show(dialog, u"Medienarten"_s);
    Select(dialog, u"Hörbuch"_s);
    // "Hörbuch" has no titles and becomes the default here; the delete is then refused only
    // because it is the default, and the row stays.
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDefaultButton);
    Notice(u"Der Standard-Eintrag kann nicht gelöscht werden !"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM MediaTab WHERE MediumID=9"_s), 1);
  });

  // The last address stays.
  Execute(u"UPDATE InvsTab SET DealerID=NULL, OwnerID=NULL, RecipientID=NULL"_s);
  // Leaves address 1 alone, which the tree shows as "Buchhandlung Seitenweise".
  Execute(u"DELETE FROM AddressTab WHERE AddressID>1"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Adressen"_s);
    Select(dialog, u"Buchhandlung Seitenweise"_s);
    Notice(u"Es muß mindestens einen Eintrag geben !"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM AddressTab"_s), 1);
  });
}

TEST_F(PickListsDialogTest, TheLastLocationStaysAlsoAfterADeleteInTheSameSession) {
  // Without this switch "Standorte" is not offered.
  g_pConfigSet->m_Inv_Location = true;
  // Two locations below the root, no copy at any of them.
  Execute(u"UPDATE InvsTab SET LocationID=NULL"_s);
  // The root location is the tree row that is its own father.
  const int64_t root = Count(u"SELECT LocationID FROM LocTreeTab WHERE LocationID=FatherID"_s);
  // Keeps the root and two of its children and deletes every other location. Ordering by
  // LocationID<>FatherID puts the root (0) before its children (1), so LIMIT 3 always keeps it.
  Execute(u"DELETE FROM LocationsTab WHERE LocationID NOT IN (SELECT LocationID FROM LocTreeTab "
          u"WHERE LocationID=FatherID OR FatherID="_s +
          QString::number(root) + u" ORDER BY LocationID<>FatherID LIMIT 3)"_s);
  // The tree table has shrunk with the locations to the root and its two children.
  ASSERT_EQ(Count(u"SELECT COUNT(*) FROM LocTreeTab"_s), 3);
  // Names the two children so they can be found: the lower id "Erster", the higher "Zweiter".
  Execute(u"UPDATE LocationsTab SET Name='Erster' WHERE LocationID=(SELECT MIN(LocationID) FROM "
          u"LocTreeTab WHERE LocationID<>FatherID)"_s);
  Execute(u"UPDATE LocationsTab SET Name='Zweiter' WHERE LocationID=(SELECT MAX(LocationID) FROM "
          u"LocTreeTab WHERE LocationID<>FatherID)"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Standorte"_s);
    Select(dialog, u"Erster"_s);
    // The first delete goes through without a question.
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Find(dialog, u"Erster"_s), nullptr);
    Select(dialog, u"Zweiter"_s);
    // After that delete only one location is left below the root, and the dialog refuses to delete
    // it.
    Notice(u"Es muß mindestens ein Standort eingetragen sein !"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_NE(Find(dialog, u"Zweiter"_s), nullptr);
  });
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM LocationsTab WHERE Name='Zweiter'"_s), 1);
}

TEST_F(PickListsDialogTest, AnotherWorkstationWritingRefusesANewLocationAndTheDialogStays) {
  g_pConfigSet->m_Inv_Location = true;
  const QString before = Rows(u"LocationsTab"_s) + Rows(u"LocTreeTab"_s);
  // A second connection to the same library file, standing in for another workstation.
  Database other;
  other.Open(Db(), false);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Standorte"_s);
    const QStringList shown = RootChildren(dialog);
    dialog.Tree()->setCurrentItem(dialog.Tree()->topLevelItem(0));
    // The other workstation holds the write lock; this one does not wait for it.
    other.Execute(u"BEGIN IMMEDIATE"_s);
    // With no busy timeout, this connection's write fails at once instead of waiting for the lock.
    Execute(u"PRAGMA busy_timeout=0"_s);
    Type(u"Lesecke"_s);
    platform.clearRecords();
    // The error box about the other workstation needs an answer queued.
    platform.queueMessageAnswer(IDOK);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    // Releases the lock before any check, so a failing assertion cannot leave it held for later
    // writes.
    other.Execute(u"ROLLBACK"_s);
    // Setting busy_timeout replaced the connection's busy handler, so the library's own waiting is
    // put back for the rest of the test.
    BusyWait::Install(g_pDatabase->Handle());
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.contains(u"anderen Arbeitsplatz"_s))
        << platform.messages()[0].text.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // A failed insert leaves the tree as it was, and the dialog stays open.
    EXPECT_EQ(RootChildren(dialog), shown);
  });
  EXPECT_EQ(Rows(u"LocationsTab"_s) + Rows(u"LocTreeTab"_s), before);
}

TEST_F(PickListsDialogTest, RenameAndDeleteOfAFlatEntryActOnTheRowOfExactlyItsText) {
  g_pConfigSet->m_Book_Press = true;
  // Old data may hold one name in two spellings; the other spelling comes first.
  const QString before = QString::number(Count(u"SELECT MAX(rowid) FROM TextTab"_s));
  // Each name is inserted in lower case first, so an action that matched case-insensitively would
  // hit the lower-case row, which comes first.
  Execute(
      u"INSERT INTO TextTab (TypeID, [Order], Text) VALUES (6, 0, 'lesewelt'), (6, 0, 'Lesewelt'), "
      u"(6, 0, 'zeilenwerk'), (6, 0, 'Zeilenwerk')"_s);
  const auto publishers = [&] {
    Statement query(*g_pDatabase,
                    u"SELECT Text FROM TextTab WHERE rowid>"_s + before + u" ORDER BY rowid"_s,
                    Statement::Dialect::Native);
    QStringList texts;
    while (query.Step())
      texts << query.ColumnText(0);
    return texts;
  };
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Verlage"_s);
    Select(dialog, u"Lesewelt"_s);
    Type(u"Lesewelt Verlag"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    Select(dialog, u"Zeilenwerk"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    // Only the rows with exactly the selected text changed: "Lesewelt" was renamed, "Zeilenwerk"
    // was deleted, and both lower-case rows are untouched.
    EXPECT_EQ(publishers(), (QStringList{u"lesewelt"_s, u"Lesewelt Verlag"_s, u"zeilenwerk"_s}));
    EXPECT_NE(Find(dialog, u"lesewelt"_s), nullptr);
    EXPECT_NE(Find(dialog, u"zeilenwerk"_s), nullptr);
    EXPECT_EQ(Find(dialog, u"Zeilenwerk"_s), nullptr);
  });
}

TEST_F(PickListsDialogTest, AKeywordOnTitlesIsDeletedWithItsLinksOnlyAfterTheQuestion) {
  g_pConfigSet->m_Book_Keywords = true;
  // KeywordID 9 is "Insekten", which the demo library links to at least one title.
  const int64_t links = Count(u"SELECT COUNT(*) FROM BookKeywordsTab WHERE KeywordID=9"_s);
  ASSERT_GT(links, 0);
  const QString question = u"Es existieren noch Medientitel mit einer Zuweisung zu diesem "
                           u"Schlagwort. Diese Zuweisungen würden auch gelöscht werden. Wollen "
                           u"Sie es trotzdem löschen ?"_s;
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Schlagwörter"_s);
    Select(dialog, u"Insekten"_s);
    // Answer 1 cancels: the links stay, and the global flag stays false.
    dialogs.ExpectMessage(question, 1); // "Abbruch"
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BookKeywordsTab WHERE KeywordID=9"_s), links);
    EXPECT_FALSE(g_bPickListsChanged);
    // The parent is taken before the delete so the new selection can be checked against it.
    QTreeWidgetItem* parent = Find(dialog, u"Insekten"_s)->parent();
    dialogs.ExpectMessage(question, 2); // "Löschen"
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Find(dialog, u"Insekten"_s), nullptr);
    // After the delete the selection moves to an entry under the same parent.
    EXPECT_EQ(dialog.Tree()->currentItem()->parent(), parent); // a sibling is selected
  });
  // The confirmed delete removed the title links and the tree row along with the keyword.
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BookKeywordsTab WHERE KeywordID=9"_s), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM KeyTreeTab WHERE KeywordID=9"_s), 0);
  EXPECT_TRUE(g_bPickListsChanged);
}

TEST_F(PickListsDialogTest, ABackupPathWithAnApostropheIsAddedAndDeletedAgain) {
  // Folders created under a temp directory; the fake platform reports a drive type for each.
  TempDir drives;
  // The apostrophe in the path must survive SQL quoting when it is stored and deleted.
  const QString folder = drives.filePath(u"Lehrer's Stick"_s);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString cdrom = drives.filePath(u"cd"_s);
  ASSERT_TRUE(QDir().mkpath(cdrom));
  platform.SetDriveType(folder, DRIVE_REMOVABLE);
  platform.SetDriveType(cdrom, DRIVE_CDROM);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Sicherungspfade"_s);
    const QString before = Rows(u"TextTab"_s);
    // The folder picker returns the CD-ROM folder, which is refused with the notice and writes
    // nothing.
    dialogs.ExpectFolder(cdrom);
    Notice(u"Ein Sicherungspfad muß auf eine Festplatte oder ein Diskettenlaufwerk (oder auch ZIP "
           u"etc.) verweisen !"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    EXPECT_EQ(Rows(u"TextTab"_s), before);
    dialogs.ExpectFolder(folder);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    // The stored text is the folder with a trailing '/'. The apostrophe is doubled only to build
    // this SQL literal, and TypeID 35 is the type the new path was stored under.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TextTab WHERE TypeID=35 AND Text='"_s +
                    QString(folder).replace(u"'"_s, u"''"_s) + u"/'"_s),
              1);
    ASSERT_EQ(dialog.Tree()->currentItem()->text(0), folder + u'/');
    dialogs.ExpectFolder(folder);
    // Choosing the same folder again is refused as a duplicate.
    Notice(u"Es existiert bereits ein Eintrag mit dieser Bezeichnung !"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kNewButton);
    // The path is deleted without a question, which leaves the table as it was before the add.
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Find(dialog, folder + u'/'), nullptr);
    EXPECT_EQ(Rows(u"TextTab"_s), before);
  });
}

// --- Card sets
// ------------------------------------------------------------------------------------

TEST_F(PickListsDialogTest, ALayoutLineTakesAWholeAmountAndZeroTakesTheLayoutOutOfTheSet) {
  g_pConfigSet->m_Misc_UseCardSets = true;
  // With this switch the kind is listed as "Karteikarten-Sets", and set 2 shows its layouts as
  // amount lines.
  g_pConfigSet->m_Misc_CardsInAdvance = true;
  // A layout in set 2 with amount 2, shown as "[2] Titelkarte".
  Execute(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (40, 1, "
          u"'Titelkarte', 0)"_s);
  Execute(u"INSERT INTO CardSetLayoutsTab (CardSetID, LayoutID, Amount) VALUES (2, 40, 2)"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Karteikarten-Sets"_s);
    Select(dialog, u"[2] Titelkarte"_s);
    const QString before = Rows(u"CardSetLayoutsTab"_s);
    // Text that is not a number, a negative amount and 40000 are each refused with a beep only;
    // the link row keeps amount 2.
    for (const QString& typo : {u"x"_s, u"-1"_s, u"40000"_s}) {
      // Clears the recorded beeps, so each typo must produce exactly one beep of its own.
      platform.clearRecords();
      Type(typo);
      ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
      EXPECT_EQ(Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION}) << typo.toStdString();
      EXPECT_EQ(Rows(u"CardSetLayoutsTab"_s), before);
    }
    Type(u"3"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    EXPECT_EQ(Count(u"SELECT Amount FROM CardSetLayoutsTab WHERE CardSetID=2 AND LayoutID=40"_s),
              3);
    // Amount 0 deletes the link row, but the line stays in the tree as "[0] Titelkarte", ready to
    // take a new amount.
    Type(u"0"_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM CardSetLayoutsTab WHERE LayoutID=40"_s), 0);
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), u"[0] Titelkarte"_s);
    // A layout line is no set: deleting it only beeps.
    platform.clearRecords();
    // Delete on a layout line only beeps; the line remains.
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    EXPECT_NE(Find(dialog, u"[0] Titelkarte"_s), nullptr);
  });
}

// --- Moves
// ----------------------------------------------------------------------------------------

TEST_F(PickListsDialogTest, MovesKeepTheTreeWhole) {
  g_pConfigSet->m_Book_Keywords = true;
  // FatherID of a keyword in the tree, or -1 if it has no tree row.
  const auto father = [](int id) {
    return Count(u"SELECT FatherID FROM KeyTreeTab WHERE KeywordID="_s + QString::number(id));
  };
  // Pressing move relabels the button, and the next selection then picks the target instead of
  // just selecting.
  const auto start = [&](VMPickListsDlg& dialog, const QString& source) {
    Select(dialog, source);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kMoveButton);
    EXPECT_EQ(dialog.GetDlgItem(VMPickListsDlg::kMoveButton)->property("text").toString(),
              u"wohin verschieben ?"_s);
  };
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Schlagwörter"_s);
    // "Tiere" (3) below "Sachbuch" (2), "Insekten" (9) below "Tiere".
    ASSERT_EQ(father(3), 2);
    const QString keyTree = Rows(u"KeyTreeTab"_s);
    start(dialog, u"Tiere"_s);
    // "Insekten" lies inside the moving entry's own subtree. Choosing it beeps, changes nothing
    // and ends move mode, so the label is back to "Eintrag &verschieben".
    Select(dialog, u"Insekten"_s);
    EXPECT_EQ(Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    EXPECT_EQ(Rows(u"KeyTreeTab"_s), keyTree);
    EXPECT_EQ(dialog.GetDlgItem(VMPickListsDlg::kMoveButton)->property("text").toString(),
              u"Eintrag &verschieben"_s);

    // Onto its own parent: allowed, nothing changes.
    start(dialog, u"Tiere"_s);
    // Answer 2 confirms; onto its current parent the move is accepted, and FatherID stays 2.
    dialogs.ExpectMessage(u"Wollen Sie 'Tiere' nach 'Sachbuch' verschieben ?"_s, 2);
    Select(dialog, u"Sachbuch"_s);
    EXPECT_EQ(father(3), 2);

    // Elsewhere: the entry and its subtree appear once, below the target, and are selected.
    const QStringList below = Children(Find(dialog, u"Tiere"_s));
    start(dialog, u"Tiere"_s);
    dialogs.ExpectMessage(u"Wollen Sie 'Tiere' nach 'Natur' verschieben ?"_s, 2);
    Select(dialog, u"Natur"_s);
    // "Natur" is keyword 11, and FatherID now points to it.
    EXPECT_EQ(father(3), 11);
    // The moved entry appears once in the tree, not once at the old place and once at the new.
    EXPECT_EQ(dialog.Tree()->findItems(u"Tiere"_s, Qt::MatchExactly | Qt::MatchRecursive).size(),
              1);
    QTreeWidgetItem* moved = Find(dialog, u"Tiere"_s);
    EXPECT_EQ(moved->parent()->text(0), u"Natur"_s);
    EXPECT_EQ(Children(moved), below);
    EXPECT_EQ(dialog.Tree()->currentItem(), moved);
    EXPECT_TRUE(g_bPickListsChanged);
    // Every queued question was asked; nothing is left pending.
    EXPECT_EQ(dialogs.Pending(), 0u);
  });
}

// --- Holidays -----------------------------------------------------------------------------------

TEST_F(PickListsDialogTest, DeletingAHolidayWarnsByItsStartAndEditingPassesItsIdToTheOverlapTest) {
  // 10.01.2027: the Christmas holidays began in the past, the winter holidays lie ahead.
  const FixedClock clock(OleDate(2027, 1, 10, 12));
  // Holiday rows read "name : from - until", so they are found by the name and the " : " before
  // the dates.
  const auto period = [](const VMPickListsDlg& dialog, const QString& name) {
    const QList<QTreeWidgetItem*> found =
        dialog.Tree()->findItems(name + u" : "_s, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  };
  const QString holidays = Rows(u"HolidaysTab"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Ferientage"_s);
    EXPECT_EQ(period(dialog, u"Weihnachtsferien"_s)->text(0),
              u"Weihnachtsferien : 23.12.2026 - 06.01.2027"_s);
    dialog.Tree()->setCurrentItem(period(dialog, u"Weihnachtsferien"_s));
    // Answer 1 keeps the period after the warning about its past start; the table is unchanged.
    dialogs.ExpectMessage(
        u"Bitte beachten Sie: Der Anfang dieses Ferienzeitraumes liegt bereits in der "
        u"Vergangenheit. Wenn Sie diesen Eintrag löschen, werden für in diesem Zeitraum "
        u"ausgeliehene Medien die Mahngebühren steigen ! (Die Einträge werden automatisch "
        u"gelöscht wenn sie nicht mehr benötigt werden.)"_s,
        1);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(Rows(u"HolidaysTab"_s), holidays);

    // Editing a period: the dialog knows which one it is, so it does not overlap itself; moving
    // it onto the next period is refused.
    const int32_t easter = static_cast<int32_t>(
        Count(u"SELECT HolidayID FROM HolidaysTab WHERE Comment='Osterferien'"_s));
    dialog.Tree()->setCurrentItem(period(dialog, u"Osterferien"_s));
    dialogs.Expect<VMHolidayDlg>([&](VMHolidayDlg& edit) {
      EXPECT_EQ(edit.m_lHolidayID, easter);
      // Moving the end to 25.05.2027 runs into the next period and is refused with the notice, and
      // the table is unchanged.
      ScriptedDialogs::SetText(edit, VMHolidayDlg::kUntilEdit, u"25.05.2027"_s);
      dialogs.ExpectMessage(u"Der eingegebene Ferienzeitraum überschneidet sich mit einem bereits "
                            u"eingetragenen Ferienzeitraum !"_s,
                            1);
      ScriptedDialogs::Press(edit, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    EXPECT_EQ(Rows(u"HolidaysTab"_s), holidays);
    // Renaming alone passes the overlap check, because the dialog knows the id of the period being
    // edited.
    dialogs.Expect<VMHolidayDlg>([&](VMHolidayDlg& edit) {
      ScriptedDialogs::SetText(edit, VMHolidayDlg::kNameEdit, u"Frühjahrsferien"_s);
      ScriptedDialogs::Press(edit, VMDialog::kSecondOK);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);
    EXPECT_NE(period(dialog, u"Frühjahrsferien"_s), nullptr);

    dialog.Tree()->setCurrentItem(period(dialog, u"Winterferien"_s));
    // A period that has not begun gets the warning about return dates instead; answer 2 deletes
    // it.
    dialogs.ExpectMessage(u"Bitte beachten Sie: Die Rückgabedaten der Medien, bei deren Ausleihe "
                          u"dieser Ferienzeitraum berücksichtigt wurde, werden nicht mehr "
                          u"geändert."_s,
                          2);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kDeleteButton);
    EXPECT_EQ(period(dialog, u"Winterferien"_s), nullptr);
  });
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM HolidaysTab WHERE Comment='Winterferien'"_s), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM HolidaysTab WHERE Comment='Frühjahrsferien'"_s), 1);
}

// --- Addresses ----------------------------------------------------------------------------------

TEST_F(PickListsDialogTest, TheAddressDialogRefusesBadNamesAndShowsOnlyAStoredName) {
  g_pConfigSet->m_Inv_Dealer = true;
  const QString entry = u"Flohmarkt beim Schulfest"_s;
  // Selects the address, opens its dialog and runs act there. If act leaves the dialog open, it is
  // cancelled so the pick list gets control back.
  const auto edit = [&](VMPickListsDlg& dialog, const std::function<void(VMAddressDlg&)>& act) {
    Select(dialog, entry);
    dialogs.Expect<VMAddressDlg>([&](VMAddressDlg& address) {
      act(address);
      if (address.isVisible()) ScriptedDialogs::Press(address, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kAddressButton);
  };
  const QString before = Rows(u"AddressTab"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Adressen"_s);
    struct Case {
      QString name;
      QString notice;
    };
    for (const Case& c : {
             // A name of blanks only is empty once trimmed.
             Case{u"   "_s, u"Sie müssen einen Namen eingeben !"_s},
             Case{u"Floh's Markt"_s, u"Verwenden Sie bitte keine einfachen oder doppelten "
                                     u"Anführungszeichen im Namen !"_s},
             Case{u" stadtbücherei altenbrück "_s,
                  u"Es existiert bereits ein Eintrag mit dieser Bezeichnung !"_s},
         }) {
      SCOPED_TRACE(c.name.toStdString());
      edit(dialog, [&](VMAddressDlg& address) {
        ScriptedDialogs::SetText(address, VMAddressDlg::kNameEdit, c.name);
        Notice(c.notice);
        ScriptedDialogs::Press(address, VMDialog::kSecondOK);
        // A refused name keeps the address dialog open.
        EXPECT_TRUE(address.isVisible());
      });
      EXPECT_EQ(Rows(u"AddressTab"_s), before);
      EXPECT_NE(Find(dialog, entry), nullptr);
    }

    // A failed write keeps the dialog open and the entry as it was.
    Execute(u"CREATE TEMP TRIGGER PickListsNoAddressEdit BEFORE UPDATE ON AddressTab BEGIN "
            u"SELECT RAISE(ABORT, 'gesperrt'); END"_s);
    platform.clearRecords();
    // The failed write shows one message box on the platform, which needs an answer queued.
    platform.queueMessageAnswer(IDOK);
    edit(dialog, [&](VMAddressDlg& address) {
      ScriptedDialogs::SetText(address, VMAddressDlg::kNameEdit, u"Schulflohmarkt"_s);
      ScriptedDialogs::Press(address, VMDialog::kSecondOK);
      EXPECT_TRUE(address.isVisible());
    });
    // The dialog stayed open above, and the table and the tree are unchanged.
    EXPECT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(Rows(u"AddressTab"_s), before);
    EXPECT_NE(Find(dialog, entry), nullptr);
    // Removes the trigger so the next save can succeed.
    Execute(u"DROP TRIGGER PickListsNoAddressEdit"_s);

    // Trimmed name, several lines of address, an apostrophe in the comment.
    edit(dialog, [&](VMAddressDlg& address) {
      ScriptedDialogs::SetText(address, VMAddressDlg::kNameEdit, u"  Schulflohmarkt "_s);
      qobject_cast<QPlainTextEdit*>(address.GetDlgItem(VMAddressDlg::kAddressEdit))
          ->setPlainText(u"Schulhof\nEingang B"_s);
      qobject_cast<QPlainTextEdit*>(address.GetDlgItem(VMAddressDlg::kCommentsEdit))
          ->setPlainText(u"Elternrat's Stand"_s);
      ScriptedDialogs::Press(address, VMDialog::kSecondOK);
      // A successful save closes the dialog and renames the tree entry.
      EXPECT_FALSE(address.isVisible());
    });
    EXPECT_EQ(Find(dialog, entry), nullptr);
    EXPECT_NE(Find(dialog, u"Schulflohmarkt"_s), nullptr);
  });
  // Address 5 is the entry edited above; its stored values are checked after the dialog has
  // closed.
  Statement stored(*g_pDatabase,
                   u"SELECT Name, Address, Comments FROM AddressTab WHERE AddressID=5"_s,
                   Statement::Dialect::Native);
  ASSERT_TRUE(stored.Step());
  // The name is stored trimmed, while the line break and the apostrophe are stored as typed.
  EXPECT_EQ(stored.ColumnText(0), u"Schulflohmarkt"_s);
  EXPECT_EQ(stored.ColumnText(1), u"Schulhof\nEingang B"_s);
  EXPECT_EQ(stored.ColumnText(2), u"Elternrat's Stand"_s);
}

// With "Return wechselt zum nächsten Eingabefeld" on, Enter in the holiday and the address dialog
// moves on to the next field, multi-line ones included, and presses no OK. Inside a multi-line
// field of the address Enter makes a new line, so Enter and Tab (the keyboard's only way out of
// "Hausadresse") reach it with the caret behind its text, nothing selected, and the next Enter
// keeps the text; Tab goes on from there and leaves nothing selected behind.
TEST_F(PickListsDialogTest, EnterMovesToTheNextFieldOfTheHolidayAndAddressDialogs) {
  g_pConfigSet->m_Inv_Dealer = true;
  // The returnLikeTab setting is what makes Return move between fields in these dialogs.
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  // Return is pressed once per field. Index i % size makes the last press wrap round to the first
  // field, so no press may reach an OK, and the dialog must still be visible.
  const auto walk = [](VMDialog& dlg, const std::vector<int>& fields) {
    dlg.GetDlgItem(fields.front())->setFocus();
    for (size_t i = 1; i <= fields.size(); ++i) {
      QWidget* field = dlg.focusWidget();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(field, &press);
      EXPECT_EQ(dlg.GetDlgCtrlID(dlg.focusWidget()), fields[i % fields.size()]);
    }
    EXPECT_TRUE(dlg.isVisible());
    ScriptedDialogs::Press(dlg, IDCANCEL);
  };
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Ferientage"_s);
    dialog.Tree()->setCurrentItem(
        dialog.Tree()
            ->findItems(u"Osterferien : "_s, Qt::MatchStartsWith | Qt::MatchRecursive)
            .value(0));
    // The holiday dialog has three fields, and Return moves through them in a cycle.
    dialogs.Expect<VMHolidayDlg>([&](VMHolidayDlg& holiday) {
      walk(holiday, {VMHolidayDlg::kNameEdit, VMHolidayDlg::kFromEdit, VMHolidayDlg::kUntilEdit});
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kEditButton);

    Show(dialog, u"Adressen"_s);
    Select(dialog, u"Flohmarkt beim Schulfest"_s);
    dialogs.Expect<VMAddressDlg>([&](VMAddressDlg& address) {
      // Activates the window and lets pending events run so that setFocus and focusWidget work on
      // the real focus.
      address.activateWindow();
      QCoreApplication::processEvents();
      const auto lines = [&address](int id) {
        return qobject_cast<QPlainTextEdit*>(address.GetDlgItem(id));
      };
      const auto key = [&address](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(address.focusWidget(), &press);
        return address.GetDlgCtrlID(address.focusWidget());
      };
      // The caret's place and the selected text.
      const auto caret = [&lines](int id) {
        const QTextCursor cursor = lines(id)->textCursor();
        return std::pair(cursor.position(), cursor.selectedText());
      };
      // Known texts give known caret positions: "Schulhof" is 8 characters, "Postfach 12" 11.
      lines(VMAddressDlg::kAddressEdit)->setPlainText(u"Schulhof"_s);
      lines(VMAddressDlg::kPostalAddressEdit)->setPlainText(u"Postfach 12"_s);
      address.GetDlgItem(VMAddressDlg::kNameEdit)->setFocus();
      // Return in the name moves to the house address with the caret behind its 8 characters and
      // nothing selected.
      EXPECT_EQ(key(Qt::Key_Return), VMAddressDlg::kAddressEdit);
      EXPECT_EQ(caret(VMAddressDlg::kAddressEdit), std::pair(8, QString()));
      // Inside the multi-line field, Return adds a line break and keeps the focus.
      EXPECT_EQ(key(Qt::Key_Return), VMAddressDlg::kAddressEdit);
      EXPECT_EQ(lines(VMAddressDlg::kAddressEdit)->toPlainText(), u"Schulhof\n"_s);
      // Tab leaves the house address and enters the postal address with the caret at 11, behind
      // its text.
      EXPECT_EQ(key(Qt::Key_Tab), VMAddressDlg::kPostalAddressEdit);
      EXPECT_EQ(caret(VMAddressDlg::kPostalAddressEdit), std::pair(11, QString()));
      EXPECT_EQ(key(Qt::Key_Return), VMAddressDlg::kPostalAddressEdit);
      EXPECT_EQ(lines(VMAddressDlg::kPostalAddressEdit)->toPlainText(), u"Postfach 12\n"_s);
      EXPECT_EQ(key(Qt::Key_Tab), VMAddressDlg::kTelephoneEdit);
      // Tab left the postal address with the caret at 12, behind the added line break, and nothing
      // selected there.
      EXPECT_EQ(caret(VMAddressDlg::kPostalAddressEdit), std::pair(12, QString()));
      // Return in the one-line fields moves on: telephone to fax, fax to comments.
      EXPECT_EQ(key(Qt::Key_Return), VMAddressDlg::kFaxEdit);
      EXPECT_EQ(key(Qt::Key_Return), VMAddressDlg::kCommentsEdit);
      // The comments field is entered with the caret behind its stored text, 29 characters, and
      // nothing selected.
      EXPECT_EQ(caret(VMAddressDlg::kCommentsEdit), std::pair(29, QString()));
      // Moving on did not change the postal address text.
      EXPECT_EQ(lines(VMAddressDlg::kPostalAddressEdit)->toPlainText(), u"Postfach 12\n"_s);
      EXPECT_TRUE(address.isVisible());
      ScriptedDialogs::Press(address, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kAddressButton);
  });
  // None of the key presses made a beep.
  EXPECT_TRUE(Beeps().empty());
}

// House address, postal address and comments take at most their 200 characters, a line break
// counting as one: a key beyond them types nothing (Enter reaches no OK either), a paste is cut to
// what fits.
TEST_F(PickListsDialogTest, TheMultiLineAddressFieldsStopTakingCharactersAtTheirLimit) {
  g_pConfigSet->m_Inv_Dealer = true;
  const QString before = Rows(u"AddressTab"_s);
  // Sends one key press with its text to a field, as typing would.
  const auto type = [](QWidget* field, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
  };
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Adressen"_s);
    Select(dialog, u"Flohmarkt beim Schulfest"_s);
    dialogs.Expect<VMAddressDlg>([&](VMAddressDlg& address) {
      address.activateWindow();
      QCoreApplication::processEvents();
      for (const int id : {VMAddressDlg::kAddressEdit, VMAddressDlg::kPostalAddressEdit,
                           VMAddressDlg::kCommentsEdit}) {
        SCOPED_TRACE(id);
        auto* field = qobject_cast<QPlainTextEdit*>(address.GetDlgItem(id));
        field->setFocus();
        // Two characters below the limit of 200.
        field->setPlainText(QString(198, u'x'));
        field->moveCursor(QTextCursor::End);
        // Return makes 199 characters, the line break counting as one, and 'a' makes 200. 'b' and
        // the second Return are dropped, and Return reaches no OK either.
        type(field, Qt::Key_Return, u"\r"_s);
        type(field, Qt::Key_A, u"a"_s);
        type(field, Qt::Key_B, u"b"_s);
        type(field, Qt::Key_Return, u"\r"_s);
        EXPECT_EQ(field->toPlainText(), QString(198, u'x') + u"\na"_s);
        EXPECT_TRUE(address.isVisible());

        // 190 characters leave room for 10. A 16-character paste at position 10 keeps its first 10
        // characters, and the text after the caret is kept whole.
        field->setPlainText(QString(190, u'x'));
        QTextCursor middle = field->textCursor();
        middle.setPosition(10);
        field->setTextCursor(middle);
        QGuiApplication::clipboard()->setText(u"0123456789ABCDEF"_s);
        field->paste();
        EXPECT_EQ(field->toPlainText(), QString(10, u'x') + u"0123456789"_s + QString(180, u'x'));
      }
      ScriptedDialogs::Press(address, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kAddressButton);
  });
  // The dialog was cancelled, so nothing was stored.
  EXPECT_EQ(Rows(u"AddressTab"_s), before);
}

// A holiday entry wider than the tree is shown whole, the tree scrolls sideways to it.
TEST_F(PickListsDialogTest, ALongHolidayEntryIsShownWhole) {
  // A holiday name long enough that its row is wider than the tree's viewport.
  Execute(u"UPDATE HolidaysTab SET Comment='Sommerferien 2027 der Grundschule und der "
          u"weiterführenden Schulen' WHERE Comment='Sommerferien 2027'"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Ferientage"_s);
    QTreeWidgetItem* summer =
        dialog.Tree()
            ->findItems(u"Sommerferien 2027 der Grundschule und der weiterführenden Schulen : "_s,
                        Qt::MatchStartsWith | Qt::MatchRecursive)
            .value(0);
    ASSERT_NE(summer, nullptr);
    PickTree* tree = dialog.Tree();
    // The column follows its entries once the view has laid them out.
    QCoreApplication::processEvents();
    const int needed = tree->fontMetrics().horizontalAdvance(summer->text(0));
    // Ensures the row really is wider than the viewport, otherwise the checks below would prove
    // nothing.
    ASSERT_GT(needed, tree->viewport()->width());
    EXPECT_GE(tree->visualItemRect(summer).width(), needed);
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
  });
}

// --- Text files and printing --------------------------------------------------------------------

TEST_F(PickListsDialogTest, AnExportedKeywordSubtreeImportsBelowAnotherKeywordWithItsCounts) {
  g_pConfigSet->m_Book_Keywords = true;
  TempDir files;
  const QString file = files.filePath(u"schlagwoerter.txt"_s);
  QStringList progress;
  std::vector<int> steps;
  // The start hook records the window's text with its range and starts a step counter; each step
  // adds to the newest counter, and the end hook does nothing.
  ProgressDisplay::InstallHooks({[&](const QString& text, int range) {
                                   progress << text + u' ' + QString::number(range);
                                   steps.push_back(0);
                                 },
                                 [&] { ++steps.back(); }, [] {}});
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Schlagwörter"_s);
    const QStringList tiere = Children(Find(dialog, u"Tiere"_s));
    // The save dialog returns the file path in the temp directory.
    dialogs.ExpectSaveFile(file);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kExportButton);
    const QByteArray exported = files.readFile(u"schlagwoerter.txt"_s);
    // Depth first, one blank per level, every level in alphabetical order.
    EXPECT_TRUE(exported.contains("Sachbuch\r\n Erde und Weltraum\r\n  Vulkane\r\n  Weltraum\r\n "
                                  "Geschichte\r\n  Altes \xc3\x84gypten\r\n"))
        << exported.left(200).toStdString();
    // The UTF-8 bytes for "Vögel".
    EXPECT_TRUE(exported.contains("V\xc3\xb6gel\r\n")); // UTF-8

    // The file again, with two blank lines, below "Wald".
    ASSERT_TRUE(files.writeFile(u"schlagwoerter.txt"_s, exported + "\r\n   \r\n"));
    // Exported lines plus the two added; lines - 2 is the number of keywords that were exported.
    const int lines = static_cast<int>(exported.count('\n')) + 2;
    const int64_t keywords = Count(u"SELECT COUNT(*) FROM KeywordsTab"_s);
    Select(dialog, u"Wald"_s);
    // The import asks before placing everything below the selected entry; answer 2 goes ahead.
    dialogs.ExpectMessage(u"Die zu importierenden Schlagwörter werden dem ausgewählten Eintrag "
                          u"'Wald' untergeordnet."_s,
                          2);
    dialogs.ExpectOpenFile(file);
    // Every exported keyword is new below "Wald", none counts as present, and none needed cutting
    // to 100 characters.
    Notice(u"Es wurden "_s + QString::number(lines - 2) +
           u" Einträge neu hinzugefügt. 0 Einträge waren bereits vorhanden. 0 Einträge mußten "
           u"auf die maximale Länge von 100 Zeichen gekürzt werden."_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kImportButton);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM KeywordsTab"_s), keywords + lines - 2);
    QTreeWidgetItem* wald = nullptr;
    // "Wald" may appear more than once in the tree; the target is the one that now has children.
    for (QTreeWidgetItem* item :
         dialog.Tree()->findItems(u"Wald"_s, Qt::MatchExactly | Qt::MatchRecursive))
      if (item->childCount() > 0) wald = item;
    ASSERT_NE(wald, nullptr);
    QTreeWidgetItem* sachbuch = nullptr;
    for (int i = 0; i < wald->childCount(); ++i)
      if (wald->child(i)->text(0) == u"Sachbuch"_s) sachbuch = wald->child(i);
    ASSERT_NE(sachbuch, nullptr);
    QTreeWidgetItem* copied = nullptr;
    for (int i = 0; i < sachbuch->childCount(); ++i)
      if (sachbuch->child(i)->text(0) == u"Tiere"_s) copied = sachbuch->child(i);
    ASSERT_NE(copied, nullptr);
    // The copied "Tiere" has the same children as the original, read before the export.
    EXPECT_EQ(Children(copied), tiere);
  });
  ASSERT_EQ(progress.size(), 2);
  EXPECT_TRUE(progress[0].startsWith(u"Schlagwörter werden exportiert.. "_s));
  EXPECT_TRUE(progress[1].startsWith(u"Schlagwörter werden importiert.. "_s));
  // Every line steps the import's window, the blank ones too.
  EXPECT_EQ(progress[1], u"Schlagwörter werden importiert.. "_s + QString::number(steps[1]));
  // The import made two steps more than the export: the two added lines.
  EXPECT_EQ(steps[0] + 2, steps[1]);
}

TEST_F(PickListsDialogTest, MediaKindsWrittenAndReadAgainAreAllPresentAndANewOneIsShown) {
  g_pConfigSet->m_Book_Medium = true;
  TempDir files;
  const QString file = files.filePath(u"medien.txt"_s);
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Medienarten"_s);
    dialogs.ExpectSaveFile(file);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kExportButton);
    // The default kind is written without its mark.
    EXPECT_EQ(files.readFile(u"medien.txt"_s), QByteArray("Buch\r\nCD\r\nDVD\r\nZeitschrift\r\n"));
    const QString media = Rows(u"MediaTab"_s);
    dialogs.ExpectOpenFile(file);
    // Reading the same file back adds nothing: all 4 kinds are already present, and MediaTab is
    // unchanged.
    Notice(u"Es wurden 0 Einträge neu hinzugefügt. 4 Einträge waren bereits vorhanden. 0 Einträge "
           u"mußten auf die maximale Länge von 30 Zeichen gekürzt werden."_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kImportButton);
    EXPECT_EQ(Rows(u"MediaTab"_s), media);

    // "cd" matches "CD" regardless of case; the second line is in Windows-1252, which is read as
    // "Hörbuch".
    ASSERT_TRUE(files.writeFile(u"medien.txt"_s, "cd\r\nH\xf6rbuch\r\n")); // Windows-1252
    dialogs.ExpectOpenFile(file);
    Notice(u"Es wurden 1 Einträge neu hinzugefügt. 1 Einträge waren bereits vorhanden. 0 Einträge "
           u"mußten auf die maximale Länge von 30 Zeichen gekürzt werden."_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kImportButton);
    // The new kind shows in the tree in alphabetical place, and the default keeps its mark.
    EXPECT_EQ(RootChildren(dialog), (QStringList{u"Buch   (Standard)"_s, u"CD"_s, u"DVD"_s,
                                                 u"Hörbuch"_s, u"Zeitschrift"_s}));
  });
}

// "Ferientage" has no text file form, so each button gives only its notice.
TEST_F(PickListsDialogTest, KindsWithoutAFileFormRefuseExportAndImport) {
  Run([&](VMPickListsDlg& dialog) {
    Show(dialog, u"Ferientage"_s);
    Notice(u"Dieser Listentyp kann nicht exportiert werden."_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kExportButton);
    Notice(u"Dieser Listentyp kann nicht importiert werden."_s);
    ScriptedDialogs::Press(dialog, VMPickListsDlg::kImportButton);
  });
}

// Adds a PDF printer setup on top of the dialog fixture so that a kind's list can be printed and
// read back.
class PickListsPrintTest : public PickListsDialogTest {
protected:
  // A layout of the pick lists: the heading, then a list of one column.
  static void AddLayout() {
    // A layout with id 90; the print below uses it for the list.
    Execute(u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (90, 9, "
            u"'Auswahlliste', -1)"_s);
    // One heading element at the top, then a list element below it, each with its own kind,
    // position, text and flags.
    const struct {
      int16_t kind;
      double y;
      QString text;
      int32_t flags;
    } elements[] = {{4, 0.0, u"[%TITEL]"_s, 0}, {7, 10.0, u"133:Eintrag@1w80s0"_s, 16}};
    // Values are bound rather than pasted into the SQL.
    for (const auto& e : elements)
      Execute(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
              u"FontSize, Flags) VALUES (90, ?, 0, ?, 150, 1, ?, 'Arial', 100, ?)"_s,
              {DbValue(e.kind), DbValue(e.y), DbValue(e.text), DbValue(e.flags)});
  }
  // Prints the kind's list into a PDF file; its lines.
  QStringList Print(const QString& kind) {
    // The PDF is named after the kind, in the fixture's temp directory.
    const QString pdf = files.filePath(kind + u".pdf"_s);
    Run([&](VMPickListsDlg& dialog) {
      Show(dialog, kind);
      // The print dialog's print button leads to the save dialog, which is given the PDF path.
      dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& print) {
        ScriptedDialogs::Press(print, VMPrintListDlg::kPrintButton);
      });
      dialogs.ExpectSaveFile(pdf);
      ScriptedDialogs::Press(dialog, VMPickListsDlg::kPrintButton);
    });
    // The printed text, one entry per line, as read from the PDF file.
    return PdfOutput::Lines(pdf);
  }

  // Both live as long as the fixture; the PDF files are written into files.
  FakePrinters printers;
  TempDir files;
};

TEST_F(PickListsPrintTest, AddressesPrintWithTheirFilledFieldsAndABlankLineEach) {
  g_pConfigSet->m_Inv_Dealer = true;
  AddLayout();
  // Clears references from copies so that addresses can be deleted.
  Execute(u"UPDATE InvsTab SET DealerID=NULL, OwnerID=NULL, RecipientID=NULL"_s);
  // Only addresses 1 and 2 remain to be printed.
  Execute(u"DELETE FROM AddressTab WHERE AddressID>2"_s);
  // Only the second address gets a telephone number, so only its block has a "Telefon" line;
  // fields left empty print no line.
  Execute(u"UPDATE AddressTab SET Telephone='0421 55 66' WHERE AddressID=2"_s);
  EXPECT_EQ(
      Print(u"Adressen"_s),
      (QStringList{u"Adressen"_s, u"Buchhandlung Seitenweise"_s, u"Adresse: Marktplatz 4"_s,
                   u"Postanschrift: Marktplatz 4, Altenbrück"_s, u"Bemerkungen: Hauptlieferant"_s,
                   u"Schulbuch-Service Nord"_s, u"Adresse: Industriestraße 17"_s,
                   u"Postanschrift: Postfach 1120, Neuwerder"_s, u"Telefon: 0421 55 66"_s,
                   u"Bemerkungen: Lektüren und Klassensätze"_s}));
}

TEST_F(PickListsPrintTest, ACardSetListCarriesItsHeadingAndItsFirstEntry) {
  g_pConfigSet->m_Misc_UseCardSets = true;
  // With this setting the card sets kind is offered under the name "Etiketten-Sets".
  g_pConfigSet->m_Misc_CardsInAdvance = false;
  AddLayout();
  const QStringList lines = Print(u"Etiketten-Sets"_s);
  ASSERT_GE(lines.size(), 2);
  // The heading carries the kind's name, and the first set, "Standard", follows it.
  EXPECT_EQ(lines[0], u"Etiketten-Sets"_s);
  EXPECT_EQ(lines[1], u"Standard"_s);
}

TEST_F(PickListsDialogTest, TheAdministrationMenuOpensTheDialog) {
  // The administration menu opens this dialog through the button registered under
  // kPickListsButton.
  ASSERT_TRUE(AdminMenuDialogs::IsRegistered(VMSystemAdminDlg::kPickListsButton));
}

} // namespace
