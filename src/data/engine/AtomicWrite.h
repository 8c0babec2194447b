#pragma once

#include <functional>

class Database;

// Writes that stand or fall together. body runs in one transaction; the table layer's guarded
// errors inside it are held instead of shown, so no message waits while the write transaction is
// open. When body returns false or an error occurred, everything is rolled back and then the
// first error is shown. True when the writes were committed.
namespace AtomicWrite {

// How the writes ended: committed, refused because another workstation's write outlasted the
// wait (the same writes a moment later go through), or failed for any other reason.
enum class Outcome { Committed, Busy, Failed };

bool Run(Database& db, const std::function<bool()>& body);
// The same, telling a busy refusal apart, for a caller that keeps what was typed to try again.
Outcome Attempt(Database& db, const std::function<bool()>& body);

} // namespace AtomicWrite
