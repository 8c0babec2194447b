/*
 * Writes holiday periods for the pick list. Adding and editing go through the holiday dialog,
 * which asks for the dates itself, so the typed name is unused and the list is rebuilt after a
 * change. Deleting warns first, with a text that depends on whether the period has already begun.
 */
#include "admin/PickListHolidays.h"

#include "admin/PickListView.h"
#include "common/Conversions.h"
#include "data/tables/Holidays.h"
#include "lending/VMHolidayDlg.h"

#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

PickListHolidays::PickListHolidays(PickListView& view, Holidays& holidays)
    : m_view(view), m_holidays(holidays) {}

void PickListHolidays::Add(const QString& /*name*/) {
  // A result of 0 or more means a period was stored.
  if (VMHolidayDlg::AddHoliday(m_view.Dialog()) >= 0) m_view.Refill();
}

void PickListHolidays::Edit(QTreeWidgetItem* item, const QString& /*name*/) {
  if (VMHolidayDlg::EditHoliday(m_view.Dialog(), PickListView::Id(item))) m_view.Refill();
}

void PickListHolidays::Delete(QTreeWidgetItem* item) {
  if (!m_holidays.FindID(PickListView::Id(item))) return;
  // Only the date parts are compared: a period beginning yesterday gets the warning about rising
  // fees, and one beginning today or later gets the warning about return dates.
  const QString warning =
      m_holidays.GetFrom().DatePart() < GetToday(false).DatePart()
          ? u"Bitte beachten Sie: Der Anfang dieses Ferienzeitraumes liegt bereits in der "
            u"Vergangenheit. Wenn Sie diesen Eintrag löschen, werden für in diesem Zeitraum "
            u"ausgeliehene Medien die Mahngebühren steigen ! (Die Einträge werden automatisch "
            u"gelöscht wenn sie nicht mehr benötigt werden.)"_s
          : u"Bitte beachten Sie: Die Rückgabedaten der Medien, bei deren Ausleihe dieser "
            u"Ferienzeitraum berücksichtigt wurde, werden nicht mehr geändert."_s;
  // An answer of 1 keeps the entry.
  if (m_view.Ask(warning, u"Abbruch"_s, u"Löschen"_s) == 1) return;
  // The row is looked up again right before deleting, so Delete acts on this id even if the cursor
  // moved while the question was open.
  if (!m_holidays.FindID(PickListView::Id(item)) || !m_holidays.Delete()) return;
  m_view.RemoveEntry(item);
}
