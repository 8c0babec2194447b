/*
 * Drives the merge's duplicate title dialog, which sets one imported title beside the own titles
 * it may duplicate. The fixture builds a second database with the program's schema and attaches
 * it, so the imported title is read through the "AppBooksTab" view. The dialog's owner implements
 * MergedMediaKinds to translate the imported media kind. Candidates are own titles loaded into a
 * Books object. The dialog shows one at a time, leafed through by the spin control, and reports
 * the button that ended it and the BookID shown.
 */
#include "import/VMDuplicateTitleDlg.h"
#include "data/connection/BundledDatabases.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/TableBase.h"
#include "data/schema/Schema.h"
#include "data/tables/Books.h"
#include "data/tables/Help.h"
#include "data/tables/Media.h"
#include "import/MergedMediaKinds.h"
#include "platform/Platform.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/TempDir.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/PanelColors.h"
#include "ui/VMHelpDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The shared middle of the singular and plural notices.
const QString kDuplicateDecide =
    u"Entscheiden Sie, ob die Titeldaten aus der zu importierenden Datenbank als neuer Titel "
    u"aufgenommen werden sollen oder ob sie identisch mit "_s;
const QString kDuplicateOneFound = u"Es wurde ein Medientitel mit gleichem Haupttitel und/oder "
                                   u"gleicher ISBN gefunden. "_s +
                                   kDuplicateDecide + u"dem bereits vorhandenen Titel sind."_s;
// The plural notice for count candidates, which also points to the arrows.
QString DuplicatesFound(int count) {
  return u"Es wurden "_s + QString::number(count) +
         u" Medientitel mit gleichem Haupttitel und/oder gleicher ISBN gefunden. "_s +
         kDuplicateDecide +
         u"einem der bereits vorhandenen Titel sind. Sie können sich die einzelnen bereits "
         u"vorhandenen Titel ansehen, indem Sie auf die Pfeile klicken."_s;
}

// The merge dialog as far as the duplicate dialog sees it: its media-kind map.
class MergeOwnerDlg : public VMDialog, public MergedMediaKinds {
public:
  MergeOwnerDlg() : VMDialog(49, 212, nullptr) { SetTemplateSize(200, 100); }
  // Returns the own kind for a source kind, or -1 for a kind the map does not hold.
  int32_t OwnMediumID(int32_t sourceMediumId) const override {
    return mediaKinds.value(sourceMediumId, -1);
  }
  QHash<int32_t, int32_t> mediaKinds;
};

QString Value(VMDuplicateTitleDlg& dlg, int firstEdit, int row) {
  // The dialog's edits are numbered one after another from the column's first id, one per field
  // row.
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(firstEdit + row))->text();
}
QString Imported(VMDuplicateTitleDlg& dlg, int row) {
  return Value(dlg, VMDuplicateTitleDlg::kFirstImportedEdit, row);
}
QString Existing(VMDuplicateTitleDlg& dlg, int row) {
  return Value(dlg, VMDuplicateTitleDlg::kFirstExistingEdit, row);
}
// The existing title shown: its publisher (row 8), which tells the candidates apart.
QString ShownPress(VMDuplicateTitleDlg& dlg) { return Existing(dlg, 8); }
QString Heading(VMDuplicateTitleDlg& dlg) {
  return qobject_cast<QLabel*>(dlg.GetDlgItem(VMDuplicateTitleDlg::kExistingHeading))->text();
}
// A click on the spin control's left (-1) or right (+1) arrow.
void Leaf(VMDuplicateTitleDlg& dlg, int delta) {
  // The spin control must hold exactly two arrow buttons.
  const QList<QToolButton*> arrows =
      dlg.GetDlgItem(VMDuplicateTitleDlg::kSpin)->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  for (QToolButton* arrow : arrows) {
    // Clicks the left arrow for a negative delta and the other arrow otherwise; only the sign
    // counts.
    if ((arrow->arrowType() == Qt::LeftArrow) == (delta < 0)) arrow->click();
  }
}

