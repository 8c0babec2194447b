#include "platform/CodePages.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CodePagesTest, UndefinedBytesKeepTheirValueAndAnUnknownPageReadsAsWindows1252) {
  // 0xAA is undefined in the Greek page, 0x81 in the Central European one.
  EXPECT_EQ(FromCodePage(1253, "\xaa\xc1"), u"\u00aaΑ"_s);
  EXPECT_EQ(FromCodePage(1250, "\x81\x8a"), u"\u0081Š"_s);
  EXPECT_EQ(FromCodePage(865, "\x80\xc4"), u"€Ä"_s);
  EXPECT_EQ(FromCodePage(850, "\x80\xc4"), u"Ç─"_s);
  EXPECT_EQ(FromCodePage(866, QByteArray("a\0b", 3)), QString(u"a\0b"_s));
}

} // namespace
