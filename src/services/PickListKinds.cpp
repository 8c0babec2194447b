/*
 * Decides which pick lists the settings offer and checks names typed for their entries. Offered
 * reads a fixed table whose rows pair a setting condition with the Kind it switches on, and keeps
 * the rows whose condition holds, in table order; CheckName runs the general designation check
 * and, for trees only, a second one against path separators.
 */
#include "services/PickListKinds.h"

#include "common/FieldDictionary.h"
#include "common/TextHelpers.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/TextTypes.h"

using namespace Qt::StringLiterals;

namespace PickListKinds {

std::vector<Kind> Offered(const ConfigRecords& config) {
  // Looks a variable field's current label up by its field number, so a renamed field shows under
  // its new name.
  const auto label = [](int field) { return FieldDisplayNames.at(static_cast<size_t>(field)); };
  // Every row is built, labels included, whether offered or not; the address list needs any one of
  // dealer, owner or recipient, and the label sets need card sets that are not printed in advance.
  const struct {
    bool offered;
    Kind kind;
  } rows[] = {
      {config.m_Book_Medium, {1, -1, 30, Form::MediaKinds, u"Medienarten"_s, true}},
      {config.m_Book_City, {9, TextTypes::Places, 50, Form::Flat, u"Erscheinungsorte"_s, true}},
      {config.m_Book_Press, {11, TextTypes::Publishers, 200, Form::Flat, u"Verlage"_s, true}},
      {config.m_Book_Language, {12, TextTypes::Languages, 50, Form::Flat, u"Sprachen"_s, true}},
      {config.m_Book_Additional,
       {14, TextTypes::Materials, 50, Form::Flat, u"Begleitmaterialien"_s, true}},
      {config.m_Book_Var1, {18, TextTypes::TitleVariable1, 200, Form::Flat, label(18), true}},
      {config.m_Book_Var2, {19, TextTypes::TitleVariable2, 200, Form::Flat, label(19), true}},
      {config.m_Book_Var3, {20, TextTypes::TitleVariable3, 200, Form::Flat, label(20), true}},
      {config.m_Book_Comments, {17, TextTypes::TitleComments, 200, Form::Flat, label(17), true}},
      {config.m_Inv_Var1, {54, TextTypes::CopyVariable1, 200, Form::Flat, label(54), true}},
      {config.m_Inv_Var2, {55, TextTypes::CopyVariable2, 200, Form::Flat, label(55), true}},
      {config.m_Inv_Comments, {46, TextTypes::CopyComments, 200, Form::Flat, label(46), true}},
      {config.m_Book_Keywords, {16, -1, 100, Form::Tree, u"Schlagwörter"_s, true}},
      {config.m_Inv_Location, {45, -1, 30, Form::Tree, u"Standorte"_s, true}},
      {config.m_Inv_Dealer || config.m_Inv_Owner || config.m_Inv_Recipient,
       {117, -1, 100, Form::Addresses, u"Adressen"_s, false}},
      {config.m_Misc_UseCardSets && !config.m_Misc_CardsInAdvance,
       {136, -1, 50, Form::CardSets, u"Etiketten-Sets"_s, false}},
      {config.m_Misc_UseCardSets, {137, -1, 50, Form::CardSets, u"Karteikarten-Sets"_s, false}},
      {true, {116, TextTypes::StopWords, 30, Form::Flat, u"Stoppwörter"_s, true}},
      {true, {119, -1, 22, Form::Holidays, u"Ferientage"_s, false}},
      {true, {138, TextTypes::BackupPaths, 100, Form::Flat, u"Sicherungspfade"_s, false}},
  };
  std::vector<Kind> kinds;
  for (const auto& row : rows)
    if (row.offered) kinds.push_back(row.kind);
  return kinds;
}

bool CheckName(const Kind& kind, QString& name) {
  if (!CheckDesignation(name, kind.maxLength, false, kQuoteCharacters, kQuoteCharactersName, {}))
    return false;
  // The tree check runs only once the first has passed, and it sees the name that check already
  // trimmed.
  return kind.form != Form::Tree ||
         CheckDesignation(name, kind.maxLength, false, u"/;\\", u"Schrägstriche und Semikola", {});
}

} // namespace PickListKinds
