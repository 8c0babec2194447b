/*
 * Tests the list-print dialog and the run around it, from opening to printed output. They cover
 * which layouts, sort fields, title and info texts the dialog offers for a list kind, how the
 * print button checks copies and asks its questions, and how the script arrays grow. Each test
 * drives the modal dialog through a ScriptedDialogs callback that looks at it or acts on it, then
 * checks the dialog's fields once DoModal has returned. Output goes to a PDF file named at a
 * scripted save prompt and is read back page by page with PdfOutput. The fixture's fake platform,
 * printers, database and temporary directory hold the shared state.
 */
#include "support/PdfOutput.h"

#include "common/ProgressDisplay.h"
#include "data/engine/DbValue.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "data/tables/Returns.h"
#include "print/DetailSortFields.h"
#include "print/JobScriptRunner.h"
#include "print/ListPrintRun.h"
#include "print/ListTexts.h"
#include "print/PrintJob.h"
#include "print/VMPrintListDlg.h"
#include "print/VMPrinterSetupDlg.h"
#include "support/FakePlatform.h"
#include "support/ListLayouts.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What a test sees of the print dialog once it is open, and then its result.
struct OpenDialog {
  QStringList layouts;
  QStringList sortFields;
  bool sortEnabled = false;
  bool allChecked = false;
  bool markedChecked = false;
  bool markedEnabled = false;
  QString title;
  bool titleEnabled = false;
  QString info;
  bool infoEnabled = false;
  // Text of the printer edit; it reads "PDF-Datei" when no printer is installed.
  QString printer;
};

class PrintListDlgTest : public ::testing::Test {
protected:
  // Removes the progress hooks, whose lambdas capture this fixture and would otherwise outlive it,
  // and empties the global list title and info text that a run sets, so the next test starts from
  // empty globals.
  ~PrintListDlgTest() override {
    ProgressDisplay::InstallHooks({});
    g_ListTitle.clear();
    g_ListInfoText.clear();
  }

  // Reads the controls through GetDlgItem and qobject_cast, so it only works while the dialog is
  // open, inside an Expect callback; each cast assumes the control has the type named here.
  static OpenDialog Look(VMPrintListDlg& dlg) {
    OpenDialog seen;
    seen.layouts = dlg.LayoutNames();
    seen.sortFields = dlg.SortFieldLabels();
    seen.sortEnabled = dlg.GetDlgItem(VMPrintListDlg::kSortList)->isEnabled();
    auto* all = qobject_cast<QRadioButton*>(dlg.GetDlgItem(VMPrintListDlg::kAllButton));
    auto* marked = qobject_cast<QRadioButton*>(dlg.GetDlgItem(VMPrintListDlg::kMarkedButton));
    seen.allChecked = all->isChecked();
    seen.markedChecked = marked->isChecked();
    seen.markedEnabled = marked->isEnabled();
    auto* title = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMPrintListDlg::kTitleEdit));
    auto* info = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMPrintListDlg::kInfoEdit));
    seen.title = title->text();
    seen.titleEnabled = title->isEnabled();
    seen.info = info->text();
    seen.infoEnabled = info->isEnabled();
    seen.printer = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMPrintListDlg::kPrinterEdit))->text();
    return seen;
  }

  // Runs the dialog; act (when given) works on it before "Drucken" is pressed, else it is
  // cancelled after a look.
  int Run(VMPrintListDlg& dlg, std::optional<OpenDialog>* seen,
          const std::function<void(VMPrintListDlg&)>& act = {}) {
    // The callback has to be registered before DoModal, which blocks until the dialog closes and
    // runs the callback once the dialog shows.
    dialogs.Expect<VMPrintListDlg>([seen, act](VMPrintListDlg& open) {
      if (seen) *seen = Look(open);
      if (act) {
        act(open);
        // Print is pressed only while the dialog is still open, so a dialog that act already
        // closed gets no second press; a press the dialog refuses leaves it open and DoModal does
        // not return IDOK.
        if (open.isVisible()) ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton);
      } else {
        ScriptedDialogs::Press(open, IDCANCEL);
      }
    });
    // IDOK after an accepted print press, IDCANCEL after a cancel or when the dialog never shows.
    return dlg.DoModal();
  }

  // Opens a dialog for the kind, marked flag, subtype and heading, looks at it and cancels it;
  // seen stays empty if the dialog never appeared, which callers catch with ASSERT_TRUE.
  std::optional<OpenDialog> Open(int16_t kind, bool marked, int16_t subtype,
                                 const QString& heading = {}) {
    VMPrintListDlg dlg(kind, marked, subtype, heading, nullptr);
    std::optional<OpenDialog> seen;
    EXPECT_EQ(Run(dlg, &seen), IDCANCEL);
    return seen;
  }

  // Records the progress windows: their texts and step counts, and the steps taken.
  void RecordProgress() {
    // Each open records its text and step count and starts a new step counter at 0; step always
    // counts into the last window opened; close does nothing, so the records stay for the checks.
    ProgressDisplay::Hooks hooks;
    hooks.open = [this](const QString& text, int steps) {
      progressTexts.append(text);
      progressRanges.push_back(steps);
      progressSteps.push_back(0);
    };
    hooks.step = [this] { ++progressSteps.back(); };
    hooks.close = [] {};
    ProgressDisplay::InstallHooks(hooks);
  }

  FakePlatform platform;
  ProgramDatabase db;
  ScriptedDialogs dialogs;
  FakePrinters printers;
  TempDir dir;
  QStringList progressTexts;
  std::vector<int> progressRanges;
  std::vector<int> progressSteps;
};

