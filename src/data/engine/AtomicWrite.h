#pragma once

#include <functional>

class Database;

// Writes that stand or fall together. body runs in one transaction; the table layer's guarded
// errors inside it are held instead of shown, so no message waits while the write transaction is
// open. When body returns false or an error occurred, everything is rolled back and then the
// first error is shown. True when the writes were committed.
namespace AtomicWrite {

bool Run(Database& db, const std::function<bool()>& body);

} // namespace AtomicWrite
