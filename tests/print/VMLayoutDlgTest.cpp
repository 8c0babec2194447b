/*
 * Drives the layout editor dialog through scripted user actions on the start database. It checks
 * the effects on the dialog's widgets, on its PrintJob, on the rows of LayoutsTab, ElementsTab and
 * PrintTab, and on printed PDFs. Run opens the dialog modally, and the work happens in a callback
 * queued on ScriptedDialogs. Each dialog or message the editor is expected to raise is queued with
 * Expect, ExpectName, ExpectMessage or queueMessageAnswer before the action that raises it. Run
 * ends with an IDCANCEL press, so a layout that is still modified asks the changes question once
 * more, and tests queue an answer for that too.
 */
#include "print/VMLayoutDlg.h"
#include "data/connection/BundledDatabases.h"
#include "data/engine/Statement.h"
#include "print/LayoutElement.h"
#include "print/LayoutFieldLists.h"
#include "print/PrintJob.h"
#include "print/PrinterSurface.h"
#include "print/VMLayoutImportDlg.h"
#include "print/VMPrinterSetupDlg.h"
#include "support/FakePlatform.h"
#include "support/PdfOutput.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/VMInputDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The editor on the start database (which brings the standard layouts), printing to a PDF file.
class LayoutEditorTest : public ::testing::Test {
protected:
  // The start database brings the standard layouts that the tests choose by name.
  LayoutEditorTest() : m_db(BundledDatabase(BundledKind::Start)) {}

  // Runs the editor; act works in it and leaves it open; then "Ende".
  void Run(const std::function<void(VMLayoutDlg&)>& act,
           std::function<PrinterMetrics(QPrinter&)> metrics = {}) {
    // Queued before DoModal, so the callback runs inside the dialog's modal loop. act must leave
    // the dialog open for the closing press.
    m_dialogs.Expect<VMLayoutDlg>([&](VMLayoutDlg& dialog) {
      act(dialog);
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMLayoutDlg dialog(nullptr);
    // A metrics function replaces the metrics the dialog would take from its printer, as
    // FiveMillimetreBorder does for the test print.
    if (metrics) dialog.SetPrinterMetricsSource(std::move(metrics));
    dialog.DoModal();
  }
  // Path of the single PDF that test prints and save-file answers use.
  QString Pdf() const { return m_dir.filePath(u"test.pdf"_s); }

  static QComboBox& Combo(VMLayoutDlg& dialog, int id) {
    return *static_cast<QComboBox*>(dialog.GetDlgItem(id));
  }
  static QListWidget& List(VMLayoutDlg& dialog, int id) {
    return *static_cast<QListWidget*>(dialog.GetDlgItem(id));
  }
  static QString FieldText(VMLayoutDlg& dialog, int id) {
    return static_cast<QLineEdit*>(dialog.GetDlgItem(id))->text();
  }
  // Chooses an entry by its visible text. A missing text fails the assert and returns only from
  // this helper, so the caller carries on with the old selection.
  static void Choose(VMLayoutDlg& dialog, int comboId, const QString& text) {
    QComboBox& box = Combo(dialog, comboId);
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box.setCurrentIndex(index);
  }
  static void ChooseLayout(VMLayoutDlg& dialog, const QString& kind, const QString& layout) {
    Choose(dialog, VMLayoutDlg::kFormKindCombo, kind);
    Choose(dialog, VMLayoutDlg::kLayoutCombo, layout);
  }
  // Matches the entry text exactly, so placeholders are given with their "[%" and "]" brackets.
  static void SelectEntry(VMLayoutDlg& dialog, const QString& text) {
    QListWidget& list = List(dialog, VMLayoutDlg::kElementList);
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    list.setCurrentItem(found.first());
  }
  static QStringList Entries(QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
      texts << list.item(row)->text();
    return texts;
  }
  // Saves a grab of the whole dialog under name in the screenshot folder. A failed save fails the
  // test but does not stop it.
  static void Save(VMLayoutDlg& dialog, const QString& name) {
    const QString folder = ScreenshotFolder();
    EXPECT_TRUE(dialog.grab().toImage().save(QDir(folder).filePath(name))) << qPrintable(name);
  }
  // Red pixels of the preview.
  static int RedPixels(VMLayoutDlg& dialog) {
    // Compares each pixel of the preview rectangle exactly with LayoutElement::Red. A count above
    // zero means something in the preview is drawn in that colour.
    const QImage image = dialog.grab(dialog.PreviewRect()).toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == LayoutElement::Red()) ++red;
    return red;
  }
  // Answers the name prompt with name.
  void ExpectName(const QString& prompt, const QString& name) {
    // Queues one answer to the next VMInputDlg: it checks the prompt, types name and presses OK.
    // Several calls queue answers in order, as needed when a refused name is asked for again.
    m_dialogs.Expect<VMInputDlg>([prompt, name](VMInputDlg& input) {
      EXPECT_EQ(input.DescriptiveText(), prompt);
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, name);
      ScriptedDialogs::Press(input, IDOK);
    });
  }
  QStringList Rows(const QString& sql) {
    // Each row becomes its column texts joined with '|', such as "0|Standard-Karteikarte", so
    // whole tables compare as string lists.
    QStringList rows;
    Statement select(m_db.db(), sql, Statement::Dialect::Native);
    while (select.Step()) {
      QStringList values;
      for (int c = 0; c < select.ColumnCount(); ++c)
        values << select.ColumnText(c);
      rows << values.join(u'|');
    }
    return rows;
  }

