/*
 * Decides whether the copies panel may store. Each rule turns a typed or generated inventory
 * number, shelf mark or media code into a numbered result with the operator's message. CheckPanel,
 * CheckGeneratedValues and CheckEntry turn those results into a CopyRefusal that names the field
 * to focus. The uniqueness lookups share one copies object, made on first use by AnyCopy, which
 * asks whether any stored copy matches a condition. In CopyPanelSteps, CheckPanel runs on the
 * panel's own fields, CheckGeneratedValues then walks every copy a generator would produce, and
 * CheckEntry checks one per-copy entry. LeaveStatus and TakesLoans read only the model and the
 * loans, so they are static.
 */
#include "catalogue/CopyPanelRules.h"

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopyCodeGenerators.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/SettingsFile.h"
#include "common/TaxRate.h"
#include "common/TextHelpers.h"
#include "data/engine/SqlLiterals.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The earliest year an inventory number may carry. The latest is the current year, so 1899 or next
// year both get refusal 1.
constexpr int kFirstInvYear = 1900;
// "-" and six digits.
constexpr qsizetype kChecksOwnCodeLength = 7;
// The status value that counts as deleted. It decides whether TakesLoans asks about loans and
// whether LeaveStatus closes "ausleihbar" or the dismissal fields.
constexpr int16_t kRulesDeletedStatus = 2;

using Kind = CopyMethodChoices::Kind;
using Ids = CopiesDialogIds;

// The fields the tab order reaches after the dismissal fields.
constexpr std::array<int, 6> kAfterDismissalFields{Ids::kCommentsEdit,  Ids::kVariable1Edit,
                                                   Ids::kVariable2Edit, Ids::kCountEdit,
                                                   Ids::kLabelSetEdit,  Ids::kCardSetEdit};

// A rule's refusal, at the field.
std::optional<CopyRefusal> RefusedAt(const CopyCheckResult& result, int field) {
  // Any nonzero code is a refusal. Only its message and the field to focus are kept; the numeric
  // code is dropped.
  if (result.Accepted()) return std::nullopt;
  return CopyRefusal{result.message, field};
}

} // namespace

// The settings are held by reference, so they must outlive the rules. The copies object is not
// made here but on the first AnyCopy.
CopyPanelRules::CopyPanelRules(Database* db, const ConfigRecords& config)
    : m_pDatabase(db), m_config(config) {}

// Defined here, where Invs is a complete type, so the unique_ptr can delete it.
CopyPanelRules::~CopyPanelRules() = default;

bool CopyPanelRules::AnyCopy(const QString& condition) {
  // Made at the first check: opening the copies object counts every copy.
  if (!m_pInvs) m_pInvs = std::make_unique<Invs>(m_pDatabase);
  // Any positive result from Find means at least one copy matches. Every condition passed here
  // begins with " AND ".
  return m_pInvs->Find(condition, -1, QString()) > 0;
}

