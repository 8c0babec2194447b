/*
 * Reads and writes the copies dialog's last numbering methods through member pointers into the
 * Info record, one array for one copy and one for several, both indexed by Kind. Load reads all
 * six fields, turning an unset one into 0; Store writes only the three of the set the model's
 * count picks. Without g_pInfoSet, Load gives 0 for every kind and Store does nothing.
 */
#include "catalogue/StoredCopyMethods.h"

#include "catalogue/CopiesPanelModel.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Info.h"

namespace {

using Kind = CopyMethodChoices::Kind;

// The record's fields of the three kinds, for one copy and for several.
constexpr int16_t InfoRecords::*kSingleFields[] = {&InfoRecords::m_Last_InvNumOptionSingle,
                                                   &InfoRecords::m_Last_MarkOptionSingle,
                                                   &InfoRecords::m_Last_AuxInvCodeOptionSingle};
// Indexed by Kind like kSingleFields, so both arrays must keep the same order of kinds.
constexpr int16_t InfoRecords::*kMultiFields[] = {&InfoRecords::m_Last_InvNumOptionMulti,
                                                  &InfoRecords::m_Last_MarkOptionMulti,
                                                  &InfoRecords::m_Last_AuxInvCodeOptionMulti};

// A stored -1 ("never written") becomes 0, written back at once.
int16_t StoredMethod(int16_t InfoRecords::*field) {
  InfoRecords* info = g_pInfoSet;
  if (info == nullptr) return 0;
  if (info->*field == InfoRecords::kOptionUnset) {
    try {
      g_pInfo->Edit();
      info->*field = 0;
      g_pInfo->Update();
    } catch (const DbException& error) {
      ErrorGuard::ShowDbError(error);
      info->CancelUpdate();
      // After a failed write the in-memory value is still set to 0, so the dialog goes on with it.
      info->*field = 0;
    }
  }
  return info->*field;
}

} // namespace

void StoredCopyMethods::Load(CopiesPanelModel& model) {
  CopiesPanelModel::Methods single{};
  CopiesPanelModel::Methods multi{};
  for (const Kind kind : {Kind::InvNumber, Kind::Mark, Kind::MCode}) {
    single[kind] = StoredMethod(kSingleFields[kind]);
    multi[kind] = StoredMethod(kMultiFields[kind]);
  }
  model.LoadMethods(single, multi);
}

void StoredCopyMethods::Store(const CopiesPanelModel& model) {
  InfoRecords* info = g_pInfoSet;
  if (info == nullptr || g_pInfo == nullptr) return;
  // A count of exactly 1 writes the single-copy set; any other count, 0 included, writes the set
  // for several.
  const bool single = model.Count() == 1;
  try {
    g_pInfo->Edit();
    for (const Kind kind : {Kind::InvNumber, Kind::Mark, Kind::MCode})
      info->*(single ? kSingleFields : kMultiFields)[kind] =
          single ? model.SingleMethod(kind) : model.MultiMethod(kind);
    g_pInfo->Update();
  } catch (const DbException& error) {
    ErrorGuard::ShowDbError(error);
    info->CancelUpdate();
  }
}
