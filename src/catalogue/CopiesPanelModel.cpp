/*
 * Holds the panel state of the copies dialog and applies the rules for the numbering methods. It
 * keeps three method arrays: the current one, the one last used for one copy and the one last used
 * for several. When a typed count crosses between one and several, the methods in use are saved to
 * the side being left and the other side's methods are loaded. The settings are read from the
 * config records at each call. Panel fields are kept by id, and an unknown id yields an empty
 * field.
 */
#include "catalogue/CopiesPanelModel.h"

#include "common/CodeEntryState.h"
#include "data/tables/ConfigRecords.h"

#include <limits>

namespace {

constexpr int kModelMaxCount = 1000;
// Marks unique per copy (Misc_MarkHandling).
constexpr int16_t kModelMarksUniquePerCopy = 2;
using C = CopyMethodChoices;

} // namespace

CopiesPanelModel::CopiesPanelModel(const ConfigRecords& config) : m_config(config) {}

CopiesPanelModel::CountChange CopiesPanelModel::TakeCount(const QString& text) {
  const int16_t old = m_count;
  bool ok = false;
  const int number = text.toInt(&ok);
  // Only the plain decimal form: no leading zeros, nothing after the digits.
  const int maxCount =
      m_mode == CopiesDialogIds::kEdit ? std::numeric_limits<int16_t>::max() : kModelMaxCount;
  // For example, "05" parses as 5, but QString::number gives "5", so it is refused. Outside Edit
  // mode, "1001" is refused as well.
  if (!ok || number < 1 || number > maxCount || QString::number(number) != text)
    return CountChange::Refused;
  m_count = static_cast<int16_t>(number);
  // Taken only when old and new counts lie on the same side of one: 3 to 7 is Taken, while 1 to 2,
  // or any first count (-1), is Switched.
  if (old != -1 && (m_count > 1) == (old > 1)) return CountChange::Taken;
  SwitchMethods(old);
  return CountChange::Switched;
}

void CopiesPanelModel::SwitchMethods(int16_t old) {
  const bool catOldInv = m_config.m_Misc_CatOldInv;
  const bool editing = m_mode == CopiesDialogIds::kEdit;
  if (m_count > 1) {
    // Having crossed, the methods in use belonged to one copy, so they are saved as the single
    // set.
    if (old != -1) m_single = m_methods;
    if (!editing) {
      m_methods = m_multi;
      // Without the old-inventory setting, several new copies always get automatic numbers.
      if (!catOldInv) m_methods[Kind::InvNumber] = C::kAutomatic;
      // Cards printed in advance: each copy's pre-printed code is typed or scanned.
      if (m_methods[Kind::MCode] == C::kAutomatic && m_config.m_Misc_CardsInAdvance)
        m_methods[Kind::MCode] = C::kPerCopy;
    }
    return;
  }
  if (old != -1) {
    // Coming from several copies, each kind not set to keep is saved as the method for several.
    for (const Kind kind : {Kind::InvNumber, Kind::Mark, Kind::MCode}) {
      if (m_methods[kind] != C::kKeep) m_multi[kind] = m_methods[kind];
    }
  }
  // An edited copy keeps its number's method; its mark and code take those of one copy.
  if (!editing) m_methods[Kind::InvNumber] = catOldInv ? m_single[Kind::InvNumber] : C::kAutomatic;
  // The mark and media code always come from the single set, even when editing.
  m_methods[Kind::Mark] = m_single[Kind::Mark];
  m_methods[Kind::MCode] = m_single[Kind::MCode];
}

void CopiesPanelModel::LoadMethods(const Methods& single, const Methods& multi) {
  m_single = single;
  m_multi = multi;
  if (m_multi[Kind::Mark] == C::kOneForAll &&
      m_config.m_Misc_MarkHandling == kModelMarksUniquePerCopy)
    m_multi[Kind::Mark] = C::kPerCopy;
  m_methods = m_single;
  // Reset so that the length is looked up again after loading.
  m_auxCodeLength = -1;
}

void CopiesPanelModel::RememberMethods() {
  // At one copy the whole current set overwrites the single set; otherwise only the kinds not set
  // to keep go to the multi set.
  if (m_count == 1) {
    m_single = m_methods;
    return;
  }
  for (const Kind kind : {Kind::InvNumber, Kind::Mark, Kind::MCode}) {
    if (m_methods[kind] != C::kKeep) m_multi[kind] = m_methods[kind];
  }
}

std::optional<QString> CopiesPanelModel::ChooseMethod(Kind kind, int16_t method) {
  const int16_t old = m_methods[kind];
  m_methods[kind] = method;
  const QString placeholder = CopyMethodChoices::Placeholder(kind, method, m_count);
  // A placeholder of the old mark method never stays behind as a mark.
  if (kind == Kind::Mark && placeholder.isEmpty() && old != C::kAutomatic && old != C::kPerCopy &&
      old != C::kKeep)
    return std::nullopt;
  return placeholder;
}

void CopiesPanelModel::TakeSharedMethods(const QString& markText, const QString& codeText) {
  m_methods[Kind::InvNumber] = C::kKeep;
  m_methods[Kind::Mark] = markText == g_strMixedValues ? C::kKeep
                          : markText.isEmpty()         ? C::kAutomatic
                                                       : C::kOneForAll;
  // A media code that is neither "*" nor empty leaves the code's method as it was.
  if (codeText == g_strMixedValues) {
    m_methods[Kind::MCode] = C::kKeep;
  } else if (codeText.isEmpty()) {
    m_methods[Kind::MCode] = C::kAutomatic;
  }
}

CopyMethodChoices::Situation CopiesPanelModel::MethodSituation() const {
  return {m_count, m_multiEdit, m_config.m_Misc_MarkHandling, m_config.m_Misc_CardsInAdvance};
}

QString CopiesPanelModel::Normalized(Kind kind, const QString& text, bool& putBack) const {
  return CopyMethodChoices::Normalized(kind, text, m_methods[kind], MethodSituation(), putBack);
}

bool CopiesPanelModel::MCodeOptionOn() const {
  return m_config.m_Misc_AuxInvCode || m_config.m_Misc_CardsInAdvance;
}

void CopiesPanelModel::UseSetFields(bool labelSet, bool cardSet) {
  m_useLabelSet = labelSet;
  m_useCardSet = cardSet;
}

const CopiesPanelModel::Field& CopiesPanelModel::FieldOf(int id) const {
  // A static empty field keeps the returned reference valid for unknown ids: empty text,
  // unregistered, value -1, null date and amount.
  static const Field kNoField;
  const auto found = m_fields.constFind(id);
  return found != m_fields.cend() ? *found : kNoField;
}

// Outside a multi-edit, "*" is ordinary text.
bool CopiesPanelModel::IsMixed(int id) const { return m_multiEdit && Text(id) == g_strMixedValues; }
