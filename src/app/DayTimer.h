#pragma once

// The starts counted for the compaction rule (InfoTab.Misc_StartsSinceCompacting): one at each
// start, and one more whenever the day changes while the program runs, which a 10-second timer
// notices as the hour going down.

// Adds one start to the information record. Engine errors reach the caller.
void CountStart();
// Starts the 10-second timer (once per start); the hour seen last is 0 again.
void StartDayTimer();
// Stops the timer; nothing when none runs.
void KillDayTimer();
bool IsDayTimerRunning();
// One tick: while the database is open, counts a start when the hour is lower than at the tick
// before. A database error is shown and the program goes on.
void OnDayTimer();
