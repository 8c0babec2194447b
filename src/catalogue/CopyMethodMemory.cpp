/*
 * Keeps the copies dialog's numbering methods in two sets, one for a single copy and one for
 * several, stored in six fields of the Info record. SetMethodDefaults loads both sets and starts
 * with the single set. SwitchForCount saves the active methods into the set being left and loads
 * the other when the count crosses between one and several. RememberMethods saves the active set
 * and writes it back. On a database error the error is shown and the pending edit cancelled, but
 * the in-memory values still change.
 */
#include "catalogue/CopyMethodMemory.h"

#include "catalogue/VMCopiesDlg.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"

namespace {

// A stored -1 ("never written") becomes 0, written back at once.
int16_t CopiesMethodDefault(int16_t InfoRecords::*field) {
  InfoRecords* info = g_pInfoSet;
  if (info == nullptr) return 0;
  // The field is reached through a member pointer, so one helper serves all six options.
  if (info->*field == InfoRecords::kOptionUnset) {
    try {
      g_pInfo->Edit();
      info->*field = 0;
      g_pInfo->Update();
    } catch (const DbException& error) {
      ErrorGuard::ShowDbError(error);
      info->CancelUpdate();
      // If the write fails, the dialog still uses 0 for this session.
      info->*field = 0;
    }
  }
  return info->*field;
}

} // namespace

void CopyMethodMemory::SetMethodDefaults() {
  m_dlg.m_nMCodeMethodSingle = CopiesMethodDefault(&InfoRecords::m_Last_AuxInvCodeOptionSingle);
  m_dlg.m_nMarkMethodSingle = CopiesMethodDefault(&InfoRecords::m_Last_MarkOptionSingle);
  m_dlg.m_nInvNumMethodSingle = CopiesMethodDefault(&InfoRecords::m_Last_InvNumOptionSingle);
  m_dlg.m_nMCodeMethodMulti = CopiesMethodDefault(&InfoRecords::m_Last_AuxInvCodeOptionMulti);
  m_dlg.m_nMarkMethodMulti = CopiesMethodDefault(&InfoRecords::m_Last_MarkOptionMulti);
  m_dlg.m_nInvNumMethodMulti = CopiesMethodDefault(&InfoRecords::m_Last_InvNumOptionMulti);
  // Shelf marks unique per copy: one mark for all copies becomes one per copy.
  if (m_dlg.m_nMarkMethodMulti == 1 && g_pConfigSet->m_Misc_MarkHandling == 2)
    m_dlg.m_nMarkMethodMulti = 2;
  // The dialog starts with the single-copy methods; SwitchForCount brings in the others once the
  // count is known.
  m_dlg.m_nInvNumMethod = m_dlg.m_nInvNumMethodSingle;
  m_dlg.m_nMarkMethod = m_dlg.m_nMarkMethodSingle;
  m_dlg.m_nMCodeMethod = m_dlg.m_nMCodeMethodSingle;
  m_dlg.m_nAuxCodeLength = -1;
}

void CopyMethodMemory::SwitchForCount(int16_t old) {
  const bool several = m_dlg.m_nCount > 1;
  const bool catOldInv = g_pConfigSet->m_Misc_CatOldInv;
  if (several) {
    // Only a real change from one copy saves the active methods as the single set.
    if (old != -1) {
      m_dlg.m_nInvNumMethodSingle = m_dlg.m_nInvNumMethod;
      m_dlg.m_nMarkMethodSingle = m_dlg.m_nMarkMethod;
      m_dlg.m_nMCodeMethodSingle = m_dlg.m_nMCodeMethod;
    }
    // In edit mode the active methods stay as they are.
    if (m_dlg.m_nMode != VMCopiesDlg::kEdit) {
      // Unless m_Misc_CatOldInv is set, inventory numbers of several copies always use method 0.
      m_dlg.m_nInvNumMethod = catOldInv ? m_dlg.m_nInvNumMethodMulti : 0;
      m_dlg.m_nMarkMethod = m_dlg.m_nMarkMethodMulti;
      m_dlg.m_nMCodeMethod = m_dlg.m_nMCodeMethodMulti;
      // Cards printed in advance: each copy's pre-printed code is typed or scanned.
      if (m_dlg.m_nMCodeMethod == 0 && g_pConfigSet->m_Misc_CardsInAdvance)
        m_dlg.m_nMCodeMethod = 2;
    }
  } else {
    if (old != -1) {
      if (m_dlg.m_nInvNumMethod != 4) m_dlg.m_nInvNumMethodMulti = m_dlg.m_nInvNumMethod;
      if (m_dlg.m_nMarkMethod != 4) m_dlg.m_nMarkMethodMulti = m_dlg.m_nMarkMethod;
      if (m_dlg.m_nMCodeMethod != 4) m_dlg.m_nMCodeMethodMulti = m_dlg.m_nMCodeMethod;
    }
    if (m_dlg.m_nMode != VMCopiesDlg::kEdit)
      m_dlg.m_nInvNumMethod = catOldInv ? m_dlg.m_nInvNumMethodSingle : 0;
    // Mark and code methods come back from the single set even in edit mode; only the inventory
    // method is held back there.
    m_dlg.m_nMarkMethod = m_dlg.m_nMarkMethodSingle;
    m_dlg.m_nMCodeMethod = m_dlg.m_nMCodeMethodSingle;
  }
}

void CopyMethodMemory::RememberMethods() {
  InfoRecords* info = g_pInfoSet;
  const bool single = m_dlg.m_nCount == 1;
  if (single) {
    m_dlg.m_nInvNumMethodSingle = m_dlg.m_nInvNumMethod;
    m_dlg.m_nMarkMethodSingle = m_dlg.m_nMarkMethod;
    m_dlg.m_nMCodeMethodSingle = m_dlg.m_nMCodeMethod;
  } else {
    // "Keep" belongs to one multi-edit and is never remembered.
    if (m_dlg.m_nInvNumMethod != 4) m_dlg.m_nInvNumMethodMulti = m_dlg.m_nInvNumMethod;
    if (m_dlg.m_nMarkMethod != 4) m_dlg.m_nMarkMethodMulti = m_dlg.m_nMarkMethod;
    if (m_dlg.m_nMCodeMethod != 4) m_dlg.m_nMCodeMethodMulti = m_dlg.m_nMCodeMethod;
  }
  // The in-memory sets are updated even when no Info record is available.
  if (info == nullptr || g_pInfo == nullptr) return;
  try {
    g_pInfo->Edit();
    // Only the set for the current count is written, so the other set keeps its stored values.
    if (single) {
      info->m_Last_InvNumOptionSingle = m_dlg.m_nInvNumMethodSingle;
      info->m_Last_MarkOptionSingle = m_dlg.m_nMarkMethodSingle;
      info->m_Last_AuxInvCodeOptionSingle = m_dlg.m_nMCodeMethodSingle;
    } else {
      info->m_Last_InvNumOptionMulti = m_dlg.m_nInvNumMethodMulti;
      info->m_Last_MarkOptionMulti = m_dlg.m_nMarkMethodMulti;
      info->m_Last_AuxInvCodeOptionMulti = m_dlg.m_nMCodeMethodMulti;
    }
    g_pInfo->Update();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    // The dialog's sets keep the new values although the record edit is dropped.
    info->CancelUpdate();
  }
}
