/*
 * Caps a line edit at the size the schema gives InvsTab's MCode column.
 */
#include "catalogue/MediaCodeField.h"

#include "data/schema/Schema.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

int MediaCodeField::StoredLength() {
  return FindSchemaTable(u"InvsTab"_s)->FindColumn(u"MCode"_s)->size;
}

void MediaCodeField::Limit(QLineEdit& field) { field.setMaxLength(StoredLength()); }
