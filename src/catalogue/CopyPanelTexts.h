#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class Address;
class CopiesPanelModel;
class Invs;
class Locations;

// The texts the copies panel shows for stored copies, by panel field: one copy's, or what several
// copies edited together share, with the fields whose stored values differ among them (compared
// by type: texts, codes, ids, dates, amounts, the tax as a number). The texts are those of the
// copies list's cells (CopyCellTexts). Reads the copies; shows nothing.
class CopyPanelTexts {
public:
  using Texts = QHash<int, QString>;
  struct Shared {
    // The first copy's texts.
    Texts texts;
    // The fields to show "*" in: those whose values differ, and the inventory number.
    std::vector<int> differing;
    // Whether any of the copies is deleted (status 2) and whether any is not.
    bool anyDeleted = false;
    bool anyOther = false;
  };

  // address and locations may be null: the names and paths are then empty.
  CopyPanelTexts(Invs& invs, Address* address, Locations* locations);

  // The copy (InvID) from the selection of invs, which then stands on it; nothing when it is not
  // there.
  Texts OfCopy(int32_t invId);
  // The copies (InvIDs, the first one's texts shown): the fields the settings switch on are
  // compared, the status only where its field is registered, the media code where codes are typed.
  Shared OfCopies(const std::vector<int32_t>& copies, const CopiesPanelModel& model);

private:
  Invs& m_invs;
  Address* m_pAddress;
  Locations* m_pLocations;
};
