/*
 * Exercises the entry fields of a VMDialog through FieldsDlg, a dialog built in code with a pick
 * tree, a hint label, an undo button and its tables opened in advance. The tests check how typed
 * text is completed, checked, refused, stored and shown. Field and MultiLineField add an edit
 * control and register it with AdoptTavEdit, whose slot indexes the per-field values. Enter
 * imitates typing into a field and leaving it: it activates the slot, sets the text and calls
 * ValidateField. Refusals are read from the platform's beep and message records, and questions are
 * answered through dialogs.ExpectMessage; some messages appear only once RunQueuedCalls runs. The
 * fixture installs a Text table as g_pText, switches to a German locale and resets the globals the
 * tests change.
 */
#include "LibraryUiTest.h"

#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "common/TextHelpers.h"
#include "data/tables/Address.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/CardSets.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/Layouts.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"
#include "data/tables/TextTypes.h"
#include "ui/EntryEdit.h"
#include "ui/PickTree.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A data-entry dialog with a pick list, a hint field, the undo button and entry fields.
class FieldsDlg : public VMDialog {
public:
  // Builds the controls in code: OK, the pick tree as control 700, the hint label and the undo
  // button, which stays disabled until a completion enables it. The tables are opened before any
  // field is registered so that AdoptTavEdit finds them. The kind 117 test shows the message given
  // when one is missing.
  explicit FieldsDlg(uint32_t pickOptions) : VMDialog(1, 900, nullptr) {
    SetTemplateSize(300, 200);
    AddButton(IDOK, u"OK"_s, QRect(150, 180, 50, 14));
    tree = new PickTree;
    AddControl(700, tree, QRect(160, 40, 130, 120));
    hint = new QLabel;
    AddControl(kHintField, hint, QRect(10, 160, 140, 20));
    undo = AddButton(kUndoButton, u"n&icht Einsetzen"_s, QRect(210, 180, 50, 14));
    undo->setEnabled(false);
    NewMedia(false);
    NewAddress(false);
    // The card sets need their layouts first.
    NewCardSetLayouts(false);
    NewLayouts(false);
    NewCardSets(false);
    NewKeyTree(false);
    NewKeywords(false);
    NewLocTree(false);
    NewLocations(false);
    SetPickList(tree, pickOptions);
  }

  // A new entry field of the kind; its slot.
  int16_t Field(int16_t kind, uint32_t checks = 0) {
    // The control id is 600 plus the number of fields so far, which is also the slot AdoptTavEdit
    // returns. The first field is slot 0 at control 600; the second is slot 1 at 601, 12 units
    // lower. Tests rely on this when they look up 600 + slot with GetDlgItem.
    auto* edit = new QLineEdit;
    AddControl(600 + m_nEdits, edit, QRect(10, 40 + 12 * m_nEdits, 140, 10));
    return AdoptTavEdit(edit, kind, checks);
  }
  // A new multi-line entry field of the kind; its slot.
  int16_t MultiLineField(int16_t kind, uint32_t checks = 0) {
    // Same numbering as Field, but with a taller QPlainTextEdit, which EntryEdit reads and writes
    // like a line edit.
    auto* edit = new QPlainTextEdit;
    AddControl(600 + m_nEdits, edit, QRect(10, 40 + 12 * m_nEdits, 140, 30));
    return AdoptTavEdit(edit, kind, checks);
  }
  // qobject_cast gives null for a multi-line slot, so use TextOf there.
  QLineEdit* Edit(int16_t slot) const { return qobject_cast<QLineEdit*>(m_pEdits[slot]); }
  QString TextOf(int16_t slot) const { return EntryEdit::Text(m_pEdits[slot]); }

  // Types text into the field of the slot and leaves it.
  QString Enter(int16_t slot, const QString& text) {
    // Sets the text without key or focus events, so only ValidateField's own check and completion
    // change it. The return value is what the field shows afterwards, empty when the entry was
    // cleared.
    Activate(slot);
    EntryEdit::SetText(m_pEdits[slot], text);
    ValidateField();
    return TextOf(slot);
  }
  // The field of the slot becomes the active one, as when it takes the focus.
  void Activate(int16_t slot) {
    // Sets the members a focus change would set, so fields can be checked and lists filled without
    // showing the dialog.
    m_pActiveEdit = m_pEdits[slot];
    m_nActiveSlot = slot;
    m_nActiveKind = m_nEditKind[slot];
  }
  // Clicks the entry of the pick list.
  void Take(QTreeWidgetItem* item) {
    // The item must be current before WM_USER + 1 is sent, since the message carries no item of
    // its own.
    tree->setCurrentItem(item);
    SendMessage(WM_USER + 1);
  }
  QTreeWidgetItem* Find(const QString& text) const {
    // Exact match over all levels of the tree. With equal texts the first one found wins; the
    // result is null when nothing matches.
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }

  using DialogTables::m_pAddress;
  using DialogTables::m_pCardSetLayouts;
  using DialogTables::m_pCardSets;
  using DialogTables::m_pKeyTree;
  using DialogTables::m_pKeywords;
  using DialogTables::m_pLayouts;
  using DialogTables::m_pLocations;
  using DialogTables::m_pLocTree;
  using DialogTables::m_pMedia;
  using EntryFields::m_bPickListOn;
  using EntryFields::m_cyFrom;
  using EntryFields::m_cyTo;
  using EntryFields::m_cyValue;
  using EntryFields::m_dtFrom;
  using EntryFields::m_dtTo;
  using EntryFields::m_dtValue;
  using EntryFields::m_nEditValue;
  using EntryFields::m_nNumFrom;
  using EntryFields::m_nNumTo;
  using EntryFields::ValidateField;
  using VMDialog::m_nActiveKind;
  using VMDialog::OnPickTreeClick;

