/*
 * Tests CopyPanelRules, the checks the copies panel runs before storing. Single checks for
 * numbers, marks and media codes return a code and a message. Panel-wide checks return the first
 * refused field with its message. The fixture sets the first automatic inventory number and the
 * next media code and adds two titles, and AddCopy inserts stored copies to collide with. Each
 * case builds its checker after changing the config, and panel cases start from FillNewCopy before
 * making their own change. LeaveStatus and TakesLoans are static and need only the model, the
 * edited copies and, for loans, a Lends table.
 */
#include "catalogue/CopyPanelRules.h"
#include "catalogue/CopiesPanelModel.h"
#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "data/tables/Config.h"
#include "data/tables/Lends.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class CopyPanelRulesTest : public ::testing::Test {
protected:
  CopyPanelRulesTest() {
    // Numbers from 10000 upwards form the automatic series, which a typed number may not enter.
    db.SetConfig(u"Misc_FirstAutoInvNumber"_s, DbValue(int32_t(10000)));
    // With 13 as the next code, "-000011" passes, while "-000013" and "-000000" are refused as not
    // issued.
    db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t(13)));
    title = db.AddTitle(u"Emil und die Detektive"_s);
    otherTitle = db.AddTitle(u"Pünktchen und Anton"_s);
  }
  // Every stored copy is year 1998, lendable and status 1. An empty code is replaced by X plus the
  // number, so each copy still gets its own code.
  int32_t AddCopy(int32_t bookId, int32_t number, const QString& mark, const QString& mcode) {
    return db.Insert(u"INSERT INTO InvsTab (BookID, InvYear, InvNumber, Mark, MCode, Lendable, "
                     u"Status) VALUES (?, 1998, ?, ?, ?, 1, 1)"_s,
                     {DbValue(bookId), DbValue(number), DbValue(mark),
                      DbValue(mcode.isEmpty() ? u"X"_s + QString::number(number) : mcode)});
  }
  // The check's code, and its message must begin as expected.
  static void Expect(const CopyCheckResult& result, int16_t code, const QString& message) {
    EXPECT_EQ(result.code, code);
    EXPECT_TRUE(result.message.startsWith(message)) << result.message.toStdString();
    // A passing check must also leave the message empty, not just return 0.
    if (code == 0) {
      EXPECT_TRUE(result.message.isEmpty());
    }
  }

  ProgramDatabase db;
  FixedClock clock{OleDate(2025, 3, 14, 10, 0, 0)};
  int32_t title = 0;
  int32_t otherTitle = 0;
};

using Ids = CopiesDialogIds;
using C = CopyMethodChoices;

// A panel field as the dialog hands it over: its text and, for a registered field, its value.
void Put(CopiesPanelModel& model, int id, const QString& text, int32_t value = -1) {
  model.SetField(id, {text, true, value, OleDate::MakeNull(), Currency::MakeNull()});
}

// One new copy with every field the settings ask for filled, no code typed, the number automatic.
void FillNewCopy(CopiesPanelModel& model) {
  model.SetMode(Ids::kNew);
  model.ForgetCount();
  model.TakeCount(u"1"_s);
  // All kinds start automatic, so a case that changes one method tests only that one.
  for (const C::Kind kind : {C::InvNumber, C::Mark, C::MCode})
    model.SetMethod(kind, C::kAutomatic);
  // Location, status and lendable are the fields the refusals below require.
  Put(model, Ids::kLocationEdit, u"Regal A"_s, 7);
  Put(model, Ids::kStatusEdit, u"im Bestand"_s, 1);
  Put(model, Ids::kLendableEdit, u"ja"_s, 1);
}

// Several copies with the method of the kind.
void Several(CopiesPanelModel& model, int count, C::Kind kind, int16_t method) {
  // The count is handed over as text, as the count field gives it.
  model.TakeCount(QString::number(count));
  model.SetMethod(kind, method);
}

