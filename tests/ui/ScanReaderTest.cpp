#include "ui/ScanReader.h"

#include "CodeFieldsDlg.h"
#include "UiTest.h"
#include "common/SettingsFile.h"
#include "support/TempDir.h"
#include "support/gui/ScannerKeys.h"
#include "ui/VMInputDlg.h"
#include "ui/VMMessageDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class ScanReaderTest : public UiTest {
protected:
  // A key press (or release) as the keyboard stamps it, to the control with the keyboard.
  static void Key(QWidget* receiver, QEvent::Type type, int key, const QString& text,
                  unsigned long long time, bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(receiver, &event);
  }

  // Made before any window, so that it follows them all.
  ScannerKeys keys;
};

// What a hand types, however fast, stays in the field it is typed into: a date typed at 15, 25
// and 35 ms a key and confirmed 0.3 s later, a shelf mark at 25 ms a key, three keys of a scanner
// that no Enter ends, a code's keys whose Enter comes 1.2 s behind; an amount, a date or digits of
// no code the library reads typed at 8 or 20 ms a key with Enter at once. A scan (four keys or
// more of a code's form, faster than 40 ms a key, its Enter at most a second behind) goes whole to
// the code field, and the field typed into keeps its value.
TEST_F(ScanReaderTest, TypingStaysWhereItIsTypedAndAScanGoesWholeToTheCodeField) {
  constexpr unsigned long long kNoEnter = 0;
  struct Case {
    const char* name;
    QLineEdit* CodeFieldsDlg::*field;
    QString keys;
    unsigned long long pace;
    unsigned long long enterAfter; // kNoEnter: none
    QString after;                 // the field's text
    QString code;                  // the code field's
  };
  const QString before = u"21.12.2026"_s;
  const Case cases[] = {
      {"a date at 15 ms", &CodeFieldsDlg::date, u"08.01.2027"_s, 15, 300, u"08.01.2027"_s,
       QString()},
      {"a date at 25 ms", &CodeFieldsDlg::date, u"08.01.2027"_s, 25, 300, u"08.01.2027"_s,
       QString()},
      {"a date at 35 ms", &CodeFieldsDlg::date, u"08.01.2027"_s, 35, 300, u"08.01.2027"_s,
       QString()},
      {"a shelf mark at 25 ms", &CodeFieldsDlg::text, u"kpre 2027"_s, 25, kNoEnter, u"kpre 2027"_s,
       QString()},
      {"three keys of a scanner", &CodeFieldsDlg::text, u"123"_s, 2, kNoEnter, u"123"_s, QString()},
      {"a scan's keys, Enter 200 ms behind", &CodeFieldsDlg::digits, u"4006381333"_s, 8, 200,
       u"4006381333"_s, QString()},
      {"an amount at 20 ms, Enter at once", &CodeFieldsDlg::text, u"2,50"_s, 20, 20, u"2,50"_s,
       QString()},
      {"a date at 20 ms, Enter at once", &CodeFieldsDlg::date, u"01.12.2026"_s, 20, 20,
       u"01.12.2026"_s, QString()},
      {"ten digits at 8 ms, Enter at once, no foreign codes", &CodeFieldsDlg::digits,
       u"4006381333"_s, 8, 8, u"4006381333"_s, QString()},
      {"a scan, Enter 8 ms behind", &CodeFieldsDlg::date, u"$000003"_s, 8, 8, before, u"$000003"_s},
      {"a scan, Enter 80 ms behind", &CodeFieldsDlg::digits, u"+000090"_s, 8, 80, before,
       u"+000090"_s},
      {"a scan, Enter 140 ms behind", &CodeFieldsDlg::text, u"-000901"_s, 30, 140, before,
       u"-000901"_s},
      {"a scan, Enter 200 ms behind", &CodeFieldsDlg::digits, u"+000090"_s, 8, 200, before,
       u"+000090"_s},
      {"a scan, Enter 990 ms behind", &CodeFieldsDlg::text, u"-000901"_s, 8, 990, before,
       u"-000901"_s},
      {"a code's keys, Enter 1.2 s behind", &CodeFieldsDlg::text, u"-000901"_s, 8, 1200,
       u"-000901"_s, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeFieldsDlg dlg;
    dlg.show();
    dlg.activateWindow();
    QLineEdit* field = dlg.*c.field;
    field->setText(before);
    field->setFocus();
    field->selectAll();
    const unsigned long long last = keys.Post(c.keys, ScannerKeys::kScanStart, c.pace);
    if (c.enterAfter != kNoEnter) keys.Post(u"\r"_s, last + c.enterAfter);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_EQ(field->text(), c.after);
    EXPECT_EQ(dlg.code->text(), c.code);
  }
}

// A workstation whose scanner sends no Enter: two codes scanned without one, the second 300 ms
// after the first by the keys' input times, each a scan from the pause after its last key on: each
// goes whole to the code field, read as ended by an Enter, and the text field typed into keeps
// its value. An Enter the scanner sends 200 ms behind a scan all the same goes nowhere: nothing
// more is pressed and the keyboard stays where it was. What has no code's form stays where it was
// typed. Without the setting the same codes are typing, as their Enter never comes.
TEST_F(ScanReaderTest, AScannerWithoutEnterHasItsCodesTakenAtThePauseAfterTheirLastKey) {
  const QString before = u"Notiz"_s;
  for (const bool noEnter : {true, false}) {
    SCOPED_TRACE(noEnter ? "the scanner sends no Enter" : "the workstation does not know");
    g_bScannerWithoutEnter = noEnter;
    CodeFieldsDlg dlg;
    dlg.show();
    dlg.activateWindow();
    QStringList codes;
    QObject::connect(dlg.code, &QLineEdit::textChanged, &dlg, [&codes](const QString& text) {
      if (text.size() == 7) codes.append(text);
    });
    dlg.text->setText(before);
    dlg.text->setFocus();
    unsigned long long last = keys.Post(u"+000090"_s);
    last = keys.Post(u"-000042"_s, last + 300);
    ASSERT_TRUE(ScannerKeys::Deliver());
    if (noEnter) {
      EXPECT_EQ(codes, (QStringList{u"+000090"_s, u"-000042"_s}));
      EXPECT_EQ(dlg.text->text(), before);
      // Each code is read as ended by an Enter, which the dialog takes as its OK.
      EXPECT_EQ(dlg.commands, (std::vector<int>{VMDialog::kSecondOK, VMDialog::kSecondOK}));
      dlg.commands.clear();
      dlg.text->setFocus();
      last = keys.Post(u"+000100"_s, last + 300);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(dlg.commands, std::vector<int>{VMDialog::kSecondOK});
      QWidget* focus = QApplication::focusWidget();
      keys.Post(u"\r"_s, last + 200);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(dlg.code->text(), u"+000100"_s);
      EXPECT_EQ(dlg.commands, std::vector<int>{VMDialog::kSecondOK});
      EXPECT_EQ(QApplication::focusWidget(), focus);
      // An amount, however fast, is no code.
      dlg.text->setFocus();
      keys.Post(u"2,50"_s, last + 2000);
      ASSERT_TRUE(ScannerKeys::Deliver());
      EXPECT_EQ(dlg.text->text(), before + u"2,50"_s);
    } else {
      EXPECT_EQ(codes, QStringList());
      EXPECT_EQ(dlg.text->text(), before + u"+000090-000042"_s);
      EXPECT_EQ(dlg.commands, std::vector<int>());
    }
  }
}

// The reader learns a scanner without Enter from three codes in a row whose Enter never comes,
// each typing where it was typed: the workstation says so once and keeps it in its settings file,
// and the next code is a scan from the pause after its last key on. A code whose Enter comes
// (200 ms behind) between them starts the count anew.
TEST_F(ScanReaderTest, AScannerWithoutEnterIsLearntFromThreeCodesInARowAndSaidOnce) {
  TempDir folder;
  g_strProgramFolder = folder.path();
  CodeFieldsDlg dlg;
  dlg.show();
  dlg.activateWindow();
  dlg.text->setFocus();
  dialogs.ExpectMessage(
      u"Der Barcode-Scanner dieses Arbeitsplatzes sendet nach einem Code kein Enter. TAVIK nimmt "
      u"gescannte Codes deshalb ab jetzt gleich nach ihrer letzten Taste an (abzuschalten an der "
      u"Ausleihtheke: 'Scanner sendet kein Enter')."_s,
      1);
  unsigned long long last = keys.Post(u"+000090"_s);
  last = keys.Post(u"+000100"_s, last + 2000);
  last = keys.Post(u"\r"_s, last + 200);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dlg.code->text(), u"+000100"_s);
  EXPECT_FALSE(g_bScannerWithoutEnter);
  dlg.text->setFocus();
  for (const QString& code : {u"+000110"_s, u"+000120"_s, u"+000130"_s})
    last = keys.Post(code, last + 2000);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dialogs.Pending(), 0U);
  EXPECT_TRUE(g_bScannerWithoutEnter);
  g_bScannerWithoutEnter = false;
  ReadWorkstationSettings();
  EXPECT_TRUE(g_bScannerWithoutEnter);
  EXPECT_EQ(dlg.text->text(), u"+000090+000110+000120+000130"_s);
  dlg.text->setFocus();
  keys.Post(u"-000042"_s, last + 2000);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dlg.code->text(), u"-000042"_s);
  EXPECT_EQ(dlg.text->text(), u"+000090+000110+000120+000130"_s);
}