  FakePlatform m_platform;
  ProgramDatabase m_db;
  TempDir m_dir;
  FakePrinters m_printers; // none: the PDF file stands in
  ScriptedDialogs m_dialogs;
};

// Walks standard layouts of several form kinds, checks the first entry of both combo boxes and
// saves a screenshot of each state.
TEST_F(LayoutEditorTest, ScreenshotsOfTheStandardLayouts) {
  Run([&](VMLayoutDlg& dialog) {
    EXPECT_EQ(Combo(dialog, VMLayoutDlg::kFormKindCombo).itemText(0), u"Auswahllisten"_s);
    EXPECT_EQ(Combo(dialog, VMLayoutDlg::kLayoutCombo).itemText(0), u"(neu)"_s);
    ChooseLayout(dialog, u"Medienetikett"_s, u"Standard-Etikett"_s);
    SelectEntry(dialog, u"Karten"_s);
    Save(dialog, u"layout-editor-label-sheet.png"_s);
    SelectEntry(dialog, u"[%HAUPTTITEL]"_s);
    Save(dialog, u"layout-editor-label-card.png"_s);
    ChooseLayout(dialog, u"Benutzerausweis"_s, u"Standard-Benutzerausweis"_s);
    SelectEntry(dialog, u"[%BENUTZERBARCODE]"_s);
    // After the user barcode element is selected, the preview shows red pixels.
    EXPECT_GT(RedPixels(dialog), 0);
    Save(dialog, u"layout-editor-user-card.png"_s);
    ChooseLayout(dialog, u"Einzelausleihen"_s, u"Standard-Mahnung"_s);
    EXPECT_EQ(Combo(dialog, VMLayoutDlg::kSubtypeCombo).currentText(), u"Mahnung"_s);
    SelectEntry(dialog, u"Liste"_s);
    Save(dialog, u"layout-editor-reminder.png"_s);
    // The zoom button toggles; the second press returns to normal size before the next layout is
    // chosen.
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kZoomButton);
    Save(dialog, u"layout-editor-enlarged.png"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kZoomButton);
    // A detail list prints under its list's rows: it shows its left edge, no top.
    ChooseLayout(dialog, u"Medientitelliste"_s, u"Standard-Medientitelliste"_s);
    SelectEntry(dialog, u"Detail-Liste"_s);
    EXPECT_FALSE(dialog.GetDlgItem(VMLayoutDlg::kX1Edit)->isHidden());
    EXPECT_TRUE(dialog.GetDlgItem(VMLayoutDlg::kY1Edit)->isHidden());
    Save(dialog, u"layout-editor-detail-list.png"_s);
  });
}

// The exact texts the editor shows, compared by the message and input expectations.
const QString kLimitMessage = u"Es werden maximal 100 Layouts unterstützt."_s;
const QString kNewPrompt = u"Bitte geben Sie die Bezeichnung für das neue Layout ein:"_s;
const QString kCopyPrompt = u"Bitte geben Sie die Bezeichnung für die Kopie dieses Layouts ein:"_s;
const QString kRenamePrompt = u"Bitte geben Sie die neue Bezeichnung für das Layout ein:"_s;
const QString kChangesQuestion =
    u"Achtung: Sollen die am aktuellen Layout vorgenommenen Änderungen gesichert werden ?"_s;

void SetLineText(VMLayoutDlg& dialog, int id, const QString& text) {
  static_cast<QLineEdit*>(dialog.GetDlgItem(id))->setText(text);
}
void SetElementText(VMLayoutDlg& dialog, const QString& text) {
  static_cast<QPlainTextEdit*>(dialog.GetDlgItem(VMLayoutDlg::kTextEdit))->setPlainText(text);
}
// Counts the job's elements of one kind by walking all of them by index.
int CountOfKind(VMLayoutDlg& dialog, int16_t kind) {
  int count = 0;
  for (int16_t i = 0; i < dialog.Job().GetElementCount(); ++i)
    if (dialog.Job().GetElementAt(i)->Kind() == kind) ++count;
  return count;
}

TEST_F(LayoutEditorTest, AtOneHundredLayoutsNewAndCopiedOnesAreRefusedWhileRenamingWorks) {
  // Fills LayoutsTab with FormID 9 rows up to exactly 100, whatever count the database started
  // with.
  for (int64_t n = m_db.Scalar(u"SELECT Count(*) FROM LayoutsTab"_s); n < 100; ++n)
    m_db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (9, ?, 0)"_s,
                {DbValue(u"Liste "_s + QString::number(n))});
  const QStringList before = Rows(u"SELECT * FROM LayoutsTab ORDER BY LayoutID"_s);
  Run([&](VMLayoutDlg& dialog) {
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Benutzerliste"_s);
    // The limit message is queued before each press that would add a row: Save on "(neu)" and Copy
    // on a stored layout.
    m_dialogs.ExpectMessage(kLimitMessage, 1);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
    ChooseLayout(dialog, u"Benutzerliste"_s, u"Standard-Benutzerliste"_s);
    m_dialogs.ExpectMessage(kLimitMessage, 1);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kCopyButton);
    // Neither refused press added or changed any row.
    EXPECT_EQ(Rows(u"SELECT * FROM LayoutsTab ORDER BY LayoutID"_s), before);
    // Saving and renaming an existing layout still work at the limit; after Run, the count is
    // still 100.
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
    m_dialogs.Expect<VMInputDlg>([](VMInputDlg& input) {
      ScriptedDialogs::SetText(input, VMInputDlg::kEdit, u"Leserliste"_s);
      ScriptedDialogs::Press(input, IDOK);
    });
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kRenameButton);
  });
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM LayoutsTab"_s), 100);
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM LayoutsTab WHERE Name = 'Leserliste'"_s), 1);
}

