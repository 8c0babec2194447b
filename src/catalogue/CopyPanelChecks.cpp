/*
 * Checks the copies panel before anything is gathered, in a fixed order. First come the typed
 * inventory number, the mark generator's prefix and counter, the typed mark and the media code.
 * Then the tax value and the required location, status, lendable and label-set fields, then the
 * question about loans when edited copies get status 2. Last, every value the active generators
 * will produce is checked copy by copy. Each check either passes or refuses through Refuse or
 * Notice, which move the focus to the field at fault, and CheckPanel returns at the first refusal,
 * so no later check runs.
 */
#include "catalogue/CopyPanelChecks.h"

#include "catalogue/CopyCodeGenerators.h"
#include "catalogue/CopyValueChecks.h"
#include "catalogue/VMCopiesDlg.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "common/TextHelpers.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Lends.h"
#include "ui/VMMessageDlg.h"

using namespace Qt::StringLiterals;

// Only in multi-edit can a field show the mixed-values text. Such a field is passed over by the
// required-field checks because the copies keep their own values.
bool CopyPanelChecks::IsMixed(int editId) const {
  return g_bMultiEdit && m_dlg.FieldText(editId) == g_strMixedValues;
}

// A check result of 0 passes; any other value refuses and only moves the focus here. It returns
// true on refusal so callers can write "if (Refuse(...)) return false".
bool CopyPanelChecks::Refuse(int16_t result, int focusId) {
  if (result == 0) return false;
  m_dlg.GetDlgItem(focusId)->setFocus(Qt::OtherFocusReason);
  return true;
}

// Returns false so a check can refuse with "return Notice(...)".
bool CopyPanelChecks::Notice(const QString& text, int focusId) {
  VMMessageDlg::ShowNotice(text, &m_dlg);
  m_dlg.GetDlgItem(focusId)->setFocus(Qt::OtherFocusReason);
  return false;
}

