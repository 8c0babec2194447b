#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/CoordinateRecords.h"

#include <QString>

#include <cstdint>

// The marks of locations on the location picture. Marks are added to the location of the last
// SelectLocation.
class Coordinates : public RecordTable<CoordinateRecords> {
public:
  explicit Coordinates(Database* db);

  // The location's marks become the selection (the caller reads GetCount); guarded.
  void SelectLocation(int32_t locationId);
  // The marks of every location in idList, decimal ids joined by "," with or without blanks
  // ("3,4" or "3, 4"); an empty list selects nothing. Guarded. Add then has no location.
  void SelectLocations(const QString& idList);

  int32_t GetLocationID() const { return m_pSet->m_LocationID; }
  int16_t GetXPos() const { return m_pSet->m_XPos; }
  int16_t GetYPos() const { return m_pSet->m_YPos; }

  // Adds a mark to the selected location; guarded.
  void Add(int16_t x, int16_t y);
  // Deletes every mark of the selection; guarded: an error stops it with the rows deleted so far
  // gone.
  void DeleteAll();
};
