#include "app/QtTranslations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Qt's file, folder and font dialogs and its standard buttons speak German under any locale (the
// tests run under C.UTF-8).
TEST(QtTranslationsTest, QtsOwnTextsAreGerman) {
  ASSERT_TRUE(QtTranslations::Install());
  EXPECT_TRUE(QtTranslations::Install()); // once is enough
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Suchen in:"_s);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), u"Datei&name:"_s);
  EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font"), u"Schriftart auswählen"_s);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);
}
