/*
 * Tests how CopyPanelGathering reads a CopiesPanelModel, filled through SetField as the dialog
 * hands fields over. It checks four results: the copies to write, the values asked copy by copy,
 * the shared InvsTab columns and the recent values. Each test sets the model's mode, count and
 * per-kind methods, then calls a static gatherer. StoreCommonFields works on an Invs row opened by
 * AddNew, or by FindID and Edit, and Update must follow it. The fixture's database holds the
 * config settings, and its fixed clock matches the year 2025 that automatic numbers show.
 */
#include "catalogue/CopyPanelGathering.h"
#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopiesWriter.h"
#include "common/Clock.h"
#include "common/CodeEntryState.h"
#include "data/tables/Invs.h"
#include "services/RecentValues.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Ids = CopiesDialogIds;
using C = CopyMethodChoices;

// What "&OK" gathers from the panel model, without a dialog.
class CopyPanelGatheringTest : public ::testing::Test {
protected:
  // Stores the text with an optional value, date and amount. -1 and the null date and amount mean
  // the field carries none.
  static void Put(CopiesPanelModel& model, int id, const QString& text, int32_t value = -1,
                  const OleDate& date = OleDate::MakeNull(),
                  const Currency& amount = Currency::MakeNull()) {
    model.SetField(id, {text, true, value, date, amount});
  }
  // Each copy as "year/number mark code", an automatic number as "year/auto".
  static QString Copies(const std::vector<GatheredCopy>& copies) {
    QStringList texts;
    for (const GatheredCopy& copy : copies)
      texts.append(QString::number(copy.year) + u'/' +
                   (copy.autoNumber ? u"auto"_s : QString::number(copy.number)) + u' ' + copy.mark +
                   u' ' + copy.mcode);
    return texts.join(u'|');
  }
  // The stored columns of the copy.
  QString Stored(int32_t invId) {
    // Joins the columns with ';' and spells NULL for the nullable ones, so one string compares the
    // whole row. Lendable and Status are not wrapped, so they are never expected to be NULL.
    return db.Text(u"SELECT BookID || ';' || IFNULL(Acquisition, 'NULL') || ';' || "
                   u"IFNULL(LocationID, 'NULL') || ';' || IFNULL(Tax, 'NULL') || ';' || "
                   u"Lendable || ';' || Status || ';' || IFNULL(Catalogized, 'NULL') || ';' || "
                   u"IFNULL(Comments, 'NULL') || ';' || IFNULL(Price, 'NULL') FROM InvsTab WHERE "
                   u"InvID="_s +
                   QString::number(invId));
  }

  ProgramDatabase db;
  // Fixed so the 2025 in the expectations does not depend on the day the test runs.
  FixedClock clock{OleDate(2025, 3, 14, 10, 0, 0)};
};