  PickTree* tree;
  QLabel* hint;
  QPushButton* undo;

protected:
  // The undo button calls RestoreEditFocus, which in these tests puts back the typed text of the
  // field last completed, even while another field is active, and disables the button. Other ids
  // go on to VMDialog.
  bool OnCommand(int id) override {
    if (id == kUndoButton) {
      RestoreEditFocus();
      return true;
    }
    return VMDialog::OnCommand(id);
  }
};

class EntryFieldsTest : public LibraryUiTest {
protected:
  // The Text object works on the fixture database and is installed as g_pText for the list
  // lookups. The German default locale makes amounts show with a comma, as in 12,50.
  EntryFieldsTest() : m_text(&m_db) {
    g_pText = &m_text;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  // Restores what the constructor and the tests changed, so later tests start with the original
  // locale, no g_pText and both flags false.
  ~EntryFieldsTest() override {
    QLocale::setDefault(m_locale);
    g_pText = nullptr;
    g_bMultiEdit = false;
    g_bPickListsChanged = false;
  }

  // Selects the text type first, since Add writes into the selected type. Each row gets its given
  // Order, whatever its position in the list.
  void AddTexts(int16_t type, std::initializer_list<std::pair<int16_t, QString>> rows) {
    m_text.SelectType(type);
    for (const auto& [order, text] : rows)
      m_text.Add(text, order);
  }
  // A null item gives an empty list.
  static QStringList Children(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; item != nullptr && i < item->childCount(); ++i)
      names.append(item->child(i)->text(0));
    return names;
  }
  // Inserts the name, then a tree row under fatherId using the new KeywordID. Father 1 is the
  // keyword root in these tests.
  int32_t AddKeyword(const QString& name, int32_t fatherId) {
    Exec(u"INSERT INTO KeywordsTab (Name) VALUES ('%1')"_s.arg(name));
    const auto id = static_cast<int32_t>(m_db.LastInsertRowId());
    Exec(u"INSERT INTO KeyTreeTab (KeywordID, FatherID) VALUES (%1, %2)"_s.arg(id).arg(fatherId));
    return id;
  }
  // Looks up by name only, so use it with names that occur once; Hunde, for instance, occurs twice
  // in one test.
  int64_t FatherOf(const QString& keyword) {
    return Scalar(
        u"SELECT FatherID FROM KeyTreeTab JOIN KeywordsTab USING (KeywordID) WHERE Name='%1'"_s.arg(
            keyword));
  }

  // Default-constructed before the constructor body runs, so it holds the locale in force before
  // the switch to German.
  QLocale m_locale;
  Text m_text;
};

TEST_F(EntryFieldsTest, RecentValuesAreOfferedNewestFirstAndTakenByAbbreviation) {
  // Rows stored out of order: the pick list still shows Order 0 first.
  AddTexts(TextTypes::RecentTitles, {{2, u"Momo"_s}, {0, u"Krabat"_s}, {1, u"Die Welle"_s}});
  // kShowRecent offers recent titles in the pick list of kind 3; kValidate turns on the checks
  // made on leaving a field.
  FieldsDlg dlg(EntryFields::kShowRecent | EntryFields::kValidate);
  const int16_t title = dlg.Field(3);
  dlg.Activate(title);
  dlg.FillPickList(3);
  QTreeWidgetItem* group = dlg.tree->topLevelItem(0);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->text(0), u"zuletzt eingegebene Haupttitel"_s);
  // Listed by Order, not by the order in which the rows were stored.
  EXPECT_EQ(Children(group), (QStringList{u"Krabat"_s, u"Die Welle"_s, u"Momo"_s}));
  EXPECT_TRUE(dlg.hint->text().startsWith(u"Hinweise zur Eingabe von 'Haupttitel':\r\n"_s));

  // A lone 'u' takes the first recent entry, Order 0, and 'U3' takes the third, Order 2. So the
  // number counts from 1, and case does not matter.
  EXPECT_EQ(dlg.Enter(title, u"u"_s), u"Krabat"_s);
  EXPECT_EQ(dlg.m_nEditValue[title], 0);
  EXPECT_EQ(dlg.Enter(title, u"U3"_s), u"Momo"_s);
  EXPECT_EQ(dlg.m_nEditValue[title], 2);
  EXPECT_TRUE(platform.beeps().empty());
  // 0, a non-number, and 7 with only three entries are each refused. Each time the field is
  // emptied, the value set to -1 and a warning beep sounds, three beeps in all.
  EXPECT_EQ(dlg.Enter(title, u"u0"_s), QString());
  EXPECT_EQ(dlg.Enter(title, u"ux"_s), QString());
  EXPECT_EQ(dlg.Enter(title, u"u7"_s), QString());
  EXPECT_EQ(dlg.m_nEditValue[title], -1);
  EXPECT_EQ(platform.beeps(), (std::vector<unsigned>(3, MB_ICONEXCLAMATION)));
  // Other texts stay as typed.
  EXPECT_EQ(dlg.Enter(title, u"Unterwegs"_s), u"Unterwegs"_s);

  // Without option 0x1 the title field shows no list; a field with a selection list still does.
  AddTexts(TextTypes::Publishers, {{0, u"Hanser"_s}});
  // Without kShowRecent the title field gets no list, while kind 11 still shows its publishers.
  FieldsDlg plain(EntryFields::kValidate);
  plain.Field(3);
  plain.FillPickList(3);
  EXPECT_EQ(plain.tree->topLevelItemCount(), 0);
  plain.FillPickList(11);
  ASSERT_EQ(plain.tree->topLevelItemCount(), 1);
  EXPECT_EQ(plain.tree->topLevelItem(0)->text(0), u"Verlage"_s);
}