CopyCheckResult CopyPanelRules::CheckInvNumber(const QString& year, const QString& number,
                                               int32_t copyId, const QString& oldNumber) {
  bool yearOk = false;
  // A year that IsInteger refuses or toInt cannot read leaves yearOk false. So "19a5" or an empty
  // year gets code 1 before any range test.
  const int yearValue = IsInteger(year, false) ? year.toInt(&yearOk) : 0;
  // A year is accepted from 1900 through the current year. A two-digit "99" reads as 99 and is
  // refused.
  if (!yearOk || yearValue < kFirstInvYear || yearValue > GetToday(false).GetYear())
    return {1, u"Die Jahreszahl der Inventarnummer muß vierstellig angegeben werden und kann nicht "
               u"vor 1900 oder in der Zukunft liegen."_s};
  // Digits beyond 32 bits would be read as some other copy's number: refused like no number.
  int32_t value = 0;
  if (!CopyCodeGenerators::ParseInvNumber(number, value))
    return {2, u"Bitte geben Sie eine Inventarnummer ein."_s};
  // Numbers at or above the first automatic number belong to the automatic range. Only an edited
  // copy that keeps its number unchanged passes. Example: the first automatic number is 50000 and
  // the edited copy has 50012. Keeping "50012" passes, but typing "50013" gets code 3. A new copy
  // has an empty oldNumber and is always refused in that range.
  if (value >= m_config.m_Misc_FirstAutoInvNumber && (oldNumber.isEmpty() || number != oldNumber))
    return {3,
            u"TAVIK verwaltet die Inventarnummern ab "_s +
                QString::number(m_config.m_Misc_FirstAutoInvNumber) +
                u" selbständig. Korrigieren Sie Ihre Eingabe oder wählen Sie 'automatisch' an."_s};
  // The checked copy's own id is left out, so an unchanged number does not collide with itself.
  // With -1 for a new copy, every stored copy with that number counts.
  if (AnyCopy(u" AND InvsTab.InvNumber="_s + QString::number(value) + u" AND InvsTab.InvID<>"_s +
              QString::number(copyId)))
    return {4,
            u"Es existiert bereits ein Medienexemplar mit der Inventarnummer "_s + number + u'.'};
  return {};
}

CopyCheckResult CopyPanelRules::CheckMark(const QString& mark, int32_t copyId, int32_t titleId) {
  // An empty mark is never looked up, so any number of copies may go without a mark.
  if (mark.isEmpty()) return {};
  // The mark is quoted as an SQL literal, so a quote inside it compares as an ordinary character.
  const QString sameMark = u" AND InvsTab.Mark="_s + SqlLiterals::Quote(mark);
  // Handling 2 makes a mark unique per copy. Handling 1 lets copies of the same title share it.
  // Any other value checks nothing.
  switch (m_config.m_Misc_MarkHandling) {
    case 2:
      if (AnyCopy(sameMark + u" AND InvsTab.InvID<>"_s + QString::number(copyId)))
        return {2,
                u"Die Signatur '"_s + mark + u"' ist bereits einem Medienexemplar zugeordnet !"_s};
      return {};
    case 1:
      // Only copies of other titles count here, so a second copy of this title may carry the same
      // mark.
      if (AnyCopy(sameMark + u" AND InvsTab.BookID<>"_s + QString::number(titleId)))
        return {3, u"Die Signatur '"_s + mark +
                       u"' ist bereits einem Exemplar eines anderen Medientitels zugeordnet !"_s};
      return {};
    default:
      return {};
  }
}

CopyCheckResult CopyPanelRules::CheckMediaCodes(const QString& code, int32_t copyId,
                                                int16_t auxCodeLength) {
  // An empty code is refused only when cards are printed in advance. Otherwise it passes without a
  // lookup.
  if (code.isEmpty()) {
    if (m_config.m_Misc_CardsInAdvance)
      return {4, u"Sie müssen den/die Mediencode(s) eingeben !"_s};
    return {};
  }
  // A leading '-' marks an own code from pre-printed labels. Such a code is accepted only when
  // cards are printed in advance.
  if (code.startsWith(u'-')) {
    if (!m_config.m_Misc_CardsInAdvance)
      return {5, u"Es dürfen nur Fremd-Mediencodes eingegeben werden. Fremd-Mediencodes dürfen "
                 u"nicht mit einem '-' beginnen."_s};
    // The form is '-' and exactly six digits. "-000123" passes this test, while "-12345" and
    // "-12a456" get code 6.
    if (code.size() != kChecksOwnCodeLength || !IsInteger(QStringView(code).mid(1), false))
      return {6, u"Geben Sie "_s +
                     (m_config.m_Misc_AuxInvCode ? u"entweder einen Fremd-Mediencode oder "_s
                                                 : QString()) +
                     u"einen TAVIK-eigenen Mediencode ein."_s};
    const int32_t number = code.mid(1).toInt();
    // Only codes already issued are accepted. With 500 as the next code, "-000499" passes, while
    // "-000500" and "-000000" get code 7.
    if (number < 1 || number >= m_config.m_Misc_NextMCode)
      return {7, code + u" ist kein gültiger Mediencode. Geben bzw. scannen Sie hier nur Codes von "
                        u"im voraus gedruckten Etiketten ein."_s};
  } else {
    // Without a leading '-' the code counts as foreign. Foreign codes are allowed only when they
    // are switched on.
    if (!m_config.m_Misc_AuxInvCode)
      return {8, u"Es dürfen nur TAVIK-eigene Mediencodes eingegeben werden."_s};
    if (code.contains(u' ')) return {1, u"Fremd-Mediencodes dürfen keine Leerzeichen enthalten."_s};
    // Once a length is known (above 0), every foreign code must have it; -1 lets any length pass.
    // With a length of 8, "1234567" gets code 2.
    if (auxCodeLength > 0 && code.size() != auxCodeLength)
      return {2, u"Es dürfen nur "_s + QString::number(auxCodeLength) +
                     u"-stellige Fremd-Mediencodes eingegeben werden, da bereits ein oder mehrere "
                     u"solche eingegeben wurden."_s};
  }
  // Own and foreign codes both end in the same uniqueness lookup, with the checked copy left out.
  if (AnyCopy(u" AND InvsTab.MCode="_s + SqlLiterals::Quote(code) + u" AND InvsTab.InvID<>"_s +
              QString::number(copyId)))
    return {3, u"Es existiert bereits ein Medienexemplar mit dem Mediencode "_s + code + u'.'};
  return {};
}