TEST_F(LayoutEditorTest, NewNamesAreCheckedWithinTheFormKindAndRenamingToOtherCaseIsTaken) {
  Run([&](VMLayoutDlg& dialog) {
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Medienetikett"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddTextButton);
    // Three names are queued in turn. The one with a quote is refused by a platform message. The
    // one that matches Standard-Etikett of the same kind in other case is refused as a duplicate.
    // The one that exists only under another form kind is taken.
    ExpectName(kNewPrompt, u"Eti'kett"_s);
    ExpectName(kNewPrompt, u"standard-etikett"_s);
    m_dialogs.ExpectMessage(u"Es existiert bereits ein Layout mit dieser Bezeichnung !"_s, 1);
    ExpectName(kNewPrompt, u"Standard-Karteikarte"_s);
    // Answers the platform message about quotes. The check below finds it as the last platform
    // message, so the duplicate message goes through ScriptedDialogs instead.
    m_platform.queueMessageAnswer(IDOK);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
    ASSERT_FALSE(m_platform.messages().empty());
    EXPECT_TRUE(m_platform.messages().back().text.contains(
        u"einfachen oder doppelten Anführungszeichen"_s));
    EXPECT_FALSE(dialog.IsModified());
    // The new row has FormID 0, the kind chosen above, although the Karteikarte kind also has a
    // layout of that name.
    const int32_t id = dialog.LayoutID();
    EXPECT_EQ(
        Rows(u"SELECT FormID, Name FROM LayoutsTab WHERE LayoutID = "_s + QString::number(id)),
        QStringList{u"0|Standard-Karteikarte"_s});
    // The same name changes nothing; the same name in other case renames.
    ExpectName(kRenamePrompt, u"Standard-Karteikarte"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kRenameButton);
    ExpectName(kRenamePrompt, u"standard-karteikarte"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kRenameButton);
    // The combo box shows the new spelling at once, and the row holds it.
    EXPECT_EQ(Combo(dialog, VMLayoutDlg::kLayoutCombo).currentText(), u"standard-karteikarte"_s);
    EXPECT_EQ(Rows(u"SELECT Name FROM LayoutsTab WHERE LayoutID = "_s + QString::number(id)),
              QStringList{u"standard-karteikarte"_s});
  });
}

TEST_F(LayoutEditorTest, LabelSubtypeFollowsItsPlaceholdersAndLettersKeepTheirKind) {
  Run([&](VMLayoutDlg& dialog) {
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Medienetikett"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddTextButton);
    // With only a media barcode and the institution, saving stores subtype 1.
    SetElementText(dialog, u"[%MEDIUMBARCODE] [%INSTITUTION]"_s);
    ExpectName(kNewPrompt, u"Vorab"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
    EXPECT_EQ(m_db.Scalar(u"SELECT SubtypeID FROM LayoutsTab WHERE Name = 'Vorab'"_s), 1);
    QListWidget& fields = List(dialog, VMLayoutDlg::kTextFieldList);
    // Choosing a field appends its placeholder to the end of the text with no separator. The added
    // title placeholder turns the subtype to 0 on the next save.
    fields.setCurrentItem(fields.findItems(u"Haupttitel"_s, Qt::MatchExactly).first());
    EXPECT_EQ(
        static_cast<QPlainTextEdit*>(dialog.GetDlgItem(VMLayoutDlg::kTextEdit))->toPlainText(),
        u"[%MEDIUMBARCODE] [%INSTITUTION][%HAUPTTITEL]"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
    EXPECT_EQ(m_db.Scalar(u"SELECT SubtypeID FROM LayoutsTab WHERE Name = 'Vorab'"_s), 0);

    // The renamed letter and its copy both end with FormID 5 and subtype 2, as the query after Run
    // checks, so neither operation resets the subtype.
    ChooseLayout(dialog, u"Einzelausleihen"_s, u"Standard-Mahnung"_s);
    ExpectName(kRenamePrompt, u"Erinnerung"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kRenameButton);
    ExpectName(kCopyPrompt, u"Erinnerung 2"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kCopyButton);
  });
  EXPECT_EQ(Rows(u"SELECT Name, SubtypeID FROM LayoutsTab WHERE FormID = 5 AND Name IN "
                 u"('Erinnerung', 'Erinnerung 2') ORDER BY Name"_s),
            (QStringList{u"Erinnerung|2"_s, u"Erinnerung 2|2"_s}));
}

TEST_F(LayoutEditorTest, DeletingNamesThePendingPrintsAndRemovesThem) {
  // Three print jobs, for records 1 to 3, wait on the user card layout; the delete question must
  // name that count.
  const int32_t card = static_cast<int32_t>(
      m_db.Scalar(u"SELECT LayoutID FROM LayoutsTab WHERE Name = 'Standard-Benutzerausweis'"_s));
  for (int record = 1; record <= 3; ++record)
    m_db.Insert(u"INSERT INTO PrintTab (RecordID, LayoutID) VALUES (?, ?)"_s,
                {DbValue(record), DbValue(card)});
  Run([&](VMLayoutDlg& dialog) {
    ChooseLayout(dialog, u"Benutzerausweis"_s, u"Standard-Benutzerausweis"_s);
    // Answer 2 goes on with the delete, after which the editor falls back to "(neu)".
    m_dialogs.ExpectMessage(u"Wollen Sie das Layout 'Standard-Benutzerausweis' wirklich löschen ? "
                            u"Es sind noch 3 Druckaufträge dieses Layouts vorhanden, die dann "
                            u"auch gelöscht würden !"_s,
                            2);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kDeleteButton);
    EXPECT_EQ(Combo(dialog, VMLayoutDlg::kLayoutCombo).currentText(), u"(neu)"_s);
  });
  // The layout row, its elements and its pending prints are all removed.
  for (const QString& table : {u"LayoutsTab"_s, u"ElementsTab"_s, u"PrintTab"_s})
    EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM "_s + table + u" WHERE LayoutID = "_s +
                          QString::number(card)),
              0);
}