// Each case maps year, number, the edited copy and its old number to a code: 1 for the year, 2 for
// a missing or non-numeric number, 3 for the automatic range, 4 for a number another copy holds.
TEST_F(CopyPanelRulesTest, InventoryNumbers) {
  const int32_t own = AddCopy(title, 123, QString(), QString());
  const int32_t automatic = AddCopy(title, 10005, QString(), QString());
  const QString year = u"Die Jahreszahl der Inventarnummer muß vierstellig angegeben werden und "
                       u"kann nicht vor 1900 oder in der Zukunft liegen."_s;
  const QString number = u"Bitte geben Sie eine Inventarnummer ein."_s;
  const QString range = u"TAVIK verwaltet die Inventarnummern ab 10000 selbständig. Korrigieren "
                        u"Sie Ihre Eingabe oder wählen Sie 'automatisch' an."_s;
  const QString used = u"Es existiert bereits ein Medienexemplar mit der Inventarnummer 123."_s;
  // Years run from 1900 to the clock's 2025 and must be four plain digits. A copy may keep its
  // automatic number 10005 but not move to 10006. Number 123 clashes only when a copy other than
  // own holds it.
  const struct {
    QString year, number;
    int32_t copyId;
    QString oldNumber;
    int16_t code;
    QString message;
  } cases[] = {
      {u"1899"_s, u"5"_s, -1, {}, 1, year},
      {u"1900"_s, u"5"_s, -1, {}, 0, {}},
      {u"2025"_s, u"5"_s, -1, {}, 0, {}},
      {u"2026"_s, u"5"_s, -1, {}, 1, year},
      {u"+2001"_s, u"5"_s, -1, {}, 1, year},
      {u"2OO1"_s, u"5"_s, -1, {}, 1, year},
      {u"2001"_s, QString(), -1, {}, 2, number},
      {u"2001"_s, u"5a"_s, -1, {}, 2, number},
      // Clamped to 32 bits this would be some other copy's number.
      {u"2001"_s, u"99999999999"_s, -1, {}, 2, number},
      {u"2001"_s, u"9999"_s, -1, {}, 0, {}},
      {u"2001"_s, u"10000"_s, -1, {}, 3, range},
      {u"2001"_s, u"10005"_s, automatic, u"10005"_s, 0, {}},
      {u"2001"_s, u"10006"_s, automatic, u"10005"_s, 3, range},
      {u"2001"_s, u"123"_s, -1, {}, 4, used},
      {u"2001"_s, u"123"_s, own, u"123"_s, 0, {}},
  };
  // One checker serves every case, since the config does not change here.
  CopyPanelRules checks(&db.db(), *g_pConfigSet);
  for (const auto& c : cases) {
    SCOPED_TRACE(QString(c.year + u' ' + c.number).toStdString());
    Expect(checks.CheckInvNumber(c.year, c.number, c.copyId, c.oldNumber), c.code, c.message);
  }
}

// Rule 0 checks nothing. Rule 1 refuses a mark used by another title's copy (code 3). Rule 2
// refuses a mark used by any other copy (code 2). The copy owning the mark and an empty mark pass.
TEST_F(CopyPanelRulesTest, ShelfMarksUnderTheThreeRules) {
  const int32_t owner = AddCopy(title, 1, u"Kä 1"_s, QString());
  // The apostrophe mark clashes only exactly: "O'Neil", a prefix of it, passes.
  AddCopy(otherTitle, 2, u"O'Neill"_s, QString());
  const QString perCopy = u"Die Signatur 'Kä 1' ist bereits einem Medienexemplar zugeordnet !"_s;
  const QString perTitle =
      u"Die Signatur 'Kä 1' ist bereits einem Exemplar eines anderen Medientitels zugeordnet !"_s;
  const struct {
    int16_t rule;
    QString mark;
    int32_t copyId, titleId;
    int16_t code;
    QString message;
  } cases[] = {
      {0, u"Kä 1"_s, -1, otherTitle, 0, {}},
      {1, u"Kä 1"_s, -1, title, 0, {}},
      {1, u"Kä 1"_s, -1, otherTitle, 3, perTitle},
      {2, u"Kä 1"_s, -1, title, 2, perCopy},
      {2, u"Kä 1"_s, owner, title, 0, {}},
      {2, QString(), -1, title, 0, {}},
      {1, u"O'Neill"_s, -1, title, 3,
       u"Die Signatur 'O'Neill' ist bereits einem Exemplar eines anderen Medientitels"_s},
      {2, u"O'Neil"_s, -1, title, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark.toStdString() + " rule " + std::to_string(c.rule));
    db.SetConfig(u"Misc_MarkHandling"_s, DbValue(c.rule));
    CopyPanelRules checks(&db.db(), *g_pConfigSet);
    Expect(checks.CheckMark(c.mark, c.copyId, c.titleId), c.code, c.message);
  }
}