// The other workstation's database, made by the program's own classes; attached to the own
// database with its titles as "AppBooksTab", as the merge reads them.
class OtherWorkstation {
public:
  OtherWorkstation() {
    // CreateSchema gives the new file the program's full table layout.
    m_db.Open(m_dir.filePath(u"source.db"_s));
    CreateSchema(m_db);
  }
  int32_t AddMedium(const QString& name) { return Media(&m_db).Add(name); }
  // A title with the main title and what fill sets; its BookID.
  int32_t AddTitle(const QString& title, const std::function<void(Books&)>& fill) {
    Books books(&m_db);
    EXPECT_TRUE(books.AddNew());
    const int32_t bookId = books.GetBookID();
    books.SetTitle(title);
    books.SetSearchTitle(NormalizeSearchText(title, {}, {}));
    // fill runs after the title is set and before Update writes the row.
    fill(books);
    EXPECT_TRUE(books.Update());
    return bookId;
  }
  // The merge's query on the attached titles, standing on the title.
  std::unique_ptr<TableBase> AttachedTitle(Database& own, int32_t bookId) {
    // The schema name MergeSource and the view name are fixed, so each own connection takes this
    // once.
    own.ExecuteNative(u"ATTACH DATABASE ? AS MergeSource"_s, {DbValue(m_db.Path())});
    own.ExecuteNative(u"CREATE TEMP VIEW AppBooksTab AS SELECT * FROM MergeSource.BooksTab"_s);
    auto row = std::make_unique<TableBase>(QString(), &own);
    // The query must find exactly the one title.
    EXPECT_EQ(row->OpenQuery(u"SELECT * FROM AppBooksTab WHERE BookID="_s +
                             QString::number(bookId) + u";"_s),
              1);
    // Positions the row on that title, so its fields can be read at once.
    row->SetQueryPos(0);
    return row;
  }

private:
  TempDir m_dir;
  Database m_db;
};

class DuplicateTitleTest : public ::testing::Test {
protected:
  DuplicateTitleTest() {
    const int32_t book = OwnMedium(u"Buch"_s);
    const int32_t magazine = OwnMedium(u"Zeitschrift"_s);
    // The kind the merge created for the source's games.
    const int32_t gameHere = OwnMedium(u"Spiel"_s);
    // Three own titles share the source's title and ISBN; their presses tell them apart, and only
    // Dressler's is a magazine.
    for (const QString& press : {u"Atrium"_s, u"Dressler"_s, u"Cecilie Dressler"_s})
      candidateIds.push_back(AddOwnTitle(press, press == u"Dressler"_s ? magazine : book));

    other.AddMedium(u"Buch"_s);
    const int32_t gameThere = other.AddMedium(u"Spiel"_s);
    // Only the game kind is mapped; the dialog reads the imported title's kind through this map.
    owner.mediaKinds.insert(gameThere, gameHere);
    sourceTitleId = other.AddTitle(u"Emil und die Detektive"_s, [gameThere](Books& title) {
      title.SetMediumID(gameThere);
      title.SetAuthor(u"Kästner, Erich"_s);
      title.SetPress(u"Oetinger"_s);
      title.SetISBN(u"3791530127"_s);
      title.SetVariable1(u"Klasse 4"_s);
      title.SetComments(u"Geschenk"_s);
    });
    sourceRow = other.AttachedTitle(db.db(), sourceTitleId);
    // The candidate object on the own database, filled later by FindCandidates.
    candidates = std::make_unique<Books>(&db.db());
  }

  int32_t OwnMedium(const QString& name) {
    return db.Insert(u"INSERT INTO MediaTab (Name) VALUES (?)"_s, {DbValue(name)});
  }
  int32_t AddOwnTitle(const QString& press, int32_t medium) {
    return db.Insert(u"INSERT INTO BooksTab (MediumID, Title, SearchTitle, Press, ISBN) "
                     u"VALUES (?, 'Emil und die Detektive', 'emil und die detektive', ?, "
                     u"'3791530127')"_s,
                     {DbValue(medium), DbValue(press)});
  }
  // The first count own titles as the merge's candidates.
  void FindCandidates(int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i)
      ids << QString::number(candidateIds[static_cast<size_t>(i)]);
    // Find adds the condition to its query and must return exactly count titles; the tests expect
    // them in the order they were inserted.
    ASSERT_EQ(candidates->Find(u" AND BooksTab.BookID IN ("_s + ids.join(u',') + u')', 2), count);
  }
  int Run() {
    // The dialog borrows candidates, sourceRow and owner, which the fixture keeps owning.
    VMDuplicateTitleDlg dlg(candidates.get(), sourceRow.get(), &owner);
    const int result = dlg.DoModal();
    // ChosenBookID is read while the dialog still exists.
    chosen = dlg.ChosenBookID();
    return result;
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  OtherWorkstation other;
  MergeOwnerDlg owner;
  std::vector<int32_t> candidateIds;
  int32_t sourceTitleId = 0;
  std::unique_ptr<TableBase> sourceRow;
  std::unique_ptr<Books> candidates;
  // Holds -1 until a Run has stored the dialog's choice.
  long chosen = -1;
};