TEST_F(LayoutEditorTest, UnsavedChangesAreAskedForOnceWhenTheFormKindChanges) {
  // X1 of the elements with FieldID 4 in layout 1, one row per element, read before and after the
  // edits.
  const QString rows = u"SELECT X1 FROM ElementsTab WHERE LayoutID = 1 AND FieldID = 4"_s;
  const QStringList stored = Rows(rows);
  Run([&](VMLayoutDlg& dialog) {
    ChooseLayout(dialog, u"Medienetikett"_s, u"Standard-Etikett"_s);
    SelectEntry(dialog, u"[%SIGNATUR]"_s);
    // One step of the X1 spinner marks the layout modified.
    dialog.Spin(VMLayoutDlg::kX1Spin, 1);
    EXPECT_TRUE(dialog.IsModified());
    // With answer 1 the change is dropped, and the next check finds the stored rows as they were.
    m_dialogs.ExpectMessage(kChangesQuestion, 1);
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Karteikarte"_s);
    EXPECT_EQ(Rows(rows), stored);
    ChooseLayout(dialog, u"Medienetikett"_s, u"Standard-Etikett"_s);
    SelectEntry(dialog, u"[%SIGNATUR]"_s);
    dialog.Spin(VMLayoutDlg::kX1Spin, 1);
    // With answer 2 the change is saved, which turns one stored X1 from 5.0 to 6.0 in the final
    // check.
    m_dialogs.ExpectMessage(kChangesQuestion, 2);
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Karteikarte"_s);
    // "(neu)" asks for its name.
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Benutzerausweis"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddLineButton);
    m_dialogs.ExpectMessage(kChangesQuestion, 2);
    ExpectName(kNewPrompt, u"Ausweis mit Linie"_s);
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Karteikarte"_s);
  });
  // Only the second edit was saved: one of the four rows moved from 5.0 to 6.0.
  EXPECT_EQ(Rows(rows), (QStringList{u"5.0"_s, u"6.0"_s, u"5.0"_s, u"5.0"_s}));
  // The new layout was saved under FormID 2, the kind shown when it was made, with exactly one
  // element row of FieldID 5.
  EXPECT_EQ(m_db.Scalar(u"SELECT Count(*) FROM ElementsTab e JOIN LayoutsTab l ON e.LayoutID = "
                        u"l.LayoutID WHERE l.Name = 'Ausweis mit Linie' AND l.FormID = 2 AND "
                        u"e.FieldID = 5"_s),
            1);
}

TEST_F(LayoutEditorTest, TheListButtonFollowsTheRulesOfEachFormKind) {
  // For each form kind: the number of list button presses, then the list elements, detail-list
  // elements and exclamation beeps expected after them.
  struct Case {
    QString formKind;
    int presses;
    int lists;
    int details;
    int beeps;
  };
  // Medienetikett and Benutzerausweis take no list, Karteikarte and Benutzerliste take one, and
  // Medientitelliste and Gruppenausleihen take a list and one detail list. Each press past the
  // limit beeps once.
  const Case cases[] = {
      {u"Medienetikett"_s, 1, 0, 0, 1},    {u"Benutzerausweis"_s, 1, 0, 0, 1},
      {u"Karteikarte"_s, 2, 1, 0, 1},      {u"Benutzerliste"_s, 1, 1, 0, 1},
      {u"Medientitelliste"_s, 2, 1, 1, 1}, {u"Gruppenausleihen"_s, 1, 1, 1, 0},
  };
  Run([&](VMLayoutDlg& dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.formKind.toStdString());
      Choose(dialog, VMLayoutDlg::kFormKindCombo, c.formKind);
      // "(neu)" of a list layout holds its list at once, without changes to ask about.
      EXPECT_FALSE(dialog.IsModified());
      // Only beeps raised by this case's presses are counted, starting from the size before them.
      const size_t before = m_platform.beeps().size();
      for (int i = 0; i < c.presses; ++i)
        ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddListButton);
      EXPECT_EQ(CountOfKind(dialog, kListElement), c.lists);
      EXPECT_EQ(CountOfKind(dialog, kDetailListElement), c.details);
      EXPECT_EQ(std::count(m_platform.beeps().begin() + static_cast<ptrdiff_t>(before),
                           m_platform.beeps().end(), MB_ICONEXCLAMATION),
                c.beeps);
      // A changed layout must be answered before the next kind is chosen; answer 1 drops the
      // change.
      if (dialog.IsModified()) m_dialogs.ExpectMessage(kChangesQuestion, 1);
    }
  });
}