// --- Opening -----------------------------------------------------------------------------------

TEST_F(PrintListDlgTest, TheDialogOffersTheLayoutsOfTheKindAndTheEntriesToPrint) {
  // Three kind-5 layouts, two of them with subtype 2, and a kind-4 layout that must never be
  // offered for kind 5.
  AddListLayout(db, 5, u"Quittung"_s, 0, {});
  AddListLayout(db, 5, u"Mahnung Grundschule"_s, 2, {});
  AddListLayout(db, 5, u"erste Mahnung"_s, 2, {});
  AddListLayout(db, 4, u"Benutzer"_s, 0, {});
  struct Case {
    int16_t subtype;
    bool marked;
    QStringList layouts;
  };
  // Subtype -1 offers every kind-5 layout, subtype 2 only the two with that subtype. The marked
  // flag both enables and checks the marked button; without it the all button is checked.
  for (const Case& c :
       {Case{-1, false, {u"erste Mahnung"_s, u"Mahnung Grundschule"_s, u"Quittung"_s}},
        Case{2, true, {u"erste Mahnung"_s, u"Mahnung Grundschule"_s}}}) {
    SCOPED_TRACE(c.subtype);
    const std::optional<OpenDialog> seen = Open(5, c.marked, c.subtype);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->layouts, c.layouts);
    EXPECT_EQ(seen->markedEnabled, c.marked);
    EXPECT_EQ(seen->markedChecked, c.marked);
    EXPECT_EQ(seen->allChecked, !c.marked);
    // No CUPS printer: the PDF file stands in.
    EXPECT_EQ(seen->printer, u"PDF-Datei"_s);
  }
}

// Kind 5 has a layout, but only with subtype 0, so asking for subtype 2 finds none: the message is
// answered with 1, DoModal returns IDCANCEL, and the dialog neither shows nor creates a job.
TEST_F(PrintListDlgTest, WithoutALayoutOfTheKindTheMessageComesAndTheDialogNeverShows) {
  AddListLayout(db, 4, u"Benutzer"_s, 0, {});
  AddListLayout(db, 5, u"Quittung"_s, 0, {});
  dialogs.ExpectMessage(u"Es gibt kein Layout zum Drucken dieser Liste. Erstellen Sie eines im "
                        u"Dialog 'Drucklayouts'."_s,
                        1);
  VMPrintListDlg dlg(5, false, 2, QString(), nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.Job(), nullptr);
}

// PrintersOnly leaves out the PDF target; with no fake printer installed, Start fails after the
// driver message.
TEST_F(PrintListDlgTest, WithoutAnyPrinterTheDriverMessageComes) {
  AddListLayout(db, 3, u"Titel"_s, -1, {});
  dialogs.ExpectMessage(u"Kein Druckertreiber installiert !"_s, 1);
  ListPrintRun run(3, true, -1, QString(), nullptr);
  run.PrintersOnly();
  EXPECT_FALSE(run.Start());
}

