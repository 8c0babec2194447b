#pragma once

// Another workstation's write to the open library, met before a step closes the library for work
// on its file (the move, an install, a new password): the step waits for it as every window
// waits (the wait cursor, up to BusyWait's limit), while the library is still open, and stops
// with the busy notice when the write outlasts the wait. Begun after the close, the step would
// meet the same write, give up, and then have to open the library again behind it.
class OtherWorkstationWrite {
public:
  // True, after the busy notice, when another workstation's write outlasted the wait: the library
  // stays open and unchanged. Any other error is left to the step, which meets it on its own.
  static bool Outlasts();
};