TEST_F(EntryFieldsTest, ASelectionListCompletesAndTheUndoButtonRestoresTheTypedText) {
  AddTexts(TextTypes::Publishers, {{0, u"Hanser"_s}, {1, u"Heyne Verlag"_s}, {2, u"Beltz"_s}});
  AddTexts(TextTypes::Places, {{0, u"Berlin-Ost"_s}});
  // kNewEntries allows new list entries through the 'n:' and 'neu:' prefixes used below.
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kNewEntries);
  const int16_t publisher = dlg.Field(11);
  const int16_t place = dlg.Field(9);
  // 'hey' completes to the entry it begins, ignoring case. The value is that entry's Order, 1, and
  // the undo button turns on.
  EXPECT_EQ(dlg.Enter(publisher, u"hey"_s), u"Heyne Verlag"_s);
  EXPECT_EQ(dlg.m_nEditValue[publisher], 1);
  EXPECT_TRUE(dlg.undo->isEnabled());
  dlg.Activate(place);
  // The undo press comes while another field is active and still restores the publisher's typed
  // text.
  ScriptedDialogs::Press(dlg, EntryFields::kUndoButton);
  EXPECT_EQ(dlg.Edit(publisher)->text(), u"hey"_s);
  EXPECT_FALSE(dlg.undo->isEnabled());

  // A text that begins no entry stays; a new place is added whole, not completed to a longer one.
  EXPECT_EQ(dlg.Enter(publisher, u"Ravensburger"_s), u"Ravensburger"_s);
  // The prefix and the space after it are dropped, and Berlin is added with Order 0 even though
  // Berlin-Ost begins with it.
  EXPECT_EQ(dlg.Enter(place, u"n: Berlin"_s), u"Berlin"_s);
  EXPECT_EQ(
      Scalar(u"SELECT COUNT(*) FROM TextTab WHERE TypeID=5 AND Text='Berlin' AND \"Order\"=0"_s),
      1);
  // The second try finds Berlin already there: no new row, only a plain MB_OK beep.
  EXPECT_EQ(dlg.Enter(place, u"neu:Berlin"_s), u"Berlin"_s);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TextTab WHERE TypeID=5"_s), 2);
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_OK});
}

TEST_F(EntryFieldsTest, ChoiceListsClearOrRestoreAWrongEntry) {
  AddTexts(TextTypes::Acquisitions, {{0, u"Kauf"_s}, {1, u"Geschenk"_s}});
  AddTexts(TextTypes::Lendable, {{0, u"nein"_s}, {1, u"ja"_s}});
  // kLendablePreset presets the lendable field to its Order 1 entry, ja.
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kLendablePreset);
  const int16_t acquisition = dlg.Field(38);
  const int16_t lendable = dlg.Field(48);
  EXPECT_EQ(dlg.m_nEditValue[lendable], 1);
  EXPECT_EQ(dlg.Enter(acquisition, u"ge"_s), u"Geschenk"_s);
  // A text outside the acquisition list is cleared, with value -1 and a beep.
  EXPECT_EQ(dlg.Enter(acquisition, u"Tausch"_s), QString());
  EXPECT_EQ(dlg.m_nEditValue[acquisition], -1);
  // A wrong lendable entry is not cleared but set back to ja, also with a beep, for two beeps in
  // all.
  EXPECT_EQ(dlg.Enter(lendable, u"vielleicht"_s), u"ja"_s);
  EXPECT_EQ(platform.beeps(), (std::vector<unsigned>(2, MB_ICONEXCLAMATION)));
}

