/*
 * Tests how ReadIniFile takes the PasswordMask key from the settings file in the program folder
 * into g_ulPasswordMask. A missing key gives kDefaultPasswordMask and is not written back, and a
 * set value is kept to 20 bits. The fixture first writes the other keys the reader expects, into
 * the folder the FakePlatform provides.
 */
#include "common/ConfigStrings.h"
#include "common/SettingsFile.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PasswordMaskSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_strProgramFolder = fake.ProgramFolder();
    // Starting from zero shows that ReadIniFile really set the mask.
    g_ulPasswordMask = 0;
    Write(ConfigString(ConfigRole::FolderKey), u"."_s);
    Write(ConfigString(ConfigRole::PortKey), u"4099"_s);
    Write(ConfigString(ConfigRole::ComputerKey), u"PC"_s);
    Write(ConfigString(ConfigRole::PasswordKey), u"[]"_s);
  }
  // The mask is a global, so it is set back to the default for the tests that follow.
  void TearDown() override { g_ulPasswordMask = kDefaultPasswordMask; }

  void Write(const QString& key, const QString& value) {
    ASSERT_TRUE(Platform::Instance().WritePrivateProfileString(
        u"TAVIK"_s, key, value, SettingsFilePath(g_strProgramFolder)));
  }

  FakePlatform fake;
};

} // namespace

TEST_F(PasswordMaskSettingTest, MissingKeyGivesTheDefaultAndIsNotWritten) {
  ASSERT_TRUE(ReadIniFile(false, g_strProgramFolder, true));
  EXPECT_EQ(g_ulPasswordMask, kDefaultPasswordMask);
  EXPECT_LE(kDefaultPasswordMask, 0xFFFFFu);
  EXPECT_TRUE(Platform::Instance()
                  .GetPrivateProfileString(u"TAVIK"_s, u"PasswordMask"_s, QString(),
                                           SettingsFilePath(g_strProgramFolder))
                  .isEmpty());
}

TEST_F(PasswordMaskSettingTest, DatabaseFolderFileSetsTheMaskKeptToTwentyBits) {
  // 12345 is below 2^20 and is taken unchanged, while 0x7FFFFFFF comes out as 0xFFFFF, the 20-bit
  // limit.
  Write(u"PasswordMask"_s, u"12345"_s);
  ASSERT_TRUE(ReadIniFile(false, g_strProgramFolder, true));
  EXPECT_EQ(g_ulPasswordMask, 12345u);

  Write(u"PasswordMask"_s, QString::number(0x7FFFFFFF));
  ASSERT_TRUE(ReadIniFile(false, g_strProgramFolder, true));
  EXPECT_EQ(g_ulPasswordMask, 0xFFFFFu);
}
