#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

class Address;
class Invs;
class Locations;

// The list cells of the current copy of an Invs object, by field of the field dictionary (35
// inventory number to 57 loans, 66 media code). Many copies share their addresses and locations:
// one object serves one fill of a list and looks each of them up once.
class CopyCellTexts {
public:
  // address and locations may be null: the names and paths are then empty.
  CopyCellTexts(Address* address, Locations* locations);

  // The cell of field for the current copy; empty for a field that is no copy field.
  QString Text(int16_t field, const Invs& invs);

private:
  QString AddressName(int32_t id);
  QString LocationPath(int32_t id);

  Address* m_pAddress;
  Locations* m_pLocations;
  QHash<int32_t, QString> m_addresses;
  QHash<int32_t, QString> m_locations;
};