TEST_F(EntryFieldsTest, ValueFieldsAreCheckedAndShownInTheirForm) {
  // The fixed clock makes today 15.06.2024, which the future, past and too-far date cases depend
  // on.
  const FixedClock clock(OleDate(2024, 6, 15, 10, 0, 0));
  // A single date is refused with the message that says why; every other refusal beeps.
  const QString format =
      u"Bitte geben Sie ein Datum in dem Format TT.MM.JJJJ ein. Zum Beispiel: 02.09.2000 oder 2.9.2000."_s;
  struct Case {
    int16_t kind;
    uint32_t checks;
    QString input;
    QString shown;
    bool refused;
    QString message = {};
  };
  // Notable cases: two-digit years and impossible days get the format message. kNoPastDate accepts
  // today itself. A range needs kDateRange or kAmountRange, and equal or reversed ends are
  // refused. A copy range starting at 0 shows as '..7', and the refused tax rate empties the
  // field. ISBN and ISSN are shown without separators, an ISSN with its prefix.
  const Case cases[] = {
      // Dates; 0x4 refuses dates after today, 0x8 dates before today.
      {52, 0, u"2.9.2020"_s, u"02.09.2020"_s, false},
      {52, 0, u"2/9/2020"_s, u"02.09.2020"_s, false},
      {52, 0, u"2-9-2020"_s, u"02.09.2020"_s, false},
      {52, 0, u"2. 9. 2020"_s, u"02.09.2020"_s, false},
      {52, 0, u"2.9.20"_s, u"2.9.20"_s, true, format},
      {52, 0, u"2/9/20"_s, u"2/9/20"_s, true, format},
      {52, 0, u"31.2.2024"_s, u"31.2.2024"_s, true, format},
      {52, 0, u"13  .4.2012"_s, u"13  .4.2012"_s, true, format},
      {52, 0, u"15.6.2034"_s, u"15.6.2034"_s, true, DateInputMessage(DATE_TOO_FAR)},
      {52, EntryFields::kNoFutureDate, u"1.1.2024"_s, u"01.01.2024"_s, false},
      {52, EntryFields::kNoFutureDate, u"16.6.2024"_s, u"16.6.2024"_s, true,
       DateInputMessage(DATE_FUTURE)},
      {52, EntryFields::kNoPastDate, u"14.6.2024"_s, u"14.6.2024"_s, true,
       DateInputMessage(DATE_PAST)},
      {52, EntryFields::kNoPastDate, u"15.6.2024"_s, u"15.06.2024"_s, false},
      {47, 0, u"1.1.2024..3.1.2024"_s, u"1.1.2024..3.1.2024"_s, true},
      {47, EntryFields::kDateRange, u"1.1.2024..3.1.2024"_s, u"01.01.2024..03.01.2024"_s, false},
      {47, EntryFields::kDateRange, u"..3.1.2024"_s, u"..03.01.2024"_s, false},
      {47, EntryFields::kDateRange, u"1/1/2024..3-1-2024"_s, u"01.01.2024..03.01.2024"_s, false},
      {47, EntryFields::kDateRange, u"3.1.2024..3.1.2024"_s, u"3.1.2024..3.1.2024"_s, true},
      // Amounts.
      {42, 0, u"12,5"_s, u"12,50"_s, false},
      {42, 0, u"zwölf"_s, u"zwölf"_s, true},
      {43, 0, u"1..5"_s, u"1..5"_s, true},
      {43, EntryFields::kAmountRange, u"1..5"_s, u"1,00..5,00"_s, false},
      {43, EntryFields::kAmountRange, u"5..1"_s, u"5..1"_s, true},
      // Numbers of copies.
      {103, 0, u"12"_s, u"12"_s, false},
      {103, 0, u"-3"_s, u"-3"_s, true},
      {103, 0, u"0..7"_s, u"..7"_s, false},
      {103, 0, u"3.."_s, u"3.."_s, false},
      {103, 0, u"7..3"_s, u"7..3"_s, true},
      // The tax rate.
      {56, 0, u"16,00 %"_s, u"16 %"_s, false},
      {56, 0, u"30"_s, QString(), true},
      // ISBN and ISSN: the form is checked here, the check digit gives a message.
      {15, 0, u"3-16-148410-X"_s, u"316148410X"_s, false},
      {15, 0, u"0317-8471"_s, u"ISSN03178471"_s, false},
      {15, 0, u"978-3-16-148410-0"_s, u"9783161484100"_s, false},
      {15, 0, u"3-16-1484"_s, u"3-16-1484"_s, true},
  };
  FieldsDlg dlg(EntryFields::kValidate);
  for (const Case& c : cases) {
    // Each case starts with empty beep and message records.
    platform.clearRecords();
    const int16_t slot = dlg.Field(c.kind, c.checks);
    EXPECT_EQ(dlg.Enter(slot, c.input), c.shown) << c.kind << " " << c.input.toStdString();
    // A message is answered only where one is expected. RunQueuedCalls then lets any queued
    // message come up before the records are counted.
    if (!c.message.isEmpty()) platform.queueMessageAnswer(IDOK);
    RunQueuedCalls();
    // Refusals that carry a message do not also beep.
    const bool beeped = c.refused && c.message.isEmpty();
    EXPECT_EQ(platform.beeps().size(), beeped ? 1u : 0u) << c.kind << " " << c.input.toStdString();
    EXPECT_EQ(platform.messages().size(), c.message.isEmpty() ? 0u : 1u)
        << c.kind << " " << c.input.toStdString();
    if (!c.message.isEmpty() && !platform.messages().empty()) {
      EXPECT_EQ(platform.messages().front().text, c.message) << c.input.toStdString();
    }
    // Drops this case's registered field before the next case adds its own.
    dlg.ClearEditRegistry();
  }
  // The slots keep the values for the dialog's save.
  const int16_t range = dlg.Field(103);
  dlg.Enter(range, u"3..9"_s);
  EXPECT_EQ(dlg.m_nNumFrom[range], 3);
  EXPECT_EQ(dlg.m_nNumTo[range], 9);
  const int16_t dates = dlg.Field(47, EntryFields::kDateRange);
  dlg.Enter(dates, u"1.1.2024.."_s);
  EXPECT_EQ(dlg.m_dtFrom[dates].value(), OleDate(2024, 1, 1).value());
  EXPECT_TRUE(dlg.m_dtTo[dates].IsNull());
  const int16_t price = dlg.Field(42);
  dlg.Enter(price, u"7,5"_s);
  EXPECT_EQ(dlg.m_cyValue[price].raw(), 75000);
}