TEST_F(DuplicateTitleTest, OneCandidateHasNoSpinAndTheSingularNotice) {
  // The settings' names of the free fields do not reach this dialog.
  db.SetConfig(u"Book_Var1Name"_s, DbValue(u"Klasse"_s));
  FindCandidates(1);
  dialogs.ExpectMessage(kDuplicateOneFound, 1);
  dialogs.Expect<VMDuplicateTitleDlg>([](VMDuplicateTitleDlg& dlg) {
    EXPECT_EQ(dlg.Title(), u"Duplikatprüfung"_s);
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel:"_s);
    // With one candidate the spin control is hidden and the focus starts on the "this title"
    // button.
    EXPECT_FALSE(dlg.GetDlgItem(VMDuplicateTitleDlg::kSpin)->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMDuplicateTitleDlg::kThisTitleButton));
    QStringList labels;
    for (const QLabel* label : dlg.findChildren<QLabel*>())
      labels << label->text();
    for (const QString& label :
         {u"Variabel 1:"_s, u"Variabel 2:"_s, u"Variabel 3:"_s, u"Variabel 4:"_s})
      EXPECT_TRUE(labels.contains(label)) << label.toStdString();
    // The labels stay the generic "Variabel 1:" to "Variabel 4:", so the configured name "Klasse"
    // appears nowhere.
    EXPECT_FALSE(labels.contains(u"Klasse"_s));

    // Left the source title, its game kind under the name of the kind the merge made for it.
    const QStringList imported = {u"Spiel"_s,    u"Emil und die Detektive"_s,
                                  QString(),     QString(),
                                  QString(),     u"Kästner, Erich"_s,
                                  QString(),     QString(),
                                  u"Oetinger"_s, QString(),
                                  QString(),     u"3791530127"_s,
                                  u"Klasse 4"_s, QString(),
                                  QString(),     u"Geschenk"_s};
    // Rows of the imported column: 0 kind, 1 title, 5 author, 8 press, 11 ISBN, 12 first free
    // field, 15 comments.
    for (int row = 0; row < VMDuplicateTitleDlg::kFieldCount; ++row)
      EXPECT_EQ(Imported(dlg, row), imported[row]) << row;
    EXPECT_EQ(Existing(dlg, 0), u"Buch"_s);
    EXPECT_EQ(Existing(dlg, 1), u"Emil und die Detektive"_s);
    EXPECT_EQ(ShownPress(dlg), u"Atrium"_s);
    EXPECT_EQ(Existing(dlg, 11), u"3791530127"_s);
    ScriptedDialogs::Press(dlg, VMDuplicateTitleDlg::kImportTitleButton);
  });
  // The import button ends the dialog with kImportTitle, and the chosen id still names the
  // candidate shown.
  EXPECT_EQ(Run(), VMDuplicateTitleDlg::kImportTitle);
  EXPECT_EQ(chosen, candidateIds[0]);
}

TEST_F(DuplicateTitleTest, ThreeCandidatesWrapBothWays) {
  FindCandidates(3);
  dialogs.ExpectMessage(DuplicatesFound(3), 1);
  dialogs.Expect<VMDuplicateTitleDlg>([this](VMDuplicateTitleDlg& dlg) {
    // With several candidates, the spin control gets the first focus.
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMDuplicateTitleDlg::kSpin));
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (1 von 3):"_s);
    EXPECT_EQ(ShownPress(dlg), u"Atrium"_s);
    // Leafing left from the first candidate wraps to the last, 3 of 3.
    Leaf(dlg, -1);
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (3 von 3):"_s);
    EXPECT_EQ(ShownPress(dlg), u"Cecilie Dressler"_s);
    // The chosen id follows the candidate shown, before any button is pressed.
    EXPECT_EQ(dlg.ChosenBookID(), candidateIds[2]);
    // Leafing right from the last candidate wraps back to 1.
    Leaf(dlg, 1);
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (1 von 3):"_s);
    EXPECT_EQ(ShownPress(dlg), u"Atrium"_s);
    // The arrow keys leaf while the spin control has the focus.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(dlg.GetDlgItem(VMDuplicateTitleDlg::kSpin), &right);
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (2 von 3):"_s);
    EXPECT_EQ(ShownPress(dlg), u"Dressler"_s);
    // The kind row follows the candidate: Dressler's title is a magazine.
    EXPECT_EQ(Existing(dlg, 0), u"Zeitschrift"_s);
    // The help window takes the dialog's place for its help topic.
    g_pHelp->Add(50, u"Titel aus einer anderen Datenbank"_s);
    dialogs.Expect<VMHelpDlg>([&dlg](VMHelpDlg& help) {
      // While help is open, the duplicate dialog is hidden; it is shown again once help closes.
      EXPECT_FALSE(dlg.isVisible());
      EXPECT_EQ(help.DescriptiveText(), u"Titel aus einer anderen Datenbank"_s);
      help.EndDialog(IDCANCEL);
    });
    ScriptedDialogs::Press(dlg, VMDuplicateTitleDlg::kHelpButton);
    EXPECT_TRUE(dlg.isVisible());
    // Enter means the title shown, wherever the focus stands.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dlg.GetDlgItem(VMDuplicateTitleDlg::kSpin), &enter);
  });
  // Enter ended the dialog on the candidate then shown, 2 of 3.
  EXPECT_EQ(Run(), VMDuplicateTitleDlg::kThisTitle);
  EXPECT_EQ(chosen, candidateIds[1]);
}

