#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SingleInstanceTest, SecondStartIsRefusedAndBringsTheFirstToTheFront) {
  int argc = 1;
  char name[] = "tests_platform";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const QString key = u"tavik-test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);

  int activations = 0;
  SingleInstance first;
  ASSERT_TRUE(first.Acquire(key, [&] { ++activations; }));

  SingleInstance second;
  EXPECT_FALSE(second.Acquire(key, {}));
  // The request waits in the first instance's socket once Acquire has returned: a few passes of
  // the event loop take it (counted, never timed, so a busy computer changes nothing).
  for (int pass = 0; pass < 10 && activations == 0; ++pass)
    QCoreApplication::processEvents();
  EXPECT_EQ(activations, 1);
}