int16_t CopyPanelRules::StoredForeignCodeLength() {
  // Any stored code that is not empty and does not start with '-' counts as foreign. -1 means none
  // is stored, so CheckMediaCodes imposes no length.
  if (!AnyCopy(u" AND Len(MCode)>0 AND Left(MCode,1)<>'-'"_s)) return -1;
  // After a match, the copies object reads the code of the copy it found. Other foreign codes are
  // not compared with it.
  return static_cast<int16_t>(m_pInvs->GetMCode().size());
}

std::optional<CopyRefusal> CopyPanelRules::CheckPanel(CopiesPanelModel& model,
                                                      const std::vector<EditedCopy>& edited,
                                                      int32_t titleId) {
  // Only the first edited copy's id and number take part. For new copies these are -1 and an empty
  // old number, so the automatic range refuses a typed number.
  const int32_t copyId = edited.empty() ? -1 : edited.front().invId;
  const QString oldNumber = edited.empty() ? QString() : QString::number(edited.front().number);
  // With one copy, every field is checked as typed and the generator methods play no part.
  const bool several = model.CopiesOfStore(edited) > 1;
  const int16_t numberMethod = model.Method(Kind::InvNumber);
  // For one copy the mark and code fields are taken as typed, whatever the method.
  const bool markGenerator =
      m_config.m_Inv_Mark && several && model.Method(Kind::Mark) == CopyMethodChoices::kGenerator;
  const bool codeOption = model.MCodeOptionOn();
  const bool codeGenerator =
      codeOption && several && model.Method(Kind::MCode) == CopyMethodChoices::kGenerator;
  const QString counter = model.Text(Ids::kMarkCounterEdit);
  const QString code = model.Text(Ids::kMCodeEdit);

  // A typed number is checked here only when it stands for all copies or starts the generator. The
  // generator's later numbers are checked in CheckGeneratedValues. A refusal focuses the year
  // field.
  if (numberMethod == CopyMethodChoices::kOneForAll ||
      numberMethod == CopyMethodChoices::kGenerator) {
    if (auto refusal = RefusedAt(CheckInvNumber(model.Text(Ids::kInvYearEdit),
                                                model.Text(Ids::kInvNumberEdit), copyId, oldNumber),
                                 Ids::kInvYearEdit))
      return refusal;
  }
  if (markGenerator) {
    if (model.Text(Ids::kMarkPrefixEdit).isEmpty() || counter.isEmpty())
      return CopyRefusal{u"Wenn Sie die Option 'Signatur-Generator' auswählen, müssen Sie auch ein "
                         u"Prefix und einen Zählerstartwert eingeben !"_s,
                         Ids::kMarkPrefixEdit};
    // The last copy's counter is the start advanced by count - 1 steps. With five copies, step 4
    // must still be valid, or the start is refused.
    if (CopyCodeGenerators::FormatMarkCounter(counter, model.CopiesOfStore(edited) - 1) ==
        CopyCodeGenerators::kInvalid)
      return CopyRefusal{u"Der Zählerstartwert für den Signatur-Generator ist ungültig, da der "
                         u"letzte Wert über das 'z' hinaus geht."_s,
                         Ids::kMarkCounterEdit};
  }
  // The typed mark is checked when it is the only mark, either for one copy or as one mark for all
  // copies.
  if (m_config.m_Inv_Mark &&
      (!several || model.Method(Kind::Mark) == CopyMethodChoices::kOneForAll)) {
    if (auto refusal =
            RefusedAt(CheckMark(model.Text(Ids::kMarkEdit), copyId, titleId), Ids::kMarkEdit))
      return refusal;
  }
  if (codeOption) {
    if (codeGenerator && code.isEmpty())
      return CopyRefusal{u"Wenn Sie die Option 'Mediencode-Generator' auswählen, müssen Sie auch "
                         u"einen Zählerstartwert eingeben !"_s,
                         Ids::kMCodeEdit};
    // The lookup runs while the model still holds -1. When no foreign code is stored, the result
    // is -1 again, so the next check looks again.
    if (!g_bTerminatingSpace && model.AuxCodeLength() == -1)
      model.SetAuxCodeLength(StoredForeignCodeLength());
    // Here only a single typed code or a generator's start is checked. The generator's later codes
    // are checked in CheckGeneratedValues.
    if (!several || codeGenerator) {
      if (auto refusal =
              RefusedAt(CheckMediaCodes(code, copyId, model.AuxCodeLength()), Ids::kMCodeEdit))
        return refusal;
    }
  }
  if (m_config.m_Inv_Tax && !model.IsMixed(Ids::kTaxEdit)) {
    const QString tax = model.Text(Ids::kTaxEdit);
    // A tax text that TaxRate::Value reads as 0.0 is refused. An empty field passes, and so does a
    // multi-edit showing "*" (skipped above).
    if (!tax.isEmpty() && TaxRate::Value(tax) == 0.0)
      return CopyRefusal{u"Geben Sie einen gültigen Wert für die enthaltene Mehrwertsteuer ein !"_s,
                         Ids::kTaxEdit};
  }
  // A field that must be filled and holds no chosen value; "*" in a multi-edit passes.
  const auto missing = [&model](int field) {
    // A value below 0 means nothing was chosen in the field.
    return model.Value(field) < 0 && !model.IsMixed(field);
  };
  if (m_config.m_Inv_Location && missing(Ids::kLocationEdit))
    return CopyRefusal{u"Sie müssen den Standort angeben !"_s, Ids::kLocationEdit};
  if (model.IsRegistered(Ids::kStatusEdit) && missing(Ids::kStatusEdit))
    return CopyRefusal{u"Sie müssen den Status des Exemplars angeben !"_s, Ids::kStatusEdit};
  if (m_config.m_Inv_Lendable && missing(Ids::kLendableEdit))
    return CopyRefusal{u"Sie müssen angeben, ob das Exemplar ausleihbar ist !"_s,
                       Ids::kLendableEdit};
  // A label set is needed only for a new store that prints labels. A "*" does not let this field
  // pass.
  if (model.Mode() == Ids::kNew && model.UsesLabelSet() && model.Value(Ids::kLabelSetEdit) < 0)
    return CopyRefusal{u"Sie müssen ein Karten-Set zum Drucken der Etiketten auswählen !"_s,
                       Ids::kLabelSetEdit};
  return std::nullopt;
}

