/*
 * These tests cover the dialog in which a reader writes an abstract of a title, the same dialog in
 * its two title modes, the reader's way to it from the main form, and the staff dialog that
 * accepts or deletes waiting abstracts. ScriptedDialogs drives them: Expect registers a handler
 * that runs once the dialog of that type is shown modally, and ExpectMessage gives the answer to a
 * message with that text. The answer number selects an outcome, and each test shows what that
 * outcome is. Each fixture builds its platform fake and the dialog script before its library, and
 * the tests then check the stored rows.
 */
#include "DemoLibrary.h"

#include "catalogue/VMAbstractDlg.h"
#include "catalogue/VMConfirmAbstractsDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMMediaCodeDlg.h"
#include "catalogue/VMUserPromptDlg.h"
#include "common/Currency.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "ui/CodeEntryDialogs.h"
#include "ui/VMHelpDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// The message and placeholder texts are compared exactly as the dialogs show them, so a change to
// a dialog's wording must be made here too.
const QString kTooShort =
    u"Der Text ist zu kurz. Bitte geben Sie mehr Text ein oder brechen Sie ab."_s;
const QString kAlreadyWritten =
    u"Sie haben bereits ein Abstract für diesen Medientitel eingegeben, welches noch noch nicht "
    u"bestätigt wurde. Sie können es jetzt editieren."_s;
const QString kNotSaved = u"Sie haben den aktuellen Text noch nicht gespeichert. Soll er "
                          u"gespeichert werden, bevor Sie beenden ?"_s;
const QString kAbstractPlaceholder =
    u"Löschen Sie diesen Text und geben Sie an dieser Stelle das Abstract ein."_s;
const QString kNotesPlaceholder =
    u"Löschen Sie diesem Text und geben Sie an dieser Stelle Ihre Notizen ein."_s;
const QString kKeptBefore = u"Zu dem folgenden Medientitel existiert bereits ein Abstract. Sie "
                            u"können eines von beiden löschen oder beide stehen lassen. Der Knopf "
                            u"'Löschen' bezieht sich in diesem Fall nur auf das neue Abstract."_s;
const QString kEndText = u"Keine weiteren Abstracts zu bestätigen. Drücken Sie noch einmal auf "
                         u"'Nächstes' um wieder zum ersten zu kommen."_s;
// The confirm dialog puts this between the new abstract and the title's earlier one. It is stored
// with CRLF line ends and shown in the edit with plain newlines.
const QString kSeparator =
    u"\r\n\r\n\r\n************ Bereits vorhandenes Abstract: *************\r\n\r\n"_s;

// The text field is looked up by its control id. Both dialogs use VMAbstractDlg's id for it.
QPlainTextEdit* TextOf(VMDialog& dlg) {
  return qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(VMAbstractDlg::kTextEdit));
}
// What the operator types: the field's whole text becomes text.
void Type(VMDialog& dlg, const QString& text) { TextOf(dlg)->setPlainText(text); }
// Only a key press is sent, without text or a release, so the edit acts on the key itself, such as
// Return making a new line.
void PressKey(QWidget* receiver, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
}
QString TitleShown(VMDialog& dlg) {
  return qobject_cast<QLineEdit*>(dlg.GetDlgItem(VMAbstractDlg::kTitleEdit))->text();
}

// A reader's and the title dialog's abstracts on a new library.
class AbstractEntryTest : public ::testing::Test {
protected:
  // Every test gets a new title and reader, and their ids go to the dialog's constructor.
  AbstractEntryTest() {
    book = db.AddTitle(u"Emil und die Detektive"_s);
    reader = db.AddUser(4711, u"Muster"_s, u"Eva"_s);
  }
  int64_t Rows() { return db.Scalar(u"SELECT Count(*) FROM AbstractsTab"_s); }
  QString Stored() { return db.Text(u"SELECT Abstract FROM AbstractsTab"_s); }
  // Runs the reader's dialog with handler as the script's answer.
  int RunReader(std::function<void(VMAbstractDlg&)> handler) {
    dialogs.Expect<VMAbstractDlg>(std::move(handler));
    // The third argument takes the reader's id here. The title-mode tests pass kTitleAbstract or
    // kTitleNotes in the same place.
    VMAbstractDlg dlg(u"Emil und die Detektive"_s, book, reader, QString(), nullptr);
    return dlg.DoModal();
  }