TEST_F(EntryFieldsTest, AWrongCheckDigitGivesTheIsbnMessageAfterTheFocusChange) {
  FieldsDlg dlg(EntryFields::kValidate);
  const int16_t isbn = dlg.Field(15);
  // Each wrong check digit, in ISBN-10, ISBN-13 and ISSN form, is answered once its queued message
  // comes up.
  for (const QString& wrong : {u"3-16-148410-9"_s, u"978-3-16-148410-5"_s, u"ISSN 0317-8472"_s}) {
    dlg.Enter(isbn, wrong);
    dialogs.ExpectMessage(
        u"Die ISBN (oder ISSN) ist fehlerhaft. Prüfen Sie bitte Ihre Eingabe. Eventuell liegt "
        u"auch ein Druckfehler vor."_s,
        1);
    RunQueuedCalls();
  }
  // The field keeps the last wrong number in its shown form; the message does not clear it.
  EXPECT_EQ(dlg.Edit(isbn)->text(), u"ISSN03178472"_s);
  // Right numbers ask nothing.
  dlg.Enter(isbn, u"0-306-40615-2"_s);
  RunQueuedCalls();
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(EntryFieldsTest, TheMixedValuesMarkIsAcceptedWhileSeveralCopiesAreEdited) {
  FieldsDlg dlg(EntryFields::kValidate);
  const int16_t price = dlg.Field(42);
  const int16_t owner = dlg.Field(44);
  // While g_bMultiEdit is set, '*' is accepted in the price and owner fields without a beep.
  g_bMultiEdit = true;
  EXPECT_EQ(dlg.Enter(price, u"*"_s), u"*"_s);
  EXPECT_EQ(dlg.Enter(owner, u"*"_s), u"*"_s);
  EXPECT_TRUE(platform.beeps().empty());
  g_bMultiEdit = false;
  // Without it, the '*' stays in the field but is refused with a beep.
  EXPECT_EQ(dlg.Enter(price, u"*"_s), u"*"_s);
  EXPECT_EQ(platform.beeps().size(), 1u);
}

TEST_F(EntryFieldsTest, MediaKindsAddressesAndCardSetsResolveToTheirRecords) {
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kNewEntries | EntryFields::kMediumPreset |
                EntryFields::kCardSetPreset);
  const int32_t book = dlg.m_pMedia->Add(u"Buch"_s);
  dlg.m_pMedia->Add(u"CD"_s);
  const int32_t dealer = dlg.m_pAddress->Add(u"Buchhandlung Kunz"_s, {}, {}, {}, {}, {});
  const int32_t set = dlg.m_pCardSets->Add(1, u"Sachbuch-Karten"_s);
  dlg.m_pCardSets->Add(0, u"Sachbuch-Etiketten"_s);

  const int16_t medium = dlg.Field(1);
  // The medium preset gives the field value 0 before any entry.
  EXPECT_EQ(dlg.m_nEditValue[medium], 0);
  // Completion gives the medium's record id, not a list position.
  EXPECT_EQ(dlg.Enter(medium, u"bu"_s), u"Buch"_s);
  EXPECT_EQ(dlg.m_nEditValue[medium], book);
  // 'n:' adds a new medium row and shows the name without the prefix.
  EXPECT_EQ(dlg.Enter(medium, u"n:Buchreihe"_s), u"Buchreihe"_s);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM MediaTab WHERE Name='Buchreihe'"_s), 1);
  // An unknown medium without the prefix is cleared, with the one beep this test expects.
  EXPECT_EQ(dlg.Enter(medium, u"Video"_s), QString());

  const int16_t supplier = dlg.Field(39);
  // Addresses also complete by the start of their name, and the value becomes the address id.
  EXPECT_EQ(dlg.Enter(supplier, u"buchh"_s), u"Buchhandlung Kunz"_s);
  EXPECT_EQ(dlg.m_nEditValue[supplier], dealer);
  EXPECT_EQ(dlg.Enter(supplier, u"neu: Verlag Frey"_s), u"Verlag Frey"_s);

  const int16_t cards = dlg.Field(137);
  // 'Sach' begins both sets' names, yet for kind 137 the TypeID 1 set is taken and its id becomes
  // the value.
  EXPECT_EQ(dlg.Enter(cards, u"Sach"_s), u"Sachbuch-Karten"_s);
  EXPECT_EQ(dlg.m_nEditValue[cards], set);
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

TEST_F(EntryFieldsTest, AMissingKeywordIsCreatedUnderItsFatherOnlyWhenConfirmed) {
  const int32_t tiere = AddKeyword(u"Tiere"_s, 1);
  const int32_t hunde = AddKeyword(u"Hunde"_s, tiere);
  AddKeyword(u"Hunde"_s, AddKeyword(u"Sport"_s, 1));
  // kNewKeywords allows creating missing keywords, and kShowPaths shows each keyword as its path
  // from the root.
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kNewKeywords | EntryFields::kShowPaths);
  const int16_t keywords = dlg.Field(16);

  // Fathers are matched by their beginning; names exactly first.
  EXPECT_EQ(dlg.Enter(keywords, u"Tie/Hunde"_s), u"/Tiere/Hunde;  "_s);
  // Hunde under Tiere is chosen, not the Hunde under Sport. Each chosen keyword is shown as a path
  // followed by a semicolon and two spaces.
  EXPECT_EQ(dlg.m_pKeywords->GetSelectedID(0), hunde);
  // The choice text reads back to the same choice.
  EXPECT_EQ(dlg.Enter(keywords, u"/Tiere/Hunde;  "_s), u"/Tiere/Hunde;  "_s);

  // With the first scripted answer the question is declined. Nothing is added, the lists are not
  // marked changed, a warning beep sounds and the pick list stays on.
  dialogs.ExpectMessage(u"Wollen Sie das Schlagwort 'Tiere/ Katzen' neu aufnehmen ?"_s, 1);
  EXPECT_EQ(dlg.Enter(keywords, u"Tiere/Katzen"_s), QString());
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM KeywordsTab WHERE Name='Katzen'"_s), 0);
  EXPECT_FALSE(g_bPickListsChanged);
  ASSERT_FALSE(platform.beeps().empty());
  EXPECT_EQ(platform.beeps().back(), MB_ICONEXCLAMATION);
  EXPECT_TRUE(dlg.m_bPickListOn);

  // With the second answer Katzen is created under Tiere, Sport/Hunde resolves to the existing
  // keyword, and g_bPickListsChanged is set.
  dialogs.ExpectMessage(u"Wollen Sie das Schlagwort 'Tiere/ Katzen' neu aufnehmen ?"_s, 2);
  EXPECT_EQ(dlg.Enter(keywords, u"Tiere/Katzen; Sport/Hunde"_s),
            u"/Tiere/Katzen;  /Sport/Hunde;  "_s);
  EXPECT_EQ(FatherOf(u"Katzen"_s), tiere);
  EXPECT_TRUE(g_bPickListsChanged);

  // One element: a new keyword below the root, wherever the root is.
  dialogs.ExpectMessage(u"Wollen Sie das Schlagwort 'Schlagwörter/ Pflanzen' neu aufnehmen ?"_s, 2);
  // The question names the root, Schlagwörter, and the new keyword gets FatherID 1.
  EXPECT_EQ(dlg.Enter(keywords, u"Pflanzen"_s), u"/Pflanzen;  "_s);
  EXPECT_EQ(FatherOf(u"Pflanzen"_s), 1);
}