// The keys the reader holds while it decides are shown behind the caret of the field they were
// typed into, which keeps its text until they are delivered; once they are, nothing is shown. Keys
// typed on a button are shown in the code field, which takes them.
TEST_F(ScanReaderTest, TheKeysHeldAreShownWhereTheyWereTyped) {
  CodeFieldsDlg dlg;
  dlg.show();
  dlg.activateWindow();
  dlg.text->setText(u"Notiz "_s);
  dlg.text->setFocus();
  keys.Post(u"+0000"_s);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(ScanReader::Busy());
  const auto* echo = dlg.text->findChild<QLabel*>(u"heldKeysEcho"_s);
  ASSERT_NE(echo, nullptr);
  EXPECT_TRUE(echo->isVisible());
  EXPECT_EQ(echo->text(), u"+0000"_s);
  EXPECT_EQ(dlg.text->text(), u"Notiz "_s);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_FALSE(echo->isVisible());
  EXPECT_EQ(dlg.text->text(), u"Notiz +0000"_s);

  // Typed on a button: shown in the code field, which takes them.
  dlg.GetDlgItem(IDCANCEL)->setFocus();
  keys.Post(u"M"_s, ScannerKeys::kScanStart + 5000);
  QCoreApplication::sendPostedEvents();
  const auto* inCode = dlg.code->findChild<QLabel*>(u"heldKeysEcho"_s);
  ASSERT_NE(inCode, nullptr);
  EXPECT_EQ(inCode->text(), u"M"_s);
  EXPECT_TRUE(inCode->isVisible());
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dlg.code->text(), u"M"_s);
}

