#include "CodeFieldsDlg.h"
#include "TestDlg.h"
#include "UiTest.h"
#include "support/gui/ScannerKeys.h"
#include "ui/VMHelpDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class VMDialogKeysTest : public UiTest {};

// Where codes are taken, a scan typed into any field goes to the code field, and the field keeps
// the text it had: keys faster than anyone types, four in a row, or a code's prefix typed where a
// field of digits or a date cannot hold it. What a hand types stays where it is typed.
TEST_F(VMDialogKeysTest, AScanTypedIntoAFieldGoesToTheCodeFieldAndTheFieldKeepsItsText) {
  constexpr unsigned long long kScan = ScannerKeys::kScanPace;
  constexpr unsigned long long kHand = 300;
  constexpr int kAll = -1;
  struct Case {
    const char* name;
    QLineEdit* CodeFieldsDlg::*field;
    QString before;
    int caret; // kAll: the whole text selected
    QString keys;
    unsigned long long pace;
    QString code;
    QString after;
  };
  const QString date = u"21.12.2026"_s;
  const Case cases[] = {
      {"a scan into digits", &CodeFieldsDlg::digits, u"7"_s, kAll, u"-000901\r"_s, kScan,
       u"-000901"_s, u"7"_s},
      {"a scan inside a date", &CodeFieldsDlg::date, date, 3, u"$000003\r"_s, kScan, u"$000003"_s,
       date},
      {"a scan into free text", &CodeFieldsDlg::text, u"Kä"_s, 2, u"+000090\r"_s, kScan,
       u"+000090"_s, u"Kä"_s},
      {"a card typed by hand into digits", &CodeFieldsDlg::digits, u"7"_s, 1, u"+00"_s, kHand,
       u"+00"_s, u"7"_s},
      {"a copy's code typed by hand where a date begins", &CodeFieldsDlg::date, date, kAll,
       u"-00"_s, kHand, u"-00"_s, date},
      {"a card typed by hand inside a date", &CodeFieldsDlg::date, date, 3, u"+00"_s, kHand,
       u"+00"_s, date},
      {"a date's separator typed by hand", &CodeFieldsDlg::date, u"21"_s, 2, u"-12"_s, kHand,
       QString(), u"21-12"_s},
      {"digits typed by hand", &CodeFieldsDlg::digits, u"7"_s, kAll, u"21"_s, kHand, QString(),
       u"21"_s},
      {"three keys at once", &CodeFieldsDlg::text, QString(), 0, u"123"_s, kScan, QString(),
       u"123"_s},
      {"free text typed by hand", &CodeFieldsDlg::text, QString(), 0, u"Meier"_s, kHand, QString(),
       u"Meier"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScannerKeys keys;
    CodeFieldsDlg dlg;
    dlg.show();
    dlg.activateWindow();
    QLineEdit* field = dlg.*c.field;
    field->setText(c.before);
    field->setFocus();
    if (c.caret == kAll) {
      field->selectAll();
    } else {
      field->setCursorPosition(c.caret);
    }
    keys.Post(c.keys, ScannerKeys::kScanStart, c.pace);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_EQ(dlg.code->text(), c.code);
    EXPECT_EQ(field->text(), c.after);
    EXPECT_EQ(dlg.focusWidget(), c.code.isEmpty() ? field : dlg.code);
  }
}

// Enter in a field of digits or a date goes back to the code field; in a field of free text it
// walks on as everywhere. A code's character typed in a field's context menu closes the menu
// and goes to the code field with the keys typed behind it (a scan waits behind the menu as
// behind any box: ScanReaderTest).
TEST_F(VMDialogKeysTest, EnterAndContextMenusWhereCodesAreTaken) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  ScannerKeys keys;
  CodeFieldsDlg dlg;
  dlg.show();
  dlg.activateWindow();
  for (QLineEdit* field : {dlg.digits, dlg.date}) {
    field->setFocus();
    SendKey(field, Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), dlg.code);
  }
  dlg.text->setFocus();
  SendKey(dlg.text, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), dlg.code);
  SendKey(dlg.code, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), dlg.digits);

  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, dlg.text->rect().center(),
                              dlg.text->mapToGlobal(dlg.text->rect().center()));
  QApplication::sendEvent(dlg.text, &menuEvent);
  auto* menu = qobject_cast<QMenu*>(keys.FocusWindow());
  ASSERT_NE(menu, nullptr);
  keys.Post(u"-000001"_s);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(dlg.code->text(), u"-000001"_s);
  EXPECT_EQ(dlg.text->text(), QString());
}

