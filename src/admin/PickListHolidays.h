#pragma once

#include "admin/PickListEntries.h"

#include <QString>

class Holidays;
class PickListView;
class QTreeWidgetItem;

// The holiday periods: the holiday dialog asks for a new or edited period; a delete warns what it
// does to the loans of the period.
class PickListHolidays : public PickListEntries {
public:
  PickListHolidays(PickListView& view, Holidays& holidays);

  void Add(const QString& name) override;
  void Edit(QTreeWidgetItem* item, const QString& name) override;
  void Delete(QTreeWidgetItem* item) override;

private:
  PickListView& m_view;
  Holidays& m_holidays;
};
