#include "catalogue/CopyPanelRules.h"
#include "common/Clock.h"
#include "data/tables/Config.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CopyPanelRulesTest : public ::testing::Test {
protected:
  CopyPanelRulesTest() {
    db.SetConfig(u"Misc_FirstAutoInvNumber"_s, DbValue(int32_t(10000)));
    db.SetConfig(u"Misc_NextMCode"_s, DbValue(int32_t(13)));
    title = db.AddTitle(u"Emil und die Detektive"_s);
    otherTitle = db.AddTitle(u"Pünktchen und Anton"_s);
  }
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
    if (code == 0) {
      EXPECT_TRUE(result.message.isEmpty());
    }
  }

  ProgramDatabase db;
  FixedClock clock{OleDate(2025, 3, 14, 10, 0, 0)};
  int32_t title = 0;
  int32_t otherTitle = 0;
};

TEST_F(CopyPanelRulesTest, InventoryNumbers) {
  const int32_t own = AddCopy(title, 123, QString(), QString());
  const int32_t automatic = AddCopy(title, 10005, QString(), QString());
  const QString year = u"Die Jahreszahl der Inventarnummer muß vierstellig angegeben werden und "
                       u"kann nicht vor 1900 oder in der Zukunft liegen."_s;
  const QString number = u"Bitte geben Sie eine Inventarnummer ein."_s;
  const QString range = u"TAVIK verwaltet die Inventarnummern ab 10000 selbständig. Korrigieren "
                        u"Sie Ihre Eingabe oder wählen Sie 'automatisch' an."_s;
  const QString used = u"Es existiert bereits ein Medienexemplar mit der Inventarnummer 123."_s;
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
  CopyPanelRules checks(&db.db(), *g_pConfigSet);
  for (const auto& c : cases) {
    SCOPED_TRACE(QString(c.year + u' ' + c.number).toStdString());
    Expect(checks.CheckInvNumber(c.year, c.number, c.copyId, c.oldNumber), c.code, c.message);
  }
}

TEST_F(CopyPanelRulesTest, ShelfMarksUnderTheThreeRules) {
  const int32_t owner = AddCopy(title, 1, u"Kä 1"_s, QString());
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

TEST_F(CopyPanelRulesTest, MediaCodes) {
  const int32_t copy = AddCopy(title, 1, QString(), u"-000012"_s);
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

TEST_F(CopyPanelRulesTest, StoredForeignCodeLengthIsThatOfTheFirstForeignCode) {
  CopyPanelRules checks(&db.db(), *g_pConfigSet);
  AddCopy(title, 1, QString(), u"-000012"_s);
  EXPECT_EQ(checks.StoredForeignCodeLength(), -1);
  AddCopy(title, 2, QString(), u"40063813"_s);
  EXPECT_EQ(checks.StoredForeignCodeLength(), 8);
}

} // namespace