// Layout A has only its first list row. B's second row lists columns 45, 6 and 132, of which only
// 45 and 132 are offered for sorting. C's second row has only column 6, so nothing in it can be
// sorted.
TEST_F(PrintListDlgTest, TheSortListHoldsTheDetailListsSortableColumns) {
  AddListLayout(db, 3, u"A ohne Detailliste"_s, -1, {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s)});
  AddListLayout(db, 3, u"B Standorte"_s, -1,
                {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s),
                 ListRow(8, 10, 0, u"45:Standort@1w40s0;_6:Autor@2w40s0;_132:Nr.@3w30s0"_s)});
  AddListLayout(db, 3, u"C nichts sortierbar"_s, -1,
                {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s), ListRow(8, 10, 0, u"6:Autor@1w40s0"_s)});
  struct Case {
    int layout;
    QStringList labels;
    bool enabled;
    QString order;
  };
  // Column 132 yields two ORDER BY terms (InvYear and InvNumber), so B's clause has three. A shows
  // the placeholder label with the list disabled and an empty clause; C's list is empty but stays
  // enabled.
  for (const Case& c : {Case{0, {u"(keine Detailliste)"_s}, false, QString()},
                        Case{1,
                             {u"Standort"_s, u"Inventar-Nr."_s},
                             true,
                             u" ORDER BY LocationsTab.Name, InvsTab.InvYear, InvsTab.InvNumber"_s},
                        Case{2, {}, true, QString()}}) {
    SCOPED_TRACE(c.layout);
    VMPrintListDlg dlg(3, false, -1, QString(), nullptr);
    std::optional<OpenDialog> seen;
    ASSERT_EQ(Run(dlg, &seen,
                  [&c](VMPrintListDlg& open) {
                    auto* box =
                        qobject_cast<QComboBox*>(open.GetDlgItem(VMPrintListDlg::kLayoutList));
                    box->setCurrentIndex(c.layout);
                    // Called directly so the sort list is rebuilt for the newly selected layout
                    // before it is checked.
                    open.OnLayoutChanged();
                    EXPECT_EQ(open.SortFieldLabels(), c.labels);
                    EXPECT_EQ(open.GetDlgItem(VMPrintListDlg::kSortList)->isEnabled(), c.enabled);
                  }),
              IDOK);
    // Both fields are read after the dialog has closed with IDOK, so they hold what the accepted
    // print press stored.
    EXPECT_EQ(dlg.m_HasDetailList, c.layout != 0);
    EXPECT_EQ(dlg.m_DetailOrder, c.order);
    // Frees the job the print press created; each pass builds its own dialog.
    dlg.ReleaseJob();
  }
}

// The sortable columns are Standort (45), Nr. (132, labelled Inventar-Nr.) and Sig (37, labelled
// Signatur).
TEST_F(PrintListDlgTest, MovingASortFieldChangesTheOrderAndBeepsAtTheEnds) {
  AddListLayout(db, 3, u"Standorte"_s, -1,
                {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s),
                 ListRow(8, 10, 0, u"45:Standort@1w40s0;_132:Nr.@2w30s0;_37:Sig@3w30s0"_s)});
  VMPrintListDlg dlg(3, false, -1, QString(), nullptr);
  ASSERT_EQ(Run(dlg, nullptr,
                [this](VMPrintListDlg& open) {
                  auto* list =
                      qobject_cast<QListWidget*>(open.GetDlgItem(VMPrintListDlg::kSortList));
                  // No selection: nothing moves.
                  open.OnMoveSortField(-1);
                  // Trace: with no row selected, moving beeps (1). Row 1 moved up swaps with row 0
                  // and the selection follows it to row 0. Moving up again from the top beeps (2).
                  // Row 2 moved down from the bottom beeps (3).
                  EXPECT_EQ(platform.beeps().size(), 1u);
                  list->setCurrentRow(1);
                  open.OnMoveSortField(-1);
                  EXPECT_EQ(open.SortFieldLabels(),
                            (QStringList{u"Inventar-Nr."_s, u"Standort"_s, u"Signatur"_s}));
                  EXPECT_EQ(list->currentRow(), 0);
                  open.OnMoveSortField(-1);
                  EXPECT_EQ(platform.beeps().size(), 2u);
                  list->setCurrentRow(2);
                  open.OnMoveSortField(1);
                  EXPECT_EQ(platform.beeps().size(), 3u);
                }),
            IDOK);
  // The final order Inventar-Nr., Standort, Signatur becomes InvYear and InvNumber, then Name,
  // then Mark.
  EXPECT_EQ(dlg.m_DetailOrder,
            u" ORDER BY InvsTab.InvYear, InvsTab.InvNumber, LocationsTab.Name, InvsTab.Mark"_s);
  dlg.ReleaseJob();
}