// aux allows foreign codes and inAdvance allows own codes printed in advance. The codes: 1 a
// space, 2 a length other than the stored foreign one, 3 a code another copy holds, 4 no code
// while own codes are required, 5 a dash code with only foreign codes, 6 a malformed dash code, 7
// one not issued, 8 a foreign code with only own codes.
TEST_F(CopyPanelRulesTest, MediaCodes) {
  const int32_t copy = AddCopy(title, 1, QString(), u"-000012"_s);
  // Its trailing apostrophe must not break the duplicate search.
  AddCopy(title, 2, QString(), u"AB12345'"_s);
  const QString malformedBoth =
      u"Geben Sie entweder einen Fremd-Mediencode oder einen TAVIK-eigenen Mediencode ein."_s;
  const QString notIssued = u" ist kein gültiger Mediencode. Geben bzw. scannen Sie hier nur "
                            u"Codes von im voraus gedruckten Etiketten ein."_s;
  const struct {
    bool aux, inAdvance;
    QString code;
    int32_t copyId;
    int16_t auxLength;
    int16_t result;
    QString message;
  } cases[] = {
      {true, true, u"-000011"_s, -1, -1, 0, {}},
      {true, true, u"-000013"_s, -1, -1, 7, u"-000013"_s + notIssued},
      {true, true, u"-000000"_s, -1, -1, 7, u"-000000"_s + notIssued},
      {true, true, u"-12"_s, -1, -1, 6, malformedBoth},
      {false, true, u"-12"_s, -1, -1, 6, u"Geben Sie einen TAVIK-eigenen Mediencode ein."_s},
      {true, true, u"-000012"_s, -1, -1, 3,
       u"Es existiert bereits ein Medienexemplar mit dem Mediencode -000012."_s},
      {true, true, u"-000012"_s, copy, -1, 0, {}},
      {true, false, u"-000011"_s, -1, -1, 5,
       u"Es dürfen nur Fremd-Mediencodes eingegeben werden. Fremd-Mediencodes dürfen nicht mit "
       u"einem '-' beginnen."_s},
      {false, true, u"4006381"_s, -1, -1, 8,
       u"Es dürfen nur TAVIK-eigene Mediencodes eingegeben werden."_s},
      {true, false, u"4006 381"_s, -1, -1, 1,
       u"Fremd-Mediencodes dürfen keine Leerzeichen enthalten."_s},
      {true, false, u"400638133"_s, -1, 8, 2,
       u"Es dürfen nur 8-stellige Fremd-Mediencodes eingegeben werden, da bereits ein oder "
       u"mehrere solche eingegeben wurden."_s},
      {true, false, u"400638133"_s, -1, -1, 0, {}},
      {true, false, u"AB12345'"_s, -1, 8, 3,
       u"Es existiert bereits ein Medienexemplar mit dem Mediencode AB12345'."_s},
      {true, true, QString(), -1, -1, 4, u"Sie müssen den/die Mediencode(s) eingeben !"_s},
      {true, false, QString(), -1, -1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(c.aux));
    db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(c.inAdvance));
    CopyPanelRules checks(&db.db(), *g_pConfigSet);
    Expect(checks.CheckMediaCodes(c.code, c.copyId, c.auxLength), c.result, c.message);
  }
}

