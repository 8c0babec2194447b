#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class ConfigRecords;

// The lists the pick-lists dialog maintains, each named by the field number whose values it
// offers, with where it is stored and how long its names may be.
namespace PickListKinds {

enum class Form { Flat, MediaKinds, Tree, Addresses, CardSets, Holidays };

struct Kind {
  int16_t kind = 0;
  // TextTab's TypeID of a flat text list; -1 for the lists with tables of their own.
  int16_t textType = -1;
  int16_t maxLength = 0;
  Form form = Form::Flat;
  // The text of the kind list, also the list's name in titles and printed headings.
  QString name;
  // Whether the list's entries go to and come from text files.
  bool exchangeable = false;
};

// The kinds the settings offer, in the order of the kind list; stop words, holidays and backup
// paths always. The variable fields carry their current labels (FieldDisplayNames).
std::vector<Kind> Offered(const ConfigRecords& config);

// The check of a name typed for an entry of kind: trimmed in place; not empty, within the kind's
// maximum length, no quote, and in the trees none of "/;\\" (they separate a path's levels).
// Shows the refusal in the system message box.
bool CheckName(const Kind& kind, QString& name);

} // namespace PickListKinds