// Kind 7 uses both placeholders, so both edits are enabled. Kind 4 uses neither, so both are
// disabled, show "(nicht verfügbar)" and ignore the heading. Kind 5 uses only the title
// placeholder.
TEST_F(PrintListDlgTest, TitleAndInfoTextFollowTheLayoutsPlaceholdersAndTheHeading) {
  AddListLayout(db, 7, u"Standard-Übersicht"_s, -1,
                {TextRow(0, 0, u"[%TITEL]"_s), TextRow(0, 10, u"[%INFOTEXT]"_s)});
  AddListLayout(db, 4, u"Klassenliste"_s, -1, {TextRow(0, 0, u"Benutzer"_s)});
  AddListLayout(db, 5, u"Quittung kurz"_s, 0, {TextRow(0, 0, u"[%TITEL]"_s)});
  struct Case {
    int16_t kind;
    QString heading;
    QString title;
    bool titleEnabled;
    bool infoEnabled;
  };
  // The cases show how the title is filled. Kind 7 takes its default title when the heading is
  // empty and the heading otherwise. Kind 5 turns the heading "Standardquittung" into
  // "Ausleihquittung", and with an empty heading takes the layout's name.
  for (const Case& c : {Case{7, QString(), u"Einzelausleihen-Übersicht"_s, true, true},
                        Case{7, u"Meine Liste"_s, u"Meine Liste"_s, true, true},
                        Case{4, u"Meine Liste"_s, u"(nicht verfügbar)"_s, false, false},
                        Case{5, u"Standardquittung"_s, u"Ausleihquittung"_s, true, false},
                        Case{5, QString(), u"Quittung kurz"_s, true, false}}) {
    SCOPED_TRACE(c.title.toStdString());
    const std::optional<OpenDialog> seen = Open(c.kind, false, -1, c.heading);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, c.title);
    EXPECT_EQ(seen->titleEnabled, c.titleEnabled);
    EXPECT_EQ(seen->infoEnabled, c.infoEnabled);
    // An enabled info edit starts empty; a disabled one shows the same "(nicht verfügbar)" text as
    // the title.
    EXPECT_EQ(seen->info, c.infoEnabled ? QString() : u"(nicht verfügbar)"_s);
  }
}

// --- Printing ----------------------------------------------------------------------------------

TEST_F(PrintListDlgTest, CopiesOutsideOneToHundredAreRefusedAndTheDialogStaysOpen) {
  AddListLayout(db, 4, u"Benutzer"_s, -1, {});
  VMPrintListDlg dlg(4, false, -1, QString(), nullptr);
  ASSERT_EQ(Run(dlg, nullptr,
                [this](VMPrintListDlg& open) {
                  // Each of 0, 101 and a non-number is refused. The answer is queued before the
                  // press so the message box returns at once, and the dialog stays open.
                  for (const QString& copies : {u"0"_s, u"101"_s, u"zwei"_s}) {
                    platform.queueMessageAnswer(IDOK);
                    ScriptedDialogs::SetText(open, VMPrintListDlg::kCopiesEdit, copies);
                    ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton);
                    EXPECT_TRUE(open.isVisible());
                  }
                  ASSERT_EQ(platform.messages().size(), 3u);
                  EXPECT_EQ(platform.messages()[0].text,
                            u"Geben Sie eine ganze Zahl zwischen 1 und 100 ein."_s);
                  // The refused presses allocated no script arrays. The last value, 100, is
                  // accepted by Run's own press, and that press allocates the first capacity.
                  EXPECT_EQ(open.m_ScriptCapacity, 0);
                  ScriptedDialogs::SetText(open, VMPrintListDlg::kCopiesEdit, u"100"_s);
                }),
            IDOK);
  EXPECT_EQ(dlg.m_Copies, 100);
  EXPECT_EQ(dlg.m_ScriptCapacity, VMPrintListDlg::kFirstScriptCapacity);
  dlg.ReleaseJob();
}

