/*
 * Takes pictures of the catalogue dialogs on the demo library and checks some of what they show.
 * Each test either shows a dialog directly or registers a handler with dialogs.Expect that runs
 * once that modal dialog opens, then triggers the opening with a button press or DoModal. Handlers
 * can queue further handlers, so nested dialogs are scripted in the order they appear. Save checks
 * the top-left pixel and writes a PNG. FixedClock pins the time so any clock text is the same on
 * every run.
 */
#include "DemoLibrary.h"

#include "catalogue/VMAbstractDlg.h"
#include "catalogue/VMAssignCodeDlg.h"
#include "catalogue/VMConfirmAbstractsDlg.h"
#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMExistingTitleDlg.h"
#include "catalogue/VMLocationPictureDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "data/tables/BookRecords.h"
#include "data/tables/Books.h"
#include "print/VMPrintListDlg.h"
#include "print/VMPrinterSetupDlg.h"
#include "support/ListLayouts.h"
#include "support/gui/FakePrinters.h"
#include "support/gui/FloorPlan.h"
#include "support/gui/Screenshots.h"
#include "ui/DialogScroller.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the search terminal on the demo library for review, written to
// TAVIK_SCREENSHOT_DIR or the temporary folder's "tavik-screenshots".
class CatalogueScreenshotTest : public DemoLibraryTest {
protected:
  // A window with a header band shows the header colour at its top left.
  static void Save(QWidget& widget, const QString& name, bool header = true) {
    const QString folder = ScreenshotFolder();
    // Pending layouts (a scrolled dialog's scroll bars) settle first.
    QCoreApplication::processEvents();
    // grab() paints the widget and its children into a pixmap, so nothing has to be on screen for
    // the picture.
    const QImage image = widget.grab().toImage();
    // (8, 8) lies inside the header band of a dialog that has one. The picture name is streamed
    // into the failure message so a mismatch names its file.
    EXPECT_EQ(image.pixelColor(8, 8), header ? PanelColors::Header() : PanelColors::Body())
        << qPrintable(name);
    // QImage::save picks the format from the ".png" suffix of the name.
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << qPrintable(name);
  }
};

TEST_F(CatalogueScreenshotTest, SearchFormAfterStartWithAKeywordSelection) {
  // The clock stands at one fixed moment, so a shown time or date matches between runs.
  FixedClock clock(OleDate(2026, 9, 14, 10, 15, 42));
  VMMainDlg main(nullptr);
  main.show();
  main.activateWindow();
  // Calls the search timer's handler by hand instead of waiting for the timer to fire.
  main.OnTimer(g_nSearchTimer);
  // With the keyword field focused, the pick tree offers the keywords.
  main.GetDlgItem(VMMainDlg::kKeywordEdit)->setFocus();
  QCoreApplication::processEvents();
  auto* tree = qobject_cast<QTreeWidget*>(main.GetDlgItem(VMMainDlg::kPickTree));
  for (const QStringList& path :
       {QStringList{u"Sachbuch"_s, u"Tiere"_s, u"Dinosaurier"_s},
        QStringList{u"Sachbuch"_s, u"Erde und Weltraum"_s, u"Vulkane"_s},
        QStringList{u"Sachbuch"_s, u"Geschichte"_s, u"Ritter und Burgen"_s}}) {
    QTreeWidgetItem* item = nullptr;
    for (const QString& level : path) {
      const QList<QTreeWidgetItem*> found =
          tree->findItems(level, Qt::MatchExactly | Qt::MatchRecursive);
      ASSERT_FALSE(found.isEmpty()) << level.toStdString();
      item = found.first();
      // The leaf keyword itself is made current but left closed.
      if (level != path.last()) tree->expandItem(item);
    }
    tree->setCurrentItem(item);
    // Hands the current tree entry to the dialog as a pick, adding that keyword path to the field.
    main.SendMessage(WM_USER + 1);
  }
  // Back where typing starts.
  QWidget* title = main.GetDlgItem(VMMainDlg::kTitleEdit);
  title->setFocus();
  QCoreApplication::processEvents();
  // Checks that focus really moved back to the title field before the picture is taken.
  EXPECT_EQ(main.focusWidget(), title);
  Save(main, u"main-window-start.png"_s);
}

