/*
 * Converts a user-import schema to and from its stored text and gives the rules of a new schema.
 * ToScheme writes each entry as its flag digit, the ", " separator, its rule and the entry end.
 * FromScheme reads that layout back in the same order. It stops at the first entry without an end
 * mark, so the later entries keep an empty rule and a clear flag.
 */
#include "import/UserImportSchema.h"

namespace {

const QString kSchemeEntryEnd = QStringLiteral("\n\r");
const QString kSchemeFlagEnd = QStringLiteral(", ");

} // namespace

UserImportSchema UserImportSchema::Defaults() {
  UserImportSchema schema;
  schema.rules[0] = QStringLiteral("ja");
  for (int i = 4; i <= 12; ++i)
    schema.update[size_t(i)] = true;
  schema.rules[13] = QStringLiteral("1");
  schema.rules[14] = QStringLiteral("ja");
  schema.rules[15] = QStringLiteral("nein");
  schema.rules[16] = QStringLiteral("cur(0)");
  return schema;
}

UserImportSchema UserImportSchema::FromScheme(const QString& scheme) {
  UserImportSchema schema;
  qsizetype at = 0;
  for (size_t i = 0; i < size_t(kUserImportEntries); ++i) {
    const qsizetype end = scheme.indexOf(kSchemeEntryEnd, at);
    if (end < 0) break;
    const QString entry = scheme.mid(at, end - at);
    schema.update[i] = entry.startsWith(u'1');
    // Skips three characters, the flag and ", ": the entry "1, ja" gives the rule "ja".
    schema.rules[i] = entry.mid(kSchemeFlagEnd.size() + 1);
    at = end + kSchemeEntryEnd.size();
  }
  return schema;
}

QString UserImportSchema::ToScheme() const {
  QString scheme;
  for (size_t i = 0; i < size_t(kUserImportEntries); ++i)
    scheme += (update[i] ? u'1' : u'0') + kSchemeFlagEnd + rules[i] + kSchemeEntryEnd;
  return scheme;
}
