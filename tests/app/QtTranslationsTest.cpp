#include "app/QtTranslations.h"
#include "support/gui/GuiTestApplication.h"
#include "support/gui/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Qt's file, folder and font dialogs and its standard buttons speak German under any locale (the
// tests run under C.UTF-8).
TEST(QtTranslationsTest, QtsOwnTextsAreGerman) {
  GuiTestApplication::Ensure();
  ASSERT_TRUE(QtTranslations::Install());
  EXPECT_TRUE(QtTranslations::Install()); // once is enough
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), u"Suchen in:"_s);
  EXPECT_EQ(QCoreApplication::translate("QFontDialog", "Select Font"), u"Schriftart auswählen"_s);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_s);

  // The save dialog of a PDF print, as the program opens it.
  QFileDialog dialog(nullptr, u"Drucken in PDF-Datei"_s, QDir::tempPath(), u"PDF (*.pdf)"_s);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.show();
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    texts << label->text();
  for (const QPushButton* button : dialog.findChildren<QPushButton*>())
    texts << button->text();
  EXPECT_TRUE(texts.contains(u"Suchen in:"_s)) << texts.join(u" | "_s).toStdString();
  EXPECT_TRUE(texts.contains(u"Datei&name:"_s)) << texts.join(u" | "_s).toStdString();
  EXPECT_TRUE(texts.contains(u"Abbrechen"_s)) << texts.join(u" | "_s).toStdString();
  dialog.grab().save(QDir(ScreenshotFolder()).filePath(u"qt-file-dialog.png"_s));
  dialog.hide();
}
