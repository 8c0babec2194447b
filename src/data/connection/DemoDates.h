#pragma once

#include "common/OleDate.h"

class Database;

// The demo library stands as on one school day: its loans, returns, holidays and the rest were
// written around Monday, 14.12.2026. Installed on another day, every date in it moves by the same
// number of days, so that the install day is its "today": the same loans are due soon, due today
// and overdue, the same holidays lie ahead. The mark of a database never used (InfoRecords) is no
// date and stays.
class DemoDates {
public:
  // The day the demo's data stand as on.
  static OleDate DemoToday();
  // Moves every date of every date column by the days from DemoToday() to today (GetToday) inside
  // the caller's transaction; engine errors pass to the caller.
  static void MoveToToday(Database& db);
};