TEST_F(EntryFieldsTest, ANewTreeEntryWhoseTreeRowFailsLeavesNothing) {
  struct Case {
    const char* name;
    int16_t kind;
    uint32_t options;
    QString typed;
    QString question;
    QString names;
    QString tree;
  };
  // One keyword case and one location case. Each confirms the creation of a missing entry while a
  // trigger makes the insert into the tree table fail.
  for (const Case& c :
       {Case{"keyword", 16, EntryFields::kNewKeywords | EntryFields::kShowPaths, u"Pflanzen"_s,
             u"Wollen Sie das Schlagwort 'Schlagwörter/ Pflanzen' neu aufnehmen ?"_s,
             u"KeywordsTab"_s, u"KeyTreeTab"_s},
        Case{"location", 45, EntryFields::kNewEntries | EntryFields::kShowPaths, u"Raum 1/"_s,
             u"Wollen Sie den Standort 'Standorte/ Raum 1' neu aufnehmen ?"_s, u"LocationsTab"_s,
             u"LocTreeTab"_s}}) {
    SCOPED_TRACE(c.name);
    // The trigger aborts every insert into the tree table with the text Baum gesperrt, which the
    // error shown must carry.
    Exec(u"CREATE TRIGGER RefuseTreeRow BEFORE INSERT ON "_s + c.tree +
         u" BEGIN SELECT RAISE(ABORT, 'Baum gesperrt'); END"_s);
    // Counts the name table beforehand, to show that the name row inserted before the tree row
    // does not survive.
    const int64_t names = Scalar(u"SELECT COUNT(*) FROM "_s + c.names);
    FieldsDlg dlg(EntryFields::kValidate | c.options);
    const int16_t field = dlg.Field(c.kind);
    // Drops the records from building the dialog, so only this entry's message and beeps count.
    platform.clearRecords();
    // Answers the error message about the failed insert.
    platform.queueMessageAnswer(IDOK);
    dialogs.ExpectMessage(c.question, 2);
    EXPECT_EQ(dlg.Enter(field, c.typed), QString());
    EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM "_s + c.names), names);
    EXPECT_FALSE(g_bPickListsChanged);
    // No transaction may be left open after the failure.
    EXPECT_EQ(m_db.TransactionDepth(), 0);
    QStringList shown;
    for (const auto& message : platform.messages())
      shown.append(message.text);
    ASSERT_EQ(shown.size(), 1) << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(shown[0].contains(u"Baum gesperrt"_s));
    ASSERT_FALSE(platform.beeps().empty());
    EXPECT_EQ(platform.beeps().back(), MB_ICONEXCLAMATION);
    // The next case reuses the trigger name, so the trigger must be dropped before the loop
    // repeats.
    Exec(u"DROP TRIGGER RefuseTreeRow"_s);
  }
}

