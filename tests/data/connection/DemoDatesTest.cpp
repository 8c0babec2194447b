#include "data/connection/DemoDates.h"

#include "common/Clock.h"
#include "data/connection/BundledDatabases.h"
#include "data/connection/FirstRunInstall.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/InfoRecords.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

double Number(Database& db, const QString& sql, const std::vector<DbValue>& parameters = {}) {
  Statement statement(db, sql, Statement::Dialect::Native);
  for (size_t i = 0; i < parameters.size(); ++i)
    statement.Bind(static_cast<int>(i + 1), parameters[i]);
  EXPECT_TRUE(statement.Step()) << sql.toStdString();
  return statement.ColumnDouble(0);
}

// How the loans and holidays stand on a day: overdue, due that day, due within a week, later;
// holidays not over yet.
std::vector<double> Standing(Database& db, const OleDate& today) {
  const double day = today.value();
  const QString loans = u"SELECT count(*) FROM LendsTab WHERE \"Return\" "_s;
  return {Number(db, loans + u"< ?"_s, {DbValue(day)}),
          Number(db, loans + u">= ? AND \"Return\" < ?"_s, {DbValue(day), DbValue(day + 1)}),
          Number(db, loans + u">= ? AND \"Return\" < ?"_s, {DbValue(day + 1), DbValue(day + 8)}),
          Number(db, loans + u">= ?"_s, {DbValue(day + 8)}),
          Number(db, u"SELECT count(*) FROM HolidaysTab WHERE \"Until\" >= ?"_s, {DbValue(day)})};
}

} // namespace

// Installed on any day, the demo stands on that day as it stood on its own: every date moved by
// the same days, the mark of a database never used left as it is, no holiday period out of date.
TEST(DemoDatesTest, TheInstallDayIsTheDemosToday) {
  FakePlatform platform;
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"bundled.db"_s, BundledDatabase(BundledKind::Demo)));
  Database bundled;
  bundled.Open(dir.filePath(u"bundled.db"_s), false);
  const std::vector<double> demoStanding = Standing(bundled, DemoDates::DemoToday());
  ASSERT_GT(demoStanding[0], 0); // loans overdue
  ASSERT_GT(demoStanding[3], 0); // loans due later
  ASSERT_GT(demoStanding[4], 0); // holidays ahead

  const OleDate days[] = {DemoDates::DemoToday(), OleDate(2027, 3, 1), OleDate(2031, 7, 19),
                          OleDate(2026, 9, 30)};
  int n = 0;
  for (const OleDate& today : days) {
    SCOPED_TRACE(today.Format(u"%d.%m.%Y"_s).toStdString());
    const FixedClock clock(OleDate(today.value() + 0.4375)); // 10:30 on the install day
    const QString path = dir.filePath(u"demo%1.db"_s.arg(++n));
    ASSERT_TRUE(FirstRunInstall::Install(BundledKind::Demo, path));
    Database demo;
    demo.Open(path, false);
    EXPECT_EQ(Standing(demo, today), demoStanding);
    // The start deletes holidays that ended before the earliest open loan fell due (asking to
    // confirm the date first): a newly installed demo has none, so its first start asks nothing.
    EXPECT_EQ(Number(demo, u"SELECT count(*) FROM HolidaysTab WHERE Until < "
                           u"(SELECT min(\"Return\") FROM LendsTab)"_s),
              0);

    const double shift = today.value() - DemoDates::DemoToday().value();
    const DbValue neverUsed(InfoRecords::NeverUsedDate());
    for (const TableDef& table : SchemaTables()) {
      for (const ColumnDef& column : table.columns) {
        if (column.type != ColumnType::DateTime) continue;
        SCOPED_TRACE(QString(table.name + u'.' + column.name).toStdString());
        const QString name = QuoteIdentifier(column.name);
        const QString from =
            u" FROM "_s + QuoteIdentifier(table.name) + u" WHERE "_s + name + u" <> ?"_s;
        const double count = Number(bundled, u"SELECT count(*)"_s + from, {neverUsed});
        EXPECT_EQ(Number(demo, u"SELECT count(*)"_s + from, {neverUsed}), count);
        EXPECT_NEAR(Number(demo, u"SELECT total("_s + name + u")"_s + from, {neverUsed}),
                    Number(bundled, u"SELECT total("_s + name + u")"_s + from, {neverUsed}) +
                        count * shift,
                    1e-6);
      }
    }
    EXPECT_EQ(Number(demo, u"SELECT Last_Backup FROM InfoTab"_s),
              Number(bundled, u"SELECT Last_Backup FROM InfoTab"_s));
  }
}