TEST_F(LayoutEditorTest, ElementFieldsTextsSpinnersAndThePaperTurn) {
  Run([&](VMLayoutDlg& dialog) {
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Medienetikett"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddTextButton);
    QListWidget& elements = List(dialog, VMLayoutDlg::kElementList);
    // A new text element is selected at once under the entry Text.
    EXPECT_EQ(elements.currentItem()->text(), u"Text"_s);
    SetElementText(dialog, QString());
    const int row = elements.currentRow();
    SelectEntry(dialog, u"Anzahl"_s);
    // Once the selection moves on, the emptied element's entry reads "(kein Text)".
    EXPECT_EQ(elements.item(row)->text(), u"(kein Text)"_s);

    // The count spinner stops at 10; a typed 12 is taken.
    for (int i = 0; i < 12; ++i)
      dialog.Spin(VMLayoutDlg::kX1Spin, 1);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kX1Edit), u"10"_s);
    SetLineText(dialog, VMLayoutDlg::kX1Edit, u"12"_s);
    // The typed value reaches the job's count element without the selection moving.
    EXPECT_EQ(dialog.Job().GetElementAt(kCountElement)->Values().x1, 12.0);
    // A number out of range is refused when another element is chosen, and nothing moves.
    SetLineText(dialog, VMLayoutDlg::kX1Edit, u"501"_s);
    m_dialogs.ExpectMessage(u"Geben Sie eine Zahl zwischen 0 und 500 ein."_s, 1);
    SelectEntry(dialog, u"Karten"_s);
    EXPECT_EQ(elements.currentItem()->text(), u"Anzahl"_s);
    // A comma is read as the decimal separator, so 2,5 is stored as 2.5.
    SetLineText(dialog, VMLayoutDlg::kX1Edit, u"2,5"_s);
    EXPECT_EQ(dialog.Job().GetElementAt(kCountElement)->Values().x1, 2.5);

    SelectEntry(dialog, u"Papierformat"_s);
    // The change button on the paper turns it: x1 and y1 swap to 297 by 210, flag bit 8 is set and
    // the printer goes landscape. A second press turns it back.
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kChangeButton);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kDescription), u"DIN A4, quer"_s);
    const ElementValues& paper = dialog.Job().GetElementAt(kPaperElement)->Values();
    EXPECT_EQ(paper.x1, 297.0);
    EXPECT_EQ(paper.y1, 210.0);
    EXPECT_EQ(paper.flags & 8, 8);
    EXPECT_EQ(dialog.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kChangeButton);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kDescription), u"DIN A4, längs"_s);
    EXPECT_EQ(dialog.Job().GetElementAt(kPaperElement)->Values().x1, 210.0);
    EXPECT_EQ(dialog.Printer().pageLayout().orientation(), QPageLayout::Portrait);

    // An element's text is a memo: a long text is taken whole and saved.
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddTextButton);
    // The 300 characters are checked after Run as the longest Text among the saved layout's
    // elements.
    SetElementText(dialog, QString(300, u'x'));
    SelectEntry(dialog, u"Anzahl"_s);
    EXPECT_EQ(elements.currentItem()->text(), u"Anzahl"_s);
    ExpectName(kNewPrompt, u"Langer Text"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
  });
  EXPECT_EQ(m_db.Scalar(u"SELECT Max(Length(Text)) FROM ElementsTab e JOIN LayoutsTab l ON "
                        u"e.LayoutID = l.LayoutID WHERE l.Name = 'Langer Text'"_s),
            300);
}

TEST_F(LayoutEditorTest, ListColumnsRoundTripInFieldListOrderAndRefuseUnstorableHeadings) {
  Run([&](VMLayoutDlg& dialog) {
    Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Medientitelliste"_s);
    // Sets the column text of the first list element directly in the job. Each entry is
    // field:heading@position, then w and a width, s and a gap, ended by ";_".
    LayoutElement* list = dialog.Job().FindFirstOfKind(kListElement);
    ElementValues values = list->Values();
    values.text = u"124:Nr.@1w10s1;_3:Titel@2w80s2;_"_s;
    dialog.Job().SetElement(list, values);
    // Moving away and back reloads the list's controls from the new text.
    SelectEntry(dialog, u"Papierformat"_s);
    SelectEntry(dialog, u"Liste"_s);
    QListWidget& columns = List(dialog, VMLayoutDlg::kListFieldList);
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog.GetDlgItem(VMLayoutDlg::kShowCheck))->isChecked());
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kHeadingEdit), u"Nr."_s);
    // The width does not go below 5, the gap not below 0.
    columns.setCurrentRow(1);
    // Row 1 is field 1, which the text leaves out; its width shows 5.
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kWidthEdit), u"5"_s);
    dialog.Spin(VMLayoutDlg::kWidthSpin, -1);
    dialog.Spin(VMLayoutDlg::kGapSpin, -1);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kWidthEdit), u"5"_s);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kGapEdit), u"0"_s);
    // Checking it adds the column. Leaving the list rewrites the text in field-list order,
    // renumbers the positions 1 to 3 and writes width and gap with one decimal.
    static_cast<QCheckBox*>(dialog.GetDlgItem(VMLayoutDlg::kShowCheck))->setChecked(true);
    SelectEntry(dialog, u"Papierformat"_s);
    EXPECT_EQ(list->Values().text,
              u"124:Nr.@1w10.0s1.0;_1:Medienart@2w5.0s0.0;_3:Titel@3w80.0s2.0;_"_s);

    SelectEntry(dialog, u"Liste"_s);
    // A heading with '@' is refused when the selection moves: Liste stays selected and the text
    // keeps its old start.
    SetLineText(dialog, VMLayoutDlg::kHeadingEdit, u"Nr.@Zeile"_s);
    m_dialogs.ExpectMessage(u"Eine Spaltenüberschrift darf weder '@' noch ';_' enthalten."_s, 1);
    SelectEntry(dialog, u"Papierformat"_s);
    EXPECT_EQ(List(dialog, VMLayoutDlg::kElementList).currentItem()->text(), u"Liste"_s);
    EXPECT_TRUE(list->Values().text.startsWith(u"124:Nr.@1"_s));
    // Columns whose stored form outgrows 255 characters are taken: the element's text is a memo.
    SetLineText(dialog, VMLayoutDlg::kHeadingEdit, QString(240, u'N'));
    SelectEntry(dialog, u"Papierformat"_s);
    EXPECT_EQ(List(dialog, VMLayoutDlg::kElementList).currentItem()->text(), u"Papierformat"_s);
    EXPECT_GT(list->Values().text.size(), 255);
    EXPECT_TRUE(list->Values().text.startsWith(u"124:"_s + QString(240, u'N')));
    SelectEntry(dialog, u"Liste"_s);
    // Restores a short heading before the detail list is added.
    SetLineText(dialog, VMLayoutDlg::kHeadingEdit, u"Nr."_s);

    // A selected detail list shows its list in red.
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddListButton);
    EXPECT_EQ(List(dialog, VMLayoutDlg::kElementList).currentItem()->text(), u"Detail-Liste"_s);
    EXPECT_GT(RedPixels(dialog), 0);
    // Answers the changes question when Run closes the modified dialog.
    m_dialogs.ExpectMessage(kChangesQuestion, 1);
  });
}

