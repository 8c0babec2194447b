/*
 * Tests the value dialog: a prompt, an edit field and up to six radio buttons, one for each
 * alternative. Value gives the edit text trimmed. Choice gives the checked alternative counted
 * from 1. A blank value brings a message and keeps the dialog open.
 */
#include "ui/VMValueDlg.h"

#include "UiTest.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

class VMValueDlgTest : public UiTest {};

// The index is 0-based into kChoiceIds, unlike dlg.Choice(), which counts from 1.
QRadioButton* Choice(VMValueDlg& dlg, size_t index) {
  return qobject_cast<QRadioButton*>(dlg.GetDlgItem(VMValueDlg::kChoiceIds[index]));
}

TEST_F(VMValueDlgTest, GivesTheTrimmedValueAndTheChosenAlternative) {
  dialogs.Expect<VMValueDlg>([this](VMValueDlg& dlg) {
    EXPECT_TRUE(Choice(dlg, 0)->isChecked());
    ScriptedDialogs::SetText(dlg, VMValueDlg::kEdit, u"   "_s);
    dialogs.ExpectMessage(u"Geben Sie bitte einen Wert ein oder brechen Sie ab !"_s, 1);
    ScriptedDialogs::Press(dlg, IDOK);
    EXPECT_TRUE(dlg.isVisible());
    ScriptedDialogs::SetText(dlg, VMValueDlg::kEdit, u"  3-12-345 "_s);
    // The third button, index 2, is clicked, so dlg.Choice() reports 3.
    Choice(dlg, 2)->click();
    ScriptedDialogs::Press(dlg, IDOK);
  });
  VMValueDlg dlg(u"Suche nach:"_s, {u"Mediencode"_s, u"ISBN"_s, u"Inventarnummer"_s}, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.Value(), u"3-12-345"_s);
  EXPECT_EQ(dlg.Choice(), 3);

  dialogs.Expect<VMValueDlg>([](VMValueDlg& value) { ScriptedDialogs::Press(value, IDCANCEL); });
  VMValueDlg cancelled(u"Suche nach:"_s, {u"Mediencode"_s, u"ISBN"_s}, nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(VMValueDlgTest, TheFirstTwoAlternativesAlwaysShow) {
  VMValueDlg dlg(u"Wert:"_s, {QString(), QString(), u"drei"_s, QString(), u"fünf"_s}, nullptr);
  dlg.show();
  // The first two buttons show even with empty captions. Later empty captions hide, and so does
  // the sixth, for which no caption was given.
  const bool visible[] = {true, true, true, false, true, false};
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(Choice(dlg, i)->isVisible(), visible[i]) << i;
  EXPECT_EQ(Choice(dlg, 4)->text(), u"fünf"_s);
}

} // namespace
