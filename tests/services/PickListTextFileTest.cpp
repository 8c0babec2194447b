/*
 * Tests PickListTextFile. PlanTree turns indented lines into entries whose parent is the index of
 * an earlier entry, or -1 for the entry selected in the dialog. PlanFlat trims, cleans and cuts
 * flat lines, and Write and Read store lists as files. PickListPlanText shows a plan as
 * parent:name lines, so that a whole tree fits into one expected list.
 */
#include "services/PickListTextFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A plan as "parent:name" lines, so a table row shows the whole tree.
QStringList PickListPlanText(const PickListTextFile::ImportPlan& plan) {
  QStringList text;
  for (const PickListTextFile::ImportEntry& entry : plan.entries)
    text << QString::number(entry.parent) + u':' + entry.name;
  return text;
}

// One table row: the input lines, the maximum length, the expected plan and the expected count of
// cut names.
struct TreeCase {
  const char* what;
  QStringList lines;
  int maxLength;
  QStringList plan;
  int cut;
};

} // namespace

TEST(PickListTextFile, TreeLevelsFollowTheIndentation) {
  const std::vector<TreeCase> cases{
      {"0,1,0: the child, then back below the selected entry",
       {u"A"_s, u" B"_s, u"C"_s},
       100,
       {u"-1:A"_s, u"0:B"_s, u"-1:C"_s},
       0},
      {"1,3,2: deeper goes below the line before, then stays on that level",
       {u" A"_s, u"   B"_s, u"  C"_s},
       100,
       {u"-1:A"_s, u"0:B"_s, u"0:C"_s},
       0},
      {"a subtree and a sibling after it",
       {u"A"_s, u" B"_s, u"  C"_s, u" D"_s, u"E"_s},
       100,
       {u"-1:A"_s, u"0:B"_s, u"1:C"_s, u"0:D"_s, u"-1:E"_s},
       0},
      {"blank lines and characters that separate paths",
       {u""_s, u"   "_s, u"a/b;c\\d'e\"f  "_s, u"\r"_s},
       100,
       {u"-1:abcdef"_s},
       0},
      {"35 characters with two blanks keep 28 of name",
       {u"  "_s + QString(33, u'n')},
       30,
       {u"-1:"_s + QString(28, u'n')},
       1},
      {"40 blanks and x: nothing left after the cut",
       {QString(40, u' ') + u"x"_s, u"y"_s},
       30,
       {u"-1:y"_s},
       0},
  };
  for (const TreeCase& c : cases) {
    // A line is cut to maxLength before its indentation is removed. Two blanks and 33 characters,
    // 35 in all, keep 30, which leaves 28 of name. Forty blanks and x keep only blanks, so that
    // line is dropped and not counted as cut.
    const PickListTextFile::ImportPlan plan = PickListTextFile::PlanTree(c.lines, c.maxLength);
    EXPECT_EQ(PickListPlanText(plan), c.plan) << c.what;
    EXPECT_EQ(plan.cut, c.cut) << c.what;
  }
}

TEST(PickListTextFile, TreeDepthStopsAtTheLevelStack) {
  QStringList lines;
  for (int level = 0; level < 60; ++level)
    lines << QString(level, u' ') + u"L"_s + QString::number(level);
  const PickListTextFile::ImportPlan plan = PickListTextFile::PlanTree(lines, 100);
  // Every line becomes an entry; only the depth is limited.
  ASSERT_EQ(plan.entries.size(), 60u);
  // Fathers on 50 levels: the selected entry and L0 to L48; L49 and every deeper line go below L48.
  EXPECT_EQ(plan.entries[48].parent, 47);
  for (size_t i = 49; i < plan.entries.size(); ++i)
    EXPECT_EQ(plan.entries[i].parent, 48) << i;
}

TEST(PickListTextFile, FlatLinesAreTrimmedCleanedAndCut) {
  const PickListTextFile::ImportPlan plan = PickListTextFile::PlanFlat(
      {u"  Beltz  "_s, u""_s, u" \t"_s, u"\"Hanser\""_s, u"O'Reilly"_s, u"abcdefg"_s}, 5);
  // Empty and blank-only lines are dropped, and quotes are removed before the cut to 5: Hanser
  // gives Hanse, and O'Reilly gives OReil.
  EXPECT_EQ(PickListPlanText(plan),
            (QStringList{u"-1:Beltz"_s, u"-1:Hanse"_s, u"-1:OReil"_s, u"-1:abcde"_s}));
  // After cleaning, three names were longer than 5: Hanser, OReilly and abcdefg.
  EXPECT_EQ(plan.cut, 3);
}

TEST(PickListTextFile, WritesUtf8WithCrLfAndReadsBothEncodings) {
  TempDir dir;
  const QByteArray written =
      PickListTextFile::Write({{0, u"Länder"_s}, {1, u"Österreich"_s}, {2, u"Graz"_s}});
  // Each level is written as one blank before the name, every line ends in CRLF, and the text is
  // UTF-8.
  EXPECT_EQ(written, u"Länder\r\n Österreich\r\n  Graz\r\n"_s.toUtf8());

  ASSERT_TRUE(dir.writeFile(u"utf8.txt"_s, written));
  QStringList lines;
  ASSERT_TRUE(PickListTextFile::Read(dir.filePath(u"utf8.txt"_s), lines));
  // Read keeps the indentation and drops the line ends.
  EXPECT_EQ(lines, (QStringList{u"Länder"_s, u" Österreich"_s, u"  Graz"_s}));

  // The Windows program's files: Windows-1252, the last line without an end, a bare LF between.
  ASSERT_TRUE(dir.writeFile(u"ansi.txt"_s, QByteArray("M\xfcller\r\n\nStra\xdf"
                                                      "e")));
  ASSERT_TRUE(PickListTextFile::Read(dir.filePath(u"ansi.txt"_s), lines));
  EXPECT_EQ(lines, (QStringList{u"Müller"_s, u""_s, u"Straße"_s}));
}

TEST(PickListTextFile, UnreadableOrOversizedFilesReadNothing) {
  TempDir dir;
  QStringList lines{u"kept"_s};
  EXPECT_FALSE(PickListTextFile::Read(dir.filePath(u"missing.txt"_s), lines));
  // One byte over kMaxFileBytes makes the file too big to read.
  ASSERT_TRUE(dir.writeFile(u"big.txt"_s, QByteArray(PickListTextFile::kMaxFileBytes + 1, 'x')));
  EXPECT_FALSE(PickListTextFile::Read(dir.filePath(u"big.txt"_s), lines));
  // A failed Read leaves the caller's list as it was.
  EXPECT_EQ(lines, QStringList{u"kept"_s});
}