TEST_F(PrintListDlgTest, TheLayoutQuestionAndTheOutOfAreaQuestionReturnToTheDialog) {
  // With this setting on, every print press first asks to confirm the layout by name.
  db.SetConfig(u"Misc_AskRightLayout"_s, DbValue(true));
  // A text beyond the right edge of the sheet.
  AddListLayout(db, 4, u"Zu breit"_s, -1, {TextRow(250, 0, u"[%TITEL]"_s)});
  const QString layoutQuestion = u"Sicherheitsabfrage: Bitte bestätigen Sie, daß Sie mit dem "
                                 u"Layout 'Zu breit' drucken möchten."_s;
  const QString areaQuestion =
      u"Ein Layoutelement liegt teilweise oder ganz im nicht bedruckbaren Bereich. "
      u"Möglicherweise wurde das Layout für einen anderen Drucker mit einem größeren "
      u"bedruckbaren Bereich entworfen. Wollen Sie trotzdem drucken ?"_s;
  VMPrintListDlg dlg(4, false, -1, u"Leserliste"_s, nullptr);
  ASSERT_EQ(Run(dlg, nullptr,
                [&](VMPrintListDlg& open) {
                  // Each press raises its questions while it runs, so their answers are queued
                  // before it. Answer 1 cancels at the first question and returns to the dialog
                  // without setting the title.
                  dialogs.ExpectMessage(layoutQuestion, 1); // "Abbruch"
                  ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton);
                  EXPECT_TRUE(open.isVisible());
                  EXPECT_TRUE(g_ListTitle.isEmpty());
                  dialogs.ExpectMessage(layoutQuestion, 2); // "Ja, drucken"
                  dialogs.ExpectMessage(areaQuestion, 1);   // "Nein"
                  ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton);
                  EXPECT_TRUE(open.isVisible());
                  // Nothing pending shows that the second press asked both questions before "Nein"
                  // returned to the dialog.
                  EXPECT_EQ(dialogs.Pending(), 0u);
                  dialogs.ExpectMessage(layoutQuestion, 2);
                  dialogs.ExpectMessage(areaQuestion, 2); // "Ja"
                }),
            IDOK);
  // The global title is set only once both questions are answered yes and Run's final press closes
  // the dialog.
  EXPECT_EQ(g_ListTitle, u"Leserliste"_s);
  dlg.ReleaseJob();
}

TEST_F(PrintListDlgTest, ThreeCopiesPrintTheDocumentThreeTimesIntoOnePdfFile) {
  AddListLayout(db, 9, u"Auswahlliste"_s, -1,
                {TextRow(0, 0, u"[%TITEL]"_s), TextRow(0, 8, u"[%INFOTEXT]"_s),
                 ListRow(7, 0, 20, u"133:Eintrag@1w80s0"_s)});
  // Every progress window the run opens is recorded from here on.
  RecordProgress();
  const QString pdf = dir.filePath(u"liste.pdf"_s);
  ListPrintRun run(9, false, -1, u"Verlage"_s, nullptr);
  dialogs.Expect<VMPrintListDlg>([](VMPrintListDlg& open) {
    ScriptedDialogs::SetText(open, VMPrintListDlg::kCopiesEdit, u"3"_s);
    ScriptedDialogs::SetText(open, VMPrintListDlg::kInfoEdit, u"Stand Dezember"_s);
    ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton);
  });
  ASSERT_TRUE(run.Start());
  // The info text typed into the dialog reaches the global as soon as Start returns.
  EXPECT_EQ(g_ListInfoText, u"Stand Dezember"_s);
  // The first emit prints the page's own elements, then one row per entry.
  run.Append({{kOpEmit, -1}});
  for (const QString& entry : {u"Beltz"_s, u"Carlsen"_s, u"Oetinger"_s}) {
    run.AppendText(entry);
    run.Append({{kOpEmit, -1}});
  }
  // A writer's own 20 ends the script: none is added behind it.
  run.Append({{kOpEnd, -1}});
  dialogs.ExpectSaveFile(pdf);
  run.Print();
  // Print releases the job when it is done.
  EXPECT_EQ(run.Dialog().Job(), nullptr);
  EXPECT_EQ(progressTexts, QStringList{u"3 Listen werden gedruckt.."_s});
  // One window of 24 steps: the eight script entries (the first emit, three text-and-emit pairs,
  // the end) for each of three copies.
  EXPECT_EQ(progressRanges, std::vector<int>{3 * (7 + 1)});
  EXPECT_TRUE(platform.messages().empty());

  int pages = 0;
  const std::vector<PdfOutput::Word> words = PdfOutput::Words(pdf, &pages);
  EXPECT_EQ(pages, 3);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    QStringList texts;
    for (const PdfOutput::Word& w : words)
      if (w.page == page) texts.append(w.text);
    // Each copy is a page of its own: the heading, the info text split into its two words, then
    // the three entries in the order they were appended.
    EXPECT_EQ(texts, (QStringList{u"Verlage"_s, u"Stand"_s, u"Dezember"_s, u"Beltz"_s, u"Carlsen"_s,
                                  u"Oetinger"_s}));
  }
}

