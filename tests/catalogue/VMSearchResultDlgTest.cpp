/*
 * Tests the result list that a search from the main window opens: its columns and sorted rows, the
 * detail text of the selected titles, its closing after two idle minutes, when column widths are
 * stored, the location picture and the cap on listed titles. Each test goes through WithResults,
 * which types a title extract into a new main window, queues a check for the result dialog and
 * presses search, so the check runs while the list is open. SetTick and Clock::SetFixed set a
 * clock that all tests share, and the destructor resets it.
 */
#include "DemoLibrary.h"

#include "catalogue/VMLocationPictureDlg.h"
#include "catalogue/VMMainDlg.h"
#include "catalogue/VMSearchResultDlg.h"
#include "common/Clock.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include <QItemSelectionModel>
#include <QLabel>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class VMSearchResultDlgTest : public DemoLibraryTest {
protected:
  // Resets the fixed clock so that a tick or time set here cannot reach the next test.
  ~VMSearchResultDlgTest() override { Clock::Reset(); }

  // Searches the title extract from the main window and hands the result list to check.
  void WithResults(const QString& title, const std::function<void(VMSearchResultDlg&)>& check) {
    VMMainDlg main(nullptr);
    main.show();
    ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, title);
    // The expectation is queued before the search is pressed, because the list opens and runs
    // while that press is handled.
    dialogs.Expect<VMSearchResultDlg>([&check](VMSearchResultDlg& list) {
      check(list);
      // The check may already have closed the list, for example through CheckIdleClose, so cancel
      // is pressed only on a list that is still shown.
      if (list.isVisible()) ScriptedDialogs::Press(list, IDCANCEL);
    });
    ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
  }

  // Clears the selection, then selects the whole row of each book ID; a row of -1 means the title
  // is not listed, and the ASSERT then leaves only this helper.
  static void Select(VMSearchResultDlg& list, std::initializer_list<int64_t> bookIds) {
    QItemSelectionModel* selection = list.List()->selectionModel();
    selection->clearSelection();
    for (const int64_t bookId : bookIds) {
      const int row = list.List()->Model()->FindItemData(bookId);
      ASSERT_GE(row, 0);
      selection->select(list.List()->Model()->index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  // The tick count at minutes:seconds after the list opened (at tick 0).
  static void SetTick(int minutes, int seconds) {
    // SetTick(2, 0) gives 120 * 1000 + 5,000,000 = 5,120,000 ms, which is two minutes after
    // kOpenedAt.
    Clock::SetFixedTick((minutes * 60 + seconds) * int64_t{1000} + kOpenedAt);
  }
  static constexpr int64_t kOpenedAt = 5'000'000;
};

TEST_F(VMSearchResultDlgTest, TheListShowsTheChosenColumnsSortedByTheFirst) {
  WithResults(u"Grüffelo"_s, [](VMSearchResultDlg& list) {
    const ResultListModel* rows = list.List()->Model();
    // The columns of a new database: Haupttitel, Untertitel, Autoren, Verlag, im Bestand,
    // verfügbar.
    ASSERT_EQ(rows->ColumnCount(), 6);
    EXPECT_EQ(rows->ColumnHeader(0), u"Haupttitel"_s);
    EXPECT_EQ(rows->ColumnHeader(5), u"verfügbar"_s);
    ASSERT_EQ(rows->RowCount(), 2);
    // The rows are sorted by the first column, Haupttitel, so "Das Grüffelokind" comes before "Der
    // Grüffelo".
    EXPECT_EQ(rows->ItemText(0, 0), u"Das Grüffelokind"_s);
    EXPECT_EQ(rows->ItemText(1, 0), u"Der Grüffelo"_s);
    EXPECT_EQ(rows->ItemText(1, 3), u"Beltz & Gelberg"_s);
  });
}

TEST_F(VMSearchResultDlgTest, TheDetailsShowTheTitleItsCountsAndItsCopiesByLocation) {
  const QString inStock = Text(u"SELECT COUNT(*) FROM InvsTab WHERE BookID=2 AND Status=1"_s);
  WithResults(u"Grüffelo"_s, [&inStock](VMSearchResultDlg& list) {
    Select(list, {2});
    const QString details = list.Details();
    // The detail lines are joined with "\r\n", and the authors come before the main title.
    EXPECT_TRUE(details.startsWith(
        u"Autoren:  Donaldson, Julia; Scheffler, Axel\r\nHaupttitel:  Der Grüffelo\r\n"_s))
        << details.toStdString();
    EXPECT_TRUE(details.contains(u"Erschienen:  Beltz & Gelberg, Weinheim, 2018\r\n"_s));
    EXPECT_TRUE(details.contains(u"Status:  "_s + inStock + u" Exemplare im Bestand,  "_s));
    EXPECT_TRUE(details.contains(u"Abstract:  Eine kleine Maus"_s));
    EXPECT_TRUE(details.contains(
        u"Standort 'Bücherei/Regal A - Bilderbücher und Erstleser':\r\nB Don  ["_s))
        << details.toStdString();
    Select(list, {2, 3});
    // With more than one row selected, the details give only this word instead of a title's text.
    EXPECT_EQ(list.Details(), u"Mehrfachselektion"_s);
  });
}

TEST_F(VMSearchResultDlgTest, TheListClosesItselfTwoMinutesAfterItsLastUse) {
  SetTick(0, 0);
  WithResults(u"Grüffelo"_s, [](VMSearchResultDlg& list) {
    SetTick(2, 0);
    // Exactly two minutes after opening is not yet idle, so the list stays open.
    list.CheckIdleClose();
    EXPECT_TRUE(list.isVisible());
    // Two rows selected: the list stays open however long nobody touches it.
    Select(list, {2, 3});
    SetTick(30, 0);
    list.CheckIdleClose();
    EXPECT_TRUE(list.isVisible());
    Select(list, {3});
    // Selecting row 3 at 30:00 counts as use, so 32:00 is exactly two minutes later and the list
    // stays open, while one second more closes it with IDCANCEL.
    SetTick(32, 0);
    list.CheckIdleClose();
    EXPECT_TRUE(list.isVisible());
    SetTick(32, 1);
    list.CheckIdleClose();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.result(), IDCANCEL);
  });
}

// The local time jumps at the changes to and from summer time; the two minutes do not.
TEST_F(VMSearchResultDlgTest, TheIdleCloseIgnoresChangesOfTheLocalTime) {
  struct Change {
    const char* name;
    OleDate opened;
    OleDate after; // the local time 30 seconds later
  };
  for (const Change& change :
       {Change{"to summer time", OleDate(2026, 3, 29, 1, 59, 45), OleDate(2026, 3, 29, 3, 0, 15)},
        Change{"back to winter time", OleDate(2026, 10, 25, 2, 59, 45),
               OleDate(2026, 10, 25, 2, 0, 15)}}) {
    SCOPED_TRACE(change.name);
    Clock::SetFixed(change.opened);
    SetTick(0, 0);
    WithResults(u"Grüffelo"_s, [&change](VMSearchResultDlg& list) {
      // The local time jumps by about an hour, but the tick moves only 30 seconds, and the list
      // keeps open until 2:01 on the tick.
      Clock::SetFixed(change.after);
      SetTick(0, 30);
      list.CheckIdleClose();
      EXPECT_TRUE(list.isVisible());
      SetTick(2, 1);
      list.CheckIdleClose();
      EXPECT_FALSE(list.isVisible());
    });
  }
}

TEST_F(VMSearchResultDlgTest, ZurueckStoresTheColumnsTheIdleCloseDoesNot) {
  const QString stored = Text(u"SELECT List_SearchRes FROM ConfigTab"_s);
  SetTick(0, 0);
  WithResults(u"Grüffelo"_s, [](VMSearchResultDlg& list) {
    list.List()->setColumnWidth(0, 250);
    SetTick(5, 0);
    // The idle close ends the list without writing the widened column to List_SearchRes.
    list.CheckIdleClose();
  });
  EXPECT_EQ(Text(u"SELECT List_SearchRes FROM ConfigTab"_s), stored);
  WithResults(u"Grüffelo"_s, [](VMSearchResultDlg& list) {
    list.List()->setColumnWidth(0, 250);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  // Pressing cancel stores the layout, so the stored string now holds the width 250.
  EXPECT_TRUE(Text(u"SELECT List_SearchRes FROM ConfigTab"_s).contains(u",3s250,"_s));
}

TEST_F(VMSearchResultDlgTest, TheLocationsOfAllCopiesOfTheTitleOnThePicture) {
  SetConfig(u"Misc_UseLocPic"_s, DbValue(true));
  // A title without copies has no location to show.
  Exec(
      u"INSERT INTO BooksTab (BookID, Title, SearchTitle) VALUES (900, 'Grüffelo-Spiel', 'Grueffelo Spiel')"_s);
  WithResults(u"Grüffelo"_s, [this](VMSearchResultDlg& list) {
    // Title 900 has no copies, so the location button only beeps and opens no picture.
    Select(list, {900});
    ScriptedDialogs::Press(list, VMSearchResultDlg::kLocationButton);
    EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
    Select(list, {2});
    dialogs.Expect<VMLocationPictureDlg>([](VMLocationPictureDlg& picture) {
      EXPECT_EQ(
          qobject_cast<QLabel*>(picture.GetDlgItem(VMLocationPictureDlg::kLocationText))->text(),
          u"Bücherei/Regal A - Bilderbücher und Erstleser"_s);
      ScriptedDialogs::Press(picture, IDCANCEL);
    });
    ScriptedDialogs::Press(list, VMSearchResultDlg::kLocationButton);
  });
}

TEST_F(VMSearchResultDlgTest, OnlyTheConfiguredNumberOfTitlesIsListed) {
  // A cap of 5 titles: the search "die" finds more, so the message is answered before the list
  // shows five rows.
  SetConfig(u"Misc_SResMaxItems"_s, DbValue(int16_t(5)));
  VMMainDlg main(nullptr);
  main.show();
  ScriptedDialogs::SetText(main, VMMainDlg::kTitleEdit, u"die"_s);
  dialogs.ExpectMessage(u"Die Anzahl angezeigter gefundener Medientitel wird auf 5 beschränkt."_s,
                        1);
  dialogs.Expect<VMSearchResultDlg>([](VMSearchResultDlg& list) {
    EXPECT_EQ(list.List()->Model()->RowCount(), 5);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  ScriptedDialogs::Press(main, VMMainDlg::kSearchButton);
}

} // namespace
