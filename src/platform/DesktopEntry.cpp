/*
 * Reads the Exec value through IniFile and turns it into an argument vector in three steps. The
 * general escapes are undone over the whole value first. The text is then split at blanks and
 * double quotes. Each finished argument then has its field codes expanded. Because unescaping
 * comes first, a "\\" pair is already a single backslash when the quoting rules see it.
 */
#include "platform/DesktopEntry.h"

#include "platform/IniFile.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The general escapes of desktop entry string values.
QString UnescapeValue(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != u'\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const QChar next = value[++i];
    switch (next.unicode()) {
      case u's':
        out += u' ';
        break;
      case u'n':
        out += u'\n';
        break;
      case u't':
        out += u'\t';
        break;
      case u'r':
        out += u'\r';
        break;
      case u'\\':
        out += u'\\';
        break;
      // An unknown escape keeps its backslash, so "\$" still reaches the quoting rules of
      // SplitExec.
      default:
        out += u'\\';
        out += next;
        break;
    }
  }
  return out;
}

// Drops field codes and turns "%%" into "%"; nothing when the argument was only field codes.
std::optional<QString> ExpandFieldCodes(const QString& argument) {
  QString out;
  bool hadCode = false;
  for (qsizetype i = 0; i < argument.size(); ++i) {
    if (argument[i] == u'%' && i + 1 < argument.size()) {
      ++i;
      if (argument[i] == u'%')
        out += u'%';
      else
        hadCode = true;
      continue;
    }
    out += argument[i];
  }
  // For example, "%f" leaves nothing and had a code, so the argument is dropped, while "%%" gives
  // "%".
  if (hadCode && out.isEmpty()) return std::nullopt;
  return out;
}

} // namespace

QStringList DesktopEntry::ExecCommand(const QString& file) {
  IniFile entry(file);
  // Both a read error and a key missing from the file lead to the empty list: a null value splits
  // into no arguments.
  if (!entry.Load()) return {};
  return SplitExec(entry.Value(u"Desktop Entry"_s, u"Exec"_s).value_or(QString()));
}

QStringList DesktopEntry::SplitExec(const QString& exec) {
  const QString text = UnescapeValue(exec);
  QStringList arguments;
  QString current;
  bool inArgument = false;
  bool quoted = false;
  // Only an argument that was started is appended. A pair of empty quotes starts one and so yields
  // an empty argument, while a run of blanks yields none.
  const auto finish = [&] {
    if (inArgument) {
      if (const std::optional<QString> expanded = ExpandFieldCodes(current))
        arguments.append(*expanded);
    }
    current.clear();
    inArgument = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"')
        quoted = false;
      else if (c == u'\\' && i + 1 < text.size() && u"\"`$\\"_s.contains(text[i + 1]))
        current += text[++i];
      else
        current += c;
    } else if (c == u' ' || c == u'\t') {
      finish();
    } else if (c == u'"') {
      quoted = true;
      inArgument = true;
    } else {
      current += c;
      inArgument = true;
    }
  }
  finish();
  return arguments;
}
