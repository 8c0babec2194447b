#include "data/engine/ErrorGuard.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

bool Fail(const QString& message) {
  return ErrorGuard::Run(false, [&] { throw DbException(message); });
}

QStringList Shown(const FakePlatform& platform) {
  QStringList texts;
  for (const auto& message : platform.messages())
    texts << message.text;
  return texts;
}

TEST(ErrorGuardTest, HeldErrorsWaitAndOnlyTheFirstIsShownOnce) {
  FakePlatform platform;
  {
    ErrorGuard::HeldErrors held;
    EXPECT_FALSE(Fail(u"erster Fehler"_s));
    EXPECT_FALSE(Fail(u"zweiter Fehler"_s));
    EXPECT_TRUE(platform.messages().empty()) << "nothing shown while held";
    EXPECT_FALSE(held.IsEmpty());
    held.ShowFirst();
    held.ShowFirst();
  }
  EXPECT_EQ(Shown(platform), QStringList{u"erster Fehler"_s});
}

TEST(ErrorGuardTest, AnInnerHolderHandsItsErrorOnAndNoneIsLost) {
  FakePlatform platform;
  {
    ErrorGuard::HeldErrors outer;
    {
      ErrorGuard::HeldErrors inner;
      Fail(u"innen"_s);
      inner.ShowFirst();
    }
    EXPECT_TRUE(platform.messages().empty());
    // Not shown by its owner: shown when the holder goes.
  }
  EXPECT_EQ(Shown(platform), QStringList{u"innen"_s});
  Fail(u"ohne Halter"_s);
  EXPECT_EQ(Shown(platform).size(), 2);
}

} // namespace