TEST_F(CatalogueScreenshotTest, SearchFormResultListAndPicture) {
  // Each of these three staff dialog ids gets a handler that returns straight to the search form,
  // so none of those dialogs runs during the test.
  for (const int16_t id :
       {StaffDialogs::kSystemAdmin, StaffDialogs::kSingleLending, StaffDialogs::kGroupLending})
    StaffDialogs::Register(id, [](QWidget*) { return int{StaffDialogs::kSearchForm}; });
  FixedClock clock(OleDate(2026, 9, 14, 10, 15, 42));
  VMMainDlg main(nullptr);
  main.show();
  main.OnTimer(g_nSearchTimer);
  // An author to search for, so the result list has titles to show.
  ScriptedDialogs::SetText(main, VMMainDlg::kAuthorEdit, u"Donaldson"_s);
  // The keyword field shows the keyword tree.
  main.GetDlgItem(VMMainDlg::kKeywordEdit)->setFocus();
  QCoreApplication::processEvents();
  Save(main, u"main-window.png"_s);

  // Runs while the result list is modal: photograph it, then cancel back to the search form.
  dialogs.Expect<VMSearchResultDlg>([](VMSearchResultDlg& list) {
    Save(list, u"search-results.png"_s);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);

  // Built and shown directly, not run modally, only to photograph the prompt.
  VMMediaCodeDlg prompt(
      u"Bitte scannen Sie den Barcode des Medienexemplars, von dem Sie sich den Standort "
      u"anzeigen lassen wollen oder geben Sie den Mediencode manuell ein (ein Minuszeichen "
      u"und sechs Ziffern)."_s,
      true, CodeEntryMode::Public, nullptr);
  prompt.show();
  Save(prompt, u"media-code-prompt.png"_s);

  // A floor plan file in the database folder, a coordinate for location 3 and the config switch
  // together let the location button show a picture.
  ASSERT_TRUE(SaveFloorPlan(g_strDatabaseFolder + u"/libpic.bmp"_s));
  Exec(u"INSERT INTO CoordinatesTab (LocationID, XPos, YPos) VALUES (3, 200, 200)"_s);
  SetConfig(u"Misc_UseLocPic"_s, DbValue(true));
  dialogs.Expect<VMMediaCodeDlg>([](VMMediaCodeDlg& code) {
    // The media code is typed into the prompt that the location button opens.
    ScriptedDialogs::SetText(code, VMMediaCodeDlg::kCodeEdit, u"-000175"_s);
  });
  dialogs.Expect<VMLocationPictureDlg>([](VMLocationPictureDlg& picture) {
    // The location picture has no header band, so its top-left pixel must be the body colour.
    Save(picture, u"location-picture.png"_s, false);
    ScriptedDialogs::Press(picture, IDCANCEL);
  });
  // Opens the media code prompt, then the location picture; both are handled by the scripted
  // handlers above.
  ScriptedDialogs::Press(main, VMMainDlg::kLocationButton);
}

TEST_F(CatalogueScreenshotTest, DuplicateTitleAbstractsAndCodeAssignment) {
  // The demo library holds three editions of this title.
  Books found(g_pDatabase);
  // Find must report three matches for the search title before the duplicate dialog is scripted.
  ASSERT_EQ(found.Find(u" AND SearchTitle='tschick'"_s, 2), 3);
  BookRecords entered(g_pDatabase);
  // The entered record collides on title and ISBN with the three editions found.
  entered.m_MediumID = 1;
  entered.m_Title = u"Tschick"_s;
  entered.m_Author = u"Herrndorf, Wolfgang"_s;
  entered.m_Press = u"Rowohlt"_s;
  entered.m_Year = u"2010"_s;
  entered.m_ISBN = u"9783871347108"_s;
  dialogs.ExpectMessage(u"Es wurden 3 Medientitel mit gleichem Haupttitel und/oder gleicher ISBN "
                        u"gefunden. Entscheiden Sie, ob die gerade eingegebenen Titeldaten als "
                        u"neuer Titel aufgenommen werden sollen oder ob sie identisch mit einem "
                        u"der bereits vorhandenen Titel sind. Sie können sich die einzelnen "
                        u"bereits vorhandenen Titel ansehen, indem Sie auf die Pfeile klicken."_s,
                        1);
  dialogs.Expect<VMExistingTitleDlg>([](VMExistingTitleDlg& dlg) {
    // Steps on to another existing title with the arrow before the picture is taken.
    ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kOnArrow);
    Save(dlg, u"duplicate-title.png"_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  // Shows the expected message first, then the existing-title dialog scripted above.
  VMExistingTitleDlg::RunForEntry(found, &entered, nullptr);

  // The first waiting abstract of the demo is of a title that has one.
  dialogs.ExpectMessage(u"Zu dem folgenden Medientitel existiert bereits ein Abstract. Sie können "
                        u"eines von beiden löschen oder beide stehen lassen. Der Knopf 'Löschen' "
                        u"bezieht sich in diesem Fall nur auf das neue Abstract."_s,
                        1);
  dialogs.Expect<VMConfirmAbstractsDlg>([](VMConfirmAbstractsDlg& dlg) {
    Save(dlg, u"confirm-abstracts.png"_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  // Running the dialog brings up the message about an existing abstract before the scripted
  // handler photographs it.
  VMConfirmAbstractsDlg confirm(nullptr);
  confirm.DoModal();

  VMAbstractDlg abstract(u"Tschick"_s, 174, 8, QString(), nullptr);
  abstract.show();
  Save(abstract, u"abstract-entry.png"_s);
  // Shown without running modally, only to be photographed.
  VMAssignCodeDlg assign(u"-004711"_s, nullptr);
  assign.show();
  Save(assign, u"assign-code.png"_s);
}

// The opener of the copies dialog: it owns the titles, standing on one.
class CopiesScreenshotOwner : public VMDialog {
public:
  // NewBooks gives the owner its titles table, and SelectByID stands it on the title whose copies
  // the dialog lists.
  explicit CopiesScreenshotOwner(int32_t bookId) : VMDialog(2, 200, nullptr) {
    SetTemplateSize(100, 60);
    NewBooks(false);
    m_pBooks->SelectByID(bookId);
  }
};

TEST_F(CatalogueScreenshotTest, CopiesDialogBrowsingAndEditingSeveralCopies) {
  FixedClock clock(OleDate(2026, 9, 14, 10, 15, 42));
  // The demo title with the most copies.
  const auto bookId = static_cast<int32_t>(
      *Ids(u"SELECT BookID FROM InvsTab GROUP BY BookID ORDER BY Count(*) DESC, BookID LIMIT 1"_s)
           .begin());
  CopiesScreenshotOwner owner(bookId);
  dialogs.Expect<VMCopiesDlg>([this](VMCopiesDlg& dlg) {
    // The smallest screen (800 x 600) shows it whole, nothing to scroll to.
    EXPECT_EQ(DialogScroller::Surface(dlg), &dlg);
    // The copies stand in the columns the demo library comes with, each row filled.
    const ResultListModel& copies = *dlg.CopyList()->Model();
    // At least two copies are needed so that selecting all rows triggers the multi-copy editing
    // question.
    ASSERT_GE(copies.RowCount(), 2);
    QStringList headers;
    for (int column = 0; column < dlg.CopyList()->ColumnCount(); ++column)
      headers.append(copies.ColumnHeader(column));
    EXPECT_EQ(headers, (QStringList{u"Inventar-Nr."_s, u"Signatur"_s, u"Medium-Code"_s,
                                    u"Standort"_s, u"ausleihbar"_s, u"Status"_s}));
    // Filled before the dialog was shown, the columns still take their texts' widths: every
    // location reads in full.
    const QFontMetrics metrics = dlg.CopyList()->fontMetrics();
    for (int row = 0; row < copies.RowCount(); ++row) {
      EXPECT_FALSE(copies.ItemText(row, 2).isEmpty()) << row;
      // Section 3 is the "Standort" column. Its width must exceed the pixel width of each row's
      // location text.
      EXPECT_GT(dlg.CopyList()->header()->sectionSize(3),
                metrics.horizontalAdvance(copies.ItemText(row, 3)))
          << row;
    }
    // Adds rows 0 to rows − 1 to the selection without clearing it first. Selecting all rows after
    // one therefore just extends the selection.
    const auto select = [&dlg](int rows) {
      for (int row = 0; row < rows; ++row)
        dlg.CopyList()->selectionModel()->select(dlg.CopyList()->Model()->index(row, 0),
                                                 QItemSelectionModel::Select |
                                                     QItemSelectionModel::Rows);
    };
    select(1);
    Save(dlg, u"copies-browse.png"_s);
    select(dlg.CopyList()->Model()->RowCount());
    dialogs.ExpectMessage(
        u"Wollen Sie wirklich die Exemplardaten mehrerer Medien auf einmal editieren ?\n\n"
        u"Wenn ja, beachten Sie bitte die spezielle Funktionsweise dieses Dialoges in dieser "
        u"Situation. Unter 'Hilfe' erhalten Sie eine Anleitung dazu."_s,
        2);
    // With several rows selected, Edit asks the expected question before entering multi-copy
    // editing.
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kEditButton);
    Save(dlg, u"copies-multi-edit.png"_s);
    // Leaves edit mode so the New button starts a fresh entry.
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kNewButton);
    Save(dlg, u"copies-new.png"_s);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  VMCopiesDlg copies(QString(), false, false, &owner);
  copies.DoModal();
  // After the dialog closes, the global multi-edit flag must be back to false.
  EXPECT_FALSE(g_bMultiEdit);
}

TEST_F(CatalogueScreenshotTest, CopiesDialogShelfMarkGeneratorForThreeNewCopies) {
  FixedClock clock(OleDate(2026, 9, 14, 10, 15, 42));
  // Switches on the shelf mark option.
  SetConfig(u"Inv_Mark"_s, DbValue(true));
  const auto bookId = static_cast<int32_t>(
      *Ids(u"SELECT BookID FROM InvsTab GROUP BY BookID ORDER BY Count(*) DESC, BookID LIMIT 1"_s)
           .begin());
  CopiesScreenshotOwner owner(bookId);
  dialogs.Expect<VMCopiesDlg>([](VMCopiesDlg& dlg) {
    // Activating the window first lets the later setFocus calls take effect.
    dlg.activateWindow();
    QCoreApplication::processEvents();
    auto* count = qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMCopiesDlg::kCountEdit));
    count->setFocus();
    count->setText(u"3"_s);
    // setText does not emit textEdited, so the signal is sent by hand as typing would send it.
    emit count->textEdited(count->text());
    // The generator is chosen where the operator chooses it: in the mark field's pick tree.
    if (!dlg.GetDlgItem(VMCopiesDlg::kMarkPrefixEdit)->isVisible()) {
      dlg.GetDlgItem(VMCopiesDlg::kMarkEdit)->setFocus();
      QCoreApplication::processEvents();
      auto* tree = qobject_cast<QTreeWidget*>(dlg.GetDlgItem(VMCopiesDlg::kPickTree));
      const QList<QTreeWidgetItem*> found =
          tree->findItems(u"Signaturen-Generator"_s, Qt::MatchEndsWith | Qt::MatchRecursive);
      ASSERT_EQ(found.size(), 1);
      tree->setCurrentItem(found.first());
      dlg.SendMessage(WM_USER + 1);
    }
    QWidget* counter = dlg.GetDlgItem(VMCopiesDlg::kMarkCounterEdit);
    ASSERT_TRUE(counter->isVisible());
    ScriptedDialogs::SetText(dlg, VMCopiesDlg::kMarkPrefixEdit, u"Q-"_s);
    ScriptedDialogs::SetText(dlg, VMCopiesDlg::kMarkPostfixEdit, u"/1"_s);
    counter->setFocus();
    // With 3 copies, prefix "Q-", counter "A" and postfix "/1", the marks run A, B, C. The hint
    // therefore previews "Q-A/1" to "Q-C/1".
    ScriptedDialogs::SetText(dlg, VMCopiesDlg::kMarkCounterEdit, u"A"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(VMDialog::kHintField))
                    ->toPlainText()
                    .endsWith(u"Vorschau:   Q-A/1   bis   Q-C/1"_s));
    Save(dlg, u"copies-mark-generator.png"_s);
    ScriptedDialogs::Press(dlg, VMCopiesDlg::kCancelInputButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  VMCopiesDlg copies(QString(), false, true, &owner);
  copies.DoModal();
}

TEST_F(CatalogueScreenshotTest, PrintListDialogFromTheResultList) {
  // One fake printer, so the printer setup dialog has a printer to show.
  const FakePrinters printers({u"Ausleihtheke"_s});
  // Form 3 layouts, so the print dialog's layout list has two title lists to offer.
  AddListLayout(library(), 3, u"Titelliste mit Exemplaren"_s, -1,
                {TextRow(0, 0, u"[%TITEL]"_s), TextRow(0, 8, u"[%INFOTEXT]"_s),
                 ListRow(7, 0, 20, u"3:Titel@1w80s0"_s),
                 ListRow(8, 10, 0, u"132:Nr.@1w30s0;_45:Standort@2w60s0;_37:Signatur@3w30s0"_s)});
  AddListLayout(library(), 3, u"Titelliste kurz"_s, -1, {ListRow(7, 0, 20, u"3:Titel@1w80s0"_s)});
  VMMainDlg main(nullptr);
  main.show();
  ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"Grüffelo"_s);
  dialogs.Expect<VMSearchResultDlg>([this](VMSearchResultDlg& list) {
    Save(list, u"search-result-print-button.png"_s);
    // Pressing print asks for a login first; OK lets the print dialog open.
    dialogs.Expect<VMLoginDlg>([](VMLoginDlg& login) { login.EndDialog(IDOK); });
    dialogs.Expect<VMPrintListDlg>([this](VMPrintListDlg& print) {
      QCoreApplication::processEvents();
      // The layout list must hold the focus when the print dialog opens.
      EXPECT_EQ(print.focusWidget(), print.GetDlgItem(VMPrintListDlg::kLayoutList));
      Save(print, u"print-list.png"_s);
      dialogs.Expect<VMPrinterSetupDlg>([](VMPrinterSetupDlg& setup) {
        Save(setup, u"printer-setup.png"_s);
        ScriptedDialogs::Press(setup, IDCANCEL);
      });
      // Opens printer setup, which its handler photographs and cancels, before the print dialog is
      // cancelled.
      ScriptedDialogs::Press(print, VMPrintListDlg::kSetupButton);
      ScriptedDialogs::Press(print, IDCANCEL);
    });
    ScriptedDialogs::Press(list, VMSearchResultDlg::kPrintButton);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
}

} // namespace