TEST_F(DuplicateTitleTest, EscapeTakesTheCandidateShownAndLeavesTheBorrowedObjects) {
  FindCandidates(3);
  dialogs.ExpectMessage(DuplicatesFound(3), 1);
  dialogs.Expect<VMDuplicateTitleDlg>([](VMDuplicateTitleDlg& dlg) {
    // Two steps left: 1 wraps to 3, then 2, the Dressler title.
    Leaf(dlg, -1);
    Leaf(dlg, -1);
    EXPECT_EQ(ShownPress(dlg), u"Dressler"_s);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is sent to whichever widget holds the focus.
    QApplication::sendEvent(dlg.focusWidget(), &escape);
  });
  // Escape does not cancel: it returns kThisTitle with the candidate shown.
  EXPECT_EQ(Run(), VMDuplicateTitleDlg::kThisTitle);
  EXPECT_EQ(chosen, candidateIds[1]);
  // The caller's objects outlive the dialog, still open on their rows.
  ASSERT_EQ(candidates->GetCount(), 3);
  candidates->SetPos(2);
  EXPECT_EQ(candidates->GetPress(), u"Cecilie Dressler"_s);
  EXPECT_EQ(sourceRow->GetValue(u"Press"_s).ToText(), u"Oetinger"_s);
  EXPECT_EQ(sourceRow->GetValue(u"BookID"_s).ToLong(), sourceTitleId);
}

} // namespace

// For review: the dialog on the demo library, in TAVIK_SCREENSHOT_DIR or the temporary folder's
// "tavik-screenshots".
TEST(DuplicateTitleScreenshotTest, DemoTitleFromAnotherWorkstation) {
  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase demo(BundledDatabase(BundledKind::Demo));
  OtherWorkstation other;
  MergeOwnerDlg owner;
  // Maps the other database's Buch kind to the demo's Buch.
  owner.mediaKinds.insert(
      other.AddMedium(u"Buch"_s),
      static_cast<int32_t>(demo.Scalar(u"SELECT MediumID FROM MediaTab WHERE Name='Buch'"_s)));
  const QString title = u"Die Schule der magischen Tiere"_s;
  const int32_t sourceId = other.AddTitle(title, [&](Books& book) {
    // The map's only key is the other database's Buch kind.
    book.SetMediumID(owner.mediaKinds.begin().key());
    book.SetSeries(title);
    book.SetVolume(u"1"_s);
    book.SetAuthor(u"Auer, Margit"_s);
    book.SetEdition(u"Taschenbuchausgabe"_s);
    book.SetPress(u"Carlsen"_s);
    book.SetYear(u"2013"_s);
    book.SetLanguage(u"Deutsch"_s);
    book.SetISBN(u"9783551312617"_s);
    book.SetComments(u"ab 8 Jahren, Klassensatz"_s);
  });
  const std::unique_ptr<TableBase> sourceRow = other.AttachedTitle(demo.db(), sourceId);
  Books candidates(&demo.db());
  // The demo library must already hold two titles with this search title, which gives the plural
  // notice and a second candidate to picture.
  ASSERT_EQ(
      candidates.Find(u" AND SearchTitle='"_s + NormalizeSearchText(title, {}, {}) + u"'"_s, 2), 2);

  const QString folder = ScreenshotFolder();
  const auto save = [&folder](VMDuplicateTitleDlg& dlg, const QString& name) {
    const QImage image = dlg.grab().toImage();
    EXPECT_EQ(image.pixelColor(8, 8), PanelColors::Header()) << qPrintable(name);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << qPrintable(name);
  };
  dialogs.ExpectMessage(DuplicatesFound(2), 1);
  dialogs.Expect<VMDuplicateTitleDlg>([&save](VMDuplicateTitleDlg& dlg) {
    // Activates the window and processes events so the focus has settled before it is checked and
    // pictured.
    dlg.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(VMDuplicateTitleDlg::kSpin));
    save(dlg, u"merge-duplicate-title.png"_s);
    // Leafs to the second candidate for the second picture.
    Leaf(dlg, 1);
    save(dlg, u"merge-duplicate-title-2.png"_s);
    ScriptedDialogs::Press(dlg, VMDuplicateTitleDlg::kThisTitleButton);
  });
  VMDuplicateTitleDlg dlg(&candidates, sourceRow.get(), &owner);
  // Pressing "this title" in the callback makes DoModal return kThisTitle.
  EXPECT_EQ(dlg.DoModal(), VMDuplicateTitleDlg::kThisTitle);
}