std::optional<StatusFieldChange> CopyPanelRules::LeaveStatus(const CopiesPanelModel& model,
                                                             std::optional<int> newFocus) {
  // Moving into the pick tree, or leaving a multi-edit status at "*", changes nothing at all.
  if (newFocus == Ids::kPickTree || model.Text(Ids::kStatusEdit) == g_strMixedValues)
    return std::nullopt;
  StatusFieldChange change;
  change.deleted = model.Value(Ids::kStatusEdit) == kRulesDeletedStatus;
  // Only where the tab order went past the dismissal fields does the focus come back to them.
  if (newFocus && std::find(kAfterDismissalFields.begin(), kAfterDismissalFields.end(),
                            *newFocus) == kAfterDismissalFields.end())
    return change;
  // The settings come from the model, since this method is static and has no m_config.
  const ConfigRecords& config = model.Settings();
  // A deleted copy leaves "ausleihbar" closed, so that field is not offered the focus.
  if (!change.deleted && model.IsRegistered(Ids::kLendableEdit))
    change.focusOrder.push_back(Ids::kLendableEdit);
  for (const int id : Ids::kDismissalFields) {
    if (model.IsRegistered(id)) change.focusOrder.push_back(id);
  }
  if (config.m_Inv_Var1) change.focusOrder.push_back(Ids::kVariable1Edit);
  if (config.m_Inv_Var2) change.focusOrder.push_back(Ids::kVariable2Edit);
  if (config.m_Inv_Comments) change.focusOrder.push_back(Ids::kCommentsEdit);
  // OK comes last, so the caller falls back to it when no field before it is shown and enabled.
  change.focusOrder.push_back(Ids::kOkButton);
  return change;
}

