#pragma once

#include "common/Clock.h"
#include "data/connection/BundledDatabases.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/Screenshots.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/DialogLinks.h"
#include "ui/DialogSettings.h"
#include "ui/PanelColors.h"
#include "ui/ResultListModel.h"
#include "ui/VMDialog.h"
#include "ui/VMLoginDlg.h"

#include <QDir>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>

// The demo library as the program's database (its one user-card layout, the standard one,
// prints one card per user), a fixed today (14.9.2026), the recording platform and a dialog
// script. caller stands for the dialog that opens the users and groups forms. Program-wide state
// goes back to the program's start after each test (support/guard/StartStateGuard.cpp).
class LendingTest : public ::testing::Test {
protected:
  void SetConfig(const QString& column, const DbValue& value) {
    m_library.SetConfig(column, value);
  }
  void Exec(const QString& sql) { m_library.db().Execute(sql); }
  ProgramDatabase& library() { return m_library; }
  // Checks read in SQLite's own dialect.
  int64_t Scalar(const QString& sql) {
    Statement query(m_library.db(), sql, Statement::Dialect::Native);
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnInt64(0);
  }
  QString Text(const QString& sql) {
    Statement query(m_library.db(), sql, Statement::Dialect::Native);
    EXPECT_TRUE(query.Step()) << sql.toStdString();
    return query.ColumnText(0);
  }
  int32_t AddUser(const QString& surname, const QString& name, const QString& identifier = {},
                  int16_t status = 1) {
    return m_library.AddUser(static_cast<int32_t>(1000 + ++m_nAddedUsers), surname, name, status, 0,
                             identifier);
  }
  // The user cards waiting to be printed, by UserID.
  int64_t PendingCards(int32_t userId) {
    return Scalar(QStringLiteral("SELECT Count(*) FROM PrintTab WHERE RecordID=") +
                  QString::number(userId));
  }
  int64_t AllPendingCards() { return Scalar(QStringLiteral("SELECT Count(*) FROM PrintTab")); }

  // A picture of the window for review, in TAVIK_SCREENSHOT_DIR or the temporary folder's
  // "tavik-screenshots"; its top left shows the colour of its first band.
  static void SaveScreenshot(QWidget& window, const QString& name, const QColor& topLeft) {
    const QString folder = ScreenshotFolder();
    const QImage image = window.grab().toImage();
    EXPECT_EQ(image.pixelColor(8, 8), topLeft) << qPrintable(name);
    EXPECT_TRUE(image.save(QDir(folder).filePath(name))) << qPrintable(name);
  }

  // The cells of the list's row with item data itemData joined by "|"; empty without the row.
  static QString RowText(const ResultListModel& rows, int64_t itemData) {
    QStringList cells;
    const int row = rows.FindItemData(itemData);
    for (int c = 0; row >= 0 && c < rows.ColumnCount(); ++c)
      cells.append(rows.ItemText(row, c));
    return cells.join(u'|');
  }

  FakePlatform platform;
  ScriptedDialogs dialogs;
  FixedClock clock{OleDate(2026, 9, 14, 10, 15, 0)};

private:
  ProgramDatabase m_library{BundledDatabase(BundledKind::Demo)};
  int m_nAddedUsers = 0;

protected:
  VMDialog caller{1, 900, nullptr};
};
