#pragma once

// The start-up steps that keep the stored data in order before the main window runs. Each works on
// the open program-wide database and its settings and information records; an engine error in
// those records reaches the caller (the start-up sequence reports it and ends the start).

// A database used for the first time (Last_Backup still 1 January 1997) gets today as its last
// backup and last reminder run.
void SetFirstUseDates();
// Deletes the holiday periods that ended before the earliest due date of the open loans, after
// the operator confirmed the system date once; with no loans nothing is asked or deleted.
void PurgeOldHolidays();
// Once the next free user code has grown above 100000, lowers every user code and the counter by
// the first digit times 90000, in one transaction with the counter read again from the stored row,
// so that no code is lowered twice. A counter the stored codes do not allow, or a lowering that
// would leave a code below 1, leaves the library as it is, and staff are told why.
void RenumberUserCodes();
