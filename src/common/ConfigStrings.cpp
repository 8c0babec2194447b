#include "common/ConfigStrings.h"

#include "common/Scrambler.h"

#include <array>

namespace {

// Stored forms, in the order of ConfigRole.
constexpr std::array<const char16_t*, ConfigRoleCount> Scrambled = {
    u"yUHDJ",                 // main window title
    u"7xEzdT1_EZ8rco6",       // folder key
    u"_3oqquX69x",            // port key
    u"pBszznzU-mJw1A",        // computer key
    u"-jxm05oRxjskp_RNn",     // password key
    u"T3Lqa",                 // shell program
    u"",                      // default password
    u"Fq3IL.Ct",              // database
    u"rmIjqyrUEQ2.rq",        // hard-disk copy
    u"Ixz2BX3OI2xo.zr",       // set-aside
    u"O1jQmzOJN1KVZg9bM.o1",  // compaction
    u"BErOX35m8h.qy",         // demo database
    u"rmIjqyZjwg1.rq",        // start database
    u"jw2GxEsHrGV9vG4WAM.Go", // working copy
    u"m2xwzr0u2Xo6ptT.5P",    // backup
};

} // namespace

const QString& ConfigString(ConfigRole role) {
  static const std::array<QString, ConfigRoleCount> plain = [] {
    std::array<QString, ConfigRoleCount> texts;
    for (int i = 0; i < ConfigRoleCount; ++i)
      texts[i] = DescrambleString(QString::fromUtf16(Scrambled[i]), DESCRAMBLE);
    return texts;
  }();
  return plain[static_cast<int>(role)];
}
