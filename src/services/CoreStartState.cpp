/*
 * Returns each program-wide value of the lower layers to its start value, partly by direct
 * assignment and partly through the reset routine of the module that owns it, so a run or a test
 * begins without state left from an earlier one.
 */
#include "services/CoreStartState.h"

#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/FieldDictionary.h"
#include "common/SettingsFile.h"
#include "data/connection/DatabaseConnection.h"
#include "data/connection/DatabaseFileOpener.h"
#include "data/connection/FirstRunInstall.h"
#include "data/connection/HeldLibrary.h"
#include "data/engine/ConditionBuilders.h"
#include "data/tables/Invs.h"
#include "data/tables/Keywords.h"
#include "net/ServerConnection.h"
#include "services/DueDate.h"

void SetCoreStartState() {
  SetConjunctionAnd();

  g_ReplacementCardPrinting = false;
  g_bCopiesWithoutCode = false;
  g_bQuickEntrySameTitle = false;
  g_bQuickEntryDone = false;
  g_lLastQuickEntryTitle = -1;
  g_strLastQuickTitle.clear();
  g_strLastQuickSubtitle.clear();
  g_ForeignCodeForm = ForeignCodeForm();
  g_bMultiEdit = false;
  g_bPickListsChanged = false;

  g_strProgramFolder.clear();
  g_strDatabaseFolder.clear();
  g_strServerComputer.clear();
  // Port and password mask start at their built-in defaults, not at zero.
  g_lServerPort = kDefaultServerPort;
  g_strDatabasePassword.clear();
  g_ulPasswordMask = kDefaultPasswordMask;
  g_bNoSameTitleWarning = false;
  g_bNoBackupPrompt = false;
  g_bTerminatingSpace = false;
  g_bScannerWithoutEnter = false;
  ResetUnwrittenSettingsFile();
  SetStoredCurrencySymbol(QString());

  ResetFieldInUse();
  ResetFieldDisplayNames();
  g_bCustomerRule = false;
  g_KeywordBuffer = {};
  g_bTerminalMode = false;
  g_bNetworkFolder = false;
  FirstRunInstall::SetFirstStartFolder(QString());
  HeldLibrary::Release();
  // Restores the built-in byte limit, undoing any limit set earlier in the run or by a test.
  DatabaseFileOpener::SetWholeAtOpenBytes(DatabaseFileOpener::kWholeAtOpenBytes);
  LastDueDateText.clear();
  ResetServerConnection();
}
