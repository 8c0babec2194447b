/*
 * Tests the copies panel model on its own, with no dialog. Each case builds a fresh model from the
 * global config set, sets a mode, and usually clears the count before feeding count texts and
 * method choices. It then checks the current methods and the two remembered sets, one for a single
 * copy and one for several. The fixture helpers read the three kinds as one triple, so whole
 * method sets can be compared in a single expectation.
 */
#include "catalogue/CopiesPanelModel.h"
#include "data/tables/ConfigRecords.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

using C = CopyMethodChoices;
using Methods = CopiesPanelModel::Methods;
using Ids = CopiesDialogIds;

// The model of the copies panel without a dialog: the settings come from a database.
class CopiesPanelModelTest : public ::testing::Test {
protected:
  static Methods Current(const CopiesPanelModel& model) {
    return {model.Method(C::InvNumber), model.Method(C::Mark), model.Method(C::MCode)};
  }
  static Methods Single(const CopiesPanelModel& model) {
    return {model.SingleMethod(C::InvNumber), model.SingleMethod(C::Mark),
            model.SingleMethod(C::MCode)};
  }
  static Methods Multi(const CopiesPanelModel& model) {
    return {model.MultiMethod(C::InvNumber), model.MultiMethod(C::Mark),
            model.MultiMethod(C::MCode)};
  }

  // Settings written here with SetConfig are written before each case constructs its model.
  ProgramDatabase db;
};

// New and copy modes accept only 1 to 1000. Edit mode accepts up to 32767, the int16_t maximum.
// Leading zeros, signs, trailing letters and empty text are refused.
TEST_F(CopiesPanelModelTest, ACountIsTakenOnlyInItsPlainDecimalForm) {
  const struct {
    Ids::Mode mode;
    QString text;
    int16_t count; // -1: refused, the count stays as it was
  } cases[] = {
      {Ids::kNew, u"1"_s, 1},
      {Ids::kNew, u"1000"_s, 1000},
      {Ids::kNew, u"1001"_s, -1},
      {Ids::kNew, u"0"_s, -1},
      {Ids::kNew, u"05"_s, -1},
      {Ids::kNew, u"5x"_s, -1},
      {Ids::kNew, u"-3"_s, -1},
      {Ids::kNew, u"+3"_s, -1},
      {Ids::kNew, QString(), -1},
      {Ids::kCopy, u"1001"_s, -1},
      // Editing counts the selected copies, however many they are.
      {Ids::kEdit, u"1200"_s, 1200},
      {Ids::kEdit, u"32767"_s, 32767},
      {Ids::kEdit, u"32768"_s, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.text.toStdString());
    CopiesPanelModel model(*g_pConfigSet);
    model.SetMode(c.mode);
    // After ForgetCount a refused text leaves Count() at -1, which is what the refused cases
    // expect.
    model.ForgetCount();
    const auto change = model.TakeCount(c.text);
    // Refused must be reported for exactly the texts whose expected count is negative.
    EXPECT_EQ(change == CopiesPanelModel::CountChange::Refused, c.count < 0);
    EXPECT_EQ(model.Count(), c.count);
  }
}

