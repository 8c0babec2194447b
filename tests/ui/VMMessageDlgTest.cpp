#include "UiTest.h"

#include "support/gui/ScannerKeys.h"
#include "ui/VMMessageDlg.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBoxWidth = 480;
constexpr int kBoxHeight = 239;

class VMMessageDlgTest : public UiTest {};

TEST_F(VMMessageDlgTest, ReturnsTheNumberOfThePressedButton) {
  struct Case {
    QString caption2;
    QString caption3;
    int press;
  };
  const Case cases[] = {{{}, {}, 1},
                        {u"Abbruch"_s, {}, 1},
                        {u"Abbruch"_s, {}, 2},
                        {u"Nein"_s, u"Abbruch"_s, 1},
                        {u"Nein"_s, u"Abbruch"_s, 2},
                        {u"Nein"_s, u"Abbruch"_s, 3},
                        {{}, u"Abbruch"_s, 3}};
  for (const Case& c : cases) {
    dialogs.ExpectMessage(u"Wirklich löschen ?"_s, c.press);
    VMMessageDlg box(u"Wirklich löschen ?"_s, u"Ja, löschen"_s, c.caption2, c.caption3, nullptr);
    EXPECT_EQ(box.DoModal(), c.press)
        << c.press << " of " << qPrintable(c.caption2) << "/" << qPrintable(c.caption3);
  }
}

TEST_F(VMMessageDlgTest, ButtonsStandRightToLeftInTheBottomRow) {
  VMMessageDlg box(u"Text"_s, u"Eins"_s, QString(), u"Drei"_s, nullptr);
  box.show();
  ASSERT_EQ(box.size(), QSize(kBoxWidth, kBoxHeight));
  EXPECT_EQ(box.GetDlgItem(VMMessageDlg::kButton1)->geometry(),
            QRect(kBoxWidth - 155, kBoxHeight - 42, 135, 25));
  EXPECT_EQ(box.GetDlgItem(VMMessageDlg::kButton3)->geometry(),
            QRect(kBoxWidth - 445, kBoxHeight - 42, 135, 25));
  // No second caption: a gap where its button would be.
  EXPECT_FALSE(box.GetDlgItem(VMMessageDlg::kButton2)->isVisible());
  EXPECT_TRUE(box.GetDlgItem(VMMessageDlg::kButton3)->isVisible());
  EXPECT_EQ(box.GetDlgItem(VMDialog::kMinimizeButton), nullptr);
  EXPECT_EQ(box.focusWidget(), box.GetDlgItem(VMMessageDlg::kButton1));
}

TEST_F(VMMessageDlgTest, SoundTellsANoticeFromAQuestion) {
  VMMessageDlg notice(u"Gespeichert."_s, u"OK"_s, QString(), QString(), nullptr);
  notice.show();
  VMMessageDlg question(u"Speichern ?"_s, u"Ja"_s, u"Nein"_s, QString(), nullptr);
  question.show();
  EXPECT_EQ(platform.beeps(), (std::vector<unsigned>{MB_ICONASTERISK, MB_ICONQUESTION}));
}

// Escape and the close box do nothing, but where the first answer is "Abbruch" (or the caller lets
// them give the first answer under another caption): they give it.
TEST_F(VMMessageDlgTest, EscapeAndCloseBoxGiveOnlyAnAbbruchThatStandsFirst) {
  struct Case {
    QString first;
    QString second;
    bool escapeAnswers; // AnswerEscapeWith(1)
    int result;
  };
  const Case cases[] = {
      {u"Fortsetzen"_s, u"Abbruch"_s, false, 0},
      {u"Abbruch"_s, u"Fortsetzen"_s, false, 1},
      {u"Nein"_s, u"Ja"_s, false, 0},
      {u"Nein"_s, u"Ja"_s, true, 1},
  };
  for (const Case& c : cases) {
    for (const bool closeBox : {false, true}) {
      SCOPED_TRACE(c.first.toStdString() + (closeBox ? ", close box" : ", Escape"));
      dialogs.Expect<VMMessageDlg>([closeBox](VMMessageDlg& box) {
        if (closeBox) {
          box.close();
        } else {
          SendKey(box.focusWidget(), Qt::Key_Escape);
        }
        if (box.isVisible()) ScriptedDialogs::Press(box, VMMessageDlg::kButton2);
      });
      VMMessageDlg box(u"Fortsetzen ?"_s, c.first, c.second, QString(), nullptr);
      if (c.escapeAnswers) box.AnswerEscapeWith(1);
      EXPECT_EQ(box.DoModal(), c.result > 0 ? c.result : 2);
    }
  }
}

