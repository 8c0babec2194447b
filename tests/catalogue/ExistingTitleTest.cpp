/*
 * Tests the dialog that compares a newly entered title with existing titles sharing its main title
 * or ISBN, and the duplicate check that opens it. The fixture fills a program database with three
 * titles that differ only by publisher, and prepares an entered record with a fourth publisher, so
 * the publisher field shows which side and which candidate is displayed. Each test first queues
 * the expected notice and a script for the dialog in ScriptedDialogs, then makes the call that
 * runs them and checks its return value. The destructor clears the hooks that tests install.
 */
#include "catalogue/CopiesDialogLink.h"
#include "catalogue/VMExistingTitleDlg.h"
#include "data/engine/ConditionBuilders.h"
#include "data/tables/BookRecords.h"
#include "data/tables/Books.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/CheckDuplicateTitle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sentence both notices share; kOneFound and SeveralFound each add their own ending, for one
// existing title or for one of several.
const QString kDecide = u"Entscheiden Sie, ob die gerade eingegebenen Titeldaten als neuer Titel "
                        u"aufgenommen werden sollen oder ob sie identisch mit "_s;
const QString kOneFound = u"Es wurde ein Medientitel mit gleichem Haupttitel und/oder gleicher "
                          u"ISBN gefunden. "_s +
                          kDecide + u"dem bereits vorhandenen Titel sind."_s;
// Builds the notice for count candidates. quick leaves out the ISBN phrase, which matches the
// notice shown when the dialog is built from a main title alone; for SeveralFound(3, false) the
// text begins "Es wurden 3 Medientitel mit gleichem Haupttitel und/oder gleicher ISBN gefunden."
QString SeveralFound(int count, bool quick) {
  return u"Es wurden "_s + QString::number(count) + u" Medientitel mit gleichem Haupttitel "_s +
         (quick ? QString() : u"und/oder gleicher ISBN "_s) + u"gefunden. "_s + kDecide +
         u"einem der bereits vorhandenen Titel sind. Sie können sich die einzelnen bereits "
         u"vorhandenen Titel ansehen, indem Sie auf die Pfeile klicken."_s;
}

// Text of the line edit with the given control id; the control must be a QLineEdit, or the cast
// yields null.
QString Field(VMExistingTitleDlg& dlg, int id) {
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id))->text();
}
QString Heading(VMExistingTitleDlg& dlg) {
  return qobject_cast<QLabel*>(dlg.GetDlgItem(VMExistingTitleDlg::kFoundHeading))->text();
}
// The existing title shown: its publisher, which tells the candidates apart.
QString ShownPress(VMExistingTitleDlg& dlg) { return Field(dlg, 137); }

// A copies dialog as the copies-dialog issue will give it: it borrows its owner's titles.
class CopiesDlg : public VMDialog {
public:
  explicit CopiesDlg(QWidget* owner) : VMDialog(18, 210, owner) { SetTemplateSize(200, 100); }
  // NewBooks(true) takes over the owner's titles, so the publisher returned is the one at the
  // owner's current position, or an empty string if nothing was borrowed.
  QString TitleBorrowed() {
    NewBooks(true);
    return m_bBooksBorrowed ? m_pBooks->GetPress() : QString();
  }
};

