/*
 * Carries out the copies dialog's store steps on screen. CopyPanelRules decides; this code shows
 * each refusal as a notice and moves the focus to the named field through CopyPanelFields.
 * CheckPanel checks the panel, asks before a deleted status drops loans, then checks every
 * generated value. AskPerCopy walks the gathered copies in order, showing the per-copy entry until
 * each copy is accepted or the operator stops. SetFirstFocus chooses where an input starts.
 * OnStatusKillFocus hands the fields to the model before applying what leaving the status does.
 */
#include "catalogue/CopyPanelSteps.h"

#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopiesWriter.h"
#include "catalogue/CopyCodeGenerators.h"
#include "catalogue/CopyPanelFields.h"
#include "catalogue/CopyPanelGathering.h"
#include "catalogue/CopyPanelRules.h"
#include "catalogue/VMCopyEntryDlg.h"
#include "common/CodeTables.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "ui/VMDialog.h"
#include "ui/VMMessageDlg.h"

#include <QWidget>

#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace {

using Ids = CopiesDialogIds;
using Kind = CopyMethodChoices::Kind;

// LeaveStatus names the OK button as the last focus target, so its id must match the dialog's
// second OK.
static_assert(Ids::kOkButton == VMDialog::kSecondOK);

} // namespace

CopyPanelSteps::CopyPanelSteps(CopiesPanelModel& model, CopyPanelFields& fields, QWidget* owner)
    : m_model(model), m_fields(fields), m_owner(owner) {}

// Returns true when something was refused. The message is shown first, then the focus moves to the
// refused field.
bool CopyPanelSteps::Refused(const std::optional<CopyRefusal>& refusal) {
  if (!refusal) return false;
  VMMessageDlg::ShowNotice(refusal->message, m_owner);
  m_fields.Control(refusal->field)->setFocus(Qt::OtherFocusReason);
  return true;
}

void CopyPanelSteps::TellDeletedElsewhere(int deleted, int edited) {
  QString text;
  // Some copies were deleted, for example 1 of 3, and the rest were stored. When deleted reaches
  // edited, nothing was stored.
  if (deleted < edited) {
    text = QString::number(deleted) + u" der "_s + QString::number(edited) +
           (deleted == 1 ? u" Exemplare wurde"_s : u" Exemplare wurden"_s) +
           u" inzwischen an einem anderen Arbeitsplatz gelöscht. Die Änderungen der übrigen "
           u"Exemplare wurden gespeichert."_s;
  } else {
    text = (edited == 1 ? u"Das Exemplar wurde"_s : u"Die Exemplare wurden"_s) +
           u" inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre Änderungen wurden nicht "
           u"gespeichert."_s;
  }
  VMMessageDlg::ShowNotice(text, m_owner);
}

bool CopyPanelSteps::CheckPanel(CopyPanelRules& rules, Lends& lends,
                                const std::vector<EditedCopy>& edited, int32_t titleId,
                                bool& deleteLoans) {
  if (Refused(rules.CheckPanel(m_model, edited, titleId))) return false;
  if (CopyPanelRules::TakesLoans(m_model, edited, lends)) {
    VMMessageDlg question(
        m_model.MultiEdit()
            ? u"Ein oder mehrere der Exemplare ist/sind noch an einen Benutzer ausgeliehen. Wenn "
              u"Sie den Status auf 'gelöscht' setzen, werden die Ausleihen ebenfalls gelöscht."_s
            : u"Das Exemplar ist noch an einen Benutzer ausgeliehen. Wenn Sie den Status auf "
              u"'gelöscht' setzen, wird die Ausleihe ebenfalls gelöscht."_s,
        u"Abbruch"_s, u"OK"_s, QString(), m_owner);
    // Button 2 is "OK". Any other answer returns the focus to the status field and stores nothing.
    if (question.DoModal() != 2) {
      m_fields.Control(Ids::kStatusEdit)->setFocus(Qt::OtherFocusReason);
      return false;
    }
    // This is the only place deleteLoans is set, and it is never cleared here.
    deleteLoans = true;
  }
  // Every generated value is checked before anything is gathered.
  return !Refused(rules.CheckGeneratedValues(m_model, edited, titleId));
}

