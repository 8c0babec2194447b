/*
 * Resets every program-wide value to its start-up state. The core library's values are reset
 * first, then those of the dialogs, the search form and the list printing. Calling it twice gives
 * the same state.
 */
#include "app/ProgramStartState.h"

#include "admin/AdminNotices.h"
#include "catalogue/PublicSearch.h"
#include "catalogue/StaffDialogs.h"
#include "catalogue/VMMainDlg.h"
#include "lending/VMUserResearchDlg.h"
#include "print/ListTexts.h"
#include "print/PdfFolder.h"
#include "services/CoreStartState.h"
#include "ui/DialogLinks.h"
#include "ui/DialogSettings.h"
#include "ui/DialogTables.h"
#include "ui/PanelColors.h"
#include "ui/ScanEnterGuard.h"
#include "ui/ScanReader.h"
#include "ui/VMLoginDlg.h"

void SetProgramStartState() {
  SetCoreStartState();

  g_bAdminRights = false;
  g_bCatalogueCardsPrintable = false;
  PanelColors::Reset();
  DialogSettings::Set({});
  DialogLinks::Reset();
  StaffDialogs::Reset();
  ScanEnterGuard::Reset();
  ScanReader::Reset();
  VMUserResearchDlg::ResetManyUpdatesQuestion();

  g_bSearchPress = false;
  g_bSearchMark = false;
  g_bSearchKeywords = false;
  g_bSearchMedium = false;
  g_bSearchAuthor = false;
  g_nSearchTimer = 0;

  g_ListTitle.clear();
  g_ListInfoText.clear();
  g_ListCriteria.clear();
  PdfFolder::Reset();

  // A default-constructed AdminNotices replaces this run's notices, so none counts as given yet.
  AdminNotices::ForRun() = AdminNotices();
}
