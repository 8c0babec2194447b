#pragma once

class QDialog;

// Runs a dialog in its own modal loop (exec), as the program runs it without a test's script,
// for a test that starts the dialog's work from a queued call. True when the loop ended with the
// dialog. A loop that runs on after the dialog ended is not waited for: after a hundred rounds
// more the dialog is shown and ended from here, and the answer is false.
bool RunsItsLoopToTheEnd(QDialog& dialog);
