#include "admin/ProgramButtonsCodec.h"

#include "common/TextHelpers.h"

#include <QStringList>

ProgramButtonsCodec::Entries ProgramButtonsCodec::Decode(const QString& text) {
  // A thirteenth part takes the rest behind the twelfth separator, so that the last target ends
  // at its separator like the others.
  constexpr int16_t kParts = 2 * kButtons + 1;
  QStringList parts(kParts);
  SplitString(text, &parts, kSeparator, kParts, false);
  Entries entries;
  for (int k = 0; k < kButtons; ++k) {
    entries[static_cast<size_t>(k)] = {parts.at(2 * k), parts.at(2 * k + 1)};
  }
  return entries;
}

QString ProgramButtonsCodec::Encode(const Entries& entries) {
  QString text;
  for (const Entry& entry : entries) {
    text += entry.caption + kSeparator + entry.target + kSeparator;
  }
  return text;
}