TEST_F(EntryFieldsTest, AMissingLocationIsOfferedOnlyWithNewEntries) {
  FieldsDlg plain(EntryFields::kValidate | EntryFields::kShowPaths);
  const int16_t where = plain.Field(45);
  // Without kNewEntries the missing location is cleared without a question, and its value is -1.
  EXPECT_EQ(plain.Enter(where, u"Raum 1/"_s), QString());
  EXPECT_EQ(plain.m_nEditValue[where], -1);

  // The root of the location tree is the row that is its own father, here not id 1.
  Exec(u"DELETE FROM LocTreeTab"_s);
  Exec(u"DELETE FROM LocationsTab"_s);
  Exec(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (7, 'Standorte')"_s);
  Exec(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (7, 7)"_s);
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kNewEntries | EntryFields::kShowPaths);
  const int16_t location = dlg.Field(45);
  dialogs.ExpectMessage(u"Wollen Sie den Standort 'Standorte/ Raum 1' neu aufnehmen ?"_s, 2);
  // The trailing slash ends the path; the new location goes under root 7 and is shown without the
  // slash.
  EXPECT_EQ(dlg.Enter(location, u"Raum 1/"_s), u"Raum 1"_s);
  EXPECT_EQ(
      Scalar(
          u"SELECT FatherID FROM LocTreeTab JOIN LocationsTab USING (LocationID) WHERE Name='Raum 1'"_s),
      7);
  dialogs.ExpectMessage(u"Wollen Sie den Standort 'Raum 1/ Regal A' neu aufnehmen ?"_s, 2);
  // 'raum' matches Raum 1 by its beginning, ignoring case, and Regal A is offered as a new child
  // of it.
  EXPECT_EQ(dlg.Enter(location, u"raum/Regal A"_s), u"Raum 1/Regal A"_s);
  // A single element completes to Raum 1/Regal A, a location below the top level, shown as its
  // full path. Its id is above the root's 7 because it was added later.
  EXPECT_EQ(dlg.Enter(location, u"Regal"_s), u"Raum 1/Regal A"_s);
  EXPECT_GT(dlg.m_nEditValue[location], 7);
}

TEST_F(EntryFieldsTest, TakingEntriesFromThePickList) {
  AddTexts(TextTypes::Materials, {{0, u"CD"_s}, {1, u"Karte"_s}});
  const int32_t hunde = AddKeyword(u"Hunde"_s, AddKeyword(u"Tiere"_s, 1));
  // kMaterialsAsList makes taking an entry add it to, or remove it from, a comma list.
  // kTakeLayoutAmount lets a layout entry give its amount.
  FieldsDlg dlg(EntryFields::kMaterialsAsList | EntryFields::kShowPaths |
                EntryFields::kTakeLayoutAmount);
  const int16_t material = dlg.Field(14);
  dlg.Activate(material);
  dlg.FillPickList(14);
  dlg.Edit(material)->setText(u"CD-ROM, Heft"_s);
  dlg.Take(dlg.Find(u"CD"_s));
  // Taking CD appends ', CD' to the list typed so far; CD-ROM is not taken for it.
  EXPECT_EQ(dlg.Edit(material)->text(), u"CD-ROM, Heft, CD"_s);
  dlg.Take(dlg.Find(u"CD"_s));
  // Taking the same entry again removes it.
  EXPECT_EQ(dlg.Edit(material)->text(), u"CD-ROM, Heft"_s);
  // A group title is no entry.
  dlg.Take(dlg.tree->topLevelItem(0));
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});

  const int16_t keywords = dlg.Field(16);
  dlg.Activate(keywords);
  dlg.FillPickList(16);
  QTreeWidgetItem* tiere = dlg.Find(u"Tiere"_s);
  ASSERT_NE(tiere, nullptr);
  dlg.OnPickTreeClick(tiere, true);
  dlg.Take(dlg.Find(u"Hunde"_s));
  // The taken keyword is written as its path, and its id becomes the slot's value.
  EXPECT_EQ(dlg.Edit(keywords)->text(), u"/Tiere/Hunde;  "_s);
  EXPECT_EQ(dlg.m_nEditValue[keywords], hunde);

  // Card sets: a layout entry gives its whole amount.
  dlg.NewLayouts(false);
  dlg.NewCardSetLayouts(false);
  const int32_t set = dlg.m_pCardSets->Add(0, u"Standard"_s);
  dlg.m_pLayouts->SelectForm(0, -1);
  const int32_t spine = dlg.m_pLayouts->Add(u"Rückenschild"_s, 0);
  dlg.m_pCardSetLayouts->SelectCardSet(set);
  // Links the spine label layout into set Standard with amount 120, which is listed under the set
  // as '[120] Rückenschild'.
  dlg.m_pCardSetLayouts->Add(spine, 120);
  const int16_t labels = dlg.Field(136);
  dlg.Activate(labels);
  dlg.FillPickList(136);
  QTreeWidgetItem* setItem = dlg.Find(u"Standard"_s);
  ASSERT_NE(setItem, nullptr);
  EXPECT_EQ(Children(setItem), QStringList{u"[120] Rückenschild"_s});
  // Taking the set writes its name and sets the value to its id.
  dlg.Take(setItem);
  EXPECT_EQ(dlg.Edit(labels)->text(), u"Standard"_s);
  EXPECT_EQ(dlg.m_nEditValue[labels], set);
  // Taking the layout entry writes only its amount.
  dlg.Take(setItem->child(0));
  EXPECT_EQ(dlg.Edit(labels)->text(), u"120"_s);
}

TEST_F(EntryFieldsTest, AMultiLineFieldIsCheckedCompletedAndFilledLikeAOneLineField) {
  const int32_t tiere = AddKeyword(u"Tiere"_s, 1);
  const int32_t hunde = AddKeyword(u"Hunde"_s, tiere);
  AddKeyword(u"Katzen"_s, tiere);
  // kKeepKeywords makes each taken keyword add to the text instead of replacing it.
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kKeepKeywords | EntryFields::kShowPaths);
  const int16_t keywords = dlg.MultiLineField(16);
  dlg.Activate(keywords);
  dlg.FillPickList(16);
  dlg.OnPickTreeClick(dlg.Find(u"Tiere"_s), true);
  dlg.Take(dlg.Find(u"Hunde"_s));
  EXPECT_EQ(dlg.TextOf(keywords), u"/Tiere/Hunde;  "_s);
  EXPECT_EQ(dlg.m_nEditValue[keywords], hunde);
  dlg.Take(dlg.Find(u"Katzen"_s));
  // The second keyword is appended after the first path.
  EXPECT_EQ(dlg.TextOf(keywords), u"/Tiere/Hunde;  /Tiere/Katzen;  "_s);
  // Typed abbreviations are expanded in the order they were typed.
  EXPECT_EQ(dlg.Enter(keywords, u"Tie/Katz; Tie/Hunde"_s), u"/Tiere/Katzen;  /Tiere/Hunde;  "_s);

  // Focus changes reach the pick list and the check as for a one-line field.
  AddTexts(TextTypes::Publishers, {{0, u"Hanser"_s}});
  const int16_t publisher = dlg.MultiLineField(11);
  const int16_t price = dlg.Field(42);
  dlg.show();
  dlg.activateWindow();
  // The window must be shown and active for real focus changes; where the platform gives no focus,
  // the test is skipped.
  QCoreApplication::processEvents();
  QWidget* publisherEdit = dlg.GetDlgItem(600 + publisher);
  publisherEdit->setFocus();
  if (QApplication::focusWidget() != publisherEdit) GTEST_SKIP() << "no focus on this platform";
  EXPECT_EQ(dlg.m_nActiveKind, 11);
  EntryEdit::SetText(publisherEdit, u"han"_s);
  // Leaving the multi-line field completes 'han' to Hanser, as for a line edit, and the price
  // field becomes active.
  dlg.Edit(price)->setFocus();
  EXPECT_EQ(dlg.TextOf(publisher), u"Hanser"_s);
  EXPECT_EQ(dlg.m_nActiveKind, 42);
}

