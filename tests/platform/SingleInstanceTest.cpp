#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SingleInstanceTest, SecondStartIsRefusedAndBringsTheFirstToTheFront) {
  int argc = 1;
  char name[] = "tests_platform";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const QString key = u"tavik-test-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);

  QEventLoop loop;
  int activations = 0;
  SingleInstance first;
  ASSERT_TRUE(first.Acquire(key, [&] {
    ++activations;
    loop.quit();
  }));

  SingleInstance second;
  EXPECT_FALSE(second.Acquire(key, {}));
  QTimer::singleShot(2000, &loop, &QEventLoop::quit); // a failure must not hang the test
  loop.exec();
  EXPECT_EQ(activations, 1);
}