// A key held down a second repeats every 33 ms, and keys typed rolled over (the next pressed
// before the last is released) come faster than 40 ms apart: all of it stays in the field.
TEST_F(ScanReaderTest, AKeyHeldDownAndKeysRolledOverStayInTheField) {
  CodeFieldsDlg dlg;
  dlg.show();
  dlg.activateWindow();
  dlg.date->setFocus();
  unsigned long long time = ScannerKeys::kScanStart;
  for (int repeat = 0; repeat < 30; ++repeat, time += 33)
    Key(dlg.date, QEvent::KeyPress, Qt::Key_1, u"1"_s, time, repeat > 0);
  Key(dlg.date, QEvent::KeyRelease, Qt::Key_1, u"1"_s, time);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dlg.date->text(), QString(30, u'1'));

  dlg.text->setFocus();
  const QString typed = u"kpre"_s;
  time += 1000;
  for (qsizetype i = 0; i < typed.size(); ++i) {
    const QString c(typed[i]);
    Key(dlg.text, QEvent::KeyPress, Qt::Key_A + (typed[i].unicode() - u'a'), c, time + 20 * i);
    if (i > 0) {
      const QString previous(typed[i - 1]);
      Key(dlg.text, QEvent::KeyRelease, Qt::Key_A + (typed[i - 1].unicode() - u'a'), previous,
          time + 20 * i + 5);
    }
  }
  keys.Post(u"\r"_s, time + 20 * typed.size() + 300);
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dlg.text->text(), typed);
  EXPECT_EQ(dlg.code->text(), QString());
}

