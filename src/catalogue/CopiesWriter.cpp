#include "catalogue/CopiesWriter.h"

#include "data/engine/AtomicWrite.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/Lends.h"
#include "services/CodeEntry.h"
#include "ui/DialogTables.h"

#include <algorithm>

CopiesWriter::CopiesWriter(DialogTables& tables, Invs& invs, Lends& lends)
    : m_tables(tables), m_invs(invs), m_lends(lends) {}

bool CopiesWriter::Write(const Plan& plan, const std::vector<GatheredCopy>& copies,
                         const std::function<void(Invs&)>& storeCommonFields) {
  m_failure = Failure::None;
  m_deletedElsewhere.clear();
  // An engine error (also one TakeNumbers raises) is held until the rollback, then shown.
  const bool written = AtomicWrite::Run(*m_invs.GetDatabase(),
                                        [&] { return WriteAll(plan, copies, storeCommonFields); });
  if (written) return true;
  m_deletedElsewhere.clear();
  if (m_failure == Failure::None) m_failure = Failure::Engine;
  // The rolled-back rows and counters must not stay in the record objects.
  ErrorGuard::Run(false, [&] {
    g_pConfig->Requery();
    m_invs.Requery();
  });
  return false;
}

bool CopiesWriter::WriteAll(const Plan& plan, const std::vector<GatheredCopy>& copies,
                            const std::function<void(Invs&)>& storeCommonFields) {
  // An edited copy may have been deleted at another workstation while the operator answered;
  // from here on the write transaction holds the copies as they are.
  std::vector<char> present(copies.size(), 1);
  if (!plan.newCopies) {
    for (size_t k = 0; k < copies.size(); ++k) {
      present[k] = m_invs.FindID(plan.editedIds[k]);
      if (!present[k]) m_deletedElsewhere.push_back(plan.editedIds[k]);
    }
  }
  if (plan.deleteLoans) {
    for (size_t k = 0; k < copies.size(); ++k) {
      if (present[k] && m_lends.FindInv(plan.editedIds[k]) && !m_lends.Delete()) return false;
    }
  }

  // The automatic values are drawn from the stored counters inside this transaction, so that
  // two workstations storing at once never hand out the same number or code.
  int32_t autoNumbers = 0;
  for (size_t k = 0; k < copies.size(); ++k)
    autoNumbers += present[k] && copies[k].autoNumber ? 1 : 0;
  int32_t nextNumber = -1;
  if (autoNumbers > 0) {
    nextNumber = g_pConfig->TakeNumbers(ConfigCounter::NextAutoInvNumber, autoNumbers);
    if (nextNumber < 0) {
      m_failure = Failure::NoInvNumbers;
      return false;
    }
  }
  int32_t nextCode = -1;
  if (plan.newCopies) {
    const auto autoCodes = static_cast<int32_t>(std::count_if(
        copies.begin(), copies.end(), [](const GatheredCopy& c) { return c.mcode.isEmpty(); }));
    if (autoCodes > 0) {
      nextCode = g_pConfig->TakeNumbers(ConfigCounter::NextMCode, autoCodes);
      if (nextCode < 0) {
        m_failure = Failure::NoMCodes;
        return false;
      }
    }
  }

  if (plan.queueLabels) {
    if (!plan.newCopies) {
      // An edited copy's pending labels of every label layout are withdrawn before its new ones.
      m_tables.CollectCardSetLayouts(DialogTables::kLabels, DialogTables::kAllCountLayouts);
      for (size_t k = 0; k < copies.size(); ++k)
        if (present[k]) m_tables.DeletePrintOrders(plan.editedIds[k]);
    }
    m_tables.CollectCardSetLayouts(DialogTables::kLabels, plan.labelSet);
  }
  for (const GatheredCopy& copy : copies) {
    const size_t k = static_cast<size_t>(&copy - copies.data());
    if (!present[k]) continue;
    if (plan.newCopies) {
      if (!m_invs.AddNew()) return false;
    } else if (!m_invs.FindID(plan.editedIds[k]) || !m_invs.Edit()) {
      return false;
    }
    storeCommonFields(m_invs);
    m_invs.SetInvYear(copy.year);
    m_invs.SetInvNumber(copy.autoNumber ? nextNumber++ : copy.number);
    if (plan.writeMark) m_invs.SetMark(copy.mark);
    if (!copy.mcode.isEmpty()) {
      if (plan.newCopies || plan.writeMCode) m_invs.SetMCode(copy.mcode);
    } else if (plan.newCopies) {
      m_invs.SetMCode(FormatNumber(nextCode++, CODE_NEWMEDIA, false));
    }
    const int32_t invId = m_invs.Update();
    if (invId < 0) return false;
    if (plan.queueLabels) m_tables.AddPrintOrders(invId);
  }

  if (plan.queueCards) {
    m_tables.CollectCardSetLayouts(DialogTables::kCatalogueCards, DialogTables::kAllCountLayouts);
    m_tables.DeletePrintOrders(plan.bookId);
    m_tables.CollectCardSetLayouts(DialogTables::kCatalogueCards, plan.cardSet);
    m_tables.AddPrintOrders(plan.bookId);
  }
  return true;
}
