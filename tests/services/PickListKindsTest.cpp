/*
 * Tests which pick-list kinds PickListKinds::Offered builds from the settings switches, and how
 * CheckName trims a new name or refuses it with a message. Each case sets every switch in
 * kPickListSwitches on a fresh ProgramDatabase, so only the switches a case lists are on.
 */
#include "services/PickListKinds.h"

#include "common/FieldDictionary.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "support/FakePlatform.h"
#include "support/ProgramDatabase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every switch that offers a kind.
const QStringList kPickListSwitches{
    u"Book_Medium"_s,     u"Book_City"_s,        u"Book_Press"_s,         u"Book_Language"_s,
    u"Book_Additional"_s, u"Book_Var1"_s,        u"Book_Var2"_s,          u"Book_Var3"_s,
    u"Book_Comments"_s,   u"Inv_Var1"_s,         u"Inv_Var2"_s,           u"Inv_Comments"_s,
    u"Book_Keywords"_s,   u"Inv_Location"_s,     u"Inv_Dealer"_s,         u"Inv_Owner"_s,
    u"Inv_Recipient"_s,   u"Misc_UseCardSets"_s, u"Misc_CardsInAdvance"_s};

QStringList PickListKindNames() {
  QStringList names;
  for (const PickListKinds::Kind& kind : PickListKinds::Offered(*g_pConfigSet))
    names << kind.name;
  return names;
}

} // namespace

TEST(PickListKinds, TheSettingsChooseTheKindsOffered) {
  // Offered whatever the switches are, and always last.
  const QStringList always{u"Stoppwörter"_s, u"Ferientage"_s, u"Sicherungspfade"_s};
  const struct {
    QStringList switchesOn;
    QStringList names;
  } cases[] = {
      {{}, always},
      {{u"Misc_UseCardSets"_s, u"Misc_CardsInAdvance"_s},
       QStringList{u"Karteikarten-Sets"_s} + always},
      {{u"Misc_UseCardSets"_s}, QStringList{u"Etiketten-Sets"_s, u"Karteikarten-Sets"_s} + always},
      {{u"Inv_Dealer"_s}, QStringList{u"Adressen"_s} + always},
      {{u"Inv_Owner"_s}, QStringList{u"Adressen"_s} + always},
      {{u"Inv_Recipient"_s}, QStringList{u"Adressen"_s} + always},
      {{u"Inv_Location"_s, u"Book_Medium"_s},
       QStringList{u"Medienarten"_s, u"Standorte"_s} + always},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    ProgramDatabase db;
    for (const QString& column : kPickListSwitches)
      db.SetConfig(column, DbValue(c.switchesOn.contains(column)));
    EXPECT_EQ(PickListKindNames(), c.names) << c.switchesOn.join(u',').toStdString();
  }
}

TEST(PickListKinds, AVariableFieldShowsItsCurrentLabel) {
  FakePlatform platform;
  ProgramDatabase db;
  for (const QString& column : kPickListSwitches)
    db.SetConfig(column, DbValue(column == u"Book_Var1"_s));
  // Sets the display label of field 18, which the Book_Var1 kind takes as its name.
  FieldDisplayNames[18] = u"Signatur"_s;
  const std::vector<PickListKinds::Kind> kinds = PickListKinds::Offered(*g_pConfigSet);
  ASSERT_EQ(kinds.size(), 4u);
  EXPECT_EQ(kinds[0].name, u"Signatur"_s);
  EXPECT_EQ(kinds[0].kind, 18);
  EXPECT_EQ(kinds[0].textType, 29);
  EXPECT_EQ(kinds[0].maxLength, 200);
}

TEST(PickListKinds, NamesAreTrimmedAndCheckedForTheirKind) {
  // Kinds built by hand: a flat list with text type 6, and the keyword tree with no text type
  // (-1), each with its own maximum length.
  const PickListKinds::Kind publishers{11, 6, 200, PickListKinds::Form::Flat, u"Verlage"_s, true};
  const PickListKinds::Kind keywords{16,  -1, 100, PickListKinds::Form::Tree, u"Schlagwörter"_s,
                                     true};
  const QString quote =
      u"Geben Sie in Bezeichnungen  keine einfachen oder doppelten Anführungszeichen ein."_s;
  const QString slash = u"Geben Sie in Bezeichnungen  keine Schrägstriche und Semikola ein."_s;
  const struct {
    const PickListKinds::Kind& kind;
    QString name;
    QString message; // empty: accepted
    QString stored;
  } cases[] = {
      {publishers, u"  Beltz / Gelberg "_s, {}, u"Beltz / Gelberg"_s},
      {keywords, u"Tiere/Hunde"_s, slash, {}},
      {keywords, u"Tiere;Hunde"_s, slash, {}},
      {keywords, u"Tiere\\Hunde"_s, slash, {}},
      {keywords, u" Tiere "_s, {}, u"Tiere"_s},
      {publishers, u"O'Reilly"_s, quote, {}},
      {keywords, u"\"Tiere\""_s, quote, {}},
      {publishers, u"   "_s, u"Sie haben keine Bezeichnung eingegeben !"_s, {}},
      {keywords,
       QString(101, u'k'),
       u"Geben Sie für Bezeichnungen  nicht mehr als 100 Zeichen ein."_s,
       {}},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    // A refused name shows one message, and the queued answer closes it.
    if (!c.message.isEmpty()) platform.queueMessageAnswer(IDOK);
    QString name = c.name;
    EXPECT_EQ(PickListKinds::CheckName(c.kind, name), c.message.isEmpty()) << c.name.toStdString();
    if (c.message.isEmpty()) {
      EXPECT_EQ(name, c.stored);
      EXPECT_TRUE(platform.messages().empty());
    } else {
      ASSERT_EQ(platform.messages().size(), 1u) << c.name.toStdString();
      EXPECT_EQ(platform.messages()[0].text, c.message);
    }
  }
}
