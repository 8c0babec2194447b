/*
 * Defines the shared state declared in the header with its starting values: every flag off, no
 * quick-capture title (-1), and "*" as the mixed-values marker.
 */
#include "common/CodeEntryState.h"

bool g_ReplacementCardPrinting = false;

bool g_bCopiesWithoutCode = false;

bool g_bQuickEntrySameTitle = false;
bool g_bQuickEntryDone = false;
int32_t g_lLastQuickEntryTitle = -1;
QString g_strLastQuickTitle;
QString g_strLastQuickSubtitle;

ForeignCodeForm g_ForeignCodeForm;

bool g_bMultiEdit = false;
const QString g_strMixedValues = QStringLiteral("*");

bool g_bPickListsChanged = false;
