/*
 * Drives the user import dialog end to end through scripted windows: each test runs the modal
 * dialog, lets a handler edit its controls and press its buttons, and answers every message box,
 * name prompt, file chooser and format dialog it opens from queued expectations. Sources come
 * either from fake openers that hand out in-memory tables or from fixture files of each format
 * copied into a temporary folder. Results are read back from the preview and rule lists, from the
 * ImportsTab schema rows, and from the users and print tables after an import. Expectations must
 * be queued before the press that opens the window they answer, since they are matched in turn.
 */
#include "import/VMUserImportDlg.h"

#include "admin/AdminMenuDialogs.h"
#include "admin/VMSystemAdminDlg.h"
#include "app/GuiHooks.h"
#include "common/Clock.h"
#include "data/engine/Statement.h"
#include "import/ImportSourceError.h"
#include "import/MemorySourceTable.h"
#include "import/SourceFixtures.h"
#include "import/VMTextImportDlg.h"
#include "platform/Platform.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"
#include "support/gui/ScriptedDialogs.h"
#include "ui/VMInputDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// The filters are taken from the dialog's own list by position, so the chooser expectation names
// exactly the text the dialog offers; the position decides which source kind the dialog assumes.
const QString kAccessFilter = VMUserImportDlg::FileFilters()[0];
const QString kTextFilter = VMUserImportDlg::FileFilters()[1];
const QString kDBaseFilter = VMUserImportDlg::FileFilters()[2];
const QString kFoxProFilter = VMUserImportDlg::FileFilters()[3];
const QString kParadoxFilter = VMUserImportDlg::FileFilters()[4];
// Messages are matched by their exact text, including the space before the question mark, so any
// change to the dialog's wording must be copied here.
const QString kSaveQuestion = u"Wollen Sie Ihre letzten Änderungen am aktuellen Importschema "
                              u"speichern bevor Sie ein neues aufrufen ?"_s;
const QString kNewSchemaPrompt = u"Geben Sie eine Bezeichnung für das neue Importschema ein:"_s;
const QString kNameExists = u"Es existiert bereits ein Importschema mit dieser Bezeichnung !"_s;
const QString kAddOrUpdate = u"Wollen Sie unbekannte Benutzer zur Datenbank hinzufügen oder nur "
                             u"die bereits vorhandenen aktualisieren ?"_s;
const QString kMarkNone = u"Sie haben keine Datensätze markiert. Wollen Sie alle Datensätze "
                          u"importieren ?"_s;

// Opens tables of records in memory, whatever the file.
class FakeImportSource : public ImportSource {
public:
  using Maker = std::function<std::unique_ptr<SourceTable>(const QString& table)>;
  // The table names go to the ImportSource base, which lists them in the table box; the maker
  // decides what each name opens.
  FakeImportSource(QStringList tables, Maker maker)
      : ImportSource(std::move(tables)), m_maker(std::move(maker)) {}
  // Each call asks the maker afresh, so picking another table in the box yields a newly built
  // table rather than a reused one.
  std::unique_ptr<SourceTable> OpenTable(const QString& table) const override {
    return m_maker(table);
  }

private:
  Maker m_maker;
};

// The path and kind the dialog passes in are ignored, so any file under any filter yields the same
// table list; tables and maker are copied into the lambda, but whatever the maker captures by
// reference must outlive the dialog run.
VMUserImportDlg::SourceOpener FakeOpener(const QStringList& tables,
                                         const FakeImportSource::Maker& maker) {
  return [tables, maker](const QString&, ImportSourceKind) {
    return std::make_unique<FakeImportSource>(tables, maker);
  };
}

// A table of text columns C0, C1, ... whose cells read "r<record>c<column>".
std::unique_ptr<SourceTable> GeneratedTable(int columns, int records) {
  QStringList names;
  for (int c = 0; c < columns; ++c)
    names << u"C"_s + QString::number(c);
  std::vector<std::vector<DbValue>> rows(static_cast<size_t>(records));
  // For 2 columns and 2 records the cells read r0c0, r0c1, r1c0, r1c1, so each preview cell can be
  // traced to its record and column.
  for (int r = 0; r < records; ++r)
    for (int c = 0; c < columns; ++c)
      rows[size_t(r)].emplace_back(u"r"_s + QString::number(r) + u"c"_s + QString::number(c));
  return std::make_unique<MemorySourceTable>(names, std::move(rows));
}

// Pupils: surname, first name, identifier, class.
std::unique_ptr<MemorySourceTable> PupilTable(const std::vector<QStringList>& pupils) {
  // Each inner list is one pupil, its cells in the order of the four column names below.
  std::vector<std::vector<DbValue>> rows;
  for (const QStringList& pupil : pupils) {
    std::vector<DbValue>& row = rows.emplace_back();
    // A null QString becomes a Null DbValue rather than a text, which is how tests put a Null cell
    // into the source.
    for (const QString& cell : pupil)
      row.push_back(cell.isNull() ? DbValue() : DbValue(cell));
  }
  return std::make_unique<MemorySourceTable>(
      QStringList{u"Name"_s, u"Vorname"_s, u"Kennung"_s, u"Klasse"_s}, std::move(rows));
}

