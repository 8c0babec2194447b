/*
 * Tests the layout import dialog against a scratch source database. Each test builds a source file
 * of layouts with their element rows and may add layouts to the program's own database. It then
 * runs the dialog modally, with scripted dialogs choosing the file, the test picking a form kind
 * and rows, and queued answers to the name-clash question. Afterwards the own LayoutsTab and
 * ElementsTab rows, print rows, beeps and messages are compared. Every message a press shows has
 * to be queued with ExpectMessage or queueMessageAnswer before that press.
 */
#include "print/VMLayoutImportDlg.h"

#include "data/connection/DatabasePassword.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Maps onto LayoutsTab in AddLayoutRows: id to LayoutID, formKind to FormID, subtype to SubtypeID.
struct SourceLayout {
  int32_t id;
  int16_t formKind;
  QString name;
  int16_t subtype;
  QStringList texts; // one text element each
};

// Every row of a table in a stable order, its values joined by "|".
QStringList TableRows(Database& db, const QString& table) {
  QStringList rows;
  // Ordering by rowid keeps insertion order, so two snapshots compare equal only if no row was
  // added, removed, changed or reordered; table is spliced into the SQL and is only given fixed
  // names here.
  Statement select(db, u"SELECT * FROM "_s + table + u" ORDER BY rowid"_s,
                   Statement::Dialect::Native);
  while (select.Step()) {
    QStringList values;
    for (int c = 0; c < select.ColumnCount(); ++c)
      values << select.ColumnText(c);
    rows << values.join(u'|');
  }
  return rows;
}

// Writes the layout row, one FieldID 0 element with fixed values and one FieldID 4 element per
// text; OwnTexts reads only FieldID 4, so the FieldID 0 row never shows in text checks.
void AddLayoutRows(Database& db, const SourceLayout& layout) {
  db.ExecuteNative(
      u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (?, ?, ?, ?)"_s,
      {DbValue(layout.id), DbValue(layout.formKind), DbValue(layout.name),
       DbValue(layout.subtype)});
  db.ExecuteNative(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
                   u"FontSize, Flags) VALUES (?, 0, 210, 297, 0, 0, '', '', 0, 0)"_s,
                   {DbValue(layout.id)});
  for (const QString& text : layout.texts)
    db.ExecuteNative(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, Text, FontName, "
                     u"FontSize, Flags) VALUES (?, 4, 10, 10, 30, 1, ?, 'Arial', 100, 0)"_s,
                     {DbValue(layout.id), DbValue(text)});
}

class LayoutImportDialogTest : public ::testing::Test {
protected:
  // For review, in TAVIK_SCREENSHOT_DIR or the temporary folder's "tavik-screenshots".
  static void SaveScreenshot(QWidget& dialog, const QString& name) {
    const QString folder = ScreenshotFolder();
    EXPECT_TRUE(dialog.grab().toImage().save(QDir(folder).filePath(name))) << qPrintable(name);
  }
  // Always the same file name in m_sources, so a test has one source; the password is set only
  // after all rows are written.
  QString MakeSource(const std::vector<SourceLayout>& layouts, const QString& password = {}) {
    const QString path = m_sources.filePath(u"tavik_andere.db"_s);
    Database db;
    db.Open(path);
    CreateSchema(db);
    for (const SourceLayout& layout : layouts)
      AddLayoutRows(db, layout);
    if (!password.isEmpty()) DatabasePassword::Set(db, password);
    return path;
  }
  void AddOwn(const SourceLayout& layout) { AddLayoutRows(m_db.db(), layout); }

