#include "DemoLibrary.h"

#include "catalogue/VMMainDlg.h"
#include "catalogue/VMUserPromptDlg.h"
#include "common/CodeEntryState.h"
#include "services/CodeEntry.h"
#include "ui/PickTree.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

class SearchPickListTest : public DemoLibraryTest {
protected:
  ~SearchPickListTest() override { g_bPickListsChanged = false; }

  static PickTree* Tree(VMMainDlg& main) {
    return qobject_cast<PickTree*>(main.GetDlgItem(VMMainDlg::kPickTree));
  }
  // Clicks the entry with that text in the pick tree.
  static void Choose(VMMainDlg& main, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        Tree(main)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    Tree(main)->setCurrentItem(found.first());
    main.SendMessage(WM_USER + 1);
  }
};

TEST_F(SearchPickListTest, TheTreeOffersMediumKindsAndKeywordsForTheFocusedField) {
  VMMainDlg main(nullptr);
  main.show();
  main.activateWindow();
  auto* medium = qobject_cast<QLineEdit*>(main.GetDlgItem(VMMainDlg::kMediumEdit));
  auto* keywords = qobject_cast<QPlainTextEdit*>(main.GetDlgItem(VMMainDlg::kKeywordEdit));
  medium->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(medium->hasFocus());
  ASSERT_EQ(Tree(main)->topLevelItemCount(), 1);
  EXPECT_EQ(Tree(main)->topLevelItem(0)->text(0), u"Medienarten"_s);
  EXPECT_EQ(Tree(main)->topLevelItem(0)->childCount(), 4);
  Choose(main, u"DVD"_s);
  EXPECT_EQ(medium->text(), u"DVD"_s);
  EXPECT_EQ(main.MediumID(), 3);

  keywords->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(Tree(main)->topLevelItem(0)->text(0), u"Schlagwörter"_s);
  Choose(main, u"Bilderbuch"_s);
  Choose(main, u"Comic"_s);
  EXPECT_EQ(keywords->toPlainText(), u"/Bilderbuch;  /Comic;  "_s);
  // A second choice of a chosen keyword takes it back.
  Choose(main, u"Bilderbuch"_s);
  EXPECT_EQ(keywords->toPlainText(), u"/Comic;  "_s);
  // Leaving the field keeps a medium kind that was chosen, and an unknown keyword beeps.
  keywords->setPlainText(u"/Comic;  Raumfahrtgeschichten"_s);
  medium->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(keywords->toPlainText(), u"/Comic;  "_s);
  EXPECT_EQ(platform.beeps().size(), 1u);
  EXPECT_TRUE(keywords->hasFocus());
  EXPECT_EQ(main.MediumID(), 3);
}

TEST_F(SearchPickListTest, AKeywordSelectionOfSeveralPathsWrapsInsideTheField) {
  // The fathers of a chosen keyword show their first five characters.
  const QString kThreePaths =
      u"/Sachb/Tiere/Dinosaurier;  /Sachb/Erde /Vulkane;  /Sachb/Gesch/Ritter und Burgen;  "_s;
  VMMainDlg main(nullptr);
  main.show();
  main.activateWindow();
  auto* keywords = qobject_cast<QPlainTextEdit*>(main.GetDlgItem(VMMainDlg::kKeywordEdit));
  ASSERT_NE(keywords, nullptr);
  keywords->setFocus();
  QCoreApplication::processEvents();
  for (const QStringList& path :
       {QStringList{u"Sachbuch"_s, u"Tiere"_s, u"Dinosaurier"_s},
        QStringList{u"Sachbuch"_s, u"Erde und Weltraum"_s, u"Vulkane"_s},
        QStringList{u"Sachbuch"_s, u"Geschichte"_s, u"Ritter und Burgen"_s}}) {
    // Each level of the tree is loaded when it is opened.
    for (const QString& level : path.first(path.size() - 1)) {
      const QList<QTreeWidgetItem*> found =
          Tree(main)->findItems(level, Qt::MatchExactly | Qt::MatchRecursive);
      ASSERT_FALSE(found.isEmpty()) << level.toStdString();
      Tree(main)->expandItem(found.first());
    }
    Choose(main, path.last());
  }
  EXPECT_EQ(keywords->toPlainText(), kThreePaths);
  // The selection runs on in further lines inside the box, never off to the right.
  EXPECT_GE(keywords->document()->firstBlock().layout()->lineCount(), 2);
  EXPECT_FALSE(keywords->horizontalScrollBar()->isVisible());
  // Leaving the field checks it as before: the paths read back to the same selection.
  main.GetDlgItem(VMMainDlg::kTitleEdit)->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(keywords->toPlainText(), kThreePaths);
  EXPECT_TRUE(platform.beeps().empty());
}

TEST_F(SearchPickListTest,
       ThePickListIsFilledAnewAfterTheStaffDialogsOnlyWhenTheMasterDataChanged) {
  int runs = 0;
  StaffDialogs::Register(StaffDialogs::kSystemAdmin, [this, &runs](QWidget*) {
    // The staff dialog takes the focus from the search form.
    QLineEdit staffField;
    staffField.show();
    staffField.activateWindow();
    staffField.setFocus();
    QCoreApplication::processEvents();
    // The first run adds a keyword without saying so; the second says the pick lists changed.
    if (++runs == 1) {
      Exec(u"INSERT INTO KeywordsTab (KeywordID, Name) VALUES (900, 'Zeitreisen')"_s);
      Exec(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (900, 1)"_s);
    } else {
      g_bPickListsChanged = true;
    }
    return int{StaffDialogs::kSearchForm};
  });
  VMMainDlg main(nullptr);
  main.show();
  main.activateWindow();
  main.GetDlgItem(VMMainDlg::kKeywordEdit)->setFocus();
  QCoreApplication::processEvents();
  const auto shows = [&main](const QString& text) {
    return !Tree(main)->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).isEmpty();
  };
  ASSERT_TRUE(shows(u"Bilderbuch"_s));
  const auto runStaffDialogs = [&main] {
    ScriptedDialogs::Press(main, VMMainDlg::kSystemAdminButton);
    main.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main.GetDlgItem(VMMainDlg::kKeywordEdit)->hasFocus());
  };
  runStaffDialogs();
  EXPECT_FALSE(shows(u"Zeitreisen"_s));
  runStaffDialogs();
  EXPECT_TRUE(shows(u"Zeitreisen"_s));
  EXPECT_FALSE(g_bPickListsChanged);
}

TEST_F(SearchPickListTest, TheUserPromptTakesUserCodesOnly) {
  dialogs.Expect<VMUserPromptDlg>([this](VMUserPromptDlg& prompt) {
    dialogs.ExpectMessage(RefusalMessage(CODE_USER | CODE_USERNAME), 1);
    ScriptedDialogs::SetText(prompt, VMUserPromptDlg::kCodeEdit, u"-000175"_s);
    EXPECT_TRUE(
        qobject_cast<QLineEdit*>(prompt.GetDlgItem(VMUserPromptDlg::kCodeEdit))->text().isEmpty());
    ScriptedDialogs::SetText(prompt, VMUserPromptDlg::kCodeEdit, u"+000010"_s);
  });
  VMUserPromptDlg prompt(u"Bitte scannen Sie Ihren Benutzerausweis."_s, true, nullptr);
  EXPECT_EQ(prompt.DoModal(), IDOK);
  // Card number 10: user code 1 with card digit 0, Sabine Berger.
  EXPECT_EQ(prompt.FoundID(), 1);
}

} // namespace
