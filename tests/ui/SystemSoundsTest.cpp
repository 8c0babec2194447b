/*
 * Checks that LinuxPlatform turns sound names and message-beep flags into sound-theme event ids
 * through the hooks PlatformHooks installs, and beeps when the player reports failure. The fixture
 * builds those hooks from two recording callbacks.
 */
#include "ui/SystemSounds.h"
#include "platform/LinuxPlatform.h"
#include "ui/PlatformHooks.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The sounds the platform layer is asked for reach the sound theme, or the beep where the theme
// cannot play them (no sound server).
class SystemSoundsTest : public ::testing::Test {
protected:
  // Empties the five platform hooks so one test's recorders never outlive it.
  ~SystemSoundsTest() override {
    InstallMessageBoxHook({});
    InstallFolderPickerHook({});
    InstallScreenSizeHook({});
    InstallBeepHook({});
    InstallSystemSoundHook({});
  }

  // The player records each event id and reports serverAnswers as its success; the beep callback
  // only counts.
  SystemSounds Recording(bool serverAnswers) {
    return SystemSounds(
        [this, serverAnswers](const QString& eventId) {
          played.append(eventId);
          return serverAnswers;
        },
        [this] { ++beeps; });
  }

  QStringList played;
  int beeps = 0;
};

TEST_F(SystemSoundsTest, TheInstalledHooksPlayTheThemeEvents) {
  PlatformHooks::Install(Recording(true));
  LinuxPlatform platform;
  platform.PlaySystemSound(u"Minimize"_s);
  platform.MessageBeep(MB_ICONEXCLAMATION);
  platform.MessageBeep(MB_ICONHAND);
  platform.MessageBeep(MB_ICONASTERISK);
  platform.MessageBeep(MB_ICONQUESTION);
  platform.MessageBeep(MB_OK);
  EXPECT_EQ(played, (QStringList{u"window-minimized"_s, u"dialog-warning"_s, u"dialog-error"_s,
                                 u"dialog-information"_s, u"dialog-question"_s, u"bell"_s}));
  EXPECT_EQ(beeps, 0);
}

TEST_F(SystemSoundsTest, WithoutASoundServerThePlainBeepStandsIn) {
  PlatformHooks::Install(Recording(false));
  LinuxPlatform platform;
  platform.PlaySystemSound(u"Minimize"_s);
  platform.MessageBeep(MB_ICONEXCLAMATION);
  // Each of the two requests reached the player, got false back and beeped once.
  EXPECT_EQ(beeps, 2);
  // A name the theme has no sound for beeps without asking it.
  played.clear();
  // The player is never asked, yet the beep count rises to 3.
  platform.PlaySystemSound(u"Unbekannt"_s);
  EXPECT_TRUE(played.isEmpty());
  EXPECT_EQ(beeps, 3);
}

// Nothing is asserted; passing means the real hooks returned without crashing.
TEST_F(SystemSoundsTest, TheRealSoundsNeverFailWhereNoServerRuns) {
  PlatformHooks::Install();
  LinuxPlatform platform;
  platform.PlaySystemSound(u"Minimize"_s);
  platform.MessageBeep(MB_ICONEXCLAMATION);
}

} // namespace