// A printer whose border of 5 mm it cannot print on.
PrinterMetrics FiveMillimetreBorder(QPrinter& printer) {
  PrinterMetrics metrics = PrinterMetrics::Of(printer);
  // Converts 5 mm to device pixels and truncates: at 300 dpi, 5 * 300 / 25.4 = 59.05, so the
  // border is 59.
  const int border = static_cast<int>(5.0 * metrics.dpiX / 25.4);
  // Shrinks only the printable rectangle by that border on every side; the paper rectangle stays
  // whole.
  metrics.printable = metrics.paper.adjusted(border, border, -border, -border);
  return metrics;
}

TEST_F(LayoutEditorTest, TheTestPrintAsksAboutTheRedElementAndPrintsSampleValues) {
  Run(
      [&](VMLayoutDlg& dialog) {
        ChooseLayout(dialog, u"Benutzerausweis"_s, u"Standard-Benutzerausweis"_s);
        // The cards begin at the sheet's left edge, and one text at the card's.
        SelectEntry(dialog, u"Formularrand"_s);
        SetLineText(dialog, VMLayoutDlg::kX1Edit, u"0"_s);
        SelectEntry(dialog, u"[%IDENTITÄT]"_s);
        SetLineText(dialog, VMLayoutDlg::kX1Edit, u"0"_s);
        SelectEntry(dialog, u"Papierformat"_s);
        const QString question = u"Das rot gezeichnete Element liegt teilweise oder ganz im nicht "
                                 u"bedruckbaren Bereich. Wollen Sie trotzdem drucken ?"_s;
        // Answer 1 stops the print: the offending element becomes selected and drawn in red, and
        // no PDF is written.
        m_dialogs.ExpectMessage(question, 1);
        ScriptedDialogs::Press(dialog, VMLayoutDlg::kTestPrintButton);
        EXPECT_EQ(List(dialog, VMLayoutDlg::kElementList).currentItem()->text(), u"[%IDENTITÄT]"_s);
        EXPECT_GT(RedPixels(dialog), 0);
        EXPECT_FALSE(QFileInfo::exists(Pdf()));
        // Answer 2 prints anyway, once the save-file dialog has given the PDF path.
        m_dialogs.ExpectMessage(question, 2);
        m_dialogs.ExpectSaveFile(Pdf());
        ScriptedDialogs::Press(dialog, VMLayoutDlg::kTestPrintButton);
        // Answers the question raised when the changed layout is closed.
        m_dialogs.ExpectMessage(kChangesQuestion, 1);
      },
      &FiveMillimetreBorder);
  QStringList words;
  for (const PdfOutput::Word& word : PdfOutput::Words(Pdf()))
    words << word.text;
  // The PDF holds the editor's sample values, found by the word Mustermann.
  EXPECT_TRUE(words.contains(u"Mustermann"_s)) << words.join(u' ').toStdString();
}

TEST_F(LayoutEditorTest, ThePrinterButtonRunsThePrinterSetUp) {
  Run([&](VMLayoutDlg& dialog) {
    // Cancelling the setup leaves the printer in portrait.
    m_dialogs.Expect<VMPrinterSetupDlg>(
        [](VMPrinterSetupDlg& setup) { ScriptedDialogs::Press(setup, IDCANCEL); });
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kPrinterButton);
    EXPECT_EQ(dialog.Printer().pageLayout().orientation(), QPageLayout::Portrait);
  });
}