// A PDF file the disk cannot take whole ends with "Fehler beim Drucken", and no cut file stays
// under its name: each write of the file in turn fails as on a full disk, and so does its sync.
TEST_F(PrintListDlgTest, APdfFileCutByAFullDiskIsNotLeftBehind) {
  // Each pass fails one file step and expects exactly one error message, answered by the IDOK
  // queued before Print.
  AddListLayout(db, 9, u"Auswahlliste"_s, -1,
                {TextRow(0, 0, u"[%TITEL]"_s), ListRow(7, 0, 20, u"133:Eintrag@1w80s0"_s)});
  const QString pdf = dir.filePath(u"liste.pdf"_s);
  // The file's steps: its write, its sync, its rename.
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    // Clears what the previous pass recorded, so the message count and step count below belong to
    // this pass alone.
    platform.clearRecords();
    ListPrintRun run(9, false, -1, u"Verlage"_s, nullptr);
    dialogs.Expect<VMPrintListDlg>(
        [](VMPrintListDlg& open) { ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton); });
    ASSERT_TRUE(run.Start());
    run.Append({{kOpEmit, -1}});
    for (const QString& entry : {u"Beltz"_s, u"Carlsen"_s, u"Oetinger"_s}) {
      run.AppendText(entry);
      run.Append({{kOpEmit, -1}});
    }
    run.Append({{kOpEnd, -1}});
    dialogs.ExpectSaveFile(pdf);
    platform.queueMessageAnswer(IDOK);
    platform.failFileStep(step);
    run.Print();
    // The count equals the failing step, so no later step runs after the first failure.
    EXPECT_EQ(platform.fileSteps(), step);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, u"Fehler beim Drucken"_s);
    // An empty directory shows that neither a cut file under the chosen name nor any other file is
    // left behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
  }
  // With room on the disk the file is whole.
  platform.failFileStep(0);
  // With no failure set, a single emit and the end give a one-page file.
  ListPrintRun run(9, false, -1, u"Verlage"_s, nullptr);
  dialogs.Expect<VMPrintListDlg>(
      [](VMPrintListDlg& open) { ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton); });
  ASSERT_TRUE(run.Start());
  run.Append({{kOpEmit, -1}});
  run.Append({{kOpEnd, -1}});
  dialogs.ExpectSaveFile(pdf);
  run.Print();
  int pages = 0;
  EXPECT_FALSE(PdfOutput::Words(pdf, &pages).empty());
  EXPECT_EQ(pages, 1);
}

TEST_F(PrintListDlgTest, CancellingTheFilePromptPrintsNothingAndSaysNothing) {
  AddListLayout(db, 4, u"Benutzer"_s, -1, {TextRow(0, 0, u"Liste"_s)});
  RecordProgress();
  ListPrintRun run(4, false, -1, QString(), nullptr);
  dialogs.Expect<VMPrintListDlg>(
      [](VMPrintListDlg& open) { ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton); });
  ASSERT_TRUE(run.Start());
  run.Append({{kOpEmit, -1}});
  // An empty path cancels the save prompt; afterwards no progress window has opened, no message
  // has come and no file exists.
  dialogs.ExpectSaveFile(QString());
  run.Print();
  EXPECT_TRUE(progressTexts.isEmpty());
  EXPECT_TRUE(platform.messages().empty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintListDlgTest, SeveralDocumentsOfOneDialogGoIntoOneFileAfterOnePrompt) {
  AddListLayout(db, 5, u"Mahnung"_s, 2, {ListRow(7, 0, 0, u"133:Brief@1w80s0"_s)});
  const QString pdf = dir.filePath(u"mahnungen.pdf"_s);
  // Marked entries with subtype 2; the save prompt is expected once, before any document is
  // printed.
  ListPrintRun run(5, true, 2, QString(), nullptr);
  dialogs.Expect<VMPrintListDlg>(
      [](VMPrintListDlg& open) { ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton); });
  ASSERT_TRUE(run.Start());
  dialogs.ExpectSaveFile(pdf);
  for (int letter = 0; letter < 2; ++letter) {
    run.Append({{kOpEmit, -1}});
    // Each PrintDocument prints what has been appended so far and empties the script, so the next
    // letter starts again at length 0.
    EXPECT_TRUE(run.PrintDocument(false));
    EXPECT_EQ(run.Length(), 0);
  }
  // Release finishes the file that both documents were written into, one page each.
  run.Release();
  int pages = 0;
  PdfOutput::Words(pdf, &pages);
  EXPECT_EQ(pages, 2);
}