// Uses EXPECT rather than ASSERT so it can return a value; a failure reports the control id that
// was not found or not of type T.
template <class T> T* Control(VMUserImportDlg& dialog, int id) {
  auto* control = qobject_cast<T*>(dialog.GetDlgItem(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

QString Text(VMUserImportDlg& dialog, int id) { return Control<QLineEdit>(dialog, id)->text(); }

// Returns the header texts in column order, e.g. "X0: C0 [Text]" for the first source column.
QStringList Headings(QTreeWidget* list) {
  QStringList headings;
  for (int c = 0; c < list->columnCount(); ++c)
    headings << list->headerItem()->text(c);
  return headings;
}

// Returns the rows of the rule list the operator has marked; they are sorted so comparisons do not
// depend on the order in which the selection model reports them.
QList<int> MarkedRows(VMUserImportDlg& dialog) {
  QList<int> rows;
  for (const QModelIndex& index :
       Control<QTreeWidget>(dialog, VMUserImportDlg::kRuleList)->selectionModel()->selectedRows())
    rows << index.row();
  std::sort(rows.begin(), rows.end());
  return rows;
}

class UserImportDialogTest : public ::testing::Test {
protected:
  // Runs the dialog; handler acts on it, then "Ende" closes it.
  void Run(const std::function<void(VMUserImportDlg&)>& handler,
           VMUserImportDlg::SourceOpener opener = {}) {
    // The handler always ends by pressing "Ende", so the dialog closes even when the handler only
    // inspects it.
    dialogs.Expect<VMUserImportDlg>([handler](VMUserImportDlg& dialog) {
      handler(dialog);
      ScriptedDialogs::Press(dialog, IDCANCEL);
    });
    // Tests that pass no opener read the real fixture files copied into the temporary folder.
    VMUserImportDlg dialog(nullptr, std::move(opener));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }

  // Chooses the file; then expects the windows that queue() queues.
  void Choose(VMUserImportDlg& dialog, const QString& path, const QString& filter,
              const std::function<void()>& queue = {}) {
    // The chooser's answer is queued ahead of whatever queue() adds, matching the order in which
    // the dialog opens those windows after the press.
    dialogs.ExpectOpenFile(path, filter);
    if (queue) queue();
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kChooseButton);
  }

  // The operator's own typing of a rule for the entry.
  static void TypeRule(VMUserImportDlg& dialog, int entry, const QString& rule) {
    // The entry is chosen by its item data, the entry number, not by its position in the box.
    auto* field = Control<QComboBox>(dialog, VMUserImportDlg::kFieldCombo);
    field->setCurrentIndex(field->findData(entry));
    auto* edit = Control<QLineEdit>(dialog, VMUserImportDlg::kRuleEdit);
    // setText alone does not emit textEdited, so the signal is raised by hand to make the dialog
    // treat the change as the operator's own typing, which marks the schema changed and calls for
    // a new test.
    edit->setText(rule);
    Q_EMIT edit->textEdited(rule);
  }
  static void TypeRules(VMUserImportDlg& dialog, const std::map<int, QString>& rules) {
    // std::map walks the entries in ascending number, so rules are typed in entry order whatever
    // order the caller wrote them in.
    for (const auto& [entry, rule] : rules)
      TypeRule(dialog, entry, rule);
  }

  static void SelectSchema(VMUserImportDlg& dialog, const QString& name) {
    auto* box = Control<QComboBox>(dialog, VMUserImportDlg::kSchemaCombo);
    // A name not in the box gives index -1, which clears the selection instead of picking a
    // schema.
    box->setCurrentIndex(box->findText(name));
  }
  static QString SchemaShown(VMUserImportDlg& dialog) {
    return Control<QComboBox>(dialog, VMUserImportDlg::kSchemaCombo)->currentText();
  }

  // Answers the name prompt with names in turn; an empty name cancels.
  void ExpectNames(const QString& prompt, const QStringList& names) {
    // Each name answers one prompt in turn, so {"alt", ""} would answer a first prompt with "alt"
    // and cancel a second one.
    for (const QString& name : names)
      dialogs.Expect<VMInputDlg>([prompt, name](VMInputDlg& input) {
        EXPECT_EQ(input.DescriptiveText(), prompt);
        if (name.isEmpty()) {
          ScriptedDialogs::Press(input, IDCANCEL);
          return;
        }
        ScriptedDialogs::SetText(input, VMInputDlg::kEdit, name);
        ScriptedDialogs::Press(input, IDOK);
      });
  }

  // Presses "&Test" expecting these messages.
  void Test(VMUserImportDlg& dialog, const QStringList& messages = {}) {
    // Each expected message is answered with 1, and they must appear in the order given.
    for (const QString& message : messages)
      dialogs.ExpectMessage(message, 1);
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kTestButton);
  }

  // Presses "&Importieren", answers the questions and expects the counts.
  void Import(VMUserImportDlg& dialog, int addOrUpdate, int added, int updated,
              bool noneMarked = false) {
    // The questions come in this order: whether to import all when nothing is marked, then
    // add-or-update, then the report; Import(dialog, 3, 0, 1, true) thus expects the report with 0
    // added and 1 updated.
    if (noneMarked) dialogs.ExpectMessage(kMarkNone, 2);
    dialogs.ExpectMessage(kAddOrUpdate, addOrUpdate);
    dialogs.ExpectMessage(u"Es wurden "_s + QString::number(added) +
                              u" Benutzer hinzugefügt und "_s + QString::number(updated) +
                              u" Benutzer aktualisiert."_s,
                          1);
    ScriptedDialogs::Press(dialog, IDOK);
  }

  QString Stored(const QString& sql) { return m_db.Text(sql); }
  int64_t Count(const QString& table) { return m_db.Scalar(u"SELECT COUNT(*) FROM "_s + table); }
  // Writes each row as its column texts, each followed by '|', one row per line, so two dumps
  // compare a whole table at once.
  QString Dump(const QString& table) {
    QString text;
    Statement rows(m_db.db(), u"SELECT * FROM "_s + table);
    while (rows.Step()) {
      for (int c = 0; c < rows.ColumnCount(); ++c)
        text += rows.ColumnText(c) + u'|';
      text += u'\n';
    }
    return text;
  }

  // Members are built in declaration order, so the fake platform exists before the database and
  // the scripted dialogs are made, and outlives them.
  FakePlatform platform;
  ProgramDatabase m_db;
  ScriptedDialogs dialogs;
  TempDir m_dir;
};

TEST_F(UserImportDialogTest, TheAdministrationMenuOpensIt) {
  // Install registers the administration menu's dialogs, so Run can open the import dialog from
  // its button; after Uninstall the button is no longer registered.
  GuiHooks::Install();
  VMDialog menu(0, 0, nullptr);
  dialogs.Expect<VMUserImportDlg>(
      [](VMUserImportDlg& dialog) { ScriptedDialogs::Press(dialog, IDCANCEL); });
  EXPECT_EQ(AdminMenuDialogs::Run(VMSystemAdminDlg::kUserImportButton, menu), IDCANCEL);
  GuiHooks::Uninstall();
  EXPECT_FALSE(AdminMenuDialogs::IsRegistered(VMSystemAdminDlg::kUserImportButton));
}

// --- Sources ------------------------------------------------------------------------------------

TEST_F(UserImportDialogTest, ColumnAndRecordLimitsOfThePreview) {
  // Each case gives the source's size, the messages attaching it should raise, and how many
  // columns and rows the preview shows.
  const struct {
    int columns;
    int records;
    QStringList messages;
    int shownColumns;
    int shownRows;
  } cases[] = {
      {51,
       1,
       {u"Diese Tabelle enthält 51 Spalten. Es werden nur die ersten 50 Spalten angezeigt."_s},
       50,
       1},
      {3, 0, {u"Diese Tabelle enthält keine Datensätze !"_s}, 3, 0},
      {2, 250, {u"Es werden nur die ersten 100 der enthaltenen Datensätze angezeigt."_s}, 2, 100},
      {1, 40000, {u"Es werden nur die ersten 100 der enthaltenen Datensätze angezeigt."_s}, 1, 100},
  };
  for (const auto& c : cases) {
    // Encodes both numbers in one trace value: 51 columns and 1 record give 5100001, 1 column and
    // 40000 records give 140000.
    SCOPED_TRACE(c.columns * 100000 + c.records);
    Run(
        [&](VMUserImportDlg& dialog) {
          Choose(dialog, u"/tmp/schule.mdb"_s, kAccessFilter, [&] {
            for (const QString& message : c.messages)
              dialogs.ExpectMessage(message, 1);
          });
          auto* preview = Control<QTreeWidget>(dialog, VMUserImportDlg::kSourceList);
          const QStringList headings = Headings(preview);
          ASSERT_EQ(headings.size(), c.shownColumns);
          EXPECT_EQ(headings.first(), u"X0: C0 [Text]"_s);
          // For 50 shown columns the last heading must read "X49: C49 [Text]", so only the first
          // columns are shown, not a later slice.
          EXPECT_EQ(headings.last(), u"X"_s + QString::number(c.shownColumns - 1) + u": C"_s +
                                         QString::number(c.shownColumns - 1) + u" [Text]"_s);
          EXPECT_EQ(preview->topLevelItemCount(), c.shownRows);
          // The record count shows every record of the source, e.g. 40000, even though the preview
          // stops at 100 rows.
          EXPECT_EQ(Text(dialog, VMUserImportDlg::kRecordCountEdit), QString::number(c.records));
          // Only the file name is shown, without its folder.
          EXPECT_EQ(Text(dialog, VMUserImportDlg::kFileNameEdit), u"schule.mdb"_s);
        },
        FakeOpener({u"Tabelle"_s},
                   [&](const QString&) { return GeneratedTable(c.columns, c.records); }));
  }
}

TEST_F(UserImportDialogTest, AnAccessFileListsItsTablesAndAttachesThePickedOne) {
  Run(
      [&](VMUserImportDlg& dialog) {
        Choose(dialog, u"/tmp/schule.mdb"_s, kAccessFilter);
        auto* tables = Control<QComboBox>(dialog, VMUserImportDlg::kTableCombo);
        // With two tables in the source, the box is enabled and the first table, "Klassen", is
        // attached at once, which gives the one-column preview checked below.
        EXPECT_TRUE(tables->isEnabled());
        ASSERT_EQ(tables->count(), 2);
        EXPECT_EQ(tables->itemText(0), u"Klassen"_s);
        auto* preview = Control<QTreeWidget>(dialog, VMUserImportDlg::kSourceList);
        EXPECT_EQ(Headings(preview).size(), 1);
        // Switching the table reopens it through the maker, which now returns the four-column
        // pupil table.
        tables->setCurrentIndex(1);
        EXPECT_EQ(Headings(preview).size(), 4);
        EXPECT_EQ(Headings(preview)[2], u"X2: Kennung [Text]"_s);
        // A Null cell shows empty.
        EXPECT_EQ(preview->topLevelItem(0)->text(2), QString());
        EXPECT_EQ(preview->topLevelItem(0)->text(0), u"Muster"_s);
      },
      FakeOpener({u"Klassen"_s, u"Schüler"_s}, [](const QString& table) {
        return table == u"Klassen"_s ? GeneratedTable(1, 3)
                                     : std::unique_ptr<SourceTable>(PupilTable(
                                           {{u"Muster"_s, u"Anna"_s, QString(), u"5a"_s}}));
      }));
}

TEST_F(UserImportDialogTest, RefusedSourcesLeaveNoSource) {
  // The dbf file is copied together with its FPT file, which sits beside it under the same base
  // name.
  CopyImportFixtures(m_dir, {u"dbf/contacts.dbf"_s, u"dbf/contacts.FPT"_s, u"text/medicine.csv"_s});
  const QString dbf = m_dir.filePath(u"contacts.dbf"_s);
  Run([&](VMUserImportDlg& dialog) {
    auto expectNoSource = [&] {
      EXPECT_EQ(Text(dialog, VMUserImportDlg::kFileNameEdit), QString());
      EXPECT_EQ(Text(dialog, VMUserImportDlg::kRecordCountEdit), u"0"_s);
      EXPECT_EQ(Control<QTreeWidget>(dialog, VMUserImportDlg::kSourceList)->columnCount(), 0);
      EXPECT_FALSE(Control<QComboBox>(dialog, VMUserImportDlg::kTableCombo)->isEnabled());
    };
    // Under the FoxPro filter the table attaches; under the Access filter no reader takes it.
    Choose(dialog, dbf, kFoxProFilter);
    // The FoxPro reader attaches the file and shows its 5 records.
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRecordCountEdit), u"5"_s);
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kFileNameEdit), u"contacts.dbf"_s);
    // The queued answer closes the platform message box that reports the unreadable file.
    platform.queueMessageAnswer(IDOK);
    Choose(dialog, dbf, kAccessFilter);
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              ImportSourceError(dbf, u"kein lesbares Dateiformat"_s).Text());
    expectNoSource();
    // Cancelling the format of a text file.
    Choose(dialog, m_dir.filePath(u"medicine.csv"_s), kTextFilter, [&] {
      dialogs.Expect<VMTextImportDlg>(
          [](VMTextImportDlg& format) { ScriptedDialogs::Press(format, IDCANCEL); });
    });
    expectNoSource();
    // The chooser opens at the source the file field shows, else in the home folder.
    EXPECT_EQ(dialogs.ChooserFolders(), (QStringList{QDir::homePath(), dbf, QDir::homePath()}));
  });
  Run(
      [&](VMUserImportDlg& dialog) {
        // The opener lists no tables, so attaching reports that the database holds none and leaves
        // no source.
        Choose(dialog, u"/tmp/system.mdb"_s, kAccessFilter, [&] {
          dialogs.ExpectMessage(u"In dieser Datenbank sind keine Tabellen enthalten !"_s, 1);
        });
        EXPECT_EQ(Text(dialog, VMUserImportDlg::kFileNameEdit), QString());
        EXPECT_FALSE(Control<QComboBox>(dialog, VMUserImportDlg::kTableCombo)->isEnabled());
      },
      FakeOpener({}, [](const QString&) { return GeneratedTable(1, 1); }));
}

