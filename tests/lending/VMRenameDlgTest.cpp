/*
 * Drives VMRenameDlg through scripted dialogs. Each test builds the dialog over a list of old
 * names and an output list, then registers a handler that works the list, the new-name edit and
 * the buttons while DoModal runs. Afterwards it checks the return code and the names written back.
 * The list shows the old names sorted. Once a new name is taken, an entry reads "old --> new",
 * unless the new name equals the old one. Questions the dialog raises are queued beforehand, each
 * with the button that answers it.
 */
#include "LendingTest.h"

#include "lending/VMRenameDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Returns the text of every row in row order, so assertions see both the order and the "old -->
// new" form of each entry.
QStringList RenameListTexts(VMRenameDlg& dlg) {
  auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(VMRenameDlg::kList));
  QStringList texts;
  for (int row = 0; row < list->count(); ++row)
    texts << list->item(row)->text();
  return texts;
}

// Selects the entry whose text is entry, types name and takes it over.
void TakeNewName(VMRenameDlg& dlg, const QString& entry, const QString& name) {
  auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(VMRenameDlg::kList));
  const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
  // ASSERT_EQ returns only from this helper when the entry is not found exactly once, so the
  // calling handler goes on with its next steps.
  ASSERT_EQ(found.size(), 1) << entry.toStdString();
  list->setCurrentItem(found.first());
  // The name is typed first because the take button copies the edit's text into the entry that is
  // current at the moment of the press.
  ScriptedDialogs::SetText(dlg, VMRenameDlg::kNewNameEdit, name);
  ScriptedDialogs::Press(dlg, VMRenameDlg::kTakeButton);
}

// Question raised on OK when some group entries have no new name. Answered with 2 the dialog goes
// on to the next check; answered with 1 it stays open, as the tests below use it.
const QString kNoNewNames = u"Zu einigen Gruppen wurden keine neuen Bezeichnungen eingegeben. "
                            u"Wenn Sie fortfahren, behalten diese Gruppen ihre alte Bezeichnung."_s;
// Refusal for groups sharing a new name; unlike the class variant in
// EqualNewNamesBlockGroupsButNotClasses it keeps the dialog from closing.
const QString kEqualGroups =
    u"Es gibt Gruppen mit gleicher neuer Bezeichnung. Dies ist nicht zulässig."_s;

// The first run of digits is raised by one and written without leading zeros ("07c" gives "8c",
// "009" gives "10"), and only that run changes ("10/2" gives "11/2"). A name without digits gets
// "1" appended, and an empty name stays empty. A run past the 32-bit range still counts up
// ("99999999999" gives "100000000000").
TEST(IncrementNumberTest, RaisesTheFirstNumberOfAName) {
  const struct {
    QString name;
    QString incremented;
  } cases[] = {
      {u"5a"_s, u"6a"_s},
      {u"Klasse 9b"_s, u"Klasse 10b"_s},
      {u"07c"_s, u"8c"_s},
      {u"10/2"_s, u"11/2"_s},
      {u"Abgänger"_s, u"Abgänger1"_s},
      {QString(), QString()},
      {u"Raum 40000"_s, u"Raum 40001"_s},
      {u"Raum 99999999999"_s, u"Raum 100000000000"_s},
      {u"Jg. 009 B"_s, u"Jg. 10 B"_s},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VMRenameDlg::IncrementNumber(c.name), c.incremented) << c.name.toStdString();
}

