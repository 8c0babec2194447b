#include "data/connection/BundledDatabases.h"

// The generator is what makes the bundled databases, so it carries none; parts of tavik_core that
// it pulls in at link time may name them but are never run here.
QByteArray BundledDatabase(BundledKind) { return {}; }