// --- Schemas ------------------------------------------------------------------------------------

TEST_F(UserImportDialogTest, TheRuleEditorShowsTypesAndLocksTheIdentifyingEntries) {
  Run([&](VMUserImportDlg& dialog) {
    auto* field = Control<QComboBox>(dialog, VMUserImportDlg::kFieldCombo);
    auto* update = Control<QCheckBox>(dialog, VMUserImportDlg::kUpdateCheck);
    // Each case names an entry, the type shown for it, and whether its update box can be ticked;
    // entries 0 to 3 cannot, entries 4 and above can.
    const struct {
      int entry;
      const char16_t* type;
      bool updatable;
    } cases[] = {{0, u"Bool", false},
                 {1, u"Text (255 Zeichen)", false},
                 {2, u"Text (255 Zeichen)", false},
                 {3, u"Text (255 Zeichen)", false},
                 {4, u"Text (255 Zeichen)", true},
                 {5, u"Date", true},
                 {14, u"Bool", true},
                 {16, u"Currency", true}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.entry);
      field->setCurrentIndex(field->findData(c.entry));
      EXPECT_EQ(Text(dialog, VMUserImportDlg::kTypeEdit), QString::fromUtf16(c.type));
      EXPECT_EQ(update->isEnabled(), c.updatable);
    }
    // Item 1 of the field box is entry 1, whose label also heads column 1 of the rule list.
    EXPECT_EQ(field->itemText(1), u"Nachname"_s);
    // The defaults of "(neu)", and no change from showing them.
    field->setCurrentIndex(field->findData(16));
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"cur(0)"_s);
    EXPECT_EQ(SchemaShown(dialog), u"(neu)"_s);
  });
}