// No box is answered by a scan, whether its Enter follows at once or up to a second behind: the
// program's message box, the platform's, a field's message (shown by the platform, no window of
// the program's), an input prompt and the platform's file dialog over the dialog stay until a key
// typed later answers them, none of their fields changed, and the scan made meanwhile goes to the
// code field once they are answered.
TEST_F(ScanReaderTest, AScanAnswersNoBoxAndIsTakenOnceTheBoxIsAnsweredByHand) {
  enum class Box { Program, Platform, FieldMessage, InputPrompt, FileDialog };
  struct Case {
    const char* name;
    Box box;
    unsigned long long enterAfter;
  };
  const Case cases[] = {
      {"the program's box, Enter at once", Box::Program, 8},
      {"the program's box, Enter 80 ms behind", Box::Program, 80},
      {"the program's box, Enter 140 ms behind", Box::Program, 140},
      {"the program's box, Enter 600 ms behind", Box::Program, 600},
      {"the platform's box, Enter at once", Box::Platform, 8},
      {"the platform's box, Enter 140 ms behind", Box::Platform, 140},
      {"a field's message, Enter 80 ms behind", Box::FieldMessage, 80},
      {"an input prompt, Enter at once", Box::InputPrompt, 8},
      {"an input prompt, Enter 900 ms behind", Box::InputPrompt, 900},
      {"the platform's file dialog, Enter 140 ms behind", Box::FileDialog, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeFieldsDlg dlg;
    dlg.show();
    dlg.activateWindow();
    dlg.digits->setFocus();
    // Two scans while the box stands, then the box answered by hand: true when it stood through
    // the scans and the answer ended it.
    const auto scanWhileStanding = [&](const std::function<bool()>& stands,
                                       const std::function<void(unsigned long long)>& answer) {
      unsigned long long last = keys.Post(u"+000090"_s);
      last = keys.Post(u"\r"_s, last + c.enterAfter);
      last = keys.Post(u"-000901\r"_s, last + 500);
      EXPECT_TRUE(ScannerKeys::Deliver());
      const bool stood = stands();
      EXPECT_EQ(dlg.code->text(), QString());
      answer(last + 1000);
      return stood && !stands();
    };
    const auto enterByHand = [&](unsigned long long time) {
      keys.Post(u"\r"_s, time);
      EXPECT_TRUE(ScannerKeys::Deliver());
    };
    switch (c.box) {
      case Box::Program: {
        dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
          EXPECT_TRUE(scanWhileStanding([&] { return box.isVisible(); }, enterByHand));
        });
        VMMessageDlg box(u"Weiter ?"_s, u"Ja"_s, u"Nein"_s, QString(), &dlg);
        EXPECT_EQ(box.DoModal(), 1);
        break;
      }
      case Box::Platform: {
        QMessageBox box(QMessageBox::Information, u"TAVIK"_s, u"Hinweis"_s, QMessageBox::Ok, &dlg);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        EXPECT_TRUE(scanWhileStanding([&] { return box.isVisible(); }, enterByHand));
        break;
      }
      case Box::InputPrompt: {
        dialogs.Expect<VMInputDlg>([&](VMInputDlg& prompt) {
          auto* field = qobject_cast<QLineEdit*>(prompt.GetDlgItem(VMInputDlg::kEdit));
          EXPECT_TRUE(scanWhileStanding([&] { return prompt.isVisible(); }, enterByHand));
          EXPECT_EQ(field->text(), u"14.12.2026"_s);
        });
        VMInputDlg prompt(u"Datum:"_s, u"14.12.2026"_s, 10, &dlg);
        EXPECT_EQ(prompt.DoModal(), IDOK);
        EXPECT_EQ(prompt.Value(), u"14.12.2026"_s);
        break;
      }
      case Box::FileDialog: {
        QFileDialog files(&dlg, u"Speichern"_s, QDir::tempPath());
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setWindowModality(Qt::ApplicationModal);
        files.show();
        auto* name = files.findChild<QLineEdit*>(u"fileNameEdit"_s);
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->setText(u"quittung"_s);
        const auto escapeByHand = [&](unsigned long long time) {
          keys.Post(u"\x1b"_s, time);
          EXPECT_TRUE(ScannerKeys::Deliver());
        };
        EXPECT_TRUE(scanWhileStanding([&] { return files.isVisible(); }, escapeByHand));
        EXPECT_EQ(name->text(), u"quittung"_s);
        break;
      }
      case Box::FieldMessage: {
        // The platform shows it where the program sees no window, and returns once answered.
        auto standing = std::make_unique<ScanReader::BoxStanding>();
        EXPECT_TRUE(scanWhileStanding([&] { return standing != nullptr; },
                                      [&](unsigned long long) { standing.reset(); }));
        break;
      }
    }
    ASSERT_TRUE(ScannerKeys::Deliver());
    // Both scans, in order, each replacing the one before; the field typed into kept its text.
    EXPECT_EQ(dlg.code->text(), u"-000901"_s);
    EXPECT_EQ(dlg.digits->text(), QString());
  }
}