// --- The script arrays -------------------------------------------------------------------------

TEST_F(PrintListDlgTest, AGrownPickListScriptKeepsEveryEntryAndTextAtItsIndex) {
  AddListLayout(db, 9, u"Auswahlliste"_s, -1, {ListRow(7, 0, 20, u"133:Eintrag@1w80s0"_s)});
  ListPrintRun run(9, false, -1, QString(), nullptr);
  dialogs.Expect<VMPrintListDlg>(
      [](VMPrintListDlg& open) { ScriptedDialogs::Press(open, VMPrintListDlg::kPrintButton); });
  ASSERT_TRUE(run.Start());
  const VMPrintListDlg& dlg = run.Dialog();
  // Capacity starts at 10,000. The 12,500 text-and-emit pairs make 25,000 entries, which double it
  // to 20,000 and then to 40,000.
  EXPECT_EQ(dlg.m_ScriptCapacity, 10'000);
  constexpr int kEntries = 25'000;
  for (int i = 0; i < kEntries / 2; ++i) {
    run.AppendText(u"Eintrag "_s + QString::number(i));
    run.Append({{kOpEmit, -1}});
  }
  EXPECT_EQ(run.Length(), kEntries);
  EXPECT_EQ(dlg.m_ScriptCapacity, 40'000);
  // The script and the text array are both sized to the capacity, not to the length.
  ASSERT_EQ(dlg.Script().size(), 40'000u);
  ASSERT_EQ(dlg.Texts().size(), 40'000);
  for (int i = 0; i < kEntries / 2; ++i) {
    const JobScriptEntry text = dlg.Script()[static_cast<size_t>(2 * i)];
    const JobScriptEntry emitted = dlg.Script()[static_cast<size_t>(2 * i + 1)];
    ASSERT_EQ(text.opcode, kOpSetEntryText) << i;
    // A text entry's operand is its own script index, and its text is stored at that same index of
    // the text array.
    ASSERT_EQ(text.operand, 2 * i);
    ASSERT_EQ(dlg.Texts()[2 * i], u"Eintrag "_s + QString::number(i));
    ASSERT_EQ(emitted.opcode, kOpEmit) << i;
  }
  run.Release();
  // Release drops the capacity to 0 and empties the script.
  EXPECT_EQ(dlg.m_ScriptCapacity, 0);
  EXPECT_TRUE(dlg.Script().empty());
}

TEST_F(PrintListDlgTest, AGroupGrowsTheArraysUntilItAndTheClosingEndFit) {
  AddListLayout(db, 3, u"Titel"_s, -1, {});
  VMPrintListDlg dlg(3, false, -1, QString(), nullptr);
  // An act that does nothing lets Run press Print, which allocates the first capacity.
  ASSERT_EQ(Run(dlg, nullptr, [](VMPrintListDlg&) {}), IDOK);
  const std::vector<JobScriptEntry> group(9'999, JobScriptEntry{kOpEmit, -1});
  // 9,999 entries and the 20 fit exactly; one more entry doubles twice.
  EXPECT_EQ(dlg.WriteGroup(0, group), 9'999);
  EXPECT_EQ(dlg.m_ScriptCapacity, 10'000);
  const std::vector<JobScriptEntry> big(30'000, JobScriptEntry{kOpSelectTitle, 7});
  // Writing from 9,999 overwrites the previous end. 30,000 entries end at 39,999, and the end
  // needs slot 39,999, so 40,000 entries are needed: 10,000 doubles to 20,000 and then to 40,000.
  EXPECT_EQ(dlg.WriteGroup(9'999, big), 39'999);
  EXPECT_EQ(dlg.m_ScriptCapacity, 40'000);
  EXPECT_EQ(dlg.Script()[9'998].opcode, kOpEmit);
  EXPECT_EQ(dlg.Script()[39'998].operand, 7);
  EXPECT_EQ(dlg.Script()[39'999].opcode, kOpEnd);
  dlg.ReleaseJob();
}

// --- Printer choice ----------------------------------------------------------------------------

TEST_F(PrintListDlgTest, TheSetUpOffersThePrintersAndThePdfFileAndKeepsTheChoiceOnCancel) {
  // SetUpDefault picks the first installed printer. The setup list holds the two printers and then
  // the PDF target at index 2.
  const FakePrinters installed({u"Buero"_s, u"Ausleihe"_s});
  PrinterChoice choice;
  ASSERT_TRUE(choice.SetUpDefault());
  EXPECT_EQ(choice.Name(), u"Buero"_s);
  dialogs.Expect<VMPrinterSetupDlg>([](VMPrinterSetupDlg& setup) {
    auto* box = qobject_cast<QComboBox*>(setup.GetDlgItem(VMPrinterSetupDlg::kTargetList));
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentText(), u"Buero"_s);
    box->setCurrentIndex(2);
    ScriptedDialogs::Press(setup, IDOK);
  });
  choice.Choose(nullptr);
  EXPECT_TRUE(choice.IsPdf());
  dialogs.Expect<VMPrinterSetupDlg>([](VMPrinterSetupDlg& setup) {
    qobject_cast<QComboBox*>(setup.GetDlgItem(VMPrinterSetupDlg::kTargetList))->setCurrentIndex(1);
    ScriptedDialogs::Press(setup, IDCANCEL);
  });
  // Cancel keeps the earlier choice, so index 1 chosen before cancelling is dropped and the PDF
  // target stays.
  choice.Choose(nullptr);
  EXPECT_TRUE(choice.IsPdf());
  // The public terminal: printers only.
  PrinterChoice terminal(false);
  EXPECT_EQ(terminal.Targets(), (QStringList{u"Buero"_s, u"Ausleihe"_s}));
  EXPECT_FALSE(terminal.Select(PrinterChoice::kPdfTarget));
}

TEST_F(PrintListDlgTest, ThePageIsA4InTheLayoutsOrientation) {
  PrinterChoice choice;
  ASSERT_TRUE(choice.SetUpDefault());
  // Width and height in millimetres: 297 x 210 gives landscape and 210 x 297 portrait, both on A4.
  choice.SetPage(297.0, 210.0);
  EXPECT_EQ(choice.Printer().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(choice.Printer().pageLayout().pageSize().id(), QPageSize::A4);
  choice.SetPage(210.0, 297.0);
  EXPECT_EQ(choice.Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// --- Detail order ------------------------------------------------------------------------------

TEST(DetailSortFieldsTest, ColumnsGiveTheirTermsInOrder) {
  // The number before each colon of the ";_"-separated columns is kept, in order, when it is
  // sortable: 6 and the non-numeric x are dropped.
  EXPECT_EQ(SortableDetailColumns(u"45:Standort@1w40s0;_6:Autor@2;_132:Nr@3;_x:y;_78:K@4"_s),
            (std::vector<int16_t>{45, 132, 78}));
  EXPECT_EQ(DetailOrderClause({71, 37}), u" ORDER BY UsersTab.Name, InvsTab.Mark"_s);
  // Each field adds its terms in the given order, and 132 expands to two; an empty list gives an
  // empty string, and field 3 has no term at all.
  EXPECT_EQ(DetailOrderClause({78, 132}),
            u" ORDER BY UsersTab.[Group], InvsTab.InvYear, InvsTab.InvNumber"_s);
  EXPECT_EQ(DetailOrderClause({}), QString());
  EXPECT_TRUE(DetailSortTerm(3).isEmpty());
}

// The detail lists of title lists read copies, those of the loan lists loans and returns.
TEST(DetailSortFieldsTest, EveryFieldSortsTheDetailSelections) {
  FakePlatform platform;
  ProgramDatabase db;
  // The clause of each field alone is run against the copies, loans and returns selections, so
  // every term must name columns those queries join.
  for (const int16_t field : SortableDetailFields) {
    SCOPED_TRACE(field);
    const QString order = DetailOrderClause({field});
    // Title lists list copies, whose detail offers no user field.
    if (field != 70 && field != 71 && field != 78) {
      Invs copies(&db.db());
      copies.Find(QString(), 1, order);
    }
    Lends loans(&db.db());
    loans.SelectLends(-1, -1, -1, -1, order);
    Returns returns(&db.db());
    returns.SelectReturns(-1, -1, -1, QString(), order);
  }
  // An engine error would have come as a message (and failed the test at its box).
  EXPECT_TRUE(platform.messages().empty());
}

} // namespace