bool CopyPanelRules::TakesLoans(const CopiesPanelModel& model,
                                const std::vector<EditedCopy>& edited, Lends& lends) {
  // Loans can be taken only by an edit that sets every edited copy to deleted. A mixed status or a
  // new store never takes loans.
  if (model.Mode() != Ids::kEdit || model.IsMixed(Ids::kStatusEdit) ||
      model.Value(Ids::kStatusEdit) != kRulesDeletedStatus)
    return false;
  // All loans are selected first, so FindInv can search them for each edited copy. One lent copy
  // is enough.
  lends.SelectAllLends();
  return std::any_of(edited.begin(), edited.end(),
                     [&lends](const EditedCopy& copy) { return lends.FindInv(copy.invId); });
}

std::optional<CopyRefusal>
CopyPanelRules::CheckGeneratedValues(const CopiesPanelModel& model,
                                     const std::vector<EditedCopy>& edited, int32_t titleId) {
  const int32_t count = model.CopiesOfStore(edited);
  const bool several = count > 1;
  const bool numberGenerator = model.Method(Kind::InvNumber) == CopyMethodChoices::kGenerator;
  const bool markGenerator =
      m_config.m_Inv_Mark && several && model.Method(Kind::Mark) == CopyMethodChoices::kGenerator;
  const bool codeGenerator = model.MCodeOptionOn() && several &&
                             model.Method(Kind::MCode) == CopyMethodChoices::kGenerator;
  // With no generator chosen there is nothing to walk.
  if (!numberGenerator && !markGenerator && !codeGenerator) return std::nullopt;
  const QString year = model.Text(Ids::kInvYearEdit);
  int32_t start = 0;
  // The parse result is not checked here. CheckPanel, which CopyPanelSteps runs before this,
  // refuses an unreadable start. A failed parse leaves start at 0.
  CopyCodeGenerators::ParseInvNumber(model.Text(Ids::kInvNumberEdit), start);
  const QString prefix = model.Text(Ids::kMarkPrefixEdit);
  const QString counter = model.Text(Ids::kMarkCounterEdit);
  const QString postfix = model.Text(Ids::kMarkPostfixEdit);
  const QString code = model.Text(Ids::kMCodeEdit);
  // Copy i gets the start plus i as its number, counter step i as its mark and the code advanced i
  // times. Start 1200 with three copies checks 1200, 1201 and 1202. The first refusal stops the
  // walk.
  for (int32_t i = 0; i < count; ++i) {
    // For edited copies, the i-th copy's id and old number let that copy keep its own values. New
    // copies use -1 and no old number.
    const EditedCopy* copy = edited.empty() ? nullptr : &edited[static_cast<size_t>(i)];
    const int32_t id = copy != nullptr ? copy->invId : -1;
    const QString old = copy != nullptr ? QString::number(copy->number) : QString();
    if (numberGenerator) {
      // The sum is formed in 64 bits, so it cannot wrap. A start near the 32-bit limit yields
      // digits that ParseInvNumber refuses as code 2.
      if (auto refusal =
              RefusedAt(CheckInvNumber(year, QString::number(int64_t{start} + i), id, old),
                        Ids::kInvYearEdit))
        return refusal;
    }
    if (markGenerator) {
      if (auto refusal = RefusedAt(
              CheckMark(prefix + CopyCodeGenerators::FormatMarkCounter(counter, i) + postfix, id,
                        titleId),
              Ids::kMarkPrefixEdit))
        return refusal;
    }
    if (codeGenerator) {
      if (auto refusal = RefusedAt(CheckMediaCodes(CopyCodeGenerators::IncrementCodeText(code, i),
                                                   id, model.AuxCodeLength()),
                                   Ids::kMCodeEdit))
        return refusal;
    }
  }
  return std::nullopt;
}

