#pragma once

#include "common/ForeignCodeForm.h"

#include <QString>

#include <cstdint>

// Program-wide state shared by code entry, the user-card printing, the users table, the quick
// title capture and group lending.

// Set while the user-card printing prints replacement cards and the operator confirms them:
// user codes are then written and read with the digit of the next card copy,
// (CardExemplar + 1) mod 10.
extern bool g_ReplacementCardPrinting;

// Set by the database open while copies without a media code exist: code entry then lets staff
// give a media code that no copy carries to such a copy.
extern bool g_bCopiesWithoutCode;

// Quick capture of copies that carry a pre-printed media code no copy has yet.
// While set (group lending sets it once the title of a group loan is fixed), code entry catalogues
// such a code at once as a further copy of g_lLastQuickEntryTitle, without the capture dialog.
extern bool g_bQuickEntrySameTitle;
// Set by code entry after the quick-capture dialog catalogued a copy; group lending reads and
// clears it.
extern bool g_bQuickEntryDone;
// BookID of the title last used for quick capture; -1 until the first one.
extern int32_t g_lLastQuickEntryTitle;
// Main title and subtitle the quick-capture dialog shows for that title.
extern QString g_strLastQuickTitle;
extern QString g_strLastQuickSubtitle;

// The form of the library's foreign media codes as code entry learnt it (CodeEntry.h,
// LibraryForeignCodeForm); none learnt yet at start.
extern ForeignCodeForm g_ForeignCodeForm;

// Set by the copies dialog while it edits several copies together; the entry-field checks then
// accept a text equal to g_strMixedValues ("*": keep each copy's stored value) unchecked.
extern bool g_bMultiEdit;
extern const QString g_strMixedValues;

// Set when master data behind the pick lists changed (a keyword created from an entry field, the
// pick-lists dialog, database maintenance); whoever shows pick lists fills them anew and clears it.
extern bool g_bPickListsChanged;
