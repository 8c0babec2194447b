#include "data/tables/Coordinates.h"

#include <QStringList>

using namespace Qt::StringLiterals;

Coordinates::Coordinates(Database* db)
    : RecordTable(u"CoordinatesTab"_s, db, u"SELECT * FROM CoordinatesTab"_s) {}

void Coordinates::SelectLocation(int32_t locationId) {
  if (Select(u"SELECT * FROM CoordinatesTab WHERE CoordinatesTab.LocationID="_s +
             QString::number(locationId)) >= 0)
    m_lParentID = locationId;
}

void Coordinates::SelectLocations(const QString& idList) {
  // Each id is read as a number and written back, so the list cannot carry anything else into
  // the statement; a part that is no number names no location.
  QStringList ids;
  for (const QString& part : idList.split(u',')) {
    bool isNumber = false;
    const int32_t id = part.trimmed().toInt(&isNumber);
    if (isNumber) ids << QString::number(id);
  }
  const QString condition =
      ids.isEmpty() ? u"False"_s : u"CoordinatesTab.LocationID IN ("_s + ids.join(u',') + u')';
  if (Select(u"SELECT * FROM CoordinatesTab WHERE "_s + condition) >= 0) m_lParentID = -1;
}

void Coordinates::Add(int16_t x, int16_t y) {
  Guarded([&] {
    m_pSet->AddNew();
    m_pSet->m_LocationID = m_lParentID;
    m_pSet->m_XPos = x;
    m_pSet->m_YPos = y;
    m_pSet->Update();
  });
}

void Coordinates::DeleteAll() {
  Guarded([&] {
    while (m_pSet->GetRecordCount() >= 1) {
      m_pSet->MoveFirst();
      m_pSet->Delete();
    }
  });
}
