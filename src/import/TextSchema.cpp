/*
 * Reads and rewrites the text of schema.ini by sections. Read finds the first section whose
 * bracketed name equals the file name and takes its key=value lines up to the next header. It
 * turns known keys into TextSchema fields and ColN lines into columns. ReplaceSection copies every
 * line outside that file's section and puts the given lines where the section first stood.
 */
#include "import/TextSchema.h"

#include "import/ImportSourceError.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool IsSectionOf(const QString& line, const QString& fileName) {
  const QString trimmed = line.trimmed();
  // Case and spaces inside the brackets do not count: "[ Books.TXT ]" is the section of books.txt.
  return trimmed.startsWith(u'[') && trimmed.endsWith(u']') &&
         trimmed.mid(1, trimmed.size() - 2).trimmed().compare(fileName, Qt::CaseInsensitive) == 0;
}

// Any line beginning with '[' ends a section, even one without a closing bracket.
bool IsSectionHeader(const QString& line) { return line.trimmed().startsWith(u'['); }

// The DAO type of a column type word of schema.ini.
int16_t SchemaColumnType(const QString& word) {
  const QString w = word.toLower();
  if (w == u"bit"_s) return DaoBoolean;
  if (w == u"byte"_s) return DaoByte;
  if (w == u"short"_s) return DaoInteger;
  if (w == u"long"_s || w == u"integer"_s || w == u"int"_s) return DaoLong;
  if (w == u"currency"_s) return DaoCurrency;
  if (w == u"single"_s) return DaoSingle;
  if (w == u"double"_s || w == u"float"_s) return DaoDouble;
  if (w == u"datetime"_s || w == u"date"_s) return DaoDate;
  if (w == u"memo"_s || w == u"longchar"_s) return DaoMemo;
  // Unknown type words, "text" among them, give a text column.
  return DaoText;
}

// "Name Type [Width n]", the name possibly in double quotes.
SourceColumn SchemaColumn(const QString& value) {
  static const QRegularExpression kPattern(
      uR"re(^\s*(?:"([^"]*)"|(\S+))\s*(\S+)?(?:\s+Width\s+(\d+))?)re"_s,
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = kPattern.match(value);
  SourceColumn column;
  // Example: "\"Short Title\" Text Width 80" gives the name Short Title, a text type and size 80.
  // Without Width, a text column gets 255 and other types get 0.
  column.name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
  column.type =
      match.captured(3).isEmpty() ? int16_t(DaoText) : SchemaColumnType(match.captured(3));
  column.size = match.captured(4).toInt();
  if (column.type == DaoText && column.size == 0) column.size = 255;
  return column;
}

} // namespace

TextSchema TextSchema::Read(const QString& schemaPath, const QString& schemaText,
                            const QString& fileName) {
  TextSchema schema;
  const QStringList lines = schemaText.split(QRegularExpression(u"\r\n|\n|\r"_s));
  qsizetype at = 0;
  while (at < lines.size() && !IsSectionOf(lines.at(at), fileName))
    ++at;
  std::vector<std::pair<int, SourceColumn>> columns;
  // When no section matches, at already equals the line count, so the loop never runs and the
  // defaults stay.
  for (++at; at < lines.size() && !IsSectionHeader(lines.at(at)); ++at) {
    const QString line = lines.at(at).trimmed();
    const qsizetype equals = line.indexOf(u'=');
    if (line.startsWith(u';') || equals < 0) continue;
    const QString key = line.left(equals).trimmed().toLower();
    const QString value = line.mid(equals + 1).trimmed();
    const auto refuse = [&] {
      throw ImportSourceError(schemaPath, u"Eintrag '"_s + line + u"' ungültig"_s);
    };
    if (key == u"colnameheader"_s) {
      schema.colNameHeader = value.compare(u"True"_s, Qt::CaseInsensitive) == 0;
    } else if (key == u"format"_s) {
      if (value.compare(u"CSVDelimited"_s, Qt::CaseInsensitive) == 0) {
        schema.delimiter = ',';
      } else if (value.compare(u"TabDelimited"_s, Qt::CaseInsensitive) == 0) {
        schema.delimiter = '\t';
      } else if (value.compare(u"FixedLength"_s, Qt::CaseInsensitive) == 0) {
        schema.fixedLength = true;
      } else if (value.startsWith(u"Delimited("_s, Qt::CaseInsensitive) && value.size() == 12 &&
                 value.at(11) == u')' && value.at(10).unicode() < 0x80 && value.at(10) != u'"') {
        schema.delimiter = char(value.at(10).unicode());
      } else {
        refuse();
      }
    } else if (key == u"characterset"_s) {
      if (value.compare(u"OEM"_s, Qt::CaseInsensitive) == 0)
        schema.characterSet = CharacterSet::Oem;
      else if (value.compare(u"ANSI"_s, Qt::CaseInsensitive) == 0)
        schema.characterSet = CharacterSet::Ansi;
      else
        refuse();
    } else if (key == u"maxscanrows"_s) {
      bool ok = false;
      schema.maxScanRows = value.toInt(&ok);
      if (!ok || schema.maxScanRows < 0) refuse();
    } else if (key == u"datetimeformat"_s) {
      schema.dateTimeFormat = value;
    } else if (key == u"decimalsymbol"_s) {
      if (value.size() != 1) refuse();
      schema.decimalSymbol = value.at(0);
    } else if (key.startsWith(u"col"_s)) {
      bool ok = false;
      const int number = key.mid(3).toInt(&ok);
      if (ok && number > 0) columns.emplace_back(number, SchemaColumn(value));
    }
  }
  // The stable sort keeps lines with the same N in file order, and gaps in N close up: Col1 and
  // Col3 give two columns.
  std::stable_sort(columns.begin(), columns.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [number, column] : columns)
    schema.columns.push_back(std::move(column));
  return schema;
}

QString TextSchema::ReplaceSection(const QString& schemaText, const QString& fileName,
                                   const QStringList& lines) {
  QStringList kept;
  bool inSection = false;
  bool replaced = false;
  for (const QString& line : schemaText.split(QRegularExpression(u"\r\n|\n|\r"_s))) {
    if (IsSectionHeader(line)) {
      inSection = IsSectionOf(line, fileName);
      // Sections stay apart by a blank line.
      if (!kept.isEmpty() && !kept.last().isEmpty() && (!inSection || !replaced)) kept << QString();
      if (inSection && !replaced) {
        // The old header line is not kept, so lines must bring their own section header.
        kept += lines;
        replaced = true;
      }
    }
    if (!inSection) kept << line;
  }
  while (!kept.isEmpty() && kept.last().isEmpty())
    kept.removeLast();
  if (!replaced) {
    if (!kept.isEmpty()) kept << QString();
    kept += lines;
  }
  return kept.join(u"\r\n"_s) + u"\r\n"_s;
}