// Every case first sets all three kinds automatic (or kept, in an edit) and then changes one
// kind's method, so each row shows a single method's effect. The same seven fields are typed every
// time, and only those the method takes appear in the result.
TEST_F(CopyPanelGatheringTest, EachCopyGetsItsNumberMarkAndCodeByTheMethods) {
  // Foreign codes are switched on, so the typed media code is gathered at all; the next test shows
  // it dropped otherwise.
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  // Each row gives id, year, number, mark and code, which the kept case prints back as "1998/5 Kä
  // 5 A5".
  const std::vector<EditedCopy> edited{{11, 1998, 5, u"Kä 5"_s, u"A5"_s},
                                       {12, 1999, 6, u"Kä 6"_s, QString()}};
  const struct {
    const char* name;
    QString count;
    C::Kind kind;
    int16_t method;
    bool editing;
    QString copies;
  } cases[] = {
      // One copy takes the mark and code as typed, whatever their methods.
      {"one new copy", u"1"_s, C::Mark, C::kGenerator, false, u"2025/auto Kä 1 A0099"_s},
      {"an automatic number for each", u"3"_s, C::InvNumber, C::kAutomatic, false,
       u"2025/auto  |2025/auto  |2025/auto  "_s},
      {"the number generator", u"3"_s, C::InvNumber, C::kGenerator, false,
       u"2001/10  |2001/11  |2001/12  "_s},
      {"one mark for all", u"2"_s, C::Mark, C::kOneForAll, false,
       u"2025/auto Kä 1 |2025/auto Kä 1 "_s},
      {"the mark generator", u"2"_s, C::Mark, C::kGenerator, false,
       u"2025/auto Q-8/1 |2025/auto Q-9/1 "_s},
      // Asked per copy or none: left empty here.
      {"marks per copy", u"2"_s, C::Mark, C::kPerCopy, false, u"2025/auto  |2025/auto  "_s},
      {"the code generator", u"2"_s, C::MCode, C::kGenerator, false,
       u"2025/auto  A0099|2025/auto  A0100"_s},
      {"numbers, marks and codes kept in an edit", u"2"_s, C::InvNumber, C::kKeep, true,
       u"1998/5 Kä 5 A5|1999/6 Kä 6 "_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CopiesPanelModel model(*g_pConfigSet);
    model.SetMode(c.editing ? Ids::kEdit : Ids::kNew);
    model.TakeCount(c.count);
    for (const C::Kind kind : {C::InvNumber, C::Mark, C::MCode})
      model.SetMethod(kind, c.editing ? C::kKeep : C::kAutomatic);
    // Set after the loop, so it overrides the default for this kind only.
    model.SetMethod(c.kind, c.method);
    Put(model, Ids::kInvYearEdit, u"2001"_s);
    Put(model, Ids::kInvNumberEdit, u"10"_s);
    Put(model, Ids::kMarkEdit, u"Kä 1"_s);
    Put(model, Ids::kMarkPrefixEdit, u"Q-"_s);
    Put(model, Ids::kMarkCounterEdit, u"8"_s);
    Put(model, Ids::kMarkPostfixEdit, u"/1"_s);
    Put(model, Ids::kMCodeEdit, u"A0099"_s);
    // Generator traces: number 10 over three copies gives 10, 11 and 12 in year 2001. Counter 8
    // gives Q-8/1 and Q-9/1. Code A0099 gives A0099, then A0100.
    EXPECT_EQ(Copies(CopyPanelGathering::GatherCopies(
                  model, c.editing ? edited : std::vector<EditedCopy>{})),
              c.copies);
  }
}

TEST_F(CopyPanelGatheringTest, MarksAndCodesAreGatheredOnlyWhereTheSettingsTakeThem) {
  // No marks, and codes neither foreign nor printed in advance: the typed ones are dropped.
  db.SetConfig(u"Inv_Mark"_s, DbValue(false));
  CopiesPanelModel model(*g_pConfigSet);
  model.SetMode(Ids::kNew);
  Put(model, Ids::kMarkEdit, u"Kä 1"_s);
  Put(model, Ids::kMCodeEdit, u"A0099"_s);
  // The count was never taken, so there is one copy with an automatic number and neither typed
  // value.
  EXPECT_EQ(Copies(CopyPanelGathering::GatherCopies(model, {})), u"2025/auto  "_s);
}

// Each case puts one kind per copy and the others automatic, so at most that kind's flag may be
// set.
TEST_F(CopyPanelGatheringTest, TheEntryAsksPerCopyOnlyWhatTheSituationLeavesOpen) {
  db.SetConfig(u"Misc_AuxInvCode"_s, DbValue(true));
  const struct {
    QString count;
    C::Kind kind;
    bool number, mark, code;
  } cases[] = {
      // A number typed copy by copy is asked even for one copy; marks and codes only for several.
      {u"1"_s, C::InvNumber, true, false, false}, {u"1"_s, C::Mark, false, false, false},
      {u"2"_s, C::Mark, false, true, false},      {u"1"_s, C::MCode, false, false, false},
      {u"2"_s, C::MCode, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count.toStdString() + " " + std::to_string(c.kind));
    CopiesPanelModel model(*g_pConfigSet);
    model.SetMode(Ids::kNew);
    model.TakeCount(c.count);
    for (const C::Kind kind : {C::InvNumber, C::Mark, C::MCode})
      model.SetMethod(kind, kind == c.kind ? C::kPerCopy : C::kAutomatic);
    // No edited copies, as for a new entry.
    const CopyPanelGathering::Asked asked = CopyPanelGathering::AskedPerCopy(model, {});
    EXPECT_EQ(asked.number, c.number);
    EXPECT_EQ(asked.mark, c.mark);
    EXPECT_EQ(asked.code, c.code);
  }
}

// The first part stores a new copy. The second edits a row inserted with known values, to see
// which values survive a multi-edit.
TEST_F(CopyPanelGatheringTest, SharedFieldsAreWrittenUnlessTheyShowAStar) {
  const int32_t book = db.AddTitle(u"Emil und die Detektive"_s);
  const int32_t room = db.Insert(u"INSERT INTO LocationsTab (Name) VALUES ('Raum 1')"_s, {});
  const int32_t shelf = db.Insert(u"INSERT INTO LocationsTab (Name) VALUES ('Regal A')"_s, {});
  const int32_t edited = db.Insert(u"INSERT INTO InvsTab (BookID, InvNumber, MCode, Lendable, "
                                   u"Status, LocationID, Acquisition, Catalogized, Tax) "
                                   u"VALUES (?, 1, '-000001', 0, 2, ?, 3, 45000.5, 7)"_s,
                                   {DbValue(book), DbValue(room)});
  // With the lendable field switched off, Lendable comes out 1 in both parts, even over the edited
  // row's stored 0.
  db.SetConfig(u"Inv_Lendable"_s, DbValue(false));
  Invs invs(&db.db());

  // A new copy from a panel without a status field: in stock, lendable.
  CopiesPanelModel panel(*g_pConfigSet);
  panel.SetMode(Ids::kNew);
  Put(panel, Ids::kAcquisitionEdit, u"Kauf"_s, 0);
  Put(panel, Ids::kLocationEdit, u"Regal A"_s, shelf);
  // The amount 12.50 is stored as 125000 in the Price column.
  Put(panel, Ids::kPriceEdit, u"12,50 €"_s, -1, OleDate::MakeNull(), Currency(12, 5000));
  Put(panel, Ids::kTaxEdit, u"7"_s);
  Put(panel, Ids::kCommentsEdit, u"Geschenk"_s);
  // The typed date reaches Catalogized as day number 45730.0.
  Put(panel, Ids::kCatalogizedEdit, u"14.03.2025"_s);
  // An empty field state leaves the panel without a status, and the new row still gets Status 1.
  panel.SetField(Ids::kStatusEdit, {});
  ASSERT_TRUE(invs.AddNew());
  // Number and code are not shared fields, so they are set on the row separately before Update.
  CopyPanelGathering::StoreCommonFields(panel, invs, book, -1);
  invs.SetInvNumber(2);
  invs.SetMCode(u"-000002"_s);
  const int32_t added = invs.Update();
  // Trace: Acquisition 0 comes from the field's value, the tax is 7.0, Status 1, and the price
  // 125000.
  EXPECT_EQ(Stored(added), u"%1;0;%2;7.0;1;1;45730.0;Geschenk;125000"_s.arg(book).arg(shelf));

  // An edit of several copies: what shows "*" stays each copy's own; an edit keeps the capture
  // date; an emptied tax becomes NULL.
  CopiesPanelModel multi(*g_pConfigSet);
  multi.SetMode(Ids::kEdit);
  multi.SetMultiEdit(true);
  // Each of these keeps the row's stored value: Acquisition 3, the room as location, Status 2, and
  // NULL comments and price.
  for (const int id : {Ids::kAcquisitionEdit, Ids::kLocationEdit, Ids::kStatusEdit, Ids::kPriceEdit,
                       Ids::kCommentsEdit})
    Put(multi, id, g_strMixedValues);
  // The tax that was 7 becomes NULL.
  Put(multi, Ids::kTaxEdit, QString());
  Put(multi, Ids::kCatalogizedEdit, u"14.03.2025"_s);
  ASSERT_TRUE(invs.FindID(edited) && invs.Edit());
  CopyPanelGathering::StoreCommonFields(multi, invs, book, -1);
  ASSERT_EQ(invs.Update(), edited);
  EXPECT_EQ(Stored(edited), u"%1;3;%2;NULL;1;2;45000.5;NULL;NULL"_s.arg(book).arg(room));
}

// Only switched-on fields with typed text give values. The empty Variable 1 and the '*' bill
// number are skipped, and Variable 2 is switched off. The bill date comes out formatted from its
// date, not as typed.
TEST_F(CopyPanelGatheringTest, RecentValuesAreTheTypedTextsOfTheFieldsSwitchedOn) {
  db.SetConfig(u"Inv_Var2"_s, DbValue(false));
  CopiesPanelModel model(*g_pConfigSet);
  Put(model, Ids::kCommentsEdit, u"Geschenk"_s);
  Put(model, Ids::kBillNumberEdit, g_strMixedValues);
  Put(model, Ids::kBillDateEdit, u"5.4.3"_s, -1, OleDate(2003, 4, 5));
  Put(model, Ids::kVariable1Edit, QString());
  Put(model, Ids::kVariable2Edit, u"Spende"_s);
  QStringList values;
  for (const RecentValue& value : CopyPanelGathering::RecentValues(model))
    values.append(QString::number(value.type) + u' ' + value.value);
  EXPECT_EQ(values, (QStringList{u"20 Geschenk"_s, u"22 05.04.2003"_s}));
}

} // namespace