TEST_F(EntryFieldsTest, AnEmptiedLocationFieldChoosesNoLocationAndThePresetIsTheRoot) {
  // The root of the location tree is the row that is its own father, here not id 1.
  Exec(u"DELETE FROM LocTreeTab"_s);
  Exec(u"DELETE FROM LocationsTab"_s);
  Exec(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (7, 'Standorte')"_s);
  Exec(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (7, 7)"_s);
  Exec(u"INSERT INTO LocationsTab (LocationID, Name) VALUES (8, 'Raum 1')"_s);
  Exec(u"INSERT INTO LocTreeTab (LocationID, FatherID) VALUES (8, 7)"_s);
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kLocationPreset | EntryFields::kShowPaths);
  const int16_t location = dlg.Field(45);
  // kLocationPreset presets the field to the root, here id 7.
  EXPECT_EQ(dlg.m_nEditValue[location], 7);
  EXPECT_EQ(dlg.Enter(location, u"Raum"_s), u"Raum 1"_s);
  EXPECT_EQ(dlg.m_nEditValue[location], 8);
  // Emptying the field chooses no location, -1, without a beep.
  EXPECT_EQ(dlg.Enter(location, QString()), QString());
  EXPECT_EQ(dlg.m_nEditValue[location], -1);
  EXPECT_TRUE(platform.beeps().empty());
}

TEST_F(EntryFieldsTest, ANewListEntryWithAQuoteIsAddedOnceAndFoundAgain) {
  FieldsDlg dlg(EntryFields::kValidate | EntryFields::kNewEntries);
  const int16_t place = dlg.Field(9);
  const QString name = u"Saint-Jean-d'Angely"_s;
  // The name contains a quote, which must reach the table intact; the first entry adds it without
  // a beep.
  EXPECT_EQ(dlg.Enter(place, u"n:"_s + name), name);
  EXPECT_TRUE(platform.beeps().empty());
  // The second check finds it: a plain beep and no second row.
  EXPECT_EQ(dlg.Enter(place, u"n:"_s + name), name);
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_OK});
  // The quote is doubled inside this SQL literal.
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TextTab WHERE Text='Saint-Jean-d''Angely'"_s), 1);
  // A lower-case beginning that ends in the quote still completes to the entry.
  EXPECT_EQ(dlg.Enter(place, u"saint-jean-d'"_s), name);
}

TEST_F(EntryFieldsTest, AnAddressFieldOfKind117GetsItsTableWhereTheDialogHasNone) {
  Exec(u"INSERT INTO AddressTab (Name) VALUES ('Buchhandlung Kunz')"_s);
  // Queued before the dialog is built, since its constructor shows the message.
  platform.queueMessageAnswer(IDOK);
  // A dialog that opened no address table before registering the field.
  class NoAddressDlg : public VMDialog {
  public:
    NoAddressDlg() : VMDialog(1, 900, nullptr) {
      SetTemplateSize(300, 200);
      edit = new QLineEdit;
      AddControl(600, edit, QRect(10, 40, 140, 10));
      SetPickList(nullptr, EntryFields::kValidate);
      // Registering kind 117 with no address table makes AdoptTavEdit report it and create the
      // table, as the next lines check.
      slot = AdoptTavEdit(edit, 117, 0);
    }
    using EntryFields::m_nEditValue;
    QLineEdit* edit;
    int16_t slot;
  } dlg;
  ASSERT_EQ(platform.messages().size(), 1u);
  EXPECT_EQ(platform.messages()[0].text, u"AdoptTavEdit(): m_pAddress nicht initialisiert !"_s);
  dlg.edit->setText(u"buch"_s);
  // ValidateField with the slot checks that field directly; 'buch' completes to the one address,
  // id 1.
  dlg.ValidateField(dlg.slot);
  EXPECT_EQ(dlg.edit->text(), u"Buchhandlung Kunz"_s);
  EXPECT_EQ(dlg.m_nEditValue[dlg.slot], 1);
}

TEST_F(EntryFieldsTest, FocusChangesFillThePickListAndCheckTheFieldLeft) {
  AddTexts(TextTypes::Publishers, {{0, u"Hanser"_s}});
  FieldsDlg dlg(EntryFields::kValidate);
  const int16_t publisher = dlg.Field(11);
  const int16_t price = dlg.Field(42);
  dlg.show();
  dlg.activateWindow();
  QCoreApplication::processEvents();
  // Focusing the field makes it active and fills the pick list with the publishers.
  dlg.Edit(publisher)->setFocus();
  if (QApplication::focusWidget() != dlg.Edit(publisher))
    GTEST_SKIP() << "no focus on this platform";
  EXPECT_EQ(dlg.m_nActiveKind, 11);
  ASSERT_EQ(dlg.tree->topLevelItemCount(), 1);
  EXPECT_EQ(dlg.tree->topLevelItem(0)->text(0), u"Verlage"_s);
  dlg.Edit(publisher)->setText(u"han"_s);
  // Leaving the field completes han to Hanser. The price field has no list, so the tree empties.
  dlg.Edit(price)->setFocus();
  EXPECT_EQ(dlg.Edit(publisher)->text(), u"Hanser"_s);
  EXPECT_EQ(dlg.m_nActiveKind, 42);
  EXPECT_EQ(dlg.tree->topLevelItemCount(), 0);

  // A refused entry takes the focus back.
  dlg.Edit(price)->setText(u"viel"_s);
  // The price 'viel' is refused when the field is left: the focus goes back to it and a warning
  // beep sounds.
  dlg.Edit(publisher)->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), dlg.Edit(price));
  EXPECT_EQ(platform.beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

} // namespace
