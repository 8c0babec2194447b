/*
 * Converts pick lists between the exchange text files and in-memory lines. Write turns export
 * lines into bytes, Read turns a file into lines, and PlanFlat or PlanTree turns lines into an
 * import plan whose entries name their parent by the index of an earlier entry.
 */
#include "services/PickListTextFile.h"

#include "platform/Windows1252.h"

#include <QFile>

namespace PickListTextFile {

QByteArray Write(const std::vector<ExportLine>& lines) {
  QByteArray bytes;
  for (const ExportLine& line : lines) {
    // Level 2 writes two blanks before the name.
    bytes += QString(line.level, u' ').toUtf8();
    bytes += line.name.toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

bool Read(const QString& path, QStringList& lines) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return false;
  // One byte beyond the limit is read, so a file that grew after the size check is still refused.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) return false;
  QString text = DecodeTextFile(bytes);
  QStringList read = text.split(u'\n');
  // A final LF ends the last line; it opens no empty one.
  if (!read.isEmpty() && read.back().isEmpty()) read.removeLast();
  for (QString& line : read)
    if (line.endsWith(u'\r')) line.chop(1);
  lines = std::move(read);
  return true;
}

namespace {

QString PickListWithout(QString text, const QString& characters) {
  for (const QChar c : characters)
    text.remove(c);
  return text;
}

QString PickListTrimmedEnd(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace())
    --end;
  return text.left(end);
}

} // namespace

ImportPlan PlanFlat(const QStringList& lines, int maxLength,
                    const std::function<void()>& lineRead) {
  ImportPlan plan;
  for (const QString& line : lines) {
    if (lineRead) lineRead();
    QString name = PickListWithout(line.trimmed(), QStringLiteral("'\""));
    if (name.isEmpty()) continue;
    if (name.size() > maxLength) {
      name.truncate(maxLength);
      ++plan.cut;
    }
    plan.entries.push_back({name, -1});
  }
  return plan;
}

ImportPlan PlanTree(const QStringList& lines, int maxLength,
                    const std::function<void()>& lineRead) {
  struct Level {
    int indent;
    int parent;
  };
  ImportPlan plan;
  std::vector<Level> stack{{0, -1}};
  int lastAdded = -1;
  for (const QString& line : lines) {
    if (lineRead) lineRead();
    QString text = PickListWithout(PickListTrimmedEnd(line), QStringLiteral("/;\\'\""));
    if (text.isEmpty()) continue;
    // The cut counts the indentation, so a deeply indented line keeps fewer characters of its
    // name.
    const bool cut = text.size() > maxLength;
    if (cut) text.truncate(maxLength);
    int indent = 0;
    while (indent < text.size() && text.at(indent) == u' ')
      ++indent;
    const QString name = text.mid(indent);
    // Only blanks were left after the cut: no nameless entry.
    if (name.isEmpty()) continue;
    if (cut) ++plan.cut;
    if (indent > stack.back().indent) {
      if (static_cast<int>(stack.size()) < kMaxLevels) stack.push_back({indent, lastAdded});
    } else if (indent < stack.back().indent) {
      // Example with indents 0, 1, 2, 1: the last line pops the level of indent 2 and goes below
      // the first line, as the second did.
      while (stack.size() > 1 && indent <= stack[stack.size() - 2].indent)
        stack.pop_back();
      // A line between two open levels, such as indent 2 after 0 and 4, stays beside the indent-4
      // line, and the level now holds indent 2 for the lines after it.
      stack.back().indent = indent;
    }
    plan.entries.push_back({name, stack.back().parent});
    lastAdded = static_cast<int>(plan.entries.size()) - 1;
  }
  return plan;
}

} // namespace PickListTextFile