bool CopyPanelSteps::AskPerCopy(CopyPanelRules& rules, const std::vector<EditedCopy>& edited,
                                int32_t titleId, std::vector<GatheredCopy>& copies) {
  const CopyPanelGathering::Asked asked = CopyPanelGathering::AskedPerCopy(m_model, edited);
  if (!asked.Any()) return true;
  // Copies are asked in list order, so each entry is checked against the ones accepted before it.
  for (size_t index = 0; index < copies.size(); ++index) {
    switch (AskCopy(rules, asked, static_cast<int32_t>(index), edited, titleId, copies)) {
      case EntryAnswer::Accepted:
        break;
      case EntryAnswer::WriteEarlier:
        // Stopping at copy index keeps copies 0 to index - 1. Stopping at the third copy keeps
        // two.
        copies.resize(index);
        return !copies.empty();
      case EntryAnswer::WriteNothing:
        return false;
    }
  }
  return true;
}

CopyPanelSteps::EntryAnswer
CopyPanelSteps::AskCopy(CopyPanelRules& rules, const CopyPanelGathering::Asked& asked,
                        int32_t index, const std::vector<EditedCopy>& edited, int32_t titleId,
                        std::vector<GatheredCopy>& copies) {
  const auto count = static_cast<int32_t>(copies.size());
  const EditedCopy* copy = edited.empty() ? nullptr : &edited[static_cast<size_t>(index)];
  GatheredCopy& value = copies[static_cast<size_t>(index)];
  // earlier is a view into copies. The vector is not resized while this view is in use.
  const std::span<const GatheredCopy> earlier(copies.data(), static_cast<size_t>(index));
  // An automatic number shows the one it will most likely get.
  CopyEntryValues entry{
      asked.number ? QString() : QString::number(value.year),
      asked.number
          ? QString()
          : QString::number(value.autoNumber
                                ? int64_t{m_model.Settings().m_Misc_NextAutoInvNumber} + index
                                : int64_t{value.number}),
      value.mark,
      value.mcode,
      asked.number,
      asked.mark,
      asked.code};
  // After a refusal the dialog is built again with the last typed values, so the operator corrects
  // them instead of retyping.
  for (;;) {
    VMCopyEntryDlg dialog(static_cast<int16_t>(index), static_cast<int16_t>(count), entry.year,
                          entry.number, entry.mark, entry.mcode, asked.number, asked.mark,
                          asked.code, m_model.AuxCodeLength(), m_owner);
    if (dialog.DoModal() != IDOK) {
      // Cancelling the first copy writes nothing. For a later copy, the operator chooses whether
      // to write the accepted ones, with button 2 meaning "Ja".
      if (index == 0) return EntryAnswer::WriteNothing;
      VMMessageDlg question(u"Sollen die Exemplare, für die die Eingaben bereits akzeptiert "
                            u"wurden, eingetragen werden ?"_s,
                            u"Nein"_s, u"Ja"_s, QString(), m_owner);
      return question.DoModal() == 2 ? EntryAnswer::WriteEarlier : EntryAnswer::WriteNothing;
    }
    entry.year = dialog.InvYear().trimmed();
    entry.number = dialog.InvNumber().trimmed();
    entry.mark = dialog.Mark().trimmed();
    entry.mcode = dialog.MCode().trimmed();
    if (const auto refusal = rules.CheckEntry(m_model, entry, copy, earlier, titleId)) {
      VMMessageDlg::ShowNotice(refusal->message, m_owner);
      continue;
    }
    // Only the asked values overwrite the gathered ones. The year has already passed the
    // 1900-to-current-year rule, so toShort keeps it.
    if (asked.number) {
      value.year = entry.year.toShort();
      CopyCodeGenerators::ParseInvNumber(entry.number, value.number);
    }
    if (asked.mark) value.mark = entry.mark;
    if (asked.code) value.mcode = entry.mcode;
    return EntryAnswer::Accepted;
  }
}