TEST_F(LayoutEditorTest, ALandscapeLayoutTurnsThePrinterAndACardListShowsElevenRows) {
  const int32_t card = static_cast<int32_t>(
      m_db.Scalar(u"SELECT LayoutID FROM LayoutsTab WHERE Name = 'Standard-Karteikarte'"_s));
  // FieldID 0 of the card layout gets the values that turning the paper wrote in the earlier test,
  // 297 by 210 with flag 8, so choosing the layout must turn the printer to landscape.
  m_db.db().ExecuteNative(
      u"UPDATE ElementsTab SET X1 = 297, Y1 = 210, Flags = 8 WHERE LayoutID = "_s +
      QString::number(card) + u" AND FieldID = 0"_s);
  // Room for more than eleven rows.
  m_db.db().ExecuteNative(u"UPDATE ElementsTab SET Y2 = 15, FontSize = 50 WHERE LayoutID = "_s +
                          QString::number(card) + u" AND FieldID = 7"_s);
  Run([&](VMLayoutDlg& dialog) {
    EXPECT_EQ(dialog.Printer().pageLayout().orientation(), QPageLayout::Portrait);
    ChooseLayout(dialog, u"Karteikarte"_s, u"Standard-Karteikarte"_s);
    EXPECT_EQ(dialog.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    m_dialogs.ExpectSaveFile(Pdf());
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kTestPrintButton);
    // The save-file dialog is offered the layout's name with ".pdf".
    EXPECT_EQ(m_dialogs.ProposedFileNames(), QStringList{u"Standard-Karteikarte.pdf"_s});
    const QRect normal = dialog.geometry();
    const QRect preview = dialog.PreviewRect();
    // Zooming in and out twice must restore exactly the normal geometry and preview rectangle each
    // time.
    for (int i = 0; i < 2; ++i) {
      ScriptedDialogs::Press(dialog, VMLayoutDlg::kZoomButton);
      EXPECT_TRUE(dialog.IsEnlarged());
      EXPECT_GT(dialog.PreviewRect().width(), preview.width());
      ScriptedDialogs::Press(dialog, VMLayoutDlg::kZoomButton);
      EXPECT_EQ(dialog.geometry(), normal);
      EXPECT_EQ(dialog.PreviewRect(), preview);
    }
  });
  // The word 534 appears eleven times, so the card list prints eleven rows even though the
  // enlarged list has room for more.
  int shelfMarks = 0;
  for (const PdfOutput::Word& word : PdfOutput::Words(Pdf()))
    if (word.text == u"534"_s) ++shelfMarks;
  EXPECT_EQ(shelfMarks, 11);
}

TEST_F(LayoutEditorTest, TheFontDialogSetsFaceSizeAndStyleOfAText) {
  Run([&](VMLayoutDlg& dialog) {
    ChooseLayout(dialog, u"Medienetikett"_s, u"Standard-Etikett"_s);
    SelectEntry(dialog, u"[%SIGNATUR]"_s);
    m_dialogs.Expect<QFontDialog>([](QFontDialog& fonts) {
      // The font dialog is opened with the ScalableFonts option.
      EXPECT_TRUE(fonts.testOption(QFontDialog::ScalableFonts));
      QFont chosen(u"Liberation Serif"_s);
      chosen.setPointSize(12);
      chosen.setItalic(true);
      chosen.setUnderline(true);
      fonts.setCurrentFont(chosen);
      fonts.accept();
    });
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kChangeButton);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kDescription),
              u"Schrift: 12 pkt, kursiv, unterstrichen, Liberation Serif"_s);
    // Finds the Signatur element through the row of its entry, relying on the list rows following
    // the job's element order.
    int16_t kind = 0;
    const QList<QListWidgetItem*> found =
        List(dialog, VMLayoutDlg::kElementList).findItems(u"[%SIGNATUR]"_s, Qt::MatchExactly);
    const ElementValues& values =
        dialog.Job().GetElement(dialog.Job().GetElementAt(static_cast<int16_t>(
                                    List(dialog, VMLayoutDlg::kElementList).row(found.first()))),
                                &kind);
    // The font size is stored as ten times the point size, so 12 pt becomes 120; italic with
    // underline gives flags 6.
    EXPECT_EQ(values.fontSize, 120);
    EXPECT_EQ(values.flags, 6);
    EXPECT_TRUE(dialog.IsModified());
    // Answers the changes question when Run closes.
    m_dialogs.ExpectMessage(kChangesQuestion, 1);
  });
}

TEST_F(LayoutEditorTest, ANewOrCopiedLayoutWhoseElementsFailLeavesNoRowAndWaitsForNoWrite) {
  struct Case {
    const char* name;
    QString layout; // empty: "(neu)" with a line added
    int button;
    QString prompt;
  };
  const Case cases[] = {
      {"saving a new layout", QString(), VMLayoutDlg::kSaveButton, kNewPrompt},
      {"copying a layout", u"Standard-Benutzerausweis"_s, VMLayoutDlg::kCopyButton, kCopyPrompt},
  };
  const QStringList layouts = Rows(u"SELECT * FROM LayoutsTab ORDER BY LayoutID"_s);
  const QStringList elements = Rows(u"SELECT rowid, * FROM ElementsTab ORDER BY rowid"_s);
  // A temporary trigger aborts every insert into ElementsTab, so any save that writes elements
  // fails.
  m_db.db().ExecuteNative(u"CREATE TEMP TRIGGER FailElements BEFORE INSERT ON ElementsTab "
                          u"BEGIN SELECT RAISE(ABORT, 'injected'); END"_s);
  std::vector<bool> openWhileShown;
  // At each platform message, records whether a transaction is still open; sqlite3_get_autocommit
  // returns 0 inside one.
  m_platform.setMessageObserver([&](const QString&) {
    openWhileShown.push_back(!sqlite3_get_autocommit(m_db.db().Handle()));
  });
  Run([&](VMLayoutDlg& dialog) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      openWhileShown.clear();
      if (c.layout.isEmpty()) {
        Choose(dialog, VMLayoutDlg::kFormKindCombo, u"Benutzerausweis"_s);
        ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddLineButton);
      } else {
        ChooseLayout(dialog, u"Benutzerausweis"_s, c.layout);
      }
      // The layout combo's entries before the failing press, used to check that no entry is added.
      const QStringList choices = [&] {
        QStringList texts;
        for (int i = 0; i < Combo(dialog, VMLayoutDlg::kLayoutCombo).count(); ++i)
          texts << Combo(dialog, VMLayoutDlg::kLayoutCombo).itemText(i);
        return texts;
      }();
      ExpectName(c.prompt, u"Misslungen"_s);
      // Answers the platform message that reports the failure.
      m_platform.queueMessageAnswer(IDOK);
      ScriptedDialogs::Press(dialog, c.button);
      // Exactly one message, shown with no transaction open, so the failed write has ended before
      // the user reads it.
      EXPECT_EQ(openWhileShown, std::vector<bool>{false});
      // LayoutsTab is unchanged, so no layout row outlives its failed elements.
      EXPECT_EQ(Rows(u"SELECT * FROM LayoutsTab ORDER BY LayoutID"_s), layouts);
      EXPECT_EQ(Combo(dialog, VMLayoutDlg::kLayoutCombo).count(), choices.size());
      EXPECT_EQ(Combo(dialog, VMLayoutDlg::kLayoutCombo).findText(u"Misslungen"_s), -1);
      if (dialog.IsModified()) m_dialogs.ExpectMessage(kChangesQuestion, 1);
    }
  });
  // ElementsTab is unchanged as well, rowids included.
  EXPECT_EQ(Rows(u"SELECT rowid, * FROM ElementsTab ORDER BY rowid"_s), elements);
}