class ExistingTitleTest : public ::testing::Test {
protected:
  // Adds the medium "Buch" and three titles with the same main title and ISBN, whose publishers in
  // insertion order are Atrium, Dressler and Cecilie Dressler; the dialog numbers the candidates
  // in that order. The entered record differs from them only in its publisher, Oetinger.
  ExistingTitleTest() {
    const int32_t medium = db.Insert(u"INSERT INTO MediaTab (Name) VALUES ('Buch')"_s, {});
    for (const QString& press : {u"Atrium"_s, u"Dressler"_s, u"Cecilie Dressler"_s})
      AddTitle(u"Emil und die Detektive"_s, press, u"3791530127"_s, medium);
    entered.m_MediumID = medium;
    entered.m_Title = u"Emil und die Detektive"_s;
    entered.m_Author = u"Kästner, Erich"_s;
    entered.m_Press = u"Oetinger"_s;
    entered.m_ISBN = u"3791530127"_s;
  }
  // Removes the copies and existing-title hooks the tests install and resets the conjunction, so
  // later tests start from the defaults.
  ~ExistingTitleTest() override {
    CopiesDialogLink::InstallNewCopies({});
    InstallExistingTitleDialog({});
    SetConjunctionAnd();
  }
  void AddTitle(const QString& title, const QString& press, const QString& isbn,
                int32_t medium = 0) {
    // A medium of 0 or less is stored as NULL. SearchTitle holds the normalized title, which Find
    // and the duplicate check compare against.
    db.Insert(u"INSERT INTO BooksTab (MediumID, Title, SearchTitle, Press, ISBN) "
              u"VALUES (?, ?, ?, ?, ?)"_s,
              {medium > 0 ? DbValue(medium) : DbValue(), DbValue(title),
               DbValue(NormalizeSearchText(title, {}, {})), DbValue(press), DbValue(isbn)});
  }
  // The candidates as the duplicate check finds them: the titles with this main title.
  int32_t Find(Books& found, const QString& title) {
    // Returns the number of titles found; the tests assert it before opening the dialog.
    return found.Find(u" AND SearchTitle='"_s + NormalizeSearchText(title, {}, {}) + u"'"_s, 2);
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  BookRecords entered{&db.db()};
};

TEST_F(ExistingTitleTest, OneCandidateHasNoArrows) {
  // Keeping only the Atrium title leaves one candidate, so the single-title notice and the heading
  // without a count apply.
  db.db().Execute(u"DELETE FROM BooksTab WHERE Press<>'Atrium'"_s);
  Books found(&db.db());
  ASSERT_EQ(Find(found, u"Emil und die Detektive"_s), 1);
  dialogs.ExpectMessage(kOneFound, 1);
  dialogs.Expect<VMExistingTitleDlg>([](VMExistingTitleDlg& dlg) {
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel:"_s);
    EXPECT_FALSE(dlg.GetDlgItem(VMExistingTitleDlg::kBackArrow)->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.GetDlgItem(VMExistingTitleDlg::kOnArrow)->isVisibleTo(&dlg));
    // Left the entered title, right the existing one, the media kind by its name.
    EXPECT_EQ(Field(dlg, 262), u"Buch"_s);
    EXPECT_EQ(Field(dlg, 124), u"Kästner, Erich"_s);
    EXPECT_EQ(Field(dlg, 135), u"Oetinger"_s);
    EXPECT_EQ(Field(dlg, 264), u"Buch"_s);
    EXPECT_EQ(Field(dlg, 123), u"Emil und die Detektive"_s);
    EXPECT_EQ(ShownPress(dlg), u"Atrium"_s);
    EXPECT_EQ(Field(dlg, 171), u"3791530127"_s);
    ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kTakeTitleButton);
  });
  // Pressing the take-title button ends RunForEntry with 1.
  EXPECT_EQ(VMExistingTitleDlg::RunForEntry(found, &entered, nullptr), 1);
}

TEST_F(ExistingTitleTest, ThreeCandidatesWrapAtBothEnds) {
  Books found(&db.db());
  ASSERT_EQ(Find(found, u"Emil und die Detektive"_s), 3);
  dialogs.ExpectMessage(SeveralFound(3, false), 1);
  dialogs.Expect<VMExistingTitleDlg>([](VMExistingTitleDlg& dlg) {
    // Candidates are numbered from 1. The back arrow on the first wraps to 3, and the on arrow on
    // the last wraps back to 1.
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (1 von 3):"_s);
    EXPECT_EQ(ShownPress(dlg), u"Atrium"_s);
    ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kBackArrow);
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (3 von 3):"_s);
    EXPECT_EQ(ShownPress(dlg), u"Cecilie Dressler"_s);
    ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kOnArrow);
    EXPECT_EQ(Heading(dlg), u"Bereits vorhandener Titel (1 von 3):"_s);
    // The arrow keys step as the arrows do, wherever the focus stands.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // The key event goes to an edit field, not to the dialog, yet it still steps on to candidate
    // 2, Dressler.
    QApplication::sendEvent(dlg.GetDlgItem(123), &right);
    EXPECT_EQ(ShownPress(dlg), u"Dressler"_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(VMExistingTitleDlg::RunForEntry(found, &entered, nullptr), IDCANCEL);
}

TEST_F(ExistingTitleTest, QuickModeShowsTheMainTitleAloneAndOpensNoCopies) {
  int copiesRuns = 0;
  CopiesDialogLink::InstallNewCopies([&](VMDialog&) { return ++copiesRuns; });
  Books found(&db.db());
  Find(found, u"Emil und die Detektive"_s);
  dialogs.ExpectMessage(SeveralFound(3, true), 1);
  dialogs.Expect<VMExistingTitleDlg>([](VMExistingTitleDlg& dlg) {
    for (const int id : VMExistingTitleDlg::kEnteredEdits)
      EXPECT_EQ(Field(dlg, id), id == 121 ? u"emil und die detektive"_s : QString()) << id;
    ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kSameTitleButton);
  });
  // Built from a main-title string instead of an entered record. Only edit 121 shows that title
  // and the other entered fields stay empty; even the same-title answer must not run the installed
  // copies dialog.
  VMExistingTitleDlg dlg(&found, u"emil und die detektive"_s, nullptr);
  EXPECT_EQ(dlg.DoModal(), VMExistingTitleDlg::kSameTitle);
  EXPECT_EQ(copiesRuns, 0);
}

