#pragma once

#include "common/CodeEntryState.h"

#include <QString>

#include <cstdint>
#include <optional>

// Who reads a code, which decides what may happen to a media code that no copy carries.
enum class CodeEntryMode {
  Staff,               // staff fields: such a code is refused
  StaffWithQuickEntry, // staff fields that may catalogue a copy for a pre-printed label at once
  Public,              // the public terminal: never assigns codes or catalogues copies
};

// Reads one code field's text (common/CodeEntry.h has the kinds): classifies it by its first
// character, refuses a kind the field does not accept, waits while the code is not complete
// (FALSE without a message, so the caller calls again after each change of the field), resolves
// it against the database and tells the operator in German what went wrong (the program's
// message box, button "OK").
//
// input   the field's text, changed in place; the caller writes it back into the field
// text    out: the readable result (a display name or a title); may be the same string as input
// id      out: the UserID, InvID or command number; with role bits in kinds the user's numeric
//         password instead; for CODE_PASSWORD in: the expected password, -3 after a wrong one
// kinds   in: the accepted kinds and the roles a user needs (one of them); out: the kind read
//         (for a user, the user's Status with CODE_USER added)
//
// Returns TRUE when a user, copy, command or the right password was read; the input is then
// emptied, except that a user read with role bits leaves the display name in it.
//
// A code complete by itself (all its digits, a foreign code of full length, a name ended by its
// blank) is taken at once, not on an Enter: the scanner's Enter behind it is dropped
// (ScanEnterGuard), wherever the focus is by then, a message box that reading the code opened
// included.
bool ReadCode(QString* input, QString* text, int32_t* id, int16_t* kinds, CodeEntryMode mode);

// ReadCode for a text the operator ended with Enter: it is the whole code. A name is looked up as
// it stands, a code is read without its terminating blank, and a code too short for its kind (a
// foreign code of another length) is no such code: refused with its kind's message ("Es gibt
// keinen Benutzer mit diesem Code !", "Es gibt kein Medium mit diesem Code !" ...), the input
// emptied. Its Enter has come: the scanner's Enter guard awaits none.
bool ReadEndedCode(QString* input, QString* text, int32_t* id, int16_t* kinds, CodeEntryMode mode);

// Whether keys typed in one burst have the form of a code read with the library's settings
// (HasCodeForm of services/CodeEntry.h): the keyboard's reader takes only such a burst for a scan.
// Foreign codes have the form of those the library stores; seriesLength: their one length where
// the reader of the code knows it (a series of copies being entered).
bool CouldBeCode(QStringView keys, std::optional<int> seriesLength = std::nullopt);