TEST_F(UserImportDialogTest, SavingRenamingCopyingAndDeletingSchemas) {
  // Seeds one stored schema, 'Alt', with the default rules, so the name clash and the row counts
  // below have a known start.
  m_db.db().Execute(u"INSERT INTO ImportsTab (TypeID, Name, Scheme) VALUES (0, 'Alt', ?)"_s,
                    {DbValue(UserImportSchema::Defaults().ToScheme())});
  // The rule holds quotes, commas, semicolons and spaces, so storing and reading it back checks
  // that the stored text keeps rules with separators whole.
  const QString tricky = u"IF(X1 = \"a, b\"; \"x y\"; X2)"_s;
  Run([&](VMUserImportDlg& dialog) {
    // Saving "(neu)" under a taken name asks again; cancelling saves nothing.
    TypeRule(dialog, 1, tricky);
    // "alt" differs from the stored 'Alt' only in case and is still refused as existing, so the
    // name check ignores case.
    ExpectNames(kNewSchemaPrompt, {u"alt"_s});
    dialogs.ExpectMessage(kNameExists, 1);
    // The repeated prompt is cancelled, so no row is written and the count stays at 1.
    ExpectNames(kNewSchemaPrompt, {QString()});
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kSaveButton);
    EXPECT_EQ(Count(u"ImportsTab"_s), 1);
    EXPECT_EQ(SchemaShown(dialog), u"(neu)"_s);

    ExpectNames(kNewSchemaPrompt, {u"Klassen 5"_s});
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kSaveButton);
    EXPECT_EQ(SchemaShown(dialog), u"Klassen 5"_s);
    // The rule read back from the stored row equals the tricky text character for character.
    EXPECT_EQ(UserImportSchema::FromScheme(
                  Stored(u"SELECT Scheme FROM ImportsTab WHERE Name='Klassen 5'"_s))
                  .rules[1],
              tricky);

    // Renaming to its own name changes nothing; renaming keeps the stored rules.
    ExpectNames(u"Geben Sie eine neue Bezeichnung für das Importschema ein:"_s, {u"Klassen 5"_s});
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kRenameButton);
    // This edit is left unsaved, so the rename below must change only the name in the stored row.
    TypeRule(dialog, 2, u"X9"_s);
    const QString before = Dump(u"ImportsTab"_s);
    ExpectNames(u"Geben Sie eine neue Bezeichnung für das Importschema ein:"_s, {u"Klasse 5"_s});
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kRenameButton);
    // The dump after renaming equals the earlier dump with the name replaced, so the stored rules
    // and every other column stay as they were.
    EXPECT_EQ(Dump(u"ImportsTab"_s), QString(before).replace(u"Klassen 5"_s, u"Klasse 5"_s));
    EXPECT_EQ(SchemaShown(dialog), u"Klasse 5"_s);

    // A copy takes the unsaved rules; its source stays changed.
    ExpectNames(u"Geben Sie eine Bezeichnung für die Kopie des Importschemas ein:"_s, {u"Kopie"_s});
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kCopyButton);
    EXPECT_EQ(
        UserImportSchema::FromScheme(Stored(u"SELECT Scheme FROM ImportsTab WHERE Name='Kopie'"_s))
            .rules[2],
        u"X9"_s);
    EXPECT_EQ(SchemaShown(dialog), u"Klasse 5"_s);

    // "Abbrechen" keeps the changed schema; "Nein" loads the pick, whose rules come back whole.
    dialogs.ExpectMessage(kSaveQuestion, 1);
    SelectSchema(dialog, u"Kopie"_s);
    EXPECT_EQ(SchemaShown(dialog), u"Klasse 5"_s);
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X9"_s);
    // Answer 2 drops the edits and loads the pick, so entry 1 shows the tricky rule restored from
    // its stored text.
    dialogs.ExpectMessage(kSaveQuestion, 2);
    SelectSchema(dialog, u"Kopie"_s);
    auto* field = Control<QComboBox>(dialog, VMUserImportDlg::kFieldCombo);
    field->setCurrentIndex(field->findData(1));
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), tricky);

    // Deleting goes back to "(neu)"; "(neu)" itself cannot be deleted, renamed or copied.
    dialogs.ExpectMessage(u"Wollen Sie das Importschema 'Kopie' wirklich löschen ?"_s, 2);
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kDeleteButton);
    EXPECT_EQ(SchemaShown(dialog), u"(neu)"_s);
    EXPECT_EQ(Count(u"ImportsTab"_s), 2);
    // On "(neu)" each of these three buttons only beeps with the exclamation sound, counted below.
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kDeleteButton);
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kRenameButton);
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kCopyButton);
    EXPECT_EQ(std::count(platform.beeps().begin(), platform.beeps().end(), MB_ICONEXCLAMATION), 3);
  });
}

