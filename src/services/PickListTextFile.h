#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The exchange format of the pick lists: one entry per line, written as UTF-8 with CR LF; in a
// tree each level below the first adds one leading blank, an entry is followed by its
// sub-entries, and the tree's root (the list itself) is not written. Files of the Windows program
// (Windows-1252) read as well. Display-free: the dialog walks its tree and writes the database.
namespace PickListTextFile {

// Larger files are refused: a pick list of that size is a wrong file, not a list.
constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;
// The level stack of a tree import: the selected entry's level and 49 below it.
constexpr int kMaxLevels = 50;

// One entry as the export writes it: level 0 is directly below the root.
struct ExportLine {
  int level = 0;
  QString name;
};
QByteArray Write(const std::vector<ExportLine>& lines);

// The file's lines (a line ends at LF, a CR before it is dropped; empty lines included, as they
// advance the progress). False, with nothing read, when the file cannot be opened or is larger
// than kMaxFileBytes.
bool Read(const QString& path, QStringList& lines);

// An imported name; parent is the index of the earlier entry it goes below, -1 for the selected
// entry (trees) or the list (flat kinds).
struct ImportEntry {
  QString name;
  int parent = -1;
};
struct ImportPlan {
  std::vector<ImportEntry> entries;
  int32_t cut = 0; // entries cut to the maximum length
};

// Flat kinds: white space trimmed, quotes removed, empty lines skipped, long names cut.
// lineRead runs once for every line, empty lines included (the progress window's step).
ImportPlan PlanFlat(const QStringList& lines, int maxLength,
                    const std::function<void()>& lineRead = {});
// Trees: trailing white space trimmed, "/", ";", "\" and quotes removed, the line cut to the
// maximum (its indentation included), then the leading blanks give the level. A line deeper than
// the line before goes below it; a shallower one goes back to the nearest open level it does not
// exceed. A line that is empty once its indentation is removed is skipped; one that would open a
// level beyond kMaxLevels stays on the deepest.
ImportPlan PlanTree(const QStringList& lines, int maxLength,
                    const std::function<void()>& lineRead = {});

} // namespace PickListTextFile
