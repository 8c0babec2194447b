/*
 * Checks that ExecutableFilesFilter, set over a model whose rows carry a file path in
 * FilePathRole, shows every row while off and only folders and executable files while on. The test
 * builds one executable script, one plain text file and one folder, then lists the rows the filter
 * passes in each state.
 */
#include "ui/ExecutableFilesFilter.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ExecutableFilesFilterTest, WhileOnOnlyFoldersAndProgramsAreShown) {
  TempDir dir;
  ASSERT_TRUE(dir.writeFile(u"rechner"_s, "#!/bin/sh\n"));
  // The owner execute bit is what makes "rechner" a program; "notiz.txt" keeps its default
  // permissions.
  ASSERT_TRUE(QFile::setPermissions(dir.filePath(u"rechner"_s),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(dir.writeFile(u"notiz.txt"_s, "Text"));
  ASSERT_TRUE(QDir(dir.path()).mkpath(u"ordner"_s));
  // The rows of a file system model: the path is what the filter reads.
  QStandardItemModel files;
  for (const QString& name : {u"notiz.txt"_s, u"ordner"_s, u"rechner"_s}) {
    auto* item = new QStandardItem(name);
    item->setData(dir.filePath(name), QFileSystemModel::FilePathRole);
    files.appendRow(item);
  }
  ExecutableFilesFilter filter;
  filter.setSourceModel(&files);
  const auto shown = [&filter] {
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row)
      names << filter.index(row, 0).data().toString();
    return names;
  };
  // The filter starts off, so all three rows pass.
  EXPECT_EQ(shown(), (QStringList{u"notiz.txt"_s, u"ordner"_s, u"rechner"_s}));
  filter.SetOn(true);
  EXPECT_EQ(shown(), (QStringList{u"ordner"_s, u"rechner"_s}));
  filter.SetOn(false);
  // Switching it off again brings the plain file back.
  EXPECT_EQ(shown().size(), 3);
}

} // namespace
