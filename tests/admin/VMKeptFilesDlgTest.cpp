#include "AdminLibrary.h"

#include "admin/VMDatabaseDlg.h"
#include "admin/VMKeptFilesDlg.h"
#include "data/connection/KeptAsideFiles.h"
#include "data/connection/LibraryFileLabel.h"
#include "data/tables/Info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Files kept aside beside the demo library: what the name held before a backup was read in, and
// the file not chosen at a start.
class KeptFilesDialogTest : public AdminLibraryTest {
protected:
  void SetUp() override {
    AdminLibraryTest::SetUp();
    for (const auto& [kind, school] :
         {std::pair{KeptAsideFiles::Kind::Replaced, u"Ersetzt"_s},
          std::pair{KeptAsideFiles::Kind::NotChosen, u"Verworfen"_s}}) {
      const QString path = KeptAsideFiles::NameFor(Db(), kind);
      ASSERT_TRUE(QFile::copy(Db(), path));
      Database db;
      db.Open(path, false);
      db.ExecuteNative(u"UPDATE InfoTab SET Per_Institution='"_s + school + u'\'');
    }
  }
  static QString Replaced() {
    return KeptAsideFiles::NameFor(Db(), KeptAsideFiles::Kind::Replaced);
  }
  static QString NotChosen() {
    return KeptAsideFiles::NameFor(Db(), KeptAsideFiles::Kind::NotChosen);
  }
  // Runs the maintenance dialog and, inside it, the list of kept files; act works the list.
  int RunList(const std::function<void(VMKeptFilesDlg&)>& act) {
    dialogs.Expect<VMDatabaseDlg>([&](VMDatabaseDlg& dialog) {
      dialogs.Expect<VMKeptFilesDlg>(act);
      ScriptedDialogs::Press(dialog, VMDatabaseDlg::kKeptFilesButton);
      if (dialog.isVisible()) ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    VMDatabaseDlg dialog(nullptr);
    return dialog.DoModal();
  }
  static QListWidget* List(VMKeptFilesDlg& list) {
    return qobject_cast<QListWidget*>(list.GetDlgItem(VMKeptFilesDlg::kList));
  }
};

} // namespace

// Staff find every kept file in one place, named with what it holds and why it was kept; one is
// removed only after a question naming it, and "Abbruch" there keeps it.
TEST_F(KeptFilesDialogTest, EveryKeptFileIsListedAndRemovedOnlyWhenStaffSaySo) {
  RunList([&](VMKeptFilesDlg& list) {
    ASSERT_EQ(List(list)->count(), 2);
    EXPECT_EQ(List(list)->item(0)->text(), LibraryFileLabel::Of(Replaced()) + u"\n"_s +
                                               KeptAsideFiles::Why(KeptAsideFiles::Kind::Replaced));
    List(list)->setCurrentRow(1);
    const QString question = u"Soll die Datei "_s + LibraryFileLabel::Of(NotChosen()) +
                             u" entfernt werden? Änderungen, die nur in ihr enthalten sind, "
                             u"gehen dann verloren."_s;
    dialogs.ExpectMessage(question, 1);
    ScriptedDialogs::Press(list, VMKeptFilesDlg::kRemoveButton);
    EXPECT_TRUE(QFile::exists(NotChosen()));
    dialogs.ExpectMessage(question, 2);
    ScriptedDialogs::Press(list, VMKeptFilesDlg::kRemoveButton);
    EXPECT_FALSE(QFile::exists(NotChosen()));
    EXPECT_EQ(List(list)->count(), 1);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  EXPECT_TRUE(QFile::exists(Replaced()));
  EXPECT_TRUE(dialogs.Unexpected().isEmpty()) << dialogs.Unexpected().join(u'\n').toStdString();
}

// A kept file taken into use from the list takes the library's place; the library it replaces is
// kept aside in turn, and the program goes on with the file chosen.
TEST_F(KeptFilesDialogTest, AKeptFileTakenIntoUseReplacesTheLibraryWhichIsKeptInTurn) {
  const QString institution = g_pInfoSet->m_Per_Institution;
  const QString keptLibrary = QFileInfo(Db()).dir().filePath(u"tavik_ersetzt2.db"_s);
  EXPECT_EQ(RunList([&](VMKeptFilesDlg& list) {
              ASSERT_EQ(List(list)->count(), 2);
              List(list)->setCurrentRow(0);
              dialogs.ExpectMessage(
                  u"Soll TAVIK mit der Datei "_s + LibraryFileLabel::Of(Replaced()) +
                      u" weiterarbeiten? Sie tritt an die Stelle der Datenbank "_s +
                      LibraryFileLabel::Of(Db()) + u", die unverändert als '"_s + keptLibrary +
                      u"' aufbewahrt wird."_s,
                  2);
              dialogs.ExpectMessage(u"TAVIK arbeitet mit der Datei '"_s + Replaced() +
                                        u"' weiter. Die bisherige Datenbank wurde unverändert "
                                        u"als '"_s +
                                        keptLibrary + u"' aufbewahrt."_s,
                                    1);
              ScriptedDialogs::Press(list, VMKeptFilesDlg::kUseButton);
            }),
            1);
  EXPECT_EQ(g_pInfoSet->m_Per_Institution, u"Ersetzt"_s);
  EXPECT_EQ(Query(keptLibrary, u"SELECT Per_Institution FROM InfoTab"_s), institution);
  EXPECT_FALSE(QFile::exists(Replaced()));
  EXPECT_TRUE(dialogs.Unexpected().isEmpty()) << dialogs.Unexpected().join(u'\n').toStdString();
}

// A library found damaged and set aside at a start is kept as well, and listed with the others:
// staff remove it there once they no longer need it. It cannot take the library's place.
TEST_F(KeptFilesDialogTest, ADamagedLibrarySetAsideIsListedButNotTakenIntoUse) {
  const QString damaged = QFileInfo(Db()).dir().filePath(u"tavik_defekt.db"_s);
  ASSERT_EQ(KeptAsideFiles::NameFor(Db(), KeptAsideFiles::Kind::Damaged), damaged);
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(QByteArray(4096, 'x')), 4096);
  file.close();
  RunList([&](VMKeptFilesDlg& list) {
    ASSERT_EQ(List(list)->count(), 3);
    EXPECT_EQ(List(list)->item(2)->text(), LibraryFileLabel::Of(damaged) + u"\n"_s +
                                               KeptAsideFiles::Why(KeptAsideFiles::Kind::Damaged));
    EXPECT_TRUE(list.GetDlgItem(VMKeptFilesDlg::kUseButton)->isEnabled());
    List(list)->setCurrentRow(2);
    EXPECT_FALSE(list.GetDlgItem(VMKeptFilesDlg::kUseButton)->isEnabled());
    dialogs.ExpectMessage(u"Soll die Datei "_s + LibraryFileLabel::Of(damaged) +
                              u" entfernt werden? Änderungen, die nur in ihr enthalten sind, "
                              u"gehen dann verloren."_s,
                          2);
    ScriptedDialogs::Press(list, VMKeptFilesDlg::kRemoveButton);
    EXPECT_EQ(List(list)->count(), 2);
    ScriptedDialogs::Press(list, IDCANCEL);
  });
  EXPECT_FALSE(QFile::exists(damaged));
  EXPECT_TRUE(dialogs.Unexpected().isEmpty()) << dialogs.Unexpected().join(u'\n').toStdString();
}