TEST_F(VMDialogKeysTest, F1PressesHelpAfterTheCurrentHandler) {
  TestDlg dlg({IDOK, VMDialog::kHelpButton});
  dlg.show();
  SendKey(&dlg, Qt::Key_F1);
  EXPECT_EQ(dlg.commands, std::vector<int>{VMDialog::kHelpCommand});
  dialogs.Expect<VMHelpDlg>([](VMHelpDlg& help) { ScriptedDialogs::Press(help, IDCANCEL); });
  RunQueuedCalls();
  EXPECT_EQ(dlg.commands, (std::vector<int>{VMDialog::kHelpCommand, VMDialog::kHelpButton}));

  TestDlg noHelp({IDOK});
  noHelp.show();
  SendKey(&noHelp, Qt::Key_F1);
  RunQueuedCalls();
  EXPECT_EQ(noHelp.commands, std::vector<int>{VMDialog::kHelpCommand});
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

TEST_F(VMDialogKeysTest, DeskKeysSendTheirCommands) {
  TestDlg dlg({IDOK});
  auto* edit = dlg.AddEdit(400, 0);
  dlg.show();
  edit->setFocus();
  for (int key = Qt::Key_F4; key <= Qt::Key_F8; ++key) {
    SendKey(edit, key);
  }
  EXPECT_EQ(dlg.commands, (std::vector<int>{731, 732, 733, 734, 735}));
  EXPECT_TRUE(platform.beeps().empty());
}

TEST_F(VMDialogKeysTest, ShiftAndAltEnterPressTheSecondOk) {
  struct Case {
    std::initializer_list<int> buttons;
    Qt::KeyboardModifier modifier;
    int expected;
  };
  const Case cases[] = {
      {{IDOK, VMDialog::kSecondOK}, Qt::ShiftModifier, VMDialog::kSecondOK},
      {{IDOK, VMDialog::kSecondOK}, Qt::AltModifier, VMDialog::kSecondOK},
      {{IDOK}, Qt::AltModifier, IDOK},
      {{IDOK}, Qt::ShiftModifier, IDOK},
  };
  for (const Case& c : cases) {
    TestDlg dlg(c.buttons);
    auto* edit = dlg.AddEdit(400, 3);
    dlg.show();
    edit->setFocus();
    SendKey(edit, Qt::Key_Return, c.modifier);
    EXPECT_EQ(dlg.commands, std::vector<int>{c.expected});
  }
  // A focused push button does not swallow the key either.
  TestDlg dlg({IDOK, VMDialog::kSecondOK});
  dlg.show();
  SendKey(dlg.GetDlgItem(IDOK), Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(dlg.commands, std::vector<int>{VMDialog::kSecondOK});
}

TEST_F(VMDialogKeysTest, ShiftEnterWithoutAnyOkBeeps) {
  TestDlg dlg({IDCANCEL});
  dlg.show();
  SendKey(&dlg, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(dlg.commands.empty());
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

TEST_F(VMDialogKeysTest, EnterPressesOkOrTheSecondOk) {
  TestDlg withOk({IDOK, IDCANCEL});
  auto* edit = withOk.AddEdit(400, 3);
  withOk.show();
  edit->setFocus();
  SendKey(edit, Qt::Key_Return);
  EXPECT_EQ(withOk.commands, std::vector<int>{IDOK});
  EXPECT_FALSE(withOk.isVisible());
  EXPECT_EQ(withOk.result(), IDOK);

  TestDlg with564({VMDialog::kSecondOK, IDCANCEL});
  auto* edit564 = with564.AddEdit(400, 3);
  with564.show();
  edit564->setFocus();
  SendKey(edit564, Qt::Key_Return);
  EXPECT_EQ(with564.commands, std::vector<int>{VMDialog::kSecondOK});
  // Nobody handled the second OK: a plain beep.
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_OK});
}

TEST_F(VMDialogKeysTest, EnterMovesToTheNextEntryFieldWhenTheSettingsSaySo) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  TestDlg dlg({VMDialog::kSecondOK, IDCANCEL});
  QLineEdit* first = dlg.AddEdit(400, 0);
  QLineEdit* disabled = dlg.AddEdit(401, 1);
  QLineEdit* hidden = dlg.AddEdit(402, 2);
  QLineEdit* readOnly = dlg.AddEdit(403, 3);
  disabled->setEnabled(false);
  hidden->hide();
  readOnly->setReadOnly(true);
  readOnly->setText(u"fest"_s);
  dlg.show();

  first->setFocus();
  SendKey(first, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), readOnly);
  EXPECT_EQ(readOnly->selectedText(), u"fest"_s);
  // From the last field the walk wraps to the first.
  SendKey(readOnly, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), first);
  EXPECT_TRUE(dlg.commands.empty());

  // Alt+Enter still presses the second OK.
  SendKey(first, Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(dlg.commands, std::vector<int>{VMDialog::kSecondOK});
}

TEST_F(VMDialogKeysTest, ARegisteredMultiLineFieldTakesEnterAsAOneLineFieldDoes) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  TestDlg dlg({VMDialog::kSecondOK, IDCANCEL});
  QLineEdit* first = dlg.AddEdit(400, 0);
  auto* wrapped = new QPlainTextEdit;
  dlg.AddControl(401, wrapped, QRect(100, 80, 80, 24));
  dlg.AdoptTavEdit(wrapped, 2, 0);
  dlg.show();

  first->setFocus();
  SendKey(first, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), wrapped);
  // Its text is one line that only wraps: Enter moves on and adds no line break.
  SendKey(wrapped, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), first);
  EXPECT_TRUE(wrapped->toPlainText().isEmpty());
}

