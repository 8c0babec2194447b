/*
 * Exercises the entry-text helpers against literal inputs and exact expected results.
 * ToggleListEntry adds or removes one whole comma-separated entry and leaves the rest of the list
 * as typed. NormalizeTaxRate either accepts a rate and rewrites it in place to its shown form, or
 * refuses it and leaves the text alone. LayoutEntryAmount reads the bracketed number of a layout
 * entry, and FieldHintText builds the hint for a field number, filling prices in with the given
 * currency sign.
 */
#include "ui/EntryTexts.h"
#include "ui/FieldHints.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(EntryTextsTest, ListEntriesAreAddedAndRemovedWhole) {
  EXPECT_EQ(ToggleListEntry(u"CD, Karte, Heft"_s, u"Karte"_s), u"CD, Heft"_s);
  EXPECT_EQ(ToggleListEntry(u"CD, Heft"_s, u"Karte"_s), u"CD, Heft, Karte"_s);
  EXPECT_EQ(ToggleListEntry(QString(), u"CD"_s), u"CD"_s);
  // Taking away the only entry yields an empty string, with no separator left behind.
  EXPECT_EQ(ToggleListEntry(u"CD"_s, u"CD"_s), QString());
  // "CD" inside "CD-ROM" is no entry of its own.
  EXPECT_EQ(ToggleListEntry(u"CD-ROM, Heft"_s, u"CD"_s), u"CD-ROM, Heft, CD"_s);
  // Only the standalone "CD" is taken away; "CD-ROM" is a different entry and stays.
  EXPECT_EQ(ToggleListEntry(u"CD-ROM, CD, Heft"_s, u"CD"_s), u"CD-ROM, Heft"_s);
}

// Removing drops the separator and any spaces around it, so "CD,Heft ,  Karte" minus Heft gives
// "CD,Karte". Of duplicates only one copy goes, and an entry that itself contains a comma, such as
// "Karte, gefaltet", counts as one entry.
TEST(EntryTextsTest, ToggleTakesOneWholeEntryAndLeavesTheRestAsTyped) {
  const struct {
    QString list;
    QString entry;
    QString result;
  } cases[] = {
      {u""_s, u"Karte, gefaltet"_s, u"Karte, gefaltet"_s},
      {u"Karte, gefaltet"_s, u"Karte, gefaltet"_s, u""_s},
      {u"CD, Karte, gefaltet"_s, u"Karte, gefaltet"_s, u"CD"_s},
      {u"CD, CD, Heft"_s, u"CD"_s, u"CD, Heft"_s},
      {u"Heft, CD, CD"_s, u"CD"_s, u"Heft, CD"_s},
      {u"Heft,CD"_s, u"CD"_s, u"Heft"_s},
      {u"CD,Heft ,  Karte"_s, u"Heft"_s, u"CD,Karte"_s},
      {u"cd, Heft"_s, u"CD"_s, u"cd, Heft, CD"_s}, // typed text is compared as it stands
      {u"CD ,Heft"_s, u"Karte"_s, u"CD ,Heft, Karte"_s},
      {u"CD, "_s, u"Heft"_s, u"CD, Heft"_s},
  };
  // The failure message names the list and the entry, so a broken case can be told apart from the
  // others.
  for (const auto& c : cases)
    EXPECT_EQ(ToggleListEntry(c.list, c.entry), c.result)
        << c.list.toStdString() << " + " << c.entry.toStdString();
}

TEST(EntryTextsTest, TaxRates) {
  const struct {
    QString input;
    QString shown; // "" = refused
  } cases[] = {
      {u"16,00 %"_s, u"16 %"_s},
      {u"10"_s, u"10 %"_s},
      {u"7,5%"_s, u"7,5 %"_s},
      // What the field shows is taken again as it is.
      {u"7,5 %"_s, u"7,5 %"_s},
      {u" 16 % "_s, u"16 %"_s},
      {u"16.50"_s, u"16,5 %"_s},
      {u"1"_s, u"1 %"_s},
      {u"25"_s, u"25 %"_s},
      {u"7,25"_s, {}},
      {u"30"_s, {}},
      {u"0,5"_s, {}},
      {u"zehn"_s, {}},
      {u"%"_s, {}},
      {u"016"_s, {}},
  };
  for (const auto& c : cases) {
    QString text = c.input;
    // The return value says whether the rate was accepted: 1 to 25 here, comma or dot as decimal
    // sign, trailing zeros dropped, so "16.50" becomes "16,5 %". "7,25", "0,5", "30" and "016" are
    // refused.
    EXPECT_EQ(NormalizeTaxRate(text), !c.shown.isEmpty()) << c.input.toStdString();
    // A refused rate must leave the text exactly as it was typed.
    EXPECT_EQ(text, c.shown.isEmpty() ? c.input : c.shown);
  }
}

TEST(EntryTextsTest, LayoutAmountsAreReadWhole) {
  // The digits between the brackets are read whole, so both one-digit and three-digit amounts come
  // back unshortened.
  EXPECT_EQ(LayoutEntryAmount(u"[12] Rückenschild"_s), u"12"_s);
  EXPECT_EQ(LayoutEntryAmount(u"[3] Rückenschild"_s), u"3"_s);
  EXPECT_EQ(LayoutEntryAmount(u"[120] Karteikarte"_s), u"120"_s);
}

TEST(FieldHintsTest, HintsNameTheFieldAndTheWaysToEnterIt) {
  // Lines of a hint are joined with "\r\n". The first line names the field, and a second line
  // gives the field size where the field has one.
  EXPECT_EQ(
      FieldHintText(2, u"€"_s),
      u"Hinweise zur Eingabe von 'Gesamttitel':\r\nFeldgröße: 200 Zeichen\r\nDurch Neuen "
      u"Gesamttitel "
      u"eingeben oder durch Anklicken aus der Liste 'zuletzt eingegebene Gesamttitel' auswählen. "_s);
  // The currency sign passed in ends up in the price hint.
  EXPECT_EQ(FieldHintText(42, u"€"_s),
            u"Hinweise zur Eingabe von 'Preise':\r\nGeben Sie den Preis in € ein."_s);
  EXPECT_EQ(FieldHintText(38, u"€"_s), u"Hinweise zur Eingabe von 'Erwerbsarten':\r\nDurch "
                                       u"Anklicken oder abgekürztes Eingeben aus der Liste "
                                       u"auswählen. "_s);
  EXPECT_TRUE(FieldHintText(11, u"€"_s)
                  .endsWith(u"auswählen. Um einen neuen Eintrag zur Liste hinzuzufügen, beginnen "
                            u"Sie Ihre Eingabe mit "
                            u"'n:' (ohne die Anführungszeichen). "_s));
  EXPECT_TRUE(FieldHintText(8, u"€"_s).startsWith(
      u"Hinweise zur Eingabe von 'Ausgabe':\r\nFeldgröße: 50 Zeichen\r\nGeben"_s));
  // A field number with no hint gives an empty string.
  EXPECT_EQ(FieldHintText(99, u"€"_s), QString());
}

} // namespace