// Only foreign codes count, so with just a dash code the length is unknown (-1). The foreign one
// then fixes it at 8.
TEST_F(CopyPanelRulesTest, StoredForeignCodeLengthIsThatOfTheFirstForeignCode) {
  CopyPanelRules checks(&db.db(), *g_pConfigSet);
  AddCopy(title, 1, QString(), u"-000012"_s);
  EXPECT_EQ(checks.StoredForeignCodeLength(), -1);
  AddCopy(title, 2, QString(), u"40063813"_s);
  EXPECT_EQ(checks.StoredForeignCodeLength(), 8);
}

// FillNewCopy gives a panel that passes, and each case changes something so the first refused
// field shows which check stops it. The stored copy (number 123, mark "Kä 1", code 40063813), mark
// rule 2 and foreign codes supply the clashes.
TEST_F(CopyPanelRulesTest, ThePanelIsRefusedAtTheFirstFieldTheOperatorMeets) {
  AddCopy(title, 123, u"Kä 1"_s, u"40063813"_s);
  db.SetConfig(u"Misc_MarkHandling"_s, DbValue(int16_t(2)));
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  using Fill = std::function<void(CopiesPanelModel&)>;
  const struct {
    const char* name;
    Fill fill;
    int field; // 0: nothing refused
    QString message;
  } cases[] = {
      {"the panel as it opens for one new copy", [](CopiesPanelModel&) {}, 0, {}},
      {"a typed number's year",
       [](CopiesPanelModel& m) {
         // With a typed number the year is checked, and it is refused before the empty location.
         m.SetMethod(C::InvNumber, C::kOneForAll);
         Put(m, Ids::kInvYearEdit, u"1899"_s);
         Put(m, Ids::kInvNumberEdit, u"5"_s);
         // The year comes before the missing location.
         Put(m, Ids::kLocationEdit, QString());
       },
       Ids::kInvYearEdit, u"Die Jahreszahl der Inventarnummer muß vierstellig"_s},
      {"the generator's first number in use",
       [](CopiesPanelModel& m) {
         // The generator's clash is reported at the year field, where the number pair begins.
         m.SetMethod(C::InvNumber, C::kGenerator);
         Put(m, Ids::kInvYearEdit, u"2001"_s);
         Put(m, Ids::kInvNumberEdit, u"123"_s);
       },
       Ids::kInvYearEdit, u"Es existiert bereits ein Medienexemplar mit der Inventarnummer 123."_s},
      {"the mark generator without a prefix",
       [](CopiesPanelModel& m) {
         Several(m, 3, C::Mark, C::kGenerator);
         // A counter without a prefix is refused at the prefix field.
         Put(m, Ids::kMarkCounterEdit, u"1"_s);
       },
       Ids::kMarkPrefixEdit, u"Wenn Sie die Option 'Signatur-Generator' auswählen"_s},
      {"the mark generator counting past z",
       [](CopiesPanelModel& m) {
         Several(m, 3, C::Mark, C::kGenerator);
         Put(m, Ids::kMarkPrefixEdit, u"Q-"_s);
         // "y" over three copies needs y, z and one past z, which the counter cannot give.
         Put(m, Ids::kMarkCounterEdit, u"y"_s);
       },
       Ids::kMarkCounterEdit, u"Der Zählerstartwert für den Signatur-Generator ist ungültig"_s},
      {"one copy's mark in use", [](CopiesPanelModel& m) { Put(m, Ids::kMarkEdit, u"Kä 1"_s); },
       Ids::kMarkEdit, u"Die Signatur 'Kä 1' ist bereits einem Medienexemplar zugeordnet !"_s},
      {"one mark for several copies in use",
       [](CopiesPanelModel& m) {
         Several(m, 3, C::Mark, C::kOneForAll);
         // Under rule 2, one mark for several copies clashes just as a single copy's mark does.
         Put(m, Ids::kMarkEdit, u"Kä 1"_s);
       },
       Ids::kMarkEdit, u"Die Signatur 'Kä 1' ist bereits einem Medienexemplar zugeordnet !"_s},
      {"the code generator without a start",
       [](CopiesPanelModel& m) { Several(m, 3, C::MCode, C::kGenerator); }, Ids::kMCodeEdit,
       u"Wenn Sie die Option 'Mediencode-Generator' auswählen"_s},
      {"a foreign code longer than the stored ones",
       [](CopiesPanelModel& m) { Put(m, Ids::kMCodeEdit, u"400638133"_s); }, Ids::kMCodeEdit,
       u"Es dürfen nur 8-stellige Fremd-Mediencodes eingegeben werden"_s},
      {"a tax rate that is no number", [](CopiesPanelModel& m) { Put(m, Ids::kTaxEdit, u"abc"_s); },
       Ids::kTaxEdit, u"Geben Sie einen gültigen Wert für die enthaltene Mehrwertsteuer ein !"_s},
      {"no location", [](CopiesPanelModel& m) { Put(m, Ids::kLocationEdit, QString()); },
       Ids::kLocationEdit, u"Sie müssen den Standort angeben !"_s},
      {"no status", [](CopiesPanelModel& m) { Put(m, Ids::kStatusEdit, QString()); },
       Ids::kStatusEdit, u"Sie müssen den Status des Exemplars angeben !"_s},
      {"no lendable", [](CopiesPanelModel& m) { Put(m, Ids::kLendableEdit, QString()); },
       Ids::kLendableEdit, u"Sie müssen angeben, ob das Exemplar ausleihbar ist !"_s},
      {"a multi-edit's fields that show '*'",
       [](CopiesPanelModel& m) {
         // Every required field shows '*' in a multi-edit, and none is refused.
         m.SetMode(Ids::kEdit);
         m.SetMultiEdit(true);
         for (const int id :
              {Ids::kTaxEdit, Ids::kLocationEdit, Ids::kStatusEdit, Ids::kLendableEdit})
           Put(m, id, g_strMixedValues);
       },
       0,
       {}},
      {"new copies without a label set", [](CopiesPanelModel& m) { m.UseSetFields(true, false); },
       Ids::kLabelSetEdit, u"Sie müssen ein Karten-Set zum Drucken der Etiketten auswählen !"_s},
      {"copies modelled on one without a label set",
       [](CopiesPanelModel& m) {
         // A new copy needs a label set; in copy mode the same missing set passes.
         m.UseSetFields(true, false);
         m.SetMode(Ids::kCopy);
       },
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopiesPanelModel model(*g_pConfigSet);
    FillNewCopy(model);
    c.fill(model);
    CopyPanelRules rules(&db.db(), *g_pConfigSet);
    // No edited copies, and the fixture's title as the copies' title.
    const std::optional<CopyRefusal> refusal = rules.CheckPanel(model, {}, title);
    EXPECT_EQ(refusal ? refusal->field : 0, c.field);
    const QString message = refusal ? refusal->message : QString();
    EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
  }
}

// The first check writes the stored foreign length into the model, where AuxCodeLength reads it.
TEST_F(CopyPanelRulesTest, TheStoredForeignCodesLengthIsLookedUpOnceForThePanel) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  AddCopy(title, 1, QString(), u"40063813"_s);
  CopiesPanelModel model(*g_pConfigSet);
  FillNewCopy(model);
  CopyPanelRules rules(&db.db(), *g_pConfigSet);
  ASSERT_FALSE(rules.CheckPanel(model, {}, title));
  EXPECT_EQ(model.AuxCodeLength(), 8);
  // Known once, it stays for the dialog's other stores.
  db.db().Execute(u"DELETE FROM InvsTab"_s);
  Put(model, Ids::kMCodeEdit, u"400638133"_s);
  // The nine-character code is refused against the remembered 8, though no foreign code is left in
  // the table.
  EXPECT_EQ(rules.CheckPanel(model, {}, title)->field, Ids::kMCodeEdit);
}