// Trace of the third case: "3" shows the set for several, {3,3,3}. Mark is then set to 2, and
// taking "1" stores {3,2,3} as the set for several and shows {1,1,0}. Taking "4" then shows
// {3,2,3}. In the fourth case, counts on one side update no memory. With Misc_MarkHandling 2, a
// Mark of 1 for several becomes 2 both in the current set and in the memory.
TEST_F(CopiesPanelModelTest, TheCountSwitchesBetweenTheMethodsForOneCopyAndForSeveral) {
  // Each case loads the remembered methods, takes the counts in turn (the operator may choose
  // methods on the way: kind and method before a count), and ends with the current methods and
  // both memories.
  struct Step {
    QString count;
    // A step's method is set before that step's count is taken, so a switch of sides sees the
    // choice.
    int kind = -1; // a method chosen before the count, -1: none
    int16_t method = 0;
  };
  const struct {
    const char* name;
    bool catOldInv, cardsInAdvance;
    int16_t markHandling;
    Ids::Mode mode;
    Methods single, multi;
    std::vector<Step> steps;
    Methods current, singleAfter, multiAfter;
  } cases[] = {
      {"the first count of a mode takes the methods for one copy",
       true,
       false,
       0,
       Ids::kNew,
       {1, 1, 0},
       {3, 3, 3},
       {{u"1"_s}},
       {1, 1, 0},
       {1, 1, 0},
       {3, 3, 3}},
      {"several copies take the methods for several; the ones for one are kept",
       true,
       false,
       0,
       Ids::kNew,
       {1, 1, 0},
       {3, 3, 3},
       {{u"1"_s}, {u"2"_s, C::Mark, 0}},
       {3, 3, 3},
       {1, 0, 0},
       {3, 3, 3}},
      {"a method chosen for several is remembered when the count goes back to one",
       true,
       false,
       0,
       Ids::kNew,
       {1, 1, 0},
       {3, 3, 3},
       {{u"3"_s}, {u"1"_s, C::Mark, 2}, {u"4"_s}},
       {3, 2, 3},
       {1, 1, 0},
       {3, 2, 3}},
      {"counts on the same side change no method",
       true,
       false,
       0,
       Ids::kNew,
       {1, 1, 0},
       {3, 3, 3},
       {{u"3"_s}, {u"7"_s, C::Mark, 2}},
       {3, 2, 3},
       {1, 1, 0},
       {3, 3, 3}},
      {"without old inventory numbers the numbers are automatic",
       false,
       false,
       0,
       Ids::kNew,
       {1, 1, 0},
       {3, 3, 3},
       {{u"3"_s}, {u"1"_s}},
       {0, 1, 0},
       {1, 1, 0},
       {0, 3, 3}},
      {"codes printed in advance are typed per copy instead of automatic",
       true,
       true,
       0,
       Ids::kNew,
       {0, 0, 0},
       {0, 0, 0},
       {{u"2"_s}},
       {0, 0, 2},
       {0, 0, 0},
       {0, 0, 0}},
      {"one mark for all becomes one per copy where marks are unique per copy",
       true,
       false,
       2,
       Ids::kNew,
       {0, 0, 0},
       {0, 1, 0},
       {{u"2"_s}},
       {0, 2, 0},
       {0, 0, 0},
       {0, 2, 0}},
      {"an edit keeps its methods for several copies",
       true,
       false,
       0,
       Ids::kEdit,
       {1, 1, 0},
       {3, 3, 3},
       {{u"3"_s, C::InvNumber, 4}},
       {4, 1, 0},
       {1, 1, 0},
       {3, 3, 3}},
      {"'keep' chosen in an edit of several is not remembered for several",
       true,
       false,
       0,
       Ids::kEdit,
       {1, 1, 0},
       {3, 3, 3},
       {{u"3"_s}, {u"1"_s, C::Mark, 4}},
       {1, 1, 0},
       {1, 1, 0},
       {1, 3, 0}},
  };
  // In edit mode, taking "3" keeps the single-copy methods, so a chosen InvNumber 4 stays and the
  // result is {4,1,0}.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db.SetConfig(u"Misc_CatOldInv"_s, DbValue(c.catOldInv));
    db.SetConfig(u"Misc_CardsInAdvance"_s, DbValue(c.cardsInAdvance));
    db.SetConfig(u"Misc_MarkHandling"_s, DbValue(c.markHandling));
    CopiesPanelModel model(*g_pConfigSet);
    model.LoadMethods(c.single, c.multi);
    model.SetMode(c.mode);
    model.ForgetCount();
    for (const Step& step : c.steps) {
      // A kind of -1 skips the choice for this step.
      if (step.kind >= 0) model.SetMethod(static_cast<C::Kind>(step.kind), step.method);
      // ASSERT_NE returns from the whole test body, so a refused count also skips the remaining
      // cases.
      ASSERT_NE(model.TakeCount(step.count), CopiesPanelModel::CountChange::Refused);
    }
    EXPECT_EQ(Current(model), c.current);
    EXPECT_EQ(Single(model), c.singleAfter);
    EXPECT_EQ(Multi(model), c.multiAfter);
  }
}

