#pragma once

#include <QString>

#include <array>

// The six configurable program buttons as the settings field Misc_Execute holds them: caption 1,
// target 1, ..., caption 6, target 6, each followed by the separator "_@_".
class ProgramButtonsCodec {
public:
  static constexpr int kButtons = 6;
  static constexpr QStringView kSeparator = u"_@_";

  struct Entry {
    QString caption;
    QString target;
  };
  using Entries = std::array<Entry, kButtons>;

  // Missing parts stay empty; the rest after the twelfth separator is dropped.
  static Entries Decode(const QString& text);
  static QString Encode(const Entries& entries);
  // A text holding the separator would shift every later pair of the stored field.
  static bool HoldsSeparator(const QString& text) { return text.contains(kSeparator); }
};