TEST_F(ExistingTitleTest, ThisTitleRunsTheCopiesDialogOnTheShownTitle) {
  QString copiesOf;
  CopiesDialogLink::InstallNewCopies([&](VMDialog& owner) {
    CopiesDlg copies(&owner);
    copiesOf = copies.TitleBorrowed();
    return copies.DoModal();
  });
  // Held outside the dialog's scope so the checks below can show that the caller's titles survive
  // the dialog's destruction.
  auto found = std::make_unique<Books>(&db.db());
  Find(*found, u"Emil und die Detektive"_s);
  {
    dialogs.ExpectMessage(SeveralFound(3, false), 1);
    dialogs.Expect<VMExistingTitleDlg>([this](VMExistingTitleDlg& dlg) {
      // After one step the shown candidate is Dressler, which the copies dialog must receive.
      ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kOnArrow);
      dialogs.Expect<CopiesDlg>([](CopiesDlg& copies) { copies.EndDialog(IDCANCEL); });
      ScriptedDialogs::Press(dlg, VMExistingTitleDlg::kSameTitleButton);
    });
    VMExistingTitleDlg dlg(found.get(), &entered, nullptr);
    EXPECT_EQ(dlg.DoModal(), VMExistingTitleDlg::kSameTitle);
  }
  EXPECT_EQ(copiesOf, u"Dressler"_s);
  // The caller's titles outlive the dialog.
  EXPECT_EQ(found->GetCount(), 3);
  // Positions are zero-based: 2 is the third candidate, Cecilie Dressler.
  found->SetPos(2);
  EXPECT_EQ(found->GetPress(), u"Cecilie Dressler"_s);
}

TEST_F(ExistingTitleTest, TheDuplicateCheckFindsTitlesAsEnteredWithTheDialog) {
  InstallExistingTitleDialog(&VMExistingTitleDlg::RunForEntry);
  AddTitle(u"Pünktchen und Anton"_s, u"Atrium"_s, u"9783791530154"_s);
  const struct {
    QString title;
    QString isbn;
    int found;
  } cases[] = {
      {u"PÜNKTCHEN UND ANTON!"_s, QString(), 1}, {u"Pünktchen, und Anton"_s, QString(), 1},
      {u"Anton"_s, u"9783791530154"_s, 1},       {u"Emil"_s, u"3791530127"_s, 3},
      {u"Emil"_s, u"3791530151"_s, 0},
  };
  // The first two titles match by normalized title despite case and punctuation. "Anton" matches
  // by ISBN alone, "Emil" finds all three Emil titles by their ISBN, and the last case matches
  // neither title nor ISBN.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    if (c.found > 0) {
      dialogs.ExpectMessage(c.found == 1 ? kOneFound : SeveralFound(c.found, false), 1);
      dialogs.Expect<VMExistingTitleDlg>(
          [](VMExistingTitleDlg& dlg) { ScriptedDialogs::Press(dlg, IDCANCEL); });
    }
    // When candidates exist, the cancelled dialog makes CheckDuplicateTitle return 2; when there
    // are none it returns 7 without showing anything.
    EXPECT_EQ(CheckDuplicateTitle(c.title, c.isbn, &entered, nullptr), c.found > 0 ? 2 : 7);
  }
}

} // namespace
