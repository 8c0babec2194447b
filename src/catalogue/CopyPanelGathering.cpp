/*
 * Turns the model's copy of the panel into what is stored. AskedPerCopy tells which of the three
 * numbering kinds take a value per copy. GatherCopies builds one GatheredCopy per copy, with year
 * and number, mark and media code, each following its kind's method. StoreCommonFields writes the
 * values all copies share into an Invs record and skips any field showing mixed values, so each
 * copy keeps its own. RecentValues collects the texts for the recent-values lists. All of them
 * read the panel only through the model.
 */
#include "catalogue/CopyPanelGathering.h"

#include "catalogue/CopiesPanelModel.h"
#include "catalogue/CopiesWriter.h"
#include "catalogue/CopyCodeGenerators.h"
#include "common/CodeEntryState.h"
#include "common/Conversions.h"
#include "common/TaxRate.h"
#include "common/TextHelpers.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Invs.h"
#include "services/RecentValues.h"

using namespace Qt::StringLiterals;

namespace {

using Kind = CopyMethodChoices::Kind;
using Ids = CopiesDialogIds;

using C = CopyMethodChoices;

} // namespace

CopyPanelGathering::Asked CopyPanelGathering::AskedPerCopy(const CopiesPanelModel& model,
                                                           const std::vector<EditedCopy>& edited) {
  // The number is asked per copy at any count; the mark and code only for several copies with
  // their option on.
  const bool several = model.CopiesOfStore(edited) > 1;
  return {model.Method(Kind::InvNumber) == C::kPerCopy,
          model.Settings().m_Inv_Mark && several && model.Method(Kind::Mark) == C::kPerCopy,
          model.MCodeOptionOn() && several && model.Method(Kind::MCode) == C::kPerCopy};
}

std::vector<GatheredCopy> CopyPanelGathering::GatherCopies(const CopiesPanelModel& model,
                                                           const std::vector<EditedCopy>& edited) {
  const int32_t count = model.CopiesOfStore(edited);
  const bool several = count > 1;
  const bool markOn = model.Settings().m_Inv_Mark;
  const bool codeOption = model.MCodeOptionOn();
  const int16_t numberMethod = model.Method(Kind::InvNumber);
  const int16_t markMethod = model.Method(Kind::Mark);
  const int16_t codeMethod = model.Method(Kind::MCode);
  const QString year = model.Text(Ids::kInvYearEdit);
  int32_t number = 0;
  CopyCodeGenerators::ParseInvNumber(model.Text(Ids::kInvNumberEdit), number);
  const auto thisYear = static_cast<int16_t>(GetToday(false).GetYear());
  const QString mark = model.Text(Ids::kMarkEdit);
  const QString prefix = model.Text(Ids::kMarkPrefixEdit);
  const QString counter = model.Text(Ids::kMarkCounterEdit);
  const QString postfix = model.Text(Ids::kMarkPostfixEdit);
  const QString code = model.Text(Ids::kMCodeEdit);

  std::vector<GatheredCopy> copies(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // When edited is non-empty, copy i is paired with edited[i]; new copies have no entry.
    const EditedCopy* copy = edited.empty() ? nullptr : &edited[static_cast<size_t>(i)];
    GatheredCopy& value = copies[static_cast<size_t>(i)];
    switch (numberMethod) {
      case C::kAutomatic:
        // Automatic numbering takes this year and leaves the number to the store through
        // autoNumber.
        value.year = thisYear;
        value.autoNumber = true;
        break;
      case C::kOneForAll:
      case C::kGenerator:
        value.year = year.toShort();
        // One for all gives every copy the typed number. The generator adds i, so 200 with 3
        // copies gives 200, 201 and 202.
        value.number = numberMethod == C::kOneForAll ? number : number + i;
        break;
      case C::kKeep:
        // Keep takes the copy's own year and number; a new copy keeps the defaults, as under any
        // other method.
        if (copy != nullptr) {
          value.year = copy->year;
          value.number = copy->number;
        }
        break;
      default:
        break;
    }
    if (markOn) {
      // One copy, or one mark for all, takes the typed mark; other methods with no value leave the
      // mark at its default.
      if (!several || markMethod == C::kOneForAll) {
        value.mark = mark;
      } else if (markMethod == C::kGenerator) {
        value.mark = prefix + CopyCodeGenerators::FormatMarkCounter(counter, i) + postfix;
      } else if (markMethod == C::kKeep && copy != nullptr) {
        value.mark = copy->mark;
      }
    }
    if (codeOption) {
      // One copy takes the typed code whatever the method.
      if (!several) {
        value.mcode = code;
      } else if (codeMethod == C::kGenerator) {
        value.mcode = CopyCodeGenerators::IncrementCodeText(code, i);
      } else if (codeMethod == C::kKeep && copy != nullptr) {
        value.mcode = copy->mcode;
      }
    }
  }
  return copies;
}