// The list sorts the old names, but the output keeps the caller's order, so newNames[i] is the new
// name of oldNames[i].
TEST_F(LendingTest, AutomaticNamesShowInTheCallersOrder) {
  const QStringList oldNames{u"7b"_s, u"5a"_s, u"6c"_s};
  QStringList newNames;
  VMRenameDlg dlg(oldNames, newNames, VMRenameDlg::kClasses, &caller);
  dialogs.Expect<VMRenameDlg>([](VMRenameDlg& rename) {
    EXPECT_EQ(RenameListTexts(rename), (QStringList{u"5a"_s, u"6c"_s, u"7b"_s}));
    ScriptedDialogs::Press(rename, VMRenameDlg::kAutoButton);
    // Straight after the auto button the rows stand in the caller's order, each first number
    // raised by one.
    EXPECT_EQ(RenameListTexts(rename),
              (QStringList{u"7b --> 8b"_s, u"5a --> 6a"_s, u"6c --> 7c"_s}));
    // A name given back its old name shows no arrow; the list is sorted again.
    TakeNewName(rename, u"6c --> 7c"_s, u"6c"_s);
    EXPECT_EQ(RenameListTexts(rename), (QStringList{u"5a --> 6a"_s, u"6c"_s, u"7b --> 8b"_s}));
    ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The entry given back its old name is written out as that name, not left empty.
  EXPECT_EQ(newNames, (QStringList{u"8b"_s, u"6a"_s, u"6c"_s}));
}

// Return in the new-name edit takes the name just as the take button does; selecting a row fills
// the old-name edit with that entry.
TEST_F(LendingTest, EnterInTheNewNameTakesTheName) {
  const QStringList oldNames{u"5a"_s};
  QStringList newNames;
  VMRenameDlg dlg(oldNames, newNames, VMRenameDlg::kClasses, &caller);
  dialogs.Expect<VMRenameDlg>([](VMRenameDlg& rename) {
    qobject_cast<QListWidget*>(rename.GetDlgItem(VMRenameDlg::kList))->setCurrentRow(0);
    auto* edit = qobject_cast<QLineEdit*>(rename.GetDlgItem(VMRenameDlg::kNewNameEdit));
    EXPECT_EQ(qobject_cast<QLineEdit*>(rename.GetDlgItem(VMRenameDlg::kOldNameEdit))->text(),
              u"5a"_s);
    edit->setText(u"6a"_s);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event goes to the edit itself, as a key press would while the edit has focus.
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(RenameListTexts(rename), QStringList{u"5a --> 6a"_s});
    ScriptedDialogs::Press(rename, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Group names compare without regard to case. "lese-ag" for one entry equals "Lese-AG", which the
// other entry keeps because it has no new name.
TEST_F(LendingTest, ANameLeftOutKeepsItsOldNameAndCountsAmongTheNewOnes) {
  const QStringList oldNames{u"Lese-AG"_s, u"Schach"_s};
  QStringList newNames;
  VMRenameDlg dlg(oldNames, newNames, VMRenameDlg::kGroups, &caller);
  dialogs.Expect<VMRenameDlg>([&](VMRenameDlg& rename) {
    TakeNewName(rename, u"Schach"_s, u"lese-ag"_s);
    // Expectations are queued in the order the dialog raises them: first the missing-names
    // question, answered 2 to go on, then the equal-names refusal.
    dialogs.ExpectMessage(kNoNewNames, 2);
    dialogs.ExpectMessage(kEqualGroups, 1);
    ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
    // newNames is already filled while the dialog is still open: the entry left out counts under
    // its old name, and that is where the clash comes from.
    EXPECT_EQ(newNames, (QStringList{u"Lese-AG"_s, u"lese-ag"_s}));
    // "Abbruch" on the question keeps the dialog as it is.
    TakeNewName(rename, u"Schach --> lese-ag"_s, QString());
    dialogs.ExpectMessage(kNoNewNames, 1);
    ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
    ScriptedDialogs::Press(rename, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Auto on "5a" and "5A" gives "6a" and "6A". Groups count these as equal and refuse them, whereas
// three classes all named "6" are only asked about and then accepted.
TEST_F(LendingTest, EqualNewNamesBlockGroupsButNotClasses) {
  const QStringList groups{u"5a"_s, u"5A"_s};
  QStringList newGroupNames;
  VMRenameDlg groupDlg(groups, newGroupNames, VMRenameDlg::kGroups, &caller);
  dialogs.Expect<VMRenameDlg>([this](VMRenameDlg& rename) {
    ScriptedDialogs::Press(rename, VMRenameDlg::kAutoButton);
    dialogs.ExpectMessage(kEqualGroups, 1);
    ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
    ScriptedDialogs::Press(rename, IDCANCEL);
  });
  EXPECT_EQ(groupDlg.DoModal(), IDCANCEL);

  const QStringList classes{u"5a"_s, u"5b"_s, u"5c"_s};
  QStringList newClassNames;
  VMRenameDlg classDlg(classes, newClassNames, VMRenameDlg::kClasses, &caller);
  dialogs.Expect<VMRenameDlg>([this](VMRenameDlg& rename) {
    for (const QString& entry : {u"5a"_s, u"5b"_s, u"5c"_s})
      TakeNewName(rename, entry, u"6"_s);
    // One question for the first name and one for the second; the third has no later twin.
    dialogs.ExpectMessage(u"Es gibt Klassen mit gleicher neuer Bezeichnung !"_s, 2);
    dialogs.ExpectMessage(u"Es gibt Klassen mit gleicher neuer Bezeichnung !"_s, 2);
    // Answering both questions with 2 lets the classes keep their equal new names and closes the
    // dialog with IDOK.
    ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
  });
  ASSERT_EQ(classDlg.DoModal(), IDOK);
  EXPECT_EQ(newClassNames, (QStringList{u"6"_s, u"6"_s, u"6"_s}));
}

// A quote in a new name is refused by a system message and the entry stays unchanged. Auto raises
// the 50-character name "x…x99" to "x…x100", which has 51 characters, so OK is refused by the
// length message.
TEST_F(LendingTest, NewNamesMustBeDesignations) {
  const QString longName = QString(48, u'x') + u"99"_s;
  const QStringList oldNames{longName, u"5a"_s};
  QStringList newNames;
  VMRenameDlg dlg(oldNames, newNames, VMRenameDlg::kClasses, &caller);
  dialogs.Expect<VMRenameDlg>([&](VMRenameDlg& rename) {
    TakeNewName(rename, u"5a"_s, u"6\"a"_s);
    // The first sorted row still reads plain "5a", so the quoted name was not taken.
    EXPECT_EQ(RenameListTexts(rename).first(), u"5a"_s);
    ScriptedDialogs::Press(rename, VMRenameDlg::kAutoButton);
    ScriptedDialogs::Press(rename, VMDialog::kSecondOK);
    EXPECT_TRUE(rename.isVisible());
    ScriptedDialogs::Press(rename, IDCANCEL);
  });
  // Both system messages are answered from the platform queue, not by the scripted handler, so two
  // answers are queued before the run.
  platform.queueMessageAnswer(IDOK);
  platform.queueMessageAnswer(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(platform.messages().size(), 2u);
  EXPECT_EQ(platform.messages()[0].text,
            u"Geben Sie in Bezeichnungen  keine einfachen oder doppelten Anführungszeichen ein."_s);
  EXPECT_EQ(platform.messages()[1].text,
            u"Geben Sie für Bezeichnungen  nicht mehr als 50 Zeichen ein."_s);
}

} // namespace