// A drop-down list, a field's menu, a completer's list and a calendar opened over a window that
// takes codes are boxes: a scan made while one is open chooses nothing in it (the pointer resting
// on another entry) and leaves it open; closed by hand (Escape), the value stands as before and
// the scan goes to the code field.
TEST_F(ScanReaderTest, AScanChoosesNothingInAListMenuCompleterOrCalendarAndWaitsForIt) {
  struct Case {
    const char* name;
    // Opens the window over the dialog; gives a text of what it would choose from.
    std::function<std::function<QString()>(CodeFieldsDlg&)> open;
  };
  const auto popup = [] { return QApplication::activePopupWidget(); };
  const Case cases[] = {
      {"a drop-down list",
       [](CodeFieldsDlg& dlg) {
         auto* list = new QComboBox;
         list->addItems({u"Ausleihen"_s, u"Ausleihen kurz"_s, u"Rückgaben"_s});
         dlg.AddControl(504, list, QRect(100, 124, 80, 12));
         list->setFocus();
         list->showPopup();
         list->view()->setCurrentIndex(list->model()->index(2, 0));
         return std::function<QString()>([list] { return list->currentText(); });
       }},
      {"a field's menu",
       [](CodeFieldsDlg& dlg) {
         dlg.text->setText(u"Regal 4"_s);
         QContextMenuEvent menu(QContextMenuEvent::Mouse, dlg.text->rect().center(),
                                dlg.text->mapToGlobal(dlg.text->rect().center()));
         QApplication::sendEvent(dlg.text, &menu);
         return std::function<QString()>([&dlg] { return dlg.text->text(); });
       }},
      {"a completer's list",
       [](CodeFieldsDlg& dlg) {
         auto* completer = new QCompleter(QStringList{u"Anna"_s, u"Anton"_s}, dlg.text);
         dlg.text->setCompleter(completer);
         dlg.text->setFocus();
         dlg.text->setText(u"An"_s);
         completer->complete();
         completer->popup()->setCurrentIndex(completer->completionModel()->index(1, 0));
         return std::function<QString()>([&dlg] { return dlg.text->text(); });
       }},
      {"a calendar",
       [](CodeFieldsDlg& dlg) {
         auto* date = new QDateEdit(QDate(2026, 12, 21));
         date->setCalendarPopup(true);
         dlg.AddControl(505, date, QRect(100, 124, 80, 12));
         date->setFocus();
         QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier,
                           QPoint(date->width() - 4, date->height() / 2));
         return std::function<QString()>([date] { return date->date().toString(Qt::ISODate); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CodeFieldsDlg dlg;
    dlg.show();
    dlg.activateWindow();
    const std::function<QString()> value = c.open(dlg);
    const QString before = value();
    QWidget* open = popup();
    ASSERT_NE(open, nullptr);
    const unsigned long long last = keys.Post(u"+000090\r"_s);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_TRUE(open->isVisible()) << "closed by a scan";
    EXPECT_EQ(dlg.code->text(), QString());
    keys.Post(u"\x1b"_s, last + 1000);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(value(), before);
    EXPECT_EQ(dlg.code->text(), u"+000090"_s);
    EXPECT_EQ(std::count(platform.beeps().cbegin(), platform.beeps().cend(), MB_ICONHAND), 0);
  }
}

// A scan made at a box over a window that takes no codes belongs to no window: it is dropped with
// the error sound, never taken by a window that takes codes opened later.
TEST_F(ScanReaderTest, AScanAtABoxOverAWindowThatTakesNoCodesIsDropped) {
  TestDlg plain({IDOK, IDCANCEL});
  plain.show();
  dialogs.Expect<VMMessageDlg>([&](VMMessageDlg& box) {
    const unsigned long long last = keys.Post(u"+000090\r"_s);
    ASSERT_TRUE(ScannerKeys::Deliver());
    EXPECT_TRUE(box.isVisible()) << "answered by a scan";
    keys.Post(u"\r"_s, last + 1000);
    ASSERT_TRUE(ScannerKeys::Deliver());
  });
  VMMessageDlg box(u"Weiter ?"_s, u"Ja"_s, u"Nein"_s, QString(), &plain);
  EXPECT_EQ(box.DoModal(), 1);
  EXPECT_EQ(std::count(platform.beeps().cbegin(), platform.beeps().cend(), MB_ICONHAND), 1);
  CodeFieldsDlg later;
  later.show();
  later.activateWindow();
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(later.code->text(), QString());
}

// A window the window system shows again (restored, or uncovered on a screen without a window
// manager, where a minimized window stays on the screen) stands where it stood: the main window,
// minimized while a window that takes codes opened over it and shown again, is no box over that
// window, whose scans are taken at once.
TEST_F(ScanReaderTest, AWindowTheWindowSystemShowsAgainStandsWhereItStood) {
  TestDlg main({IDOK, IDCANCEL});
  main.setWindowModality(Qt::ApplicationModal);
  main.show();
  main.showMinimized();
  CodeFieldsDlg dlg;
  dlg.setWindowModality(Qt::ApplicationModal);
  dlg.show();
  main.showNormal();
  dlg.activateWindow();
  dlg.digits->setFocus();
  // The keyboard stays with the window that takes codes, as the server keeps it there.
  unsigned long long time = ScannerKeys::kScanStart;
  for (const QChar c : u"+000090\r"_s) {
    const int key = c == u'\r' ? int(Qt::Key_Return) : c.unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      Key(dlg.digits, type, key, QString(c), time);
    time += ScannerKeys::kScanPace;
  }
  ASSERT_TRUE(ScannerKeys::Deliver());
  EXPECT_EQ(dlg.code->text(), u"+000090"_s);
  EXPECT_EQ(dlg.digits->text(), QString());
}

} // namespace