// Generated values are compared with the stored copies one by one. Number 122 over three copies
// reaches 123, counter 0 with prefix "Kä " reaches "Kä 1" at the prefix field, and A0101 reaches
// A0103 on the third copy. In the edit, each copy's generated value equals its own, so nothing is
// refused.
TEST_F(CopyPanelRulesTest, EveryGeneratedValueIsCheckedCopyByCopy) {
  const int32_t stored = AddCopy(title, 123, u"Kä 1"_s, u"A0103"_s);
  const int32_t other = AddCopy(title, 124, u"Kä 2"_s, u"A0104"_s);
  db.SetConfig(u"Misc_MarkHandling"_s, DbValue(int16_t(2)));
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  // The stored copies edited: each keeps its own number, mark and code.
  const std::vector<EditedCopy> edited{{stored, 1998, 123, u"Kä 1"_s, u"A0103"_s},
                                       {other, 1998, 124, u"Kä 2"_s, u"A0104"_s}};
  using Fill = std::function<void(CopiesPanelModel&)>;
  const struct {
    const char* name;
    bool editing;
    Fill fill;
    int field;
    QString message;
  } cases[] = {
      {"the second new number in use", false,
       [](CopiesPanelModel& m) {
         Several(m, 3, C::InvNumber, C::kGenerator);
         Put(m, Ids::kInvYearEdit, u"2001"_s);
         Put(m, Ids::kInvNumberEdit, u"122"_s);
       },
       Ids::kInvYearEdit, u"Es existiert bereits ein Medienexemplar mit der Inventarnummer 123."_s},
      {"the second new mark in use", false,
       [](CopiesPanelModel& m) {
         Several(m, 3, C::Mark, C::kGenerator);
         Put(m, Ids::kMarkPrefixEdit, u"Kä "_s);
         Put(m, Ids::kMarkCounterEdit, u"0"_s);
       },
       Ids::kMarkPrefixEdit,
       u"Die Signatur 'Kä 1' ist bereits einem Medienexemplar zugeordnet !"_s},
      {"the third new code in use", false,
       [](CopiesPanelModel& m) {
         Several(m, 3, C::MCode, C::kGenerator);
         Put(m, Ids::kMCodeEdit, u"A0101"_s);
       },
       Ids::kMCodeEdit, u"Es existiert bereits ein Medienexemplar mit dem Mediencode A0103."_s},
      {"the edited copies numbered, marked and coded as they are",
       true,
       [](CopiesPanelModel& m) {
         for (const C::Kind kind : {C::InvNumber, C::Mark, C::MCode})
           m.SetMethod(kind, C::kGenerator);
         Put(m, Ids::kInvYearEdit, u"1998"_s);
         Put(m, Ids::kInvNumberEdit, u"123"_s);
         Put(m, Ids::kMarkPrefixEdit, u"Kä "_s);
         Put(m, Ids::kMarkCounterEdit, u"1"_s);
         Put(m, Ids::kMCodeEdit, u"A0103"_s);
       },
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopiesPanelModel model(*g_pConfigSet);
    FillNewCopy(model);
    // Set after FillNewCopy, which puts the mode to new.
    if (c.editing) model.SetMode(Ids::kEdit);
    c.fill(model);
    CopyPanelRules rules(&db.db(), *g_pConfigSet);
    const auto refusal =
        rules.CheckGeneratedValues(model, c.editing ? edited : std::vector<EditedCopy>{}, title);
    EXPECT_EQ(refusal ? refusal->field : 0, c.field);
    EXPECT_EQ(refusal ? refusal->message : QString(), c.message);
  }
}

// An entry is compared with the copies gathered before it, and a clash names that copy's position,
// 2 here. The entry's three flags say which of number, mark and code were asked.
TEST_F(CopyPanelRulesTest, APerCopyEntryIsRefusedWhenAnEarlierCopyHasItsValue) {
  const auto copy = [](int32_t number, bool autoNumber, const QString& mark, const QString& mcode) {
    GatheredCopy gathered;
    gathered.year = 2025;
    gathered.number = number;
    gathered.autoNumber = autoNumber;
    gathered.mark = mark;
    gathered.mcode = mcode;
    return gathered;
  };
  // The first and third copies have automatic numbers, so their 0 and 9 are not taken values.
  const std::vector<GatheredCopy> earlier{copy(0, true, QString(), QString()),
                                          copy(7, false, u"M1"_s, u"A1"_s),
                                          copy(9, true, QString(), QString())};
  const struct {
    CopyEntryValues entry;
    QString message; // empty: accepted
  } cases[] = {
      {{u"2020"_s, u"7"_s, {}, {}, true, false, false},
       u"Sie haben die Inventarnummer 7 bereits dem einzutragenden Exemplar 2 zugewiesen !"_s},
      // An automatic number is drawn when the copies are written: it is no earlier value.
      {{u"2020"_s, u"9"_s, {}, {}, true, false, false}, {}},
      // The number's own rule comes first.
      {{u"1899"_s, u"7"_s, {}, {}, true, false, false},
       u"Die Jahreszahl der Inventarnummer muß vierstellig angegeben werden und kann nicht vor "
       u"1900 oder in der Zukunft liegen."_s},
      {{{}, {}, u"M1"_s, {}, false, true, false},
       u"Sie haben die Signatur 'M1' bereits dem einzutragenden Exemplar 2 zugewiesen !"_s},
      {{{}, {}, QString(), {}, false, true, false}, {}},
      {{{}, {}, {}, u"A1"_s, false, false, true},
       u"Sie haben den Mediencode 'A1' bereits dem einzutragenden Exemplar 2 zugewiesen !"_s},
      // A value not asked is not compared.
      {{{}, {}, u"M1"_s, u"A1"_s, false, false, false}, {}},
  };
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  CopiesPanelModel model(*g_pConfigSet);
  CopyPanelRules rules(&db.db(), *g_pConfigSet);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.number.toStdString() + c.entry.mark.toStdString() +
                 c.entry.mcode.toStdString());
    const auto refusal = rules.CheckEntry(model, c.entry, nullptr, earlier, title);
    EXPECT_EQ(refusal ? refusal->message : QString(), c.message);
  }
}