TEST_F(UserImportDialogTest, ASchemaDeletedElsewhereIsStoredAnewAndAFailedSaveKeepsTheEdits) {
  m_db.db().Execute(u"INSERT INTO ImportsTab (TypeID, Name, Scheme) VALUES (0, 'Alt', ?)"_s,
                    {DbValue(UserImportSchema::Defaults().ToScheme())});
  Run([&](VMUserImportDlg& dialog) {
    SelectSchema(dialog, u"Alt"_s);
    TypeRule(dialog, 1, u"X7"_s);
    // Another workstation deletes the schema while it is edited here.
    m_db.db().Execute(u"DELETE FROM ImportsTab"_s);
    // With no row left to update, saving inserts the schema again under its name.
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kSaveButton);
    EXPECT_EQ(Count(u"ImportsTab"_s), 1);
    EXPECT_EQ(
        UserImportSchema::FromScheme(Stored(u"SELECT Scheme FROM ImportsTab WHERE Name='Alt'"_s))
            .rules[1],
        u"X7"_s);
    auto* box = Control<QComboBox>(dialog, VMUserImportDlg::kSchemaCombo);
    EXPECT_EQ(SchemaShown(dialog), u"Alt"_s);
    EXPECT_EQ(box->findText(u"Alt"_s), box->currentIndex());
    // The box item's data is the ImportID of the new row, so later saves go to that row, and the
    // count of 2 shows no second 'Alt' item was added.
    EXPECT_EQ(box->currentData().toLongLong(), m_db.Scalar(u"SELECT ImportID FROM ImportsTab"_s));
    EXPECT_EQ(box->count(), 2); // "(neu)" and "Alt"

    // A refused write says so and leaves the rules unsaved: switching asks again.
    TypeRule(dialog, 1, u"X8"_s);
    // The temporary trigger aborts every update of ImportsTab, so saving the existing 'Alt' row
    // fails with a database error.
    m_db.db().Execute(u"CREATE TEMP TRIGGER NoSchemaEdit BEFORE UPDATE ON ImportsTab BEGIN "
                      u"SELECT RAISE(ABORT, 'gesperrt'); END"_s);
    platform.queueMessageAnswer(IDOK);
    ScriptedDialogs::Press(dialog, VMUserImportDlg::kSaveButton);
    // The failed save is reported once through a platform message box, answered by the queued
    // IDOK.
    ASSERT_EQ(platform.messages().size(), 1u);
    // "Ja" on switching: the write is refused again, and the rules stay loaded.
    platform.queueMessageAnswer(IDOK);
    // Answer 3 tries to save before switching; the write is refused again, a second error is
    // shown, and the dialog stays on 'Alt' with X8.
    dialogs.ExpectMessage(kSaveQuestion, 3);
    SelectSchema(dialog, u"(neu)"_s);
    EXPECT_EQ(platform.messages().size(), 2u);
    EXPECT_EQ(SchemaShown(dialog), u"Alt"_s);
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X8"_s);
    m_db.db().Execute(u"DROP TRIGGER NoSchemaEdit"_s);
    // After the trigger is gone, answer 1 still keeps the edits, which shows they were never
    // marked as saved.
    dialogs.ExpectMessage(kSaveQuestion, 1);
    SelectSchema(dialog, u"(neu)"_s);
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X8"_s);

    // Deleted elsewhere once more, then "Ja" on switching: stored anew, and the pick is loaded.
    m_db.db().Execute(u"DELETE FROM ImportsTab"_s);
    dialogs.ExpectMessage(kSaveQuestion, 3);
    SelectSchema(dialog, u"(neu)"_s);
    EXPECT_EQ(SchemaShown(dialog), u"(neu)"_s);
    EXPECT_EQ(
        UserImportSchema::FromScheme(Stored(u"SELECT Scheme FROM ImportsTab WHERE Name='Alt'"_s))
            .rules[1],
        u"X8"_s);
  });
}