// A multi-line edit is an edit like any other: the walk reaches it. Enter inside it makes a new
// line, so however the keyboard reaches it (Enter's walk, Shift+Tab back, a click) the caret goes
// behind its text instead of selecting it: the next Enter would replace the text. Tab and
// Shift+Tab walk on, and leaving it leaves nothing of it selected. A read-only multi-line box only
// shows a text: the walk passes it by.
TEST_F(VMDialogKeysTest, EveryMultiLineEditIsInTheWalkAndKeepsItsOwnEnter) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  TestDlg dlg({VMDialog::kSecondOK, IDCANCEL});
  QLineEdit* first = dlg.AddEdit(400, 0);
  auto* lines = new QPlainTextEdit(u"Hauptstraße 1\n12345 Altenbrück"_s);
  dlg.AddControl(401, lines, QRect(100, 80, 80, 24));
  QLineEdit* last = dlg.AddEdit(402, 3);
  auto* shown = new QPlainTextEdit(u"Hinweis"_s);
  shown->setReadOnly(true);
  dlg.AddControl(403, shown, QRect(100, 140, 80, 24));
  // The selection as (start, end); both are the caret's place when nothing is selected.
  const auto selection = [lines] {
    const QTextCursor cursor = lines->textCursor();
    return std::pair(cursor.selectionStart(), cursor.selectionEnd());
  };
  dlg.show();
  dlg.activateWindow();
  QCoreApplication::processEvents();

  first->setFocus();
  SendKey(first, Qt::Key_Return);
  ASSERT_EQ(dlg.focusWidget(), lines);
  const int end = static_cast<int>(lines->toPlainText().size());
  EXPECT_EQ(selection(), std::pair(end, end));
  SendKey(lines, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), lines);
  EXPECT_EQ(lines->toPlainText(), u"Hauptstraße 1\n12345 Altenbrück\n"_s);
  SendKey(lines, Qt::Key_Tab);
  EXPECT_EQ(dlg.focusWidget(), last);
  SendKey(last, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(dlg.focusWidget(), lines);
  EXPECT_EQ(selection(), std::pair(end + 1, end + 1));
  SendKey(lines, Qt::Key_Return);
  EXPECT_EQ(lines->toPlainText(), u"Hauptstraße 1\n12345 Altenbrück\n\n"_s);
  last->setFocus(Qt::TabFocusReason);
  lines->setFocus(Qt::ShortcutFocusReason);
  EXPECT_EQ(selection(), std::pair(end + 2, end + 2));
  SendKey(lines, Qt::Key_Tab);
  EXPECT_EQ(dlg.focusWidget(), last);
  EXPECT_EQ(selection(), std::pair(end + 2, end + 2));
  SendKey(last, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), first);
  EXPECT_TRUE(dlg.commands.empty());
  EXPECT_TRUE(platform.beeps().empty());
}

TEST_F(VMDialogKeysTest, EnterWithoutAnotherEntryFieldBeeps) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  TestDlg dlg({VMDialog::kSecondOK});
  QLineEdit* only = dlg.AddEdit(400, 0);
  dlg.show();
  only->setFocus();
  SendKey(only, Qt::Key_Return);
  EXPECT_EQ(dlg.focusWidget(), only);
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_OK});
}

TEST_F(VMDialogKeysTest, NextFieldModeOnlyInDialogsWithoutOk) {
  DialogSettings::Set({.recordOpen = true, .returnLikeTab = true, .minimizeButtons = true});
  TestDlg dlg({IDOK, IDCANCEL});
  QLineEdit* first = dlg.AddEdit(400, 0);
  dlg.AddEdit(401, 1);
  dlg.show();
  first->setFocus();
  SendKey(first, Qt::Key_Return);
  EXPECT_EQ(dlg.commands, std::vector<int>{IDOK});
}

TEST_F(VMDialogKeysTest, EscapeAndTheCloseBoxAreCancel) {
  TestDlg dlg({IDOK, IDCANCEL});
  dlg.show();
  SendKey(&dlg, Qt::Key_Escape);
  EXPECT_EQ(dlg.commands, std::vector<int>{IDCANCEL});
  EXPECT_EQ(dlg.result(), IDCANCEL);

  TestDlg closed({IDOK});
  closed.show();
  closed.close();
  EXPECT_EQ(closed.commands, std::vector<int>{IDCANCEL});
  EXPECT_FALSE(closed.isVisible());
}

TEST_F(VMDialogKeysTest, MinimizeButtonMinimizesWithTheSystemSound) {
  TestDlg dlg({IDOK});
  dlg.show();
  auto* button = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(VMDialog::kMinimizeButton));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_TRUE(dlg.isMinimized());
  EXPECT_EQ(platform.systemSounds(), QStringList{u"Minimize"_s});
}

} // namespace