// New copies have no edited entries, so copyId is -1, oldNumber is empty and the count comes from
// m_nCount. When editing, the count is the number of edited copies, and the first copy's id and
// number serve the single-value checks.
bool CopyPanelChecks::CheckPanel(const std::vector<EditedCopy>& edited, bool& deleteLoans) {
  const ConfigRecords& config = *g_pConfigSet;
  const int32_t copyId = edited.empty() ? -1 : edited.front().invId;
  const QString oldNumber = edited.empty() ? QString() : QString::number(edited.front().number);
  const int32_t title = m_dlg.m_pBooks->GetBookID();
  const int32_t count = edited.empty() ? m_dlg.m_nCount : static_cast<int32_t>(edited.size());
  const bool several = count > 1;
  // Method 3 is the generator. The number generator counts with any count, while the mark and code
  // generators count only for several copies.
  const bool numberGenerator = m_dlg.m_nInvNumMethod == 3;
  // For one copy the mark and code fields are taken as typed, whatever the method.
  const bool markGenerator = config.m_Inv_Mark && several && m_dlg.m_nMarkMethod == 3;
  const bool codeOption = m_dlg.MCodeOptionOn();
  const bool codeGenerator = codeOption && several && m_dlg.m_nMCodeMethod == 3;
  const QString year = m_dlg.FieldText(VMCopiesDlg::kInvYearEdit);
  const QString number = m_dlg.FieldText(VMCopiesDlg::kInvNumberEdit);
  const QString counter = m_dlg.FieldText(VMCopiesDlg::kMarkCounterEdit);
  const QString code = m_dlg.FieldText(VMCopiesDlg::kMCodeEdit);

  // For the generator this checks the start value; the loop at the end checks each later value.
  if ((m_dlg.m_nInvNumMethod == 1 || numberGenerator) &&
      Refuse(m_dlg.CheckInvNumber(year, number, copyId, oldNumber), VMCopiesDlg::kInvYearEdit))
    return false;
  if (markGenerator) {
    if (m_dlg.FieldText(VMCopiesDlg::kMarkPrefixEdit).isEmpty() || counter.isEmpty())
      return Notice(u"Wenn Sie die Option 'Signatur-Generator' auswählen, müssen Sie auch ein "
                    u"Prefix und einen Zählerstartwert eingeben !"_s,
                    VMCopiesDlg::kMarkPrefixEdit);
    // The counter must reach its last value, count - 1 steps on. With 5 copies the counter is
    // formatted 4 steps on, and kInvalid there refuses the start value.
    if (CopyCodeGenerators::FormatMarkCounter(counter, count - 1) == CopyCodeGenerators::kInvalid)
      return Notice(u"Der Zählerstartwert für den Signatur-Generator ist ungültig, da der letzte "
                    u"Wert über das 'z' hinaus geht."_s,
                    VMCopiesDlg::kMarkCounterEdit);
  }
  // The typed mark is checked for a single copy or for method 1. With several copies under another
  // method nothing is typed to check.
  if (config.m_Inv_Mark && (!several || m_dlg.m_nMarkMethod == 1) &&
      Refuse(m_dlg.CheckMark(m_dlg.FieldText(VMCopiesDlg::kMarkEdit), copyId, title),
             VMCopiesDlg::kMarkEdit))
    return false;
  if (codeOption) {
    if (codeGenerator && code.isEmpty())
      return Notice(u"Wenn Sie die Option 'Mediencode-Generator' auswählen, müssen Sie auch einen "
                    u"Zählerstartwert eingeben !"_s,
                    VMCopiesDlg::kMCodeEdit);
    // -1 marks the stored foreign-code length as not yet fetched. It is then kept in
    // m_nAuxCodeLength, so the lookup happens once, and never while g_bTerminatingSpace is set.
    if (!g_bTerminatingSpace && m_dlg.m_nAuxCodeLength == -1)
      m_dlg.m_nAuxCodeLength = m_dlg.m_pChecks->StoredForeignCodeLength();
    // One copy checks the typed code; the generator checks its start value here and the rest in
    // the loop.
    if ((!several || codeGenerator) &&
        Refuse(m_dlg.CheckMediaCodes(code, copyId), VMCopiesDlg::kMCodeEdit))
      return false;
  }
  if (config.m_Inv_Tax && !IsMixed(VMCopiesDlg::kTaxEdit)) {
    const QString tax = m_dlg.FieldText(VMCopiesDlg::kTaxEdit);
    // Empty passes. Any text that converts to 0.0 is refused, "0" included.
    if (!tax.isEmpty() && StrToDouble(tax) == 0.0)
      return Notice(u"Geben Sie einen gültigen Wert für die enthaltene Mehrwertsteuer ein !"_s,
                    VMCopiesDlg::kTaxEdit);
  }
  // SlotValue is below 0 when nothing is chosen.
  if (config.m_Inv_Location && m_dlg.SlotValue(VMCopiesDlg::kLocationEdit) < 0 &&
      !IsMixed(VMCopiesDlg::kLocationEdit))
    return Notice(u"Sie müssen den Standort angeben !"_s, VMCopiesDlg::kLocationEdit);
  // Status is required only where its field is registered; an unregistered field's SlotValue is -1
  // and would otherwise always refuse.
  if (m_dlg.SlotOfField(VMCopiesDlg::kStatusEdit) >= 0 &&
      m_dlg.SlotValue(VMCopiesDlg::kStatusEdit) < 0 && !IsMixed(VMCopiesDlg::kStatusEdit))
    return Notice(u"Sie müssen den Status des Exemplars angeben !"_s, VMCopiesDlg::kStatusEdit);
  if (config.m_Inv_Lendable && m_dlg.SlotValue(VMCopiesDlg::kLendableEdit) < 0 &&
      !IsMixed(VMCopiesDlg::kLendableEdit))
    return Notice(u"Sie müssen angeben, ob das Exemplar ausleihbar ist !"_s,
                  VMCopiesDlg::kLendableEdit);
  if (m_dlg.m_nMode == VMCopiesDlg::kNew && m_dlg.m_bUseLabelSet &&
      m_dlg.SlotValue(VMCopiesDlg::kLabelSetEdit) < 0)
    return Notice(u"Sie müssen ein Karten-Set zum Drucken der Etiketten auswählen !"_s,
                  VMCopiesDlg::kLabelSetEdit);

  // Setting status 2 on copies that still have loans needs the operator's consent. The question
  // comes at the first edited copy found with a loan; any answer other than 2 refuses, otherwise
  // deleteLoans is set and the loop stops, so it is asked at most once.
  if (m_dlg.m_nMode == VMCopiesDlg::kEdit && !IsMixed(VMCopiesDlg::kStatusEdit) &&
      m_dlg.SlotValue(VMCopiesDlg::kStatusEdit) == 2) {
    m_dlg.m_pLends->SelectAllLends();
    for (const EditedCopy& copy : edited) {
      if (!m_dlg.m_pLends->FindInv(copy.invId)) continue;
      VMMessageDlg question(
          g_bMultiEdit
              ? u"Ein oder mehrere der Exemplare ist/sind noch an einen Benutzer ausgeliehen. Wenn "
                u"Sie den Status auf 'gelöscht' setzen, werden die Ausleihen ebenfalls gelöscht."_s
              : u"Das Exemplar ist noch an einen Benutzer ausgeliehen. Wenn Sie den Status auf "
                u"'gelöscht' setzen, wird die Ausleihe ebenfalls gelöscht."_s,
          u"Abbruch"_s, u"OK"_s, QString(), &m_dlg);
      if (question.DoModal() != 2) {
        m_dlg.GetDlgItem(VMCopiesDlg::kStatusEdit)->setFocus(Qt::OtherFocusReason);
        return false;
      }
      deleteLoans = true;
      break;
    }
  }

  // Every generated value is checked before anything is gathered.
  if (!numberGenerator && !markGenerator && !codeGenerator) return true;
  // start stays 0 unless ParseInvNumber fills it from the number field.
  int32_t start = 0;
  CopyCodeGenerators::ParseInvNumber(number, start);
  const QString prefix = m_dlg.FieldText(VMCopiesDlg::kMarkPrefixEdit);
  const QString postfix = m_dlg.FieldText(VMCopiesDlg::kMarkPostfixEdit);
  // With start 100 and 3 copies, the numbers 100, 101 and 102 are checked. The sum is taken in 64
  // bits so start + i cannot overflow int32_t.
  for (int32_t i = 0; i < count; ++i) {
    // New copies are checked with id -1 and no old number.
    const EditedCopy* copy = edited.empty() ? nullptr : &edited[static_cast<size_t>(i)];
    const int32_t id = copy != nullptr ? copy->invId : -1;
    const QString old = copy != nullptr ? QString::number(copy->number) : QString();
    if (numberGenerator &&
        Refuse(m_dlg.CheckInvNumber(year, QString::number(int64_t{start} + i), id, old),
               VMCopiesDlg::kInvYearEdit))
      return false;
    // Copy i's mark is the prefix, the counter formatted i steps on, and the postfix; a refusal
    // focuses the prefix.
    if (markGenerator &&
        Refuse(m_dlg.CheckMark(prefix + CopyCodeGenerators::FormatMarkCounter(counter, i) + postfix,
                               id, title),
               VMCopiesDlg::kMarkPrefixEdit))
      return false;
    // Copy i's code is the start code incremented by i.
    if (codeGenerator &&
        Refuse(m_dlg.CheckMediaCodes(CopyCodeGenerators::IncrementCodeText(code, i), id),
               VMCopiesDlg::kMCodeEdit))
      return false;
  }
  return true;
}