TEST_F(UserImportDialogTest, AnswerYesSavesNewRulesBeforeTheSwitch) {
  // The stored text holds five lines of update flag and rule, each ended by "\n\r", for entries 0
  // to 4 only.
  m_db.db().Execute(u"INSERT INTO ImportsTab (TypeID, Name, Scheme) VALUES (0, 'Kurz', ?)"_s,
                    {DbValue(u"1, X0\n\r0, X1\n\r0, X2\n\r1, X3\n\r1, X4\n\r"_s)});
  Run([&](VMUserImportDlg& dialog) {
    TypeRule(dialog, 9, u"X3"_s);
    // On "(neu)" answer 3 first asks for a name; the new schema "Neu 1" is then stored, selected
    // and shown instead of the pick.
    dialogs.ExpectMessage(kSaveQuestion, 3);
    ExpectNames(kNewSchemaPrompt, {u"Neu 1"_s});
    SelectSchema(dialog, u"Kurz"_s);
    // Saving "(neu)" selects and loads the new schema.
    EXPECT_EQ(SchemaShown(dialog), u"Neu 1"_s);
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X3"_s);
    // A stored text cut after five entries loads them, and empty rules for the rest.
    SelectSchema(dialog, u"Kurz"_s);
    auto* field = Control<QComboBox>(dialog, VMUserImportDlg::kFieldCombo);
    field->setCurrentIndex(field->findData(4));
    // Entry 4 comes from the fifth stored line, "1, X4": rule X4 with the update box ticked.
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X4"_s);
    EXPECT_TRUE(Control<QCheckBox>(dialog, VMUserImportDlg::kUpdateCheck)->isChecked());
    field->setCurrentIndex(field->findData(5));
    // Entry 5 has no stored line, so it loads an empty rule with the box unticked.
    EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), QString());
    EXPECT_FALSE(Control<QCheckBox>(dialog, VMUserImportDlg::kUpdateCheck)->isChecked());
  });
  // Two rows remain: the seeded 'Kurz' and the new 'Neu 1'.
  EXPECT_EQ(Count(u"ImportsTab"_s), 2);
}

TEST_F(UserImportDialogTest, ChoosingASourceWithoutChangesSelectsNew) {
  m_db.db().Execute(u"INSERT INTO ImportsTab (TypeID, Name, Scheme) VALUES (0, 'Alt', ?)"_s,
                    {DbValue(UserImportSchema::Defaults().ToScheme())});
  Run(
      [&](VMUserImportDlg& dialog) {
        SelectSchema(dialog, u"Alt"_s);
        // With no unsaved edits, attaching a source switches the schema box back to "(neu)".
        Choose(dialog, u"/tmp/a.mdb"_s, kAccessFilter);
        EXPECT_EQ(SchemaShown(dialog), u"(neu)"_s);
        // Unsaved rules stay as they are.
        SelectSchema(dialog, u"Alt"_s);
        TypeRule(dialog, 1, u"X0"_s);
        // With an unsaved edit, attaching a source keeps the schema and its rules as they are.
        Choose(dialog, u"/tmp/a.mdb"_s, kAccessFilter);
        EXPECT_EQ(SchemaShown(dialog), u"Alt"_s);
        EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X0"_s);
      },
      FakeOpener({u"T"_s}, [](const QString&) { return GeneratedTable(2, 2); }));
}

// --- Test and selection -------------------------------------------------------------------------

TEST_F(UserImportDialogTest, TheTestFillsTheRuleListAndEnablesTheImport) {
  Run(
      [&](VMUserImportDlg& dialog) {
        Choose(dialog, u"/tmp/a.mdb"_s, kAccessFilter);
        auto* import = Control<QPushButton>(dialog, IDOK);
        auto* rules = Control<QTreeWidget>(dialog, VMUserImportDlg::kRuleList);
        // Column 0 of the rule list holds entry 0, so the surname entry heads column 1.
        EXPECT_EQ(Headings(rules).value(1), u"Nachname [Text]"_s);
        // "(neu)" unchanged fails silently: the surname has no rule.
        Test(dialog);
        EXPECT_FALSE(import->isEnabled());
        ASSERT_EQ(rules->topLevelItemCount(), 4);
        EXPECT_EQ(rules->topLevelItem(0)->text(1), u"[LEER]"_s);
        // One empty surname gives its message once.
        TypeRules(dialog, {{1, u"X0"_s}, {2, u"X1"_s}, {3, u"X2"_s}, {9, u"X3"_s}});
        // Only record 1 has an empty surname, so its message appears once.
        Test(dialog, {u"Das Textfeld 'Nachname' muß mindestens ein Zeichen lang sein !"_s});
        EXPECT_FALSE(import->isEnabled());
        // Appending "?" gives record 1 the surname "?", which passes the length check.
        TypeRule(dialog, 1, u"X0 + \"?\""_s);
        // Entry 0 becomes true for records whose class is "5a", records 0 and 2, which the
        // criterion button marks below.
        TypeRule(dialog, 0, u"CMPSTR(X3, \"5a\") = 0"_s);
        Test(dialog);
        EXPECT_TRUE(import->isEnabled());
        EXPECT_EQ(rules->topLevelItem(1)->text(1), u"?"_s);
        // A rule edit needs a new test.
        TypeRule(dialog, 4, u"\"w\""_s);
        EXPECT_FALSE(import->isEnabled());
        Test(dialog);
        EXPECT_TRUE(import->isEnabled());

        ScriptedDialogs::Press(dialog, VMUserImportDlg::kCriterionButton);
        EXPECT_EQ(MarkedRows(dialog), (QList<int>{0, 2}));
        ScriptedDialogs::Press(dialog, VMUserImportDlg::kInverseButton);
        EXPECT_EQ(MarkedRows(dialog), (QList<int>{1, 3}));
        ScriptedDialogs::Press(dialog, VMUserImportDlg::kInverseButton);
        EXPECT_EQ(MarkedRows(dialog), (QList<int>{0, 2}));
        ScriptedDialogs::Press(dialog, VMUserImportDlg::kAllButton);
        EXPECT_EQ(MarkedRows(dialog), (QList<int>{0, 1, 2, 3}));
        ScriptedDialogs::Press(dialog, VMUserImportDlg::kNoneButton);
        EXPECT_TRUE(MarkedRows(dialog).isEmpty());
        // A click on a column heading shows that entry.
        dialog.OnRuleColumnClick(9);
        EXPECT_EQ(Text(dialog, VMUserImportDlg::kRuleEdit), u"X3"_s);
      },
      FakeOpener({u"T"_s}, [](const QString&) {
        return PupilTable({{u"Muster"_s, u"Anna"_s, u"A1"_s, u"5a"_s},
                           {u""_s, u"Leer"_s, u"L1"_s, u"6b"_s},
                           {u"Probe"_s, u"Carla"_s, u"C3"_s, u"5a"_s},
                           {u"Beispiel"_s, u"Ben"_s, u"B2"_s, u"7c"_s}});
      }));
}