// Loans are taken only in edit mode, with the status set to deleted (value 2) and at least one
// edited copy lent. '*' keeps each status, and copy mode takes none.
TEST_F(CopyPanelRulesTest, StatusDeletedTakesTheLoansOfLentEditedCopiesOnly) {
  const int32_t lent = AddCopy(title, 1, QString(), QString());
  const int32_t free = AddCopy(title, 2, QString(), QString());
  const int32_t user = db.AddUser(1, u"Tischbein"_s, u"Emil"_s);
  // One loan row, for the lent copy only.
  db.Insert(u"INSERT INTO LendsTab (InvID, UserID, Lent, \"Return\", Extensions) "
            u"VALUES (?, ?, 45000, 45014, 0)"_s,
            {DbValue(lent), DbValue(user)});
  const EditedCopy lentCopy{lent, 1998, 1, {}, {}};
  const EditedCopy freeCopy{free, 1998, 2, {}, {}};
  const struct {
    Ids::Mode mode;
    QString status;
    int32_t value;
    std::vector<EditedCopy> edited;
    bool takes;
  } cases[] = {
      {Ids::kEdit, u"gelöscht"_s, 2, {freeCopy, lentCopy}, true},
      {Ids::kEdit, u"gelöscht"_s, 2, {freeCopy}, false},
      {Ids::kEdit, u"im Bestand"_s, 1, {lentCopy}, false},
      // "*": each copy keeps its status.
      {Ids::kEdit, g_strMixedValues, 2, {lentCopy}, false},
      {Ids::kCopy, u"gelöscht"_s, 2, {lentCopy}, false},
  };
  Lends lends(&db.db());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status.toStdString() + " " + std::to_string(c.edited.size()));
    CopiesPanelModel model(*g_pConfigSet);
    model.SetMode(c.mode);
    // A multi-edit whenever there are several copies or the status shows the mixed marker.
    model.SetMultiEdit(c.edited.size() > 1 || c.status == g_strMixedValues);
    Put(model, Ids::kStatusEdit, c.status, c.value);
    EXPECT_EQ(CopyPanelRules::TakesLoans(model, c.edited, lends), c.takes);
  }
}

