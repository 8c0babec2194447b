#include "platform/CodePage850.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CodePage850Test, UmlautsAccentsAndBoxCharacters) {
  EXPECT_EQ(FromCodePage850("Gr\x81\xe1"
                            "e, K\x94ln, \x8e\x99\x9a \x84\x94\x81"),
            u"Grüße, Köln, ÄÖÜ äöü"_s);
  EXPECT_EQ(FromCodePage850("vict\x95ria pened\x8as"), u"victòria penedès"_s);
  // Bytes the Windows code page reads otherwise: 0x85 is "à" here, "…" there.
  EXPECT_EQ(FromCodePage850("\x85\xc4\xff"), u"à─\u00a0"_s);
  EXPECT_EQ(FromCodePage850(QByteArray("a\0b", 3)), QString(u"a\0b"_s));
}

} // namespace