  // Declared before db, the platform fake and the script are built first and destroyed last.
  FakePlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  int32_t book = -1;
  int32_t reader = -1;
};

// The limit is checked at its edge: 29 characters are refused with a message and the dialog stays
// open, while exactly 30 are stored.
TEST_F(AbstractEntryTest, AReadersAbstractNeedsThirtyCharacters) {
  const QString thirty = u"Ein spannender Krimi in Berlin"_s;
  // The test depends on this exact length, so it stops if the sample text is edited.
  ASSERT_EQ(thirty.size(), 30);
  EXPECT_EQ(RunReader([&](VMAbstractDlg& dlg) {
              EXPECT_EQ(TitleShown(dlg), u"Emil und die Detektive"_s);
              EXPECT_EQ(TextOf(dlg)->toolTip(), u"geben Sie hier den Text ein"_s);
              dialogs.ExpectMessage(kTooShort, 1);
              Type(dlg, thirty.left(29));
              ScriptedDialogs::Press(dlg, IDOK);
              EXPECT_TRUE(dlg.isVisible()) << "the too short text stays to be completed";
              EXPECT_EQ(Rows(), 0);
              Type(dlg, thirty);
              ScriptedDialogs::Press(dlg, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Stored(), thirty);
}

// Leaving the placeholder as it is counts as no text. The dialog still ends with IDOK but stores
// no row.
TEST_F(AbstractEntryTest, OKWithoutTypingStoresNothingEvenWithThePlaceholder) {
  EXPECT_EQ(RunReader([](VMAbstractDlg& dlg) {
              EXPECT_EQ(TextOf(dlg)->toPlainText(), kAbstractPlaceholder);
              ScriptedDialogs::Press(dlg, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Rows(), 0);
}

// The reader finds the instruction selected: the first key typed replaces it. A text typed behind
// the instruction instead is stored without it, in every mode.
TEST_F(AbstractEntryTest, TheInstructionIsSelectedAndNeverStored) {
  const QString review = u"Ein tolles Buch über Freundschaft und Mut."_s;
  EXPECT_EQ(RunReader([&](VMAbstractDlg& dlg) {
              QPlainTextEdit* edit = TextOf(dlg);
              EXPECT_EQ(dlg.focusWidget(), edit);
              EXPECT_EQ(edit->textCursor().selectedText(), kAbstractPlaceholder);
              // The event carries the text "E", so the edit inserts it in place of the selected
              // placeholder and leaves only "E".
              QKeyEvent key(QEvent::KeyPress, Qt::Key_E, Qt::ShiftModifier, u"E"_s);
              QApplication::sendEvent(edit, &key);
              EXPECT_EQ(edit->toPlainText(), u"E"_s);
              // The placeholder, a space and the review are stored as the review alone, so the
              // separator after the placeholder is dropped too.
              Type(dlg, kAbstractPlaceholder + u" "_s + review);
              ScriptedDialogs::Press(dlg, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Stored(), review);

  const struct {
    int32_t mode;
    QString placeholder;
  } titleModes[] = {{VMAbstractDlg::kTitleAbstract, kAbstractPlaceholder},
                    {VMAbstractDlg::kTitleNotes, kNotesPlaceholder}};
  for (const auto& c : titleModes) {
    SCOPED_TRACE(c.mode);
    dialogs.Expect<VMAbstractDlg>([&](VMAbstractDlg& dlg) {
      EXPECT_EQ(TextOf(dlg)->textCursor().selectedText(), c.placeholder);
      // In the title modes the placeholder and the newline after it are dropped, and Text()
      // returns only "kurz".
      Type(dlg, c.placeholder + u"\nkurz"_s);
      ScriptedDialogs::Press(dlg, IDOK);
    });
    VMAbstractDlg dlg(u"Emil"_s, book, c.mode, QString(), nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.Text(), u"kurz"_s);
  }
}

// Back from the help, the reader's text is as it was left, not selected to be typed over.
TEST_F(AbstractEntryTest, AfterTheHelpTheTypedTextIsNotSelected) {
  EXPECT_EQ(RunReader([&](VMAbstractDlg& dlg) {
              // Activating the window and processing events lets focus settle as it would on
              // screen, before the help button takes it away.
              dlg.activateWindow();
              QCoreApplication::processEvents();
              QPlainTextEdit* edit = TextOf(dlg);
              Type(dlg, u"Emil fährt allein nach Berlin."_s);
              // Moving the caret to the end leaves nothing selected. After the help closes, focus
              // must come back to the edit without selecting the text again.
              edit->moveCursor(QTextCursor::End);
              // The help dialog's handler is registered before its button is pressed, because it
              // runs inside that press.
              dialogs.Expect<VMHelpDlg>(
                  [](VMHelpDlg& help) { ScriptedDialogs::Press(help, IDCANCEL); });
              ScriptedDialogs::Press(dlg, VMDialog::kHelpButton);
              QCoreApplication::processEvents();
              EXPECT_EQ(dlg.focusWidget(), edit);
              EXPECT_FALSE(edit->textCursor().hasSelection());
              ScriptedDialogs::Press(dlg, IDOK);
            }),
            IDOK);
  EXPECT_EQ(Stored(), u"Emil fährt allein nach Berlin."_s);
}

TEST_F(AbstractEntryTest, ASecondEntryEditsTheWaitingAbstractWithItsLineEnds) {
  // The waiting abstract is stored with CRLF. The edit shows it with plain newlines, and the
  // result is stored with CRLF again.
  db.Insert(u"INSERT INTO AbstractsTab (BookID, UserID, Abstract) VALUES (?, ?, ?)"_s,
            {DbValue(book), DbValue(reader),
             DbValue(u"Emil fährt nach Berlin.\r\nDort wird er "
                     u"bestohlen."_s)});
  // The notice comes while the dialog opens, before it shows.
  dialogs.ExpectMessage(kAlreadyWritten, 1);
  EXPECT_EQ(RunReader([](VMAbstractDlg& dlg) {
              QPlainTextEdit* edit = TextOf(dlg);
              EXPECT_EQ(edit->toPlainText(), u"Emil fährt nach Berlin.\nDort wird er bestohlen."_s);
              // Posted events are delivered first, because the caret moves to the end only after
              // the dialog is shown.
              QCoreApplication::sendPostedEvents();
              EXPECT_EQ(edit->textCursor().position(), edit->toPlainText().size())
                  << "the caret stands at the end";
              // Enter makes a new line.
              PressKey(edit, Qt::Key_Return);
              edit->insertPlainText(u"Die Kinder fangen den Dieb."_s);
              ScriptedDialogs::Press(dlg, IDOK);
            }),
            IDOK);
  // The second entry rewrites the reader's waiting row instead of adding one.
  EXPECT_EQ(Rows(), 1);
  // The newline typed with Return is stored as CRLF, like the ones already there.
  EXPECT_EQ(Stored(), u"Emil fährt nach Berlin.\r\nDort wird er bestohlen.\r\nDie Kinder fangen "
                      u"den Dieb."_s);
}

// Each title mode has its own help id and placeholder. A given text with CRLF is shown with
// newlines, and the typed "kurz\nbündig" comes back from Text() as "kurz\r\nbündig", even though
// it has fewer than thirty characters.
TEST_F(AbstractEntryTest, TheTitleModesTakeAnyLengthAndHandTheTextBack) {
  const struct {
    int32_t mode;
    QString given;
    QString shown;
    uint16_t helpId;
  } cases[] = {
      {VMAbstractDlg::kTitleAbstract, QString(), kAbstractPlaceholder, 9},
      {VMAbstractDlg::kTitleNotes, QString(), kNotesPlaceholder, 10},
      {VMAbstractDlg::kTitleNotes, u"Zeile 1\r\nZeile 2"_s, u"Zeile 1\nZeile 2"_s, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    dialogs.Expect<VMAbstractDlg>([&](VMAbstractDlg& dlg) {
      EXPECT_EQ(dlg.HelpID(), c.helpId);
      EXPECT_EQ(TextOf(dlg)->toPlainText(), c.shown);
      Type(dlg, u"kurz\nbündig"_s);
      ScriptedDialogs::Press(dlg, IDOK);
    });
    VMAbstractDlg dlg(u"Emil"_s, book, c.mode, c.given, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.Text(), u"kurz\r\nbündig"_s);
  }
  // The title modes only hand the text back and never write an AbstractsTab row.
  EXPECT_EQ(Rows(), 0);
}

TEST_F(AbstractEntryTest, CancelAfterTypingAsksWhetherToStore) {
  const QString text = u"Emil und seine Freunde jagen einen Dieb durch Berlin."_s;
  // "Abbruch" goes back to the text, "Nein" ends without storing, "Ja" stores.
  EXPECT_EQ(RunReader([&](VMAbstractDlg& dlg) {
              Type(dlg, text);
              dialogs.ExpectMessage(kNotSaved, 1);
              ScriptedDialogs::Press(dlg, IDCANCEL);
              EXPECT_TRUE(dlg.isVisible());
              dialogs.ExpectMessage(kNotSaved, 2);
              ScriptedDialogs::Press(dlg, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(RunReader([&](VMAbstractDlg& dlg) {
              Type(dlg, text);
              dialogs.ExpectMessage(kNotSaved, 3);
              ScriptedDialogs::Press(dlg, IDCANCEL);
            }),
            IDOK);
  EXPECT_EQ(Stored(), text);
}

// The reader's way from the search form.
class AbstractFromSearchFormTest : public DemoLibraryTest {
protected:
  // Clears the hooks that a test installs, so none of them outlives the locals it captures.
  ~AbstractFromSearchFormTest() override {
    CodeEntryDialogs::InstallAssignCode({});
    CodeEntryDialogs::InstallQuickEntry({});
  }
  // In these tests no button is pressed after typing, and the prompt goes on from the typed code
  // alone.
  static void TypeCode(VMDialog& prompt, int edit, const QString& code) {
    ScriptedDialogs::SetText(prompt, edit, code);
  }
};

// The first press is cancelled at the copy prompt. The second is cancelled at the reader prompt,
// after a known copy code. Both times control returns to the main form, still shown and not
// minimized.
TEST_F(AbstractFromSearchFormTest, AReaderWhoCancelsAPromptIsBackAtOnce) {
  VMMainDlg main(nullptr);
  main.show();
  dialogs.Expect<VMMediaCodeDlg>(
      [](VMMediaCodeDlg& prompt) { ScriptedDialogs::Press(prompt, IDCANCEL); });
  ScriptedDialogs::Press(main, VMMainDlg::kAbstractButton);
  dialogs.Expect<VMMediaCodeDlg>(
      [](VMMediaCodeDlg& prompt) { TypeCode(prompt, VMMediaCodeDlg::kCodeEdit, u"-000175"_s); });
  dialogs.Expect<VMUserPromptDlg>(
      [](VMUserPromptDlg& prompt) { ScriptedDialogs::Press(prompt, IDCANCEL); });
  ScriptedDialogs::Press(main, VMMainDlg::kAbstractButton);
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(main.isMinimized());
}

TEST_F(AbstractFromSearchFormTest, TheReaderWritesAnAbstractOfTheScannedCopysTitle) {
  // The title is looked up through the copy's code, so the dialog must show the title of the copy
  // that was scanned.
  const QString title = Text(u"SELECT Title FROM BooksTab, InvsTab WHERE "
                             u"BooksTab.BookID=InvsTab.BookID AND MCode='-000175'"_s);
  VMMainDlg main(nullptr);
  main.show();
  dialogs.Expect<VMMediaCodeDlg>(
      [](VMMediaCodeDlg& prompt) { TypeCode(prompt, VMMediaCodeDlg::kCodeEdit, u"-000175"_s); });
  dialogs.Expect<VMUserPromptDlg>(
      [](VMUserPromptDlg& prompt) { TypeCode(prompt, VMUserPromptDlg::kCodeEdit, u"+000010"_s); });
  dialogs.Expect<VMAbstractDlg>([&](VMAbstractDlg& dlg) {
    EXPECT_EQ(TitleShown(dlg), title);
    Type(dlg, u"Ein Buch, das ich allen aus meiner Klasse empfehle."_s);
    ScriptedDialogs::Press(dlg, IDOK);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kAbstractButton);
  // The newest row is read, since the demo library may already hold other abstracts.
  EXPECT_EQ(Text(u"SELECT Abstract FROM AbstractsTab ORDER BY rowid DESC"_s),
            u"Ein Buch, das ich allen aus meiner Klasse empfehle."_s);
}

TEST_F(AbstractFromSearchFormTest, AnUnknownCodeOpensNeitherAssignmentNorCapture) {
  // Staff could give the code to a copy or catalogue one for it here.
  g_bCopiesWithoutCode = true;
  SetConfig(u"Misc_CardsInAdvance"_s, DbValue(true));
  SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t{900000}));
  int opened = 0;
  CodeEntryDialogs::InstallAssignCode([&](const QString&) { ++opened; });
  CodeEntryDialogs::InstallQuickEntry([&](const QString&, QWidget*) { return ++opened; });
  VMMainDlg main(nullptr);
  main.show();
  dialogs.Expect<VMMediaCodeDlg>([this](VMMediaCodeDlg& prompt) {
    // The message is expected before the unknown code is typed, because typing it raises the
    // message. After that the prompt is cancelled.
    dialogs.ExpectMessage(u"Es gibt kein Medium mit diesem Code !"_s, 1);
    TypeCode(prompt, VMMediaCodeDlg::kCodeEdit, u"-800001"_s);
    ScriptedDialogs::Press(prompt, IDCANCEL);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kAbstractButton);
  EXPECT_EQ(opened, 0);
}

// Staff's confirmation of the waiting abstracts.
class ConfirmAbstractsTest : public ::testing::Test {
protected:
  // Records whether a write transaction was open when a system message came.
  class DepthRecordingPlatform : public FakePlatform {
  public:
    // Records the transaction depth each time a system message is shown, so a test can check that
    // the message came only after the rollback, at depth 0.
    int SystemMessageBox(const QString& text, unsigned style) override {
      depths.push_back(g_pDatabase->TransactionDepth());
      return FakePlatform::SystemMessageBox(text, style);
    }
    std::vector<int> depths;
  };

  ConfirmAbstractsTest() {
    // The royalty is 5000 in raw currency units, and the reader's account starts at 20000 raw, so
    // one accepted abstract brings it to 25000.
    db.SetConfig(u"Misc_AbstractRoyalty"_s, DbValue(Currency::FromRaw(5000)));
    emil = db.AddTitle(u"Emil und die Detektive"_s);
    // Emil already has a title abstract, so the kKeptBefore notice comes when the dialog shows
    // Emil's waiting abstract. Anton has none.
    db.db().Execute(u"UPDATE BooksTab SET Abstract=? WHERE BookID=?"_s,
                    {DbValue(u"Ein Junge in Berlin."_s), DbValue(emil)});
    anton = db.AddTitle(u"Pünktchen und Anton"_s);
    eva = db.AddUser(4711, u"Muster"_s, u"Eva"_s);
    db.db().Execute(u"UPDATE UsersTab SET Account=20000"_s);
    AddAbstract(emil, u"Emil wird im Zug bestohlen."_s);
    AddAbstract(anton, u"Pünktchen hilft Anton."_s);
  }
  void AddAbstract(int32_t bookId, const QString& text) {
    db.Insert(u"INSERT INTO AbstractsTab (BookID, UserID, Abstract) VALUES (?, ?, ?)"_s,
              {DbValue(bookId), DbValue(eva), DbValue(text)});
  }
  int64_t Account() { return db.Scalar(u"SELECT Account FROM UsersTab"_s); }
  QString TitleAbstract(int32_t bookId) {
    return db.Text(u"SELECT Abstract FROM BooksTab WHERE BookID="_s + QString::number(bookId));
  }
  int64_t Waiting() { return db.Scalar(u"SELECT Count(*) FROM AbstractsTab"_s); }
  int Run(std::function<void(VMConfirmAbstractsDlg&)> handler) {
    dialogs.Expect<VMConfirmAbstractsDlg>(std::move(handler));
    VMConfirmAbstractsDlg dlg(nullptr);
    return dlg.DoModal();
  }

  DepthRecordingPlatform platform;
  ScriptedDialogs dialogs;
  ProgramDatabase db;
  int32_t emil = -1;
  int32_t anton = -1;
  int32_t eva = -1;
};

TEST_F(ConfirmAbstractsTest, AcceptingCreditsTheWriterKeepsTheOldAbstractAndShowsTheNext) {
  // The accepted text is the new abstract, then the separator, then Emil's earlier abstract.
  const QString accepted =
      u"Emil wird im Zug bestohlen."_s + kSeparator + u"Ein Junge in Berlin."_s;
  dialogs.ExpectMessage(kKeptBefore, 1);
  EXPECT_EQ(Run([&](VMConfirmAbstractsDlg& dlg) {
              EXPECT_EQ(TitleShown(dlg), u"Emil und die Detektive"_s);
              EXPECT_EQ(TextOf(dlg)->toPlainText(), QString(accepted).replace(u"\r\n"_s, u"\n"_s));
              ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kAcceptButton);
              EXPECT_EQ(Account(), 25000) << "the royalty once";
              EXPECT_EQ(TitleAbstract(emil), accepted);
              EXPECT_EQ(Waiting(), 1);
              // The asterisk beep marks a successful accept.
              EXPECT_EQ(platform.beeps().back(), MB_ICONASTERISK);
              EXPECT_EQ(TitleShown(dlg), u"Pünktchen und Anton"_s);
              EXPECT_EQ(TextOf(dlg)->toPlainText(), u"Pünktchen hilft Anton."_s);
              // After the last one an end text, then the first again.
              ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
              // The end text comes with an empty title.
              EXPECT_EQ(TitleShown(dlg), QString());
              EXPECT_EQ(TextOf(dlg)->toPlainText(), kEndText);
              // After the end text the round starts again on what is still waiting. Emil's
              // abstract was accepted, so Anton's comes first.
              ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
              EXPECT_EQ(TitleShown(dlg), u"Pünktchen und Anton"_s);
              // "Ende" after an edit loses it without a question.
              Type(dlg, u"Geändert"_s);
              // No message is expected, so cancelling with an edit pending must ask nothing.
              // Anton's title stays without an abstract and his abstract stays waiting.
              ScriptedDialogs::Press(dlg, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(TitleAbstract(anton), QString());
  EXPECT_EQ(Waiting(), 1);
  EXPECT_EQ(Account(), 25000);
}

// An abstract a reader writes while staff confirm is not in the round that runs: it ends with the
// end text, and the next round shows the new abstract too.
TEST_F(ConfirmAbstractsTest, AnAbstractWrittenMeanwhileComesInTheNextRound) {
  const int32_t lottchen = db.AddTitle(u"Das doppelte Lottchen"_s);
  dialogs.ExpectMessage(kKeptBefore, 1);
  Run([&](VMConfirmAbstractsDlg& dlg) {
    // The abstract is added after the round has started, so this round still ends after Anton's.
    AddAbstract(lottchen, u"Zwei Mädchen tauschen die Rollen."_s);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
    EXPECT_EQ(TitleShown(dlg), u"Pünktchen und Anton"_s);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
    EXPECT_EQ(TextOf(dlg)->toPlainText(), kEndText);
    // Emil comes first again in the new round, with his earlier abstract, so the notice is
    // expected once more.
    dialogs.ExpectMessage(kKeptBefore, 1);
    for (const QString& title :
         {u"Emil und die Detektive"_s, u"Pünktchen und Anton"_s, u"Das doppelte Lottchen"_s}) {
      ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
      EXPECT_EQ(TitleShown(dlg), title);
    }
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  // Only Next and cancel were pressed, so all three abstracts still wait.
  EXPECT_EQ(Waiting(), 3);
}

TEST_F(ConfirmAbstractsTest, DeletingAsksFirstAndNothingShownOnlyBeeps) {
  dialogs.ExpectMessage(kKeptBefore, 1);
  Run([&](VMConfirmAbstractsDlg& dlg) {
    const QString question = u"Wollen Sie das aktuelle Abstract wirklich löschen ?"_s;
    // Answer 1 keeps the abstract, and answer 2 deletes it.
    dialogs.ExpectMessage(question, 1);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kDeleteButton);
    EXPECT_EQ(Waiting(), 2);
    dialogs.ExpectMessage(question, 2);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kDeleteButton);
    EXPECT_EQ(Waiting(), 1);
    EXPECT_EQ(platform.beeps().back(), MB_ICONASTERISK);
    EXPECT_EQ(TitleShown(dlg), u"Pünktchen und Anton"_s);
    dialogs.ExpectMessage(question, 2);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kDeleteButton);
    // Once the last one is deleted, this text is shown instead of the end text.
    EXPECT_EQ(TextOf(dlg)->toPlainText(), u"Kein Abstract mehr zu bestätigen."_s);
    // With nothing shown both only beep.
    const size_t before = platform.beeps().size();
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kAcceptButton);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kDeleteButton);
    EXPECT_EQ(std::vector<unsigned>(platform.beeps().begin() + static_cast<ptrdiff_t>(before),
                                    platform.beeps().end()),
              (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION}));
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(Waiting(), 0);
  // Deleting never credits the writer.
  EXPECT_EQ(Account(), 20000);
  // With none waiting the dialog says so and ends.
  dialogs.ExpectMessage(u"Es sind zur Zeit keine Abstracts zu bestätigen."_s, 1);
  // With nothing waiting, the dialog ends with IDCANCEL after its message.
  EXPECT_EQ(Run([](VMConfirmAbstractsDlg&) {}), IDCANCEL);
}

TEST_F(ConfirmAbstractsTest, AFailedTitleWriteKeepsAllAsItWasAndReportsAfterTheRollback) {
  // The trigger aborts any update of BooksTab, so accepting fails at the title write after the
  // writer's credit has been tried in the same transaction.
  db.db().Execute(u"CREATE TRIGGER NoTitleWrites BEFORE UPDATE ON BooksTab "
                  u"BEGIN SELECT RAISE(ABORT, 'Titel gesperrt'); END"_s);
  dialogs.ExpectMessage(kKeptBefore, 1);
  // The queued IDOK answers the error message that the failed accept shows.
  platform.queueMessageAnswer(IDOK);
  Run([&](VMConfirmAbstractsDlg& dlg) {
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kAcceptButton);
    // The account, the title's abstract and the waiting rows are all as before, so the credit was
    // rolled back together with the failed title write.
    EXPECT_EQ(Account(), 20000);
    EXPECT_EQ(TitleAbstract(emil), u"Ein Junge in Berlin."_s);
    EXPECT_EQ(Waiting(), 2);
    EXPECT_EQ(TitleShown(dlg), u"Emil und die Detektive"_s) << "the abstract stays shown";
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_TRUE(platform.messages()[0].text.contains(u"Titel gesperrt"_s));
    EXPECT_EQ(platform.depths, std::vector<int>{0}) << "shown after the rollback";
    // Accepted at the next try, the writer is credited once.
    db.db().Execute(u"DROP TRIGGER NoTitleWrites"_s);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kAcceptButton);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(Account(), 25000);
  EXPECT_EQ(Waiting(), 1);
  EXPECT_TRUE(TitleAbstract(emil).startsWith(u"Emil wird im Zug bestohlen."_s));
}

// Another workstation confirms abstracts of the same round: "Nächster" passes over those it has
// accepted or deleted since the round began and goes on to the next one still waiting. Forty
// abstracts, so that the two taken away are read only after they are gone.
TEST_F(ConfirmAbstractsTest, NextPassesOverAbstractsAcceptedOrDeletedElsewhere) {
  // The two abstracts from the constructor are removed, so the round holds only Band 1 to Band 40,
  // in order.
  db.db().Execute(u"DELETE FROM AbstractsTab"_s);
  QStringList titles;
  for (int i = 1; i <= 40; ++i) {
    titles << u"Band %1"_s.arg(i);
    AddAbstract(db.AddTitle(titles.back()), u"Abstract %1"_s.arg(i));
  }
  Database other;
  // A second connection to the same library file plays the other workstation.
  other.Open(db.dir().filePath(u"library.db"_s), false);
  QStringList shown;
  Run([&](VMConfirmAbstractsDlg& dlg) {
    // Band 1 and Band 2 are recorded before the other workstation deletes anything.
    shown << TitleShown(dlg);
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
    shown << TitleShown(dlg);
    // Accepted at the other workstation, and deleted there.
    other.Execute(u"DELETE FROM AbstractsTab WHERE Abstract IN ('Abstract 20', 'Abstract 40')"_s);
    // The count of presses is capped at 50, so the loop ends even if the end text never comes.
    for (int presses = 0; presses < 50 && TextOf(dlg)->toPlainText() != kEndText; ++presses) {
      ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
      shown << TitleShown(dlg);
    }
    // The last title recorded is the end text's empty one. It is taken off before the comparison.
    ASSERT_EQ(shown.takeLast(), QString());
    // The next round starts on what waits then.
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kNextButton);
    // Band 1 is still waiting, so the new round starts on it.
    EXPECT_EQ(TitleShown(dlg), u"Band 1"_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  titles.removeAll(u"Band 20"_s);
  titles.removeAll(u"Band 40"_s);
  // Every title except Band 20 and Band 40 was shown once, in order.
  EXPECT_EQ(shown, titles);
  EXPECT_EQ(Waiting(), 38);
}

// The shown abstract is accepted at another workstation before "Akzeptieren" here: its writer is
// not credited a second time, the other workstation's text stays the title's abstract, and the
// dialog goes on to the next abstract.
TEST_F(ConfirmAbstractsTest, AnAbstractAcceptedElsewhereIsNotAcceptedAgain) {
  Database other;
  other.Open(db.dir().filePath(u"library.db"_s), false);
  dialogs.ExpectMessage(kKeptBefore, 1);
  platform.queueMessageAnswer(IDOK);
  Run([&](VMConfirmAbstractsDlg& dlg) {
    ASSERT_EQ(TitleShown(dlg), u"Emil und die Detektive"_s);
    // The other workstation does all of an accept by hand: it credits the writer, writes the
    // title's abstract and removes the waiting row.
    other.Execute(u"UPDATE UsersTab SET Account=Account+5000"_s);
    other.Execute(u"UPDATE BooksTab SET Abstract='Dort bestätigt.' WHERE BookID=?"_s,
                  {DbValue(emil)});
    other.Execute(u"DELETE FROM AbstractsTab WHERE BookID=?"_s, {DbValue(emil)});
    // Accepting here finds the waiting row gone. The dialog reports that the record is deleted and
    // moves on to Anton's abstract.
    ScriptedDialogs::Press(dlg, VMConfirmAbstractsDlg::kAcceptButton);
    EXPECT_EQ(TitleShown(dlg), u"Pünktchen und Anton"_s);
    EXPECT_EQ(TextOf(dlg)->toPlainText(), u"Pünktchen hilft Anton."_s);
    ScriptedDialogs::Press(dlg, IDCANCEL);
  });
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text,
            ErrorGuard::OperatorMessage(
                DbException(u"Record is deleted."_s, DbException::kRecordDeleted)));
  EXPECT_EQ(platform.depths, std::vector<int>{0}) << "shown after the rollback";
  // The only credit is the one from the other workstation, 20000 + 5000.
  EXPECT_EQ(Account(), 25000) << "the royalty once";
  // The other workstation's text stays the title's abstract, and nothing from here is added to it.
  EXPECT_EQ(TitleAbstract(emil), u"Dort bestätigt."_s);
  EXPECT_EQ(Waiting(), 1);
}

} // namespace