TEST_F(LayoutEditorTest, AnEditedLabelBarcodeKeepsItsFaceAndStillScans) {
  const int32_t book = m_db.AddTitle(u"Titel"_s);
  const QStringList codes{u"-000101"_s, u"-000102"_s};
  // For each of the two copies, the script selects the copy and its title and emits one label; it
  // then ends.
  std::vector<JobScriptEntry> script;
  for (qsizetype i = 0; i < codes.size(); ++i) {
    script.push_back({kOpSelectCopy, m_db.AddCopy(book, static_cast<int32_t>(101 + i), codes[i])});
    script.push_back({kOpSelectTitle, book});
    script.push_back({kOpEmit, -1});
  }
  script.push_back({kOpEnd, -1});
  Run([&](VMLayoutDlg& dialog) {
    ChooseLayout(dialog, u"Medienetikett"_s, u"Standard-Etikett"_s);
    SelectEntry(dialog, u"[%MEDIUMBARCODE]"_s);
    m_dialogs.Expect<QFontDialog>([](QFontDialog& fonts) {
      // The program's Code 39 face stands beside the installed families, chosen for a barcode.
      EXPECT_TRUE(QFontDatabase::families().contains(u"TAV 3of9"_s));
      QFont chosen = fonts.currentFont();
      // The barcode element's current face comes preselected in the font dialog.
      EXPECT_EQ(chosen.family(), u"TAV 3of9"_s);
      chosen.setPointSize(24);
      fonts.setCurrentFont(chosen);
      EXPECT_TRUE(fonts.grab().toImage().save(
          QDir(ScreenshotFolder()).filePath(u"layout-editor-barcode-font.png"_s)));
      fonts.accept();
    });
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kChangeButton);
    EXPECT_EQ(FieldText(dialog, VMLayoutDlg::kDescription), u"Schrift: 24 pkt, TAV 3of9"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kSaveButton);
    EXPECT_FALSE(dialog.IsModified());
  });
  // Stored as the family name and ten times the point size, so 24 pt becomes 240.
  EXPECT_EQ(Rows(u"SELECT FontName, FontSize FROM ElementsTab WHERE LayoutID = 1 AND "
                 u"Text = '[%MEDIUMBARCODE]'"_s),
            QStringList{u"TAV 3of9|240"_s});

  // The stored labels printed: their barcodes scan as the media codes.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Pdf());
  printer.setPageSize(QPageSize(QPageSize::A4));
  // A 600 dpi PDF, in which the job prints the copies the script selects instead of sample values.
  printer.setResolution(600);
  PrintJob job(kLabelForm, QRect(0, 0, 420, 594), PrinterMetrics::Of(printer),
               LayoutFieldLists::KnownPlaceholders(kLabelForm), false);
  ASSERT_GT(job.LoadLayout(1, 0), 0);
  PrinterSurface surface(printer);
  ASSERT_TRUE(job.Print(script, nullptr, 0, surface));
  // The barcodes read back in print order as the two copy codes.
  EXPECT_EQ(PdfOutput::Barcodes(Pdf(), 1), codes);
}

TEST_F(LayoutEditorTest, ImportingAsksAboutChangesAndListsTheLayoutsAgain) {
  Run([&](VMLayoutDlg& dialog) {
    ChooseLayout(dialog, u"Benutzerausweis"_s, u"Standard-Benutzerausweis"_s);
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kAddLineButton);
    // Answer 1 drops the added line before the import, so the editor comes back unmodified.
    m_dialogs.ExpectMessage(kChangesQuestion, 1);
    m_dialogs.Expect<VMLayoutImportDlg>([&](VMLayoutImportDlg& import) {
      // The import dialog adds a row itself and cancels; the editor must list that row once the
      // dialog closes, with "(neu)" selected.
      m_db.Insert(u"INSERT INTO LayoutsTab (FormID, Name, SubtypeID) VALUES (2, 'Importiert', 0)"_s,
                  {});
      ScriptedDialogs::Press(import, IDCANCEL);
    });
    ScriptedDialogs::Press(dialog, VMLayoutDlg::kImportButton);
    EXPECT_EQ(Combo(dialog, VMLayoutDlg::kLayoutCombo).currentText(), u"(neu)"_s);
    EXPECT_GE(Combo(dialog, VMLayoutDlg::kLayoutCombo).findText(u"Importiert"_s), 0);
    EXPECT_FALSE(dialog.IsModified());
  });
}

} // namespace