  // Runs the dialog: chooses the file, then act works in the open dialog; then "Ende".
  // expectChoice queues what choosing the file shows.
  void Run(const QString& path, const std::function<void(VMLayoutImportDlg&)>& act,
           const std::function<void()>& expectChoice = {}) {
    // Queued before DoModal so it runs inside the open dialog, in this order: the file answer and
    // any expectChoice messages are queued before "auswählen" is pressed, because that press
    // consumes them.
    m_dialogs.Expect<VMLayoutImportDlg>([&](VMLayoutImportDlg& dialog) {
      m_dialogs.ExpectOpenFile(path);
      if (expectChoice) expectChoice();
      ScriptedDialogs::Press(dialog, VMLayoutImportDlg::kSelectButton);
      act(dialog);
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMLayoutImportDlg dialog(nullptr);
    dialog.DoModal();
  }
  static QComboBox& FormKinds(VMLayoutImportDlg& dialog) {
    return *static_cast<QComboBox*>(dialog.GetDlgItem(VMLayoutImportDlg::kFormKindCombo));
  }
  static QListWidget& LayoutList(VMLayoutImportDlg& dialog) {
    return *static_cast<QListWidget*>(dialog.GetDlgItem(VMLayoutImportDlg::kLayoutList));
  }
  static QStringList Entries(VMLayoutImportDlg& dialog) {
    QStringList texts;
    for (int row = 0; row < LayoutList(dialog).count(); ++row)
      texts << LayoutList(dialog).item(row)->text();
    return texts;
  }
  // Chooses the form kind and selects the entries at rows, then presses "importieren".
  static void Import(VMLayoutImportDlg& dialog, const QString& formKind,
                     const std::vector<int>& rows) {
    // Selections add to whatever is already selected; findText gives -1 for an unknown text, which
    // leaves no kind chosen.
    FormKinds(dialog).setCurrentIndex(FormKinds(dialog).findText(formKind));
    for (const int row : rows)
      LayoutList(dialog).item(row)->setSelected(true);
    ScriptedDialogs::Press(dialog, VMLayoutImportDlg::kImportButton);
  }
  void ExpectClash(const QString& name, int answer) {
    m_dialogs.ExpectMessage(u"Es existiert bereits ein Layout mit der Bezeichnung '"_s + name +
                                u"'. Soll das neue Layout nicht importiert werden, oder soll das "
                                u"neue Layout automatisch eine Namenserweiterung erhalten, oder "
                                u"soll das bestehende Layout überschrieben werden ?"_s,
                            answer);
  }
  // Joins the FieldID 4 texts of the own layouts whose name matches exactly, case included, under
  // that form kind, e.g. "[%NACHNAME],Gruß".
  QString OwnTexts(const QString& name, int16_t formKind) {
    return m_db.Text(u"SELECT group_concat(Text, ',') FROM ElementsTab e JOIN LayoutsTab l ON "
                     u"e.LayoutID = l.LayoutID WHERE FieldID = 4 AND l.Name = '"_s +
                     name + u"' AND l.FormID = "_s + QString::number(formKind));
  }

  // Counts only exclamation beeps, so the sound of the clash question is not included.
  int64_t ExclamationBeeps() const {
    return std::count(m_platform.beeps().begin(), m_platform.beeps().end(), MB_ICONEXCLAMATION);
  }

  FakePlatform m_platform;
  ProgramDatabase m_db;
  TempDir m_sources;
  ScriptedDialogs m_dialogs;
};

TEST_F(LayoutImportDialogTest, TheNameExtensionTakesTheFirstFreeNumberAndTheSourceStaysUnchanged) {
  const QString path = MakeSource({{5, 2, u"Ausweis"_s, 0, {u"[%NACHNAME]"_s, u"Gruß"_s}},
                                   {6, 0, u"Etikett"_s, 0, {u"[%SIGNATUR]"_s}}});
  const QByteArray before = FileSha256(path);
  // Own "Ausweis" to "Ausweis 10" under form kind 2 occupy the suffixes 2 to 10, so the extension
  // must become "Ausweis 11".
  AddOwn({1, 2, u"Ausweis"_s, 0, {}});
  for (int n = 2; n <= 10; ++n)
    AddOwn({n, 2, u"Ausweis "_s + QString::number(n), 0, {}});
  // The same name under another form kind is no clash.
  AddOwn({11, 2, u"Etikett"_s, 0, {}});
  Run(path, [&](VMLayoutImportDlg& dialog) {
    EXPECT_EQ(FormKinds(dialog).itemText(0), u"Auswahllisten"_s);
    FormKinds(dialog).setCurrentIndex(FormKinds(dialog).findText(u"Benutzerausweis"_s));
    LayoutList(dialog).item(0)->setSelected(true);
    SaveScreenshot(dialog, u"layout-import.png"_s);
    LayoutList(dialog).clearSelection();
    // Nothing selected: this press only beeps and asks nothing, so no clash is queued before it.
    Import(dialog, u"Benutzerausweis"_s, {});
    ExpectClash(u"Ausweis"_s, 2);
    Import(dialog, u"Benutzerausweis"_s, {0});
    Import(dialog, u"Medienetikett"_s, {0});
  });
  EXPECT_EQ(OwnTexts(u"Ausweis 11"_s, 2), u"[%NACHNAME],Gruß"_s);
  EXPECT_EQ(OwnTexts(u"Etikett"_s, 0), u"[%SIGNATUR]"_s);
  // Eleven own layouts plus the two imported ones give 13.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM LayoutsTab"_s), 13);
  EXPECT_EQ(FileSha256(path), before);
  // "importieren" with nothing selected only beeped (the question has a sound of its own).
  EXPECT_EQ(ExclamationBeeps(), 1);
}

TEST_F(LayoutImportDialogTest, OverwritingKeepsTheIdAndPendingPrintsAndTakesTheSubtype) {
  // Both source layouts belong to form kind 5 and the own one is "mahnung" in lower case, so only
  // "Mahnung" clashes, and only by a case-insensitive comparison.
  const QString path = MakeSource({{5, 5, u"Mahnung"_s, 2, {u"Bitte zurückgeben"_s}},
                                   {6, 5, u"Erinnerung"_s, 2, {u"Leihfrist"_s}}});
  AddOwn({3, 5, u"mahnung"_s, 0, {u"alt"_s, u"älter"_s}});
  // Three print rows point at layout 3; overwriting must keep that ID so they still refer to it.
  for (int record = 1; record <= 3; ++record)
    m_db.Insert(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?, 3)"_s, {DbValue(record)});
  Run(path, [&](VMLayoutImportDlg& dialog) {
    EXPECT_EQ(Entries(dialog), QStringList{}); // "Auswahllisten" has none
    FormKinds(dialog).setCurrentIndex(FormKinds(dialog).findText(u"Einzelausleihen"_s));
    // Entries come sorted by name, not by source ID.
    ASSERT_EQ(Entries(dialog), (QStringList{u"Erinnerung"_s, u"Mahnung"_s}));
    ExpectClash(u"Mahnung"_s, 3);
    Import(dialog, u"Einzelausleihen"_s, {0, 1});
  });
  // Answer 3 keeps ID 3 but takes the source name "Mahnung" and subtype 2; "Erinnerung" gets the
  // next free ID, 4.
  EXPECT_EQ(TableRows(m_db.db(), u"LayoutsTab"_s),
            (QStringList{u"3|5|Mahnung|2"_s, u"4|5|Erinnerung|2"_s}));
  EXPECT_EQ(OwnTexts(u"Mahnung"_s, 5), u"Bitte zurückgeben"_s);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM PrintTab WHERE LayoutID = 3"_s), 3);
}

TEST_F(LayoutImportDialogTest, NamesThatDifferOnlyInCaseBringTheirOwnElements) {
  // The second name differs only in case from the first, so it clashes with the layout imported
  // just before it in the same run.
  const QString path =
      MakeSource({{5, 0, u"Etikett"_s, 0, {u"groß"_s}}, {6, 0, u"etikett"_s, 1, {u"klein"_s}}});
  Run(path, [&](VMLayoutImportDlg& dialog) {
    // Answer 2 gives "etikett 2" with subtype 1, and each layout keeps only its own element.
    ExpectClash(u"etikett"_s, 2);
    Import(dialog, u"Medienetikett"_s, {0, 1});
  });
  EXPECT_EQ(m_db.Text(u"SELECT group_concat(Name || ':' || SubtypeID, ',') FROM LayoutsTab"_s),
            u"Etikett:0,etikett 2:1"_s);
  EXPECT_EQ(OwnTexts(u"Etikett"_s, 0), u"groß"_s);
  EXPECT_EQ(OwnTexts(u"etikett 2"_s, 0), u"klein"_s);
}

TEST_F(LayoutImportDialogTest, AFailureWhileCopyingElementsLeavesTheOwnLayoutAsItWas) {
  const QString path = MakeSource({{5, 1, u"Karte"_s, 0, {u"neu"_s, u"kaputt"_s}}});
  AddOwn({3, 1, u"Karte"_s, 0, {u"alt"_s}});
  // The trigger aborts on the second source element, after the layout row and the first element
  // may already have been written; both answers must roll all of them back.
  m_db.db().ExecuteNative(u"CREATE TRIGGER NoBrokenText BEFORE INSERT ON ElementsTab "
                          u"WHEN NEW.Text = 'kaputt' BEGIN SELECT RAISE(ABORT, 'Element "
                          u"gesperrt'); END"_s);
  const QStringList layouts = TableRows(m_db.db(), u"LayoutsTab"_s);
  const QStringList elements = TableRows(m_db.db(), u"ElementsTab"_s);
  // Both runs use the one source file; the snapshots are taken before either run, so the second
  // run also proves the first left nothing behind.
  for (const int answer : {2, 3}) {
    SCOPED_TRACE(answer);
    // Answers the error message that shows the trigger's text.
    m_platform.queueMessageAnswer(IDOK);
    Run(path, [&](VMLayoutImportDlg& dialog) {
      ExpectClash(u"Karte"_s, answer);
      Import(dialog, u"Karteikarte"_s, {0});
    });
    EXPECT_EQ(TableRows(m_db.db(), u"LayoutsTab"_s), layouts);
    EXPECT_EQ(TableRows(m_db.db(), u"ElementsTab"_s), elements);
    ASSERT_FALSE(m_platform.messages().empty());
    EXPECT_TRUE(m_platform.messages().back().text.contains(u"Element gesperrt"_s));
  }
}

TEST_F(LayoutImportDialogTest, ASourceWithAPasswordIsRefusedAndTheListsStayEmpty) {
  // The source is protected with a password the dialog does not know, so it must refuse to read
  // the source.
  const QString path = MakeSource({{5, 2, u"Ausweis"_s, 0, {}}}, u"geheim"_s);
  Run(
      path,
      [&](VMLayoutImportDlg& dialog) {
        EXPECT_EQ(FormKinds(dialog).count(), 0);
        EXPECT_EQ(LayoutList(dialog).count(), 0);
        ScriptedDialogs::Press(dialog, VMLayoutImportDlg::kImportButton);
      },
      [&] {
        // Queued in expectChoice because choosing the file already shows the refusal.
        m_dialogs.ExpectMessage(
            u"Die ausgewählte Datenbank ist mit einem unbekannten Paßwort geschützt."_s, 1);
      });
  // The later "importieren" press with empty lists only beeps.
  EXPECT_EQ(ExclamationBeeps(), 1);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM LayoutsTab"_s), 0);
}

} // namespace
