/*
 * Tests how ResultListModel sorts a column by a ColumnSortKind and how ColumnSortKey compares
 * cells. The fixture sets the German default locale that the amount and date texts are written in.
 * It restores the earlier locale when destroyed, and a FakePlatform lives for each test. Sorted
 * fills a one-column model, sorts it and reads the texts back. The tests cover each kind's order
 * with empty cells first, agreement with a stable sort by ColumnSortKey on a long list, and a
 * strict weak ordering over mixed inputs. They also check that rows keep their item data and that
 * a header click sorts ascending each time.
 */
#include "ui/ColumnSortKey.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"

#include "support/FakePlatform.h"
#include "support/gui/GuiTestApplication.h"

#include <QHeaderView>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class ColumnSortTest : public ::testing::Test {
protected:
  // m_previous is constructed before this body runs, so it holds the default locale from before
  // the switch to German.
  ColumnSortTest() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  ~ColumnSortTest() override { QLocale::setDefault(m_previous); }

  // The texts in the order a sort by kind gives them.
  static QStringList Sorted(ColumnSortKind kind, const QStringList& texts) {
    ResultListModel model;
    model.SetColumns({u"Spalte"_s});
    // Each row is appended at the current end, so the input order is kept, and equal cells keep it
    // after the sort.
    for (const QString& text : texts)
      model.AddRow(model.RowCount(), {text});
    model.SortByColumn(0, kind);
    QStringList result;
    for (int row = 0; row < model.RowCount(); ++row)
      result.append(model.ItemText(row, 0));
    return result;
  }

  QLocale m_previous;
  FakePlatform m_platform;
};

struct SortCase {
  ColumnSortKind kind;
  QStringList input;
  QStringList expected;
};

TEST_F(ColumnSortTest, EachKindSortsByMeaningWithEmptyCellsFirst) {
  // Cells that do not read as their kind ("kein Preis", "unbekannt") sort after all values, and
  // empty cells sort before them.
  const std::vector<SortCase> cases = {
      {ColumnSortKind::InvNumber,
       {u"2003/10"_s, u"2003/9"_s, u""_s, u"2002/11"_s, u"2003/1"_s},
       {u""_s, u"2002/11"_s, u"2003/1"_s, u"2003/9"_s, u"2003/10"_s}},
      {ColumnSortKind::TextNumber,
       {u"Fi 10"_s, u"fi 9"_s, u"Ab 2"_s, u"Fi 9 b"_s, u""_s, u"Fi 9 a"_s},
       {u""_s, u"Ab 2"_s, u"fi 9"_s, u"Fi 9 a"_s, u"Fi 9 b"_s, u"Fi 10"_s}},
      {ColumnSortKind::Amount,
       {u"10,00 €"_s, u"1.234,50 €"_s, u"kein Preis"_s, u"2,00 €"_s, u""_s, u"-1,00 €"_s},
       {u""_s, u"-1,00 €"_s, u"2,00 €"_s, u"10,00 €"_s, u"1.234,50 €"_s, u"kein Preis"_s}},
      {ColumnSortKind::Date,
       {u"1.2.2003"_s, u"15.01.2003"_s, u"unbekannt"_s, u"31.12.2002"_s, u""_s},
       {u""_s, u"31.12.2002"_s, u"15.01.2003"_s, u"1.2.2003"_s, u"unbekannt"_s}},
      {ColumnSortKind::DateTime,
       {u"01.02.2003 10:00:00"_s, u"01.02.2003 09:30:00"_s, u"31.01.2003 23:59:59"_s},
       {u"31.01.2003 23:59:59"_s, u"01.02.2003 09:30:00"_s, u"01.02.2003 10:00:00"_s}},
      {ColumnSortKind::Number,
       {u"10"_s, u"9"_s, u"-1"_s, u""_s},
       {u""_s, u"-1"_s, u"9"_s, u"10"_s}},
      {ColumnSortKind::Text,
       {u"zebra"_s, u"Birne"_s, u"Ärger"_s, u"Apfel"_s, u""_s},
       {u""_s, u"Apfel"_s, u"Ärger"_s, u"Birne"_s, u"zebra"_s}},
      // Texts alike beyond their first eight letters; equal ones (case ignored) keep their order.
      {ColumnSortKind::Text,
       {u"Geschichte der Stadt Bonn"_s, u"geschichte der stadt aachen"_s, u"Geschichte der Stadt"_s,
        u"Geschichte der Stadt Aachen"_s, u"Geschichte der Städte"_s},
       {u"Geschichte der Stadt"_s, u"geschichte der stadt aachen"_s,
        u"Geschichte der Stadt Aachen"_s, u"Geschichte der Stadt Bonn"_s,
        u"Geschichte der Städte"_s}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(Sorted(c.kind, c.input), c.expected);
  }
}

TEST_F(ColumnSortTest, ALongListSortsAsItsKeysCompareAndKeepsTheOrderOfEqualCells) {
  // Texts alike in their first eight letters and beyond, with umlauts, case and empty cells.
  const QStringList words = {u"Geschichte"_s, u"geschichte"_s, u"Gesch"_s,   u"Äpfel"_s,
                             u"Apfel"_s,      u"Straße"_s,     u"STRASSE"_s, u""_s};
  std::vector<ResultListModel::Row> rows;
  // Builds 3000 rows from two of the eight words plus, for two rows in three, a number from 0 to
  // 40. Trimming drops the trailing space of rows without a number. Item data is the row index,
  // which the expected order uses to index rows.
  for (int i = 0; i < 3000; ++i) {
    const QString text = words[i % 8] + u' ' + words[(i / 8) % 8] + u' ' +
                         (i % 3 == 0 ? QString() : QString::number(i % 41));
    rows.push_back({i, {text.trimmed()}});
  }
  for (const ColumnSortKind kind : {ColumnSortKind::Text, ColumnSortKind::TextNumber}) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::vector<int64_t> expected;
    for (const ResultListModel::Row& row : rows)
      expected.push_back(row.itemData);
    // A stable sort by the keys gives the reference order: rows with equal keys keep their index
    // order, and the model's sort must match that.
    std::stable_sort(expected.begin(), expected.end(), [&](int64_t a, int64_t b) {
      return ColumnSortKey(kind, rows[static_cast<size_t>(a)].texts[0]) <
             ColumnSortKey(kind, rows[static_cast<size_t>(b)].texts[0]);
    });
    ResultListModel model;
    model.SetColumns({u"Spalte"_s});
    model.AddRows(rows);
    model.SortByColumn(0, kind);
    std::vector<int64_t> sorted;
    for (int row = 0; row < model.RowCount(); ++row)
      sorted.push_back(model.ItemData(row));
    EXPECT_EQ(sorted, expected);
  }
}