TEST_F(UserImportDialogTest, AReaderErrorFailsTheTestAndStopsTheRun) {
  // Points at the table most recently built by the maker, so the test can change how it reads
  // while the dialog owns it.
  MemorySourceTable* source = nullptr;
  Run(
      [&](VMUserImportDlg& dialog) {
        Choose(dialog, u"/tmp/a.mdb"_s, kAccessFilter);
        TypeRules(dialog, {{1, u"X0"_s}, {2, u"X1"_s}, {3, u"X2"_s}});
        // Setting failAt to 1 makes reading the source fail; -1 lets it read normally again.
        source->failAt = 1;
        platform.queueMessageAnswer(IDOK);
        Test(dialog);
        EXPECT_FALSE(Control<QPushButton>(dialog, IDOK)->isEnabled());
        source->failAt = -1;
        Test(dialog);
        ASSERT_TRUE(Control<QPushButton>(dialog, IDOK)->isEnabled());
        // The source is cut after the test: the run stops and writes nothing.
        source->failAt = 1;
        // The users and configuration tables are dumped before the run, so the comparison below
        // shows the broken run wrote nothing to either.
        const QString users = Dump(u"UsersTab"_s) + Dump(u"ConfigTab"_s);
        platform.queueMessageAnswer(IDOK);
        // Both questions are answered to go ahead; the read failure then stops the run before any
        // report, so no count message is queued.
        dialogs.ExpectMessage(kMarkNone, 2);
        dialogs.ExpectMessage(kAddOrUpdate, 2);
        ScriptedDialogs::Press(dialog, IDOK);
        EXPECT_EQ(Dump(u"UsersTab"_s) + Dump(u"ConfigTab"_s), users);
      },
      FakeOpener({u"T"_s}, [&source](const QString&) {
        auto table = PupilTable({{u"Muster"_s, u"Anna"_s, u"A1"_s, u"5a"_s},
                                 {u"Probe"_s, u"Carla"_s, u"C3"_s, u"5a"_s}});
        source = table.get();
        return std::unique_ptr<SourceTable>(std::move(table));
      }));
  // The failed test and the failed run each raised one error, and both carry the same text from
  // the reader.
  ASSERT_EQ(platform.messages().size(), 2u);
  EXPECT_EQ(platform.messages()[0].text, platform.messages()[1].text);
  EXPECT_NE(platform.messages()[0].text.indexOf(u"Datei zu kurz"_s), -1);
}

// --- Import -------------------------------------------------------------------------------------

TEST_F(UserImportDialogTest, ImportAddsAndUpdatesWithCardsForNewUsers) {
  // Sets up a layout with one element; new users get print rows from it, counted at the end.
  m_db.db().Execute(
      u"INSERT INTO LayoutsTab (LayoutID, FormID, Name, SubtypeID) VALUES (7, 2, 'Ausweis', 0)"_s);
  m_db.db().Execute(u"INSERT INTO ElementsTab (LayoutID, FieldID, X1, Y1, X2, Y2, FontSize, "
                    u"Flags) VALUES (7, 3, 2, 0, 0, 0, 0, 0)"_s);
  // The known pupil has code 70 and identifier A1, matching the first source record.
  const int32_t known = m_db.AddUser(70, u"Muster"_s, u"Anna"_s, 1, 2, u"A1"_s);
  // The clock is fixed so anything the import stamps with the current time gives the same result
  // on every run.
  const FixedClock clock(OleDate(2026, 8, 31, 7, 30));
  Run(
      [&](VMUserImportDlg& dialog) {
        Choose(dialog, u"/tmp/a.mdb"_s, kAccessFilter);
        TypeRules(dialog, {{1, u"X0"_s}, {2, u"X1"_s}, {3, u"X2"_s}, {9, u"X3"_s}});
        Test(dialog);
        // "nur aktualisieren" without marks: only the known pupil.
        Import(dialog, 3, 0, 1, true);
        EXPECT_EQ(Count(u"UsersTab"_s), 1);
        EXPECT_EQ(Stored(u"SELECT [Group] FROM UsersTab"_s), u"5a"_s);
        // The marks stay: "unbekannte hinzufügen" adds the other two.
        Import(dialog, 2, 2, 1);
        EXPECT_EQ(Count(u"UsersTab"_s), 3);
        // Only the marked records.
        ScriptedDialogs::Press(dialog, VMUserImportDlg::kNoneButton);
        auto* rules = Control<QTreeWidget>(dialog, VMUserImportDlg::kRuleList);
        // Only record 2, "O'Muster" with a Null identifier, is marked; it was added above, so now
        // it is updated and nothing is added.
        rules->topLevelItem(2)->setSelected(true);
        Import(dialog, 2, 0, 1);
        // "Abbruch" and "Nein" write nothing.
        dialogs.ExpectMessage(kAddOrUpdate, 1);
        ScriptedDialogs::Press(dialog, IDOK);
        ScriptedDialogs::Press(dialog, VMUserImportDlg::kNoneButton);
        // With nothing marked, answer 1 declines to import all records, so the run stops before
        // any further question.
        dialogs.ExpectMessage(kMarkNone, 1);
        ScriptedDialogs::Press(dialog, IDOK);
      },
      FakeOpener({u"T"_s}, [](const QString&) {
        return PupilTable({{u"Muster"_s, u"Anna"_s, u"A1"_s, u"5a"_s},
                           {u"Probe"_s, u"Carla"_s, u"C3"_s, u"6b"_s},
                           {u"O'Muster"_s, u"Otto"_s, QString(), u"7c"_s}});
      }));
  EXPECT_EQ(Count(u"UsersTab"_s), 3);
  // The quote in "O'Muster" is stored as part of the surname, so exactly one user matches the
  // escaped name.
  EXPECT_EQ(m_db.Scalar(u"SELECT COUNT(*) FROM UsersTab WHERE Surname='O''Muster'"_s), 1);
  // Two cards (the layout's count) for each new user, none for the known one.
  EXPECT_EQ(Count(u"PrintTab"_s), 4);
  // The known user got no print rows, since rows are made only for added users, and his code is
  // still 70.
  EXPECT_EQ(
      m_db.Scalar(u"SELECT COUNT(*) FROM PrintTab WHERE RecordID="_s + QString::number(known)), 0);
  EXPECT_EQ(m_db.Scalar(u"SELECT UserCode FROM UsersTab WHERE UserID="_s + QString::number(known)),
            70);
  // The three users have three different codes, so added users did not reuse the known code.
  EXPECT_EQ(m_db.Scalar(u"SELECT COUNT(DISTINCT UserCode) FROM UsersTab"_s), 3);
}

