#pragma once

struct sqlite3;

// Jet's behaviour given to a SQLite connection: the JET collation (JetText.h), LIKE with Jet's
// wildcards (JetLikePattern.h) and the Jet functions the table classes' SQL uses: Left, Right,
// Mid, Len, InStr, StrComp, UCase, LCase, Trim, LTrim, RTrim, Val, IsNull and DateValue (IIf is
// SQLite's own iif, which evaluates the same way: NULL and 0 are false).
//
// Positions and lengths count characters. The compare argument of InStr and StrComp is 0 for a
// binary, 1 for a text comparison (the collation's); Jet queries compare as text by default.
namespace JetFunctions {

// Throws DbException when a registration fails.
void Register(sqlite3* db);

} // namespace JetFunctions