TEST_F(ColumnSortTest, KeysFormAStrictWeakOrderAlsoForMixedValuesAndTexts) {
  // Values and texts that read as values mixed: compared partly by value and partly as text they
  // would form cycles ("2" < "10" by value, "10" < "1x" < "2" as text).
  const QStringList texts = {u"2"_s,      u"10"_s,       u"1x"_s,       u""_s,
                             u"2,00 €"_s, u"1.1.2000"_s, u"3.1.1999"_s, u"x"_s,
                             u"Fi 9"_s,   u"2003/9"_s,   u"2003/10"_s,  u"FI 9"_s};
  // Each kind numbered 0 to 6 is cast from int and checked over the same mixed texts.
  for (int kind = 0; kind <= 6; ++kind) {
    SCOPED_TRACE(kind);
    std::vector<ColumnSortKey> keys;
    for (const QString& text : texts)
      keys.emplace_back(static_cast<ColumnSortKind>(kind), text);
    // Checks irreflexivity, asymmetry, transitivity and transitivity of equivalence over every
    // triple, all of which std::sort and std::stable_sort require of a comparison.
    for (const auto& a : keys) {
      EXPECT_FALSE(a < a);
      for (const auto& b : keys) {
        EXPECT_FALSE(a < b && b < a);
        const bool equalAB = !(a < b) && !(b < a);
        for (const auto& c : keys) {
          if (a < b && b < c) {
            EXPECT_TRUE(a < c);
          }
          const bool equalBC = !(b < c) && !(c < b);
          if (equalAB && equalBC) {
            EXPECT_TRUE(!(a < c) && !(c < a));
          }
        }
      }
    }
  }
}

TEST_F(ColumnSortTest, EqualCellsKeepTheirOrderAndRowsKeepTheirItemData) {
  ResultListModel model;
  model.SetColumns({u"Jahr"_s, u"Titel"_s});
  model.AddRows({{7, {u"2001"_s, u"b"_s}},
                 {3, {u"2000"_s, u"c"_s}},
                 {9, {u"2001"_s, u"a"_s}},
                 {1, {u""_s, u"d"_s}}});
  // By year as numbers: the empty cell comes first (item 1), then 2000 (item 3), then the two 2001
  // rows in the order they were added (7 before 9).
  model.SortByColumn(0, ColumnSortKind::Number);
  std::vector<int64_t> data;
  for (int row = 0; row < model.RowCount(); ++row)
    data.push_back(model.ItemData(row));
  EXPECT_EQ(data, (std::vector<int64_t>{1, 3, 7, 9}));
  // Row 2 holds item 7, so its second column moved with it; FindItemData reports item 9 at its new
  // row, 3.
  EXPECT_EQ(model.ItemText(2, 1), u"b"_s);
  EXPECT_EQ(model.FindItemData(9), 3);
}

TEST_F(ColumnSortTest, ASecondClickOnTheSameHeaderSortsAscendingAgain) {
  GuiTestApplication::Ensure();
  ResultList list;
  list.SetColumns({u"Nr"_s}, {80});
  list.Model()->AddRows({{1, {u"3"_s}}, {2, {u"1"_s}}, {3, {u"2"_s}}});
  QObject::connect(&list, &ResultList::ColumnClicked, [&list](int column) {
    list.Model()->SortByColumn(column, ColumnSortKind::Number);
  });
  // Both clicks leave the ascending order 1, 2, 3, because the handler sorts ascending each time
  // it is called.
  for (int click = 0; click < 2; ++click) {
    emit list.header()->sectionClicked(0);
    EXPECT_EQ(list.Model()->ItemText(0, 0), u"1"_s);
    EXPECT_EQ(list.Model()->ItemText(2, 0), u"3"_s);
  }
  // Sorting leaves the column width of 80 that was set.
  EXPECT_EQ(list.ColumnWidth(0), 80);
}

} // namespace
