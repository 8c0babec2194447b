/*
 * Hands each pointed-to text that is not null to Trimmed and skips null ones.
 */
#include "data/engine/TrimmedFields.h"

#include "common/TextHelpers.h"

void TrimTextFields(std::initializer_list<QString*> fields) {
  for (QString* field : fields) {
    if (!field->isNull()) Trimmed(*field);
  }
}