// In edit mode RememberMethods stores the used methods into the memory for the current count,
// except method 4. With count 5 and used {0,2,4}, the MCode memory keeps 3 and the result is
// {0,2,3}.
TEST_F(CopiesPanelModelTest, AStoreRemembersTheMethodsOfItsCountButNeverKeep) {
  const struct {
    QString count;
    Methods used, single, multi;
  } cases[] = {
      {u"1"_s, {1, 2, 3}, {1, 2, 3}, {3, 3, 3}},
      {u"5"_s, {0, 2, 4}, {1, 1, 0}, {0, 2, 3}},
      {u"5"_s, {4, 4, 4}, {1, 1, 0}, {3, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count.toStdString());
    CopiesPanelModel model(*g_pConfigSet);
    model.LoadMethods({1, 1, 0}, {3, 3, 3});
    model.SetMode(Ids::kEdit);
    model.ForgetCount();
    model.TakeCount(c.count);
    for (const C::Kind kind : {C::InvNumber, C::Mark, C::MCode})
      model.SetMethod(kind, c.used[kind]);
    model.RememberMethods();
    EXPECT_EQ(Single(model), c.single);
    EXPECT_EQ(Multi(model), c.multi);
  }
}

// ChooseMethod returns the text to show in the field. No value means the field keeps its content.
// Switching Mark from 1 to 0 gives "[Keine]" for three copies but nothing for one copy.
TEST_F(CopiesPanelModelTest, AChosenMethodPutsItsPlaceholderIntoTheField) {
  const struct {
    C::Kind kind;
    int16_t old, chosen;
    QString count;
    std::optional<QString> text; // none: the field keeps what it shows
  } cases[] = {
      {C::InvNumber, 1, 0, u"3"_s, u"[Automatisch]"_s},
      {C::InvNumber, 0, 2, u"3"_s, u"[Einzelwerte]"_s},
      {C::InvNumber, 0, 1, u"1"_s, QString()},
      {C::MCode, 3, 0, u"3"_s, u"[Automatisch]"_s},
      {C::MCode, 0, 3, u"3"_s, QString()},
      {C::Mark, 1, 0, u"3"_s, u"[Keine]"_s},
      // A mark typed for all copies stays for the generator; a placeholder never does.
      {C::Mark, 1, 3, u"3"_s, std::nullopt},
      {C::Mark, 0, 1, u"3"_s, QString()},
      {C::Mark, 2, 3, u"3"_s, QString()},
      {C::Mark, 4, 1, u"3"_s, QString()},
      // One copy's mark is taken as typed: no placeholder.
      {C::Mark, 1, 0, u"1"_s, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + std::to_string(c.old) + " -> " +
                 std::to_string(c.chosen));
    CopiesPanelModel model(*g_pConfigSet);
    model.SetMode(Ids::kNew);
    // The count is taken before the old method is set, so switching to a side cannot overwrite
    // that method.
    model.TakeCount(c.count);
    model.SetMethod(c.kind, c.old);
    EXPECT_EQ(model.ChooseMethod(c.kind, c.chosen), c.text);
    EXPECT_EQ(model.Method(c.kind), c.chosen);
  }
}

// Both memories start at {3,3,3} and no count is taken. InvNumber becomes 4 in every case. A "*"
// mark and code give 4, empty values give 0, and a concrete mark gives 1. A concrete code leaves
// the MCode method at 3.
TEST_F(CopiesPanelModelTest, SharedValuesOfSeveralCopiesChooseTheirMethods) {
  const struct {
    QString mark, code;
    Methods methods;
  } cases[] = {
      {u"*"_s, u"*"_s, {4, 4, 4}},
      {QString(), QString(), {4, 0, 0}},
      // A code all copies share leaves its method as it was.
      {u"Kä"_s, u"-000001"_s, {4, 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark.toStdString() + " " + c.code.toStdString());
    CopiesPanelModel model(*g_pConfigSet);
    model.LoadMethods({3, 3, 3}, {3, 3, 3});
    model.TakeSharedMethods(c.mark, c.code);
    EXPECT_EQ(Current(model), c.methods);
  }
}

} // namespace