// A scan that reaches a question answers nothing: its keys come faster than anyone types, and the
// box drops them, its Enter and a blank behind a code included. An Enter typed later answers, as
// does a key typed on its own.
TEST_F(VMMessageDlgTest, AScanAnswersNoQuestion) {
  ScannerKeys keys;
  for (const QString& scan : {u"-000001\r"_s, u"+000090 \r"_s, u"$000003\r"_s}) {
    SCOPED_TRACE(scan.toStdString());
    dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
      const unsigned long long scanEnd = keys.Post(scan);
      EXPECT_TRUE(keys.StaysUntilALaterEnter(box, scanEnd));
    });
    VMMessageDlg box(u"Ausleihe abbrechen oder fortsetzen ?"_s, u"Abbrechen"_s, u"Fortsetzen"_s,
                     QString(), nullptr);
    EXPECT_EQ(box.DoModal(), 1);
  }
  dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
    keys.Post(u"\r"_s);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(box.isVisible());
  });
  VMMessageDlg box(u"Weiter ?"_s, u"Ja"_s, u"Nein"_s, QString(), nullptr);
  EXPECT_EQ(box.DoModal(), 1);
}

TEST_F(VMMessageDlgTest, EnterPressesTheFocusedButton) {
  dialogs.Expect<VMMessageDlg>(
      [](VMMessageDlg& box) { SendKey(box.focusWidget(), Qt::Key_Return); });
  VMMessageDlg first(u"Weiter ?"_s, u"Ja"_s, u"Nein"_s, QString(), nullptr);
  EXPECT_EQ(first.DoModal(), 1);

  dialogs.Expect<VMMessageDlg>([](VMMessageDlg& box) {
    QWidget* second = box.GetDlgItem(VMMessageDlg::kButton2);
    second->setFocus();
    SendKey(second, Qt::Key_Return);
  });
  VMMessageDlg other(u"Weiter ?"_s, u"Ja"_s, u"Nein"_s, QString(), nullptr);
  EXPECT_EQ(other.DoModal(), 2);
}

TEST_F(VMMessageDlgTest, IsbnMessageOfTheDialogBase) {
  dialogs.ExpectMessage(u"Die ISBN (oder ISSN) ist fehlerhaft. Prüfen Sie bitte Ihre Eingabe. "
                        u"Eventuell liegt auch ein Druckfehler vor."_s,
                        1);
  VMMessageDlg owner(u"x"_s, u"OK"_s, QString(), QString(), nullptr);
  owner.PostMessage(WM_USER + 2);
  EXPECT_EQ(dialogs.Pending(), 1u) << "posted: it waits for the current handler";
  RunQueuedCalls();
  EXPECT_EQ(dialogs.Pending(), 0u);
}

} // namespace

namespace {

// The first and the last row with a dark pixel in the text column above the buttons.
std::pair<int, int> TextRows(VMMessageDlg& box) {
  box.show();
  const QImage image = box.grab().toImage();
  int first = -1;
  int last = -1;
  for (int y = 0; y < box.height() - 42; ++y) {
    for (int x = 15; x < 463; ++x) {
      if (image.pixelColor(x, y).lightness() < 100) {
        first = first < 0 ? y : first;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST_F(VMMessageDlgTest, TextSitsAQuarterOfTheFreeHeightDown) {
  // One line of cell height 20: (160 - 20) / 4 = 35 pixels below the top at 15.
  VMMessageDlg shortText(u"Kurz"_s, u"OK"_s, QString(), QString(), nullptr);
  const int shortTop = TextRows(shortText).first;
  EXPECT_GE(shortTop, 50);
  EXPECT_LT(shortTop, 50 + 8);

  // Eight lines need more than 160 pixels at height 20: the smaller font from y = 10, with only a
  // few pixels left over for the quarter.
  VMMessageDlg longText(u"1\n2\n3\n4\n5\n6\n7\n8"_s, u"OK"_s, QString(), QString(), nullptr);
  const auto [longTop, longBottom] = TextRows(longText);
  EXPECT_GE(longTop, 10);
  EXPECT_LT(longTop, 10 + 8);
  // At height 20 the eight lines would reach the bottom of the text rectangle (175).
  EXPECT_LE(longBottom, 165);
}

// A text too long even for the smaller font (a list of rows whose references were emptied) makes
// the box taller: every line stands in the text panel, none behind the buttons or above the box.
TEST_F(VMMessageDlgTest, ATextTooLongForTheBoxMakesItTaller) {
  QStringList lines;
  for (int line = 1; line <= 14; ++line)
    lines << QString::number(line);
  VMMessageDlg box(lines.join(u'\n'), u"OK"_s, QString(), QString(), nullptr);
  EXPECT_GT(box.height(), kBoxHeight);
  const auto [top, bottom] = TextRows(box);
  EXPECT_GE(top, 10);
  // The panel of the buttons begins ten pixels above them.
  EXPECT_LT(bottom, box.height() - 52);
  EXPECT_EQ(box.GetDlgItem(VMMessageDlg::kButton1)->geometry().top(), box.height() - 42);
}

} // namespace