void CopyPanelGathering::StoreCommonFields(const CopiesPanelModel& model, Invs& invs,
                                           int32_t bookId, int32_t defaultLocation) {
  const ConfigRecords& config = model.Settings();
  // A field that shows "*" keeps each copy's own value.
  const auto take = [&model](bool on, int id) { return on && model.Text(id) != g_strMixedValues; };
  invs.SetBookID(bookId);
  if (take(config.m_Inv_Acquisition, Ids::kAcquisitionEdit))
    invs.SetAcquisition(static_cast<int16_t>(model.Value(Ids::kAcquisitionEdit)));
  if (take(config.m_Inv_Dealer, Ids::kDealerEdit)) invs.SetDealerID(model.Value(Ids::kDealerEdit));
  if (take(config.m_Inv_BillNumber, Ids::kBillNumberEdit))
    invs.SetBillNumber(model.Text(Ids::kBillNumberEdit));
  if (take(config.m_Inv_BillDate, Ids::kBillDateEdit))
    invs.SetBillDate(model.Date(Ids::kBillDateEdit));
  if (take(config.m_Inv_Price, Ids::kPriceEdit)) invs.SetPrice(model.Amount(Ids::kPriceEdit));
  if (take(config.m_Inv_PricePaid, Ids::kPricePaidEdit))
    invs.SetPricePaid(model.Amount(Ids::kPricePaidEdit));
  if (take(config.m_Inv_Tax, Ids::kTaxEdit)) {
    // Empty or negative: NULL.
    const QString tax = model.Text(Ids::kTaxEdit);
    // TaxRate::Value reads the typed rate.
    invs.SetTax(tax.isEmpty() ? -1.0F : static_cast<float>(TaxRate::Value(tax)));
  }
  if (take(config.m_Inv_Owner, Ids::kOwnerEdit)) invs.SetOwnerID(model.Value(Ids::kOwnerEdit));
  // Location is written unless mixed: the chosen one when the field is switched on, else
  // defaultLocation.
  if (take(true, Ids::kLocationEdit))
    invs.SetLocationID(config.m_Inv_Location ? model.Value(Ids::kLocationEdit) : defaultLocation);
  if (take(config.m_Inv_Comments, Ids::kCommentsEdit))
    invs.SetComments(model.Text(Ids::kCommentsEdit));
  // An edited copy keeps its capture date (with the time of day quick capture stores).
  OleDate catalogized;
  // A capture date is set only for new copies and only when the typed text parses; otherwise
  // nothing is set.
  if (model.Mode() != Ids::kEdit &&
      ParseDateInput(model.Text(Ids::kCatalogizedEdit), false, false, &catalogized) == DATE_OK)
    invs.SetCatalogized(catalogized);
  if (take(true, Ids::kLendableEdit))
    invs.SetLendable(config.m_Inv_Lendable ? model.Value(Ids::kLendableEdit) == 1 : true);
  if (take(true, Ids::kStatusEdit))
    invs.SetStatus(model.IsRegistered(Ids::kStatusEdit)
                       ? static_cast<int16_t>(model.Value(Ids::kStatusEdit))
                       : int16_t{1});
  if (take(config.m_Inv_Dismission, Ids::kDismissionEdit))
    invs.SetDismission(static_cast<int16_t>(model.Value(Ids::kDismissionEdit)));
  if (take(config.m_Inv_Recipient, Ids::kRecipientEdit))
    invs.SetRecipientID(model.Value(Ids::kRecipientEdit));
  if (take(config.m_Inv_DismissionDate, Ids::kDismissionDateEdit))
    invs.SetDismissionDate(model.Date(Ids::kDismissionDateEdit));
  if (take(config.m_Inv_Proceeds, Ids::kProceedsEdit))
    invs.SetProceeds(model.Amount(Ids::kProceedsEdit));
  if (take(config.m_Inv_Var1, Ids::kVariable1Edit))
    invs.SetVariable1(model.Text(Ids::kVariable1Edit));
  if (take(config.m_Inv_Var2, Ids::kVariable2Edit))
    invs.SetVariable2(model.Text(Ids::kVariable2Edit));
}

// Each list has its own type number, and the bill date is formatted as text. Switched-off fields,
// empty texts and mixed values add nothing.
std::vector<RecentValue> CopyPanelGathering::RecentValues(const CopiesPanelModel& model) {
  const ConfigRecords& config = model.Settings();
  const struct {
    bool on;
    int16_t type;
    QString value;
  } lists[] = {{config.m_Inv_Comments, 20, model.Text(Ids::kCommentsEdit)},
               {config.m_Inv_BillNumber, 21, model.Text(Ids::kBillNumberEdit)},
               {config.m_Inv_BillDate, 22, FormatDate(model.Date(Ids::kBillDateEdit))},
               {config.m_Inv_Var1, 26, model.Text(Ids::kVariable1Edit)},
               {config.m_Inv_Var2, 27, model.Text(Ids::kVariable2Edit)}};
  std::vector<RecentValue> values;
  for (const auto& list : lists) {
    if (list.on && !list.value.isEmpty() && list.value != g_strMixedValues)
      values.push_back({list.type, list.value});
  }
  return values;
}