// Each fixture of a kind, with a schema for its columns: the first record's user, field by field.
TEST_F(UserImportDialogTest, FixturesOfEveryKindImportTheirUsers) {
  CopyImportFixtures(m_dir,
                     {u"paradox/CUSTOMER.DB"_s, u"paradox/CUSTOMER.MB"_s, u"dbf/contacts.dbf"_s,
                      u"dbf/contacts.FPT"_s, u"mdb/testV1997.mdb"_s, u"text/medicine.csv"_s});
  // Each case gives a fixture file, its filter, the rules for its columns, the number of users it
  // adds, and stored columns to check for the user with the given surname.
  const struct {
    const char16_t* file;
    QString filter;
    std::map<int, QString> rules;
    int added;
    std::map<QString, QString> fields; // of the user whose surname is the first
  } cases[] = {
      {u"CUSTOMER.DB",
       kParadoxFilter,
       {{1, u"X2"_s}, {2, u"X1"_s}, {3, u"STR(X0)"_s}, {5, u"X9"_s}, {6, u"X4"_s}, {7, u"X5"_s}},
       20,
       {{u"Surname"_s, u"Justice"_s},
        {u"Name"_s, u"Luke"_s},
        {u"Identifier"_s, u"1"_s},
        {u"Street"_s, u"4-976 Sugarloaf Hwy"_s},
        {u"City"_s, u"Santa Cruz"_s},
        {u"Birthday"_s, QString::number(OleDate(1996, 2, 2).value())}}},
      {u"contacts.dbf",
       kFoxProFilter,
       {{1, u"TRIM(X2)"_s}, {2, u"TRIM(X1)"_s}, {5, u"X18"_s}, {7, u"TRIM(X5)"_s}},
       5,
       {{u"Surname"_s, u"Davolio"_s},
        {u"Name"_s, u"Nancy"_s},
        {u"City"_s, u"Seattle"_s},
        {u"Birthday"_s, QString::number(OleDate(1963, 4, 8).value())}}},
      {u"testV1997.mdb",
       kAccessFilter,
       {{1, u"X1"_s}, {2, u"X0"_s}, {5, u"X6"_s}, {14, u"X8"_s}, {16, u"X7"_s}},
       2,
       {{u"Surname"_s, u"hijklmnop"_s},
        {u"Name"_s, u"abcdefg"_s},
        {u"Birthday"_s, QString::number(OleDate(1974, 9, 21).value())},
        {u"Permission"_s, u"1"_s},
        {u"Account"_s, u"35000"_s}}},
      {u"medicine.csv",
       kTextFilter,
       {{1, u"X1"_s}, {2, u"X3"_s}, {3, u"STR(X0)"_s}},
       50,
       {{u"Surname"_s, u"Bernard"_s},
        {u"Name"_s, u"CALCI CHEW D3 KAUWTABLET 500MG/400IE"_s},
        {u"Identifier"_s, u"1002"_s}}},
  };
  for (const auto& c : cases) {
    const QString file = QString::fromUtf16(c.file);
    SCOPED_TRACE(file.toStdString());
    // Clears the users so each case starts empty and its added count and surname lookup are not
    // disturbed by earlier cases.
    m_db.db().Execute(u"DELETE FROM UsersTab"_s);
    Run([&](VMUserImportDlg& dialog) {
      Choose(dialog, m_dir.filePath(file), c.filter, [&] {
        // Only the text filter opens the format dialog; the other kinds attach without it.
        if (c.filter != kTextFilter) return;
        dialogs.Expect<VMTextImportDlg>([](VMTextImportDlg& format) {
          auto* firstLine =
              qobject_cast<QComboBox*>(format.GetDlgItem(VMTextImportDlg::kFirstLineBox));
          // Both format boxes are set by item data 1 before the format is accepted with kSecondOK.
          firstLine->setCurrentIndex(firstLine->findData(1));
          auto* separator =
              qobject_cast<QComboBox*>(format.GetDlgItem(VMTextImportDlg::kSeparatorBox));
          separator->setCurrentIndex(separator->findData(1));
          ScriptedDialogs::Press(format, VMDialog::kSecondOK);
        });
      });
      TypeRules(dialog, c.rules);
      Test(dialog);
      ASSERT_TRUE(Control<QPushButton>(dialog, IDOK)->isEnabled());
      // Answer 2 with nothing marked imports every record as a new user, and none is updated.
      Import(dialog, 2, c.added, 0, true);
    });
    const QString surname = c.fields.at(u"Surname"_s);
    for (const auto& [column, value] : c.fields) {
      const QString stored =
          Stored(u"SELECT ["_s + column + u"] FROM UsersTab WHERE Surname='"_s + surname + u"'"_s);
      if (column == u"Birthday"_s)
        EXPECT_DOUBLE_EQ(stored.toDouble(), value.toDouble());
      else
        EXPECT_EQ(stored, value) << column.toStdString();
    }
  }
}

} // namespace
