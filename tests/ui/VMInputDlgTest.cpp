/*
 * Checks VMInputDlg, a prompt with one line edit. DoModal returns IDOK or IDCANCEL, and Value()
 * gives the edited text, even when it is empty. Each dialogs.Expect registers a scripted handler
 * before DoModal opens the prompt. Shown, the prompt has a fixed size, no minimize button and the
 * standard OK and Cancel places.
 */
#include "ui/VMInputDlg.h"

#include "UiTest.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class VMInputDlgTest : public UiTest {};

TEST_F(VMInputDlgTest, OkGivesTheEnteredTextAndCancelNothing) {
  // The handler checks the initial text and the length limit from the constructor's third
  // argument. Then Return in the edit presses OK.
  dialogs.Expect<VMInputDlg>([](VMInputDlg& prompt) {
    auto* edit = qobject_cast<QLineEdit*>(prompt.GetDlgItem(VMInputDlg::kEdit));
    EXPECT_EQ(edit->text(), u"1,95583"_s);
    EXPECT_EQ(edit->maxLength(), 10);
    ScriptedDialogs::SetText(prompt, VMInputDlg::kEdit, u"2,5"_s);
    SendKey(edit, Qt::Key_Return);
  });
  VMInputDlg rate(u"Geben Sie den Umrechnungskurs ein:"_s, u"1,95583"_s, 10, nullptr);
  EXPECT_EQ(rate.DoModal(), IDOK);
  EXPECT_EQ(rate.Value(), u"2,5"_s);

  // An empty text is accepted.
  dialogs.Expect<VMInputDlg>([](VMInputDlg& prompt) {
    ScriptedDialogs::SetText(prompt, VMInputDlg::kEdit, QString());
    ScriptedDialogs::Press(prompt, IDOK);
  });
  VMInputDlg name(u"Name:"_s, u"alt"_s, 20, nullptr);
  EXPECT_EQ(name.DoModal(), IDOK);
  EXPECT_TRUE(name.Value().isEmpty());

  dialogs.Expect<VMInputDlg>([](VMInputDlg& prompt) { ScriptedDialogs::Press(prompt, IDCANCEL); });
  VMInputDlg cancelled(u"Name:"_s, QString(), 20, nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(VMInputDlgTest, LooksLikeTheMessageBox) {
  VMInputDlg prompt(u"Geben Sie den Umrechnungskurs ein:"_s, QString(), 10, nullptr);
  prompt.show();
  EXPECT_EQ(prompt.size(), QSize(456, 239));
  EXPECT_EQ(prompt.GetDlgItem(VMDialog::kMinimizeButton), nullptr);
  // OK and Cancel take VMDialog's standard places, 220 and 115 from the right edge and 42 from the
  // bottom.
  EXPECT_EQ(prompt.GetDlgItem(IDOK)->geometry(), QRect(456 - 220, 239 - 42, 95, 25));
  EXPECT_EQ(prompt.GetDlgItem(IDCANCEL)->geometry(), QRect(456 - 115, 239 - 42, 95, 25));
  // One panel colour over the header and body area: no title band of its own.
  const QImage image = prompt.grab().toImage();
  EXPECT_EQ(image.pixelColor(440, 20), image.pixelColor(440, 140));
  EXPECT_EQ(prompt.DescriptiveText(), u"Geben Sie den Umrechnungskurs ein:"_s);
}

} // namespace
