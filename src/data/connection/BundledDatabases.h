#pragma once

#include <QByteArray>

// The demo and the start database, built from the scripts of resources/db/ and compiled into the
// program, so that the first-run install and the database maintenance write them into place
// without a file beside the program.
//
// Defined in the library tavik_databases (tools/makedb), which the program and the test programs
// link; tavik_core only declares it, because the generator of the files itself links tavik_core.
// The generator defines it as empty (tools/makedb/NoBundledDatabases.cpp).
enum class BundledKind { Demo, Start };

// The bytes of the database file; empty only when the build left the resource out.
QByteArray BundledDatabase(BundledKind kind);