std::optional<CopyRefusal> CopyPanelRules::CheckEntry(const CopiesPanelModel& model,
                                                      const CopyEntryValues& entry,
                                                      const EditedCopy* copy,
                                                      std::span<const GatheredCopy> earlier,
                                                      int32_t titleId) {
  const int32_t copyId = copy != nullptr ? copy->invId : -1;
  // A value an earlier copy already has is refused, naming that copy (counted from 1).
  const auto givenBefore = [&earlier](const auto& same,
                                      const QString& what) -> std::optional<CopyRefusal> {
    // earlier holds only the copies of this store accepted before this one. This catches
    // duplicates that are not yet in the database.
    const auto found = std::find_if(earlier.begin(), earlier.end(), same);
    if (found == earlier.end()) return std::nullopt;
    // The copy is named by its position counted from 1, so a match at earlier[1] names copy 2.
    return CopyRefusal{u"Sie haben "_s + what + u" bereits dem einzutragenden Exemplar "_s +
                       QString::number(found - earlier.begin() + 1) + u" zugewiesen !"_s};
  };
  if (entry.askNumber) {
    if (auto refusal =
            RefusedAt(CheckInvNumber(entry.year, entry.number, copyId,
                                     copy != nullptr ? QString::number(copy->number) : QString()),
                      0))
      return refusal;
    int32_t number = 0;
    CopyCodeGenerators::ParseInvNumber(entry.number, number);
    // Copies with automatic numbers are not compared, since their number field is not the one they
    // will get.
    if (auto refusal = givenBefore(
            [number](const GatheredCopy& c) { return !c.autoNumber && c.number == number; },
            u"die Inventarnummer "_s + entry.number))
      return refusal;
  }
  if (entry.askMark) {
    if (auto refusal = RefusedAt(CheckMark(entry.mark, copyId, titleId), 0)) return refusal;
    const QString& mark = entry.mark;
    // An empty mark is never taken as a duplicate.
    if (auto refusal = givenBefore(
            [&mark](const GatheredCopy& c) { return !mark.isEmpty() && c.mark == mark; },
            u"die Signatur '"_s + mark + u"'"_s))
      return refusal;
  }
  if (entry.askCode) {
    if (auto refusal = RefusedAt(CheckMediaCodes(entry.mcode, copyId, model.AuxCodeLength()), 0))
      return refusal;
    const QString& code = entry.mcode;
    if (auto refusal = givenBefore(
            [&code](const GatheredCopy& c) { return !code.isEmpty() && c.mcode == code; },
            u"den Mediencode '"_s + code + u"'"_s))
      return refusal;
  }
  return std::nullopt;
}