void CopyPanelSteps::SetFirstFocus(bool editing) {
  const ConfigRecords& config = m_model.Settings();
  // A new input starts at the count field. An edit starts at the media code, then the number, then
  // the mark, then the first purchase field that is switched on, then owner or location.
  int target = Ids::kCountEdit;
  if (editing) {
    const int16_t numberMethod = m_model.Method(Kind::InvNumber);
    if (m_model.MCodeOptionOn()) {
      target = Ids::kMCodeEdit;
    } else if (config.m_Misc_CatOldInv) {
      target = numberMethod == CopyMethodChoices::kOneForAll ||
                       numberMethod == CopyMethodChoices::kGenerator
                   ? Ids::kInvYearEdit
                   : Ids::kInvNumberText;
    } else if (config.m_Inv_Mark) {
      // The mark prefix gets the focus only when the generator applies to more than one copy.
      target = m_model.Count() > 1 && m_model.Method(Kind::Mark) == CopyMethodChoices::kGenerator
                   ? Ids::kMarkPrefixEdit
                   : Ids::kMarkEdit;
    } else {
      const struct {
        bool on;
        int id;
      } order[] = {{config.m_Inv_Acquisition, Ids::kAcquisitionEdit},
                   {config.m_Inv_Dealer, Ids::kDealerEdit},
                   {config.m_Inv_BillNumber, Ids::kBillNumberEdit},
                   {config.m_Inv_BillDate, Ids::kBillDateEdit},
                   {config.m_Inv_Price, Ids::kPriceEdit},
                   {config.m_Inv_PricePaid, Ids::kPricePaidEdit},
                   {config.m_Inv_Tax, Ids::kTaxEdit}};
      // This is the fallback for when none of the purchase fields in order is switched on.
      target = config.m_Inv_Owner ? Ids::kOwnerEdit : Ids::kLocationEdit;
      for (const auto& field : order) {
        if (field.on) {
          target = field.id;
          break;
        }
      }
    }
  }
  m_fields.Control(target)->setFocus(Qt::OtherFocusReason);
}

void CopyPanelSteps::OnStatusKillFocus(std::optional<int> newFocus) {
  // The typed fields go to the model first, because LeaveStatus reads the status and the
  // registrations from it.
  m_fields.HandOver(m_model);
  const std::optional<StatusFieldChange> change = CopyPanelRules::LeaveStatus(m_model, newFocus);
  if (!change) return;
  if (change->deleted) {
    // The lendable field is set to the code-0 name with slot value 0, then closed.
    m_fields.SetText(Ids::kLendableEdit, CodeText(YesNoNames, 0));
    m_fields.SetSlotValue(Ids::kLendableEdit, 0);
    m_fields.Control(Ids::kLendableEdit)->setEnabled(false);
    for (const int id : Ids::kDismissalFields)
      m_fields.Control(id)->setEnabled(true);
  } else {
    // Any status other than deleted empties the dismissal fields and resets their slots, so the
    // closed fields hold no value.
    for (const int id : Ids::kDismissalFields) {
      m_fields.Control(id)->setEnabled(false);
      m_fields.SetText(id, QString());
      m_fields.ResetSlot(id);
    }
    m_fields.Control(Ids::kLendableEdit)->setEnabled(true);
  }
  // The focus goes to the first target that is visible and enabled. If none is, it stays where it
  // went.
  for (const int id : change->focusOrder) {
    QWidget* target = m_fields.Control(id);
    if (target->isVisible() && target->isEnabled()) {
      target->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}