// Leaving the status field: a deleted copy is not lendable and opens its dismissal fields, any
// other status closes them; the focus comes back to the fields after the status only from where
// the tab order went past them, to the first registered or switched-on one (the OK button last).
TEST_F(CopyPanelRulesTest, LeavingTheStatusFieldOpensOrClosesTheFieldsAfterIt) {
  const std::vector<int> allAfter = {
      Ids::kDismissionEdit, Ids::kRecipientEdit, Ids::kDismissionDateEdit, Ids::kProceedsEdit,
      Ids::kVariable1Edit,  Ids::kVariable2Edit, Ids::kCommentsEdit,       Ids::kOkButton};
  std::vector<int> lendableFirst = allAfter;
  // A status other than deleted puts lendable back in front of the order.
  lendableFirst.insert(lendableFirst.begin(), Ids::kLendableEdit);
  const struct {
    const char* name;
    QString status;
    int32_t value;
    std::optional<int> newFocus;
    // "ausleihbar", the four dismissal fields and the three free fields; else only
    // "Ausmusterung", "Ausm.-Erlös" and "Variabel 2".
    bool allFields;
    // None: nothing changes.
    std::optional<bool> deleted;
    std::vector<int> focusOrder;
  } cases[] = {
      {"deleted, no window has the focus", u"gelöscht"_s, 2, std::nullopt, true, true, allAfter},
      {"deleted, the tab order went on to \"Anzahl\"", u"gelöscht"_s, 2, Ids::kCountEdit, true,
       true, allAfter},
      {"in stock, on to \"Variabel 1\"", u"im Bestand"_s, 1, Ids::kVariable1Edit, true, false,
       lendableFirst},
      {"ordered, on to the card set", u"bestellt"_s, 0, Ids::kCardSetEdit, true, false,
       lendableFirst},
      {"in stock, back to \"Eigentümer\"", u"im Bestand"_s, 1, Ids::kOwnerEdit, true, false, {}},
      {"deleted, to a window that is no field", u"gelöscht"_s, 2, -1, true, true, {}},
      {"in stock, only some fields",
       u"im Bestand"_s,
       1,
       std::nullopt,
       false,
       false,
       {Ids::kDismissionEdit, Ids::kProceedsEdit, Ids::kVariable2Edit, Ids::kOkButton}},
      {"deleted, only some fields",
       u"gelöscht"_s,
       2,
       Ids::kLabelSetEdit,
       false,
       true,
       {Ids::kDismissionEdit, Ids::kProceedsEdit, Ids::kVariable2Edit, Ids::kOkButton}},
      {"to the pick tree", u"gelöscht"_s, 2, Ids::kPickTree, true, std::nullopt, {}},
      {"the copies' statuses differ", g_strMixedValues, -1, std::nullopt, true, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Var1 and Comments follow allFields while Var2 stays on. Without allFields this leaves
    // dismission, proceeds, Variable 2 and OK in the order.
    db.SetConfig(u"Inv_Var1"_s, DbValue(c.allFields));
    db.SetConfig(u"Inv_Var2"_s, DbValue(true));
    db.SetConfig(u"Inv_Comments"_s, DbValue(c.allFields));
    CopiesPanelModel model(*g_pConfigSet);
    model.SetMode(Ids::kEdit);
    model.SetMultiEdit(true);
    Put(model, Ids::kStatusEdit, c.status, c.value);
    // Lendable, recipient and dismissal date are handed over only with all fields; dismission and
    // proceeds always are.
    for (const int id : {Ids::kLendableEdit, Ids::kRecipientEdit, Ids::kDismissionDateEdit}) {
      if (c.allFields) Put(model, id, QString());
    }
    Put(model, Ids::kDismissionEdit, QString());
    Put(model, Ids::kProceedsEdit, QString());

    // No result means nothing changes: the focus went to the pick tree, or the statuses differ.
    const std::optional<StatusFieldChange> change = CopyPanelRules::LeaveStatus(model, c.newFocus);

    ASSERT_EQ(change.has_value(), c.deleted.has_value());
    if (!change) continue;
    EXPECT_EQ(change->deleted, *c.deleted);
    EXPECT_EQ(change->focusOrder, c.focusOrder);
  }
}

} // namespace
