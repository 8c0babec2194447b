#include "catalogue/TitleEntryRuns.h"

#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Info.h"
#include "data/tables/InfoRecords.h"
#include "data/tables/Keywords.h"
#include "platform/Platform.h"

#include <functional>

namespace {

// The caller's objects that the form borrows and those of the print orders.
void PrepareTitleTables(VMDialog& caller) {
  caller.NewBooks(true);
  caller.NewKeyTree(true);
  caller.NewKeywords(true);
  caller.NewLayouts(true);
  caller.NewCardSetLayouts(true);
  caller.NewCardSets(true);
  caller.NewPrint(true);
  // The label orders go to every copy of the title.
  caller.NewInvs(true);
  caller.NewElements(true);
  caller.CheckCardSets();
}

bool UseCardSets() { return g_pConfigSet != nullptr && g_pConfigSet->m_Misc_UseCardSets; }

// Collects the catalogue-card layouts of the chosen set (-1: without card sets, the layouts
// that print at least one card).
void CollectCatalogueCards(VMDialog& caller, const VMTitleDlg& form) {
  caller.CollectCardSetLayouts(DialogTables::kCatalogueCards,
                               UseCardSets() ? form.ChosenSet(form.m_nCardSetSlot) : -1);
}

// Stores the title the form confirmed in one transaction: the record, what the form's store
// brings with it (last media kind, recent values), the print orders (printOrders, guarded writes
// of the caller) and the keyword links; all or nothing, the engine's message shown after the
// rollback. A record left in add or edit mode is cancelled, and the objects whose writes were
// rolled back read the database again.
bool StoreTitle(Books& books, VMTitleDlg& form, const std::function<void()>& printOrders) {
  Keywords& keywords = *form.GetKeywords();
  const bool stored = AtomicWrite::Run(*g_pDatabase, [&] {
    if (!books.Update() || !form.WriteStoredValues()) return false;
    return ErrorGuard::Succeeded([&] {
      printOrders();
      keywords.StoreForBook();
    });
  });
  if (!stored) {
    books.CancelUpdate();
    ErrorGuard::Run(false, [&] {
      books.Requery();
      if (g_pInfoSet != nullptr) g_pInfoSet->Requery();
    });
  }
  return stored;
}

} // namespace

int32_t TitleEntryRuns::EnterNewTitles(VMDialog& caller) {
  PrepareTitleTables(caller);
  const bool callerShown = caller.ShowWindow(SW_HIDE);
  int32_t lastStored = -1;
  for (;;) {
    VMTitleDlg form(VMTitleDlg::kNewTitle, &caller);
    Books& books = *form.GetBooks();
    if (!books.AddNew()) break;
    form.GetKeywords()->LoadForBook(books.GetBookID());
    const int result = form.DoModal();
    if (result != IDOK) {
      books.CancelUpdate();
      if (result == VMTitleDlg::kExistingTitle) continue;
      break;
    }
    const int32_t bookId = books.GetBookID();
    const bool cardsChosen =
        UseCardSets() ? form.ChosenSet(form.m_nCardSetSlot) >= 0 : g_bCatalogueCardsPrintable;
    const bool stored = StoreTitle(books, form, [&] {
      if (!cardsChosen) return;
      CollectCatalogueCards(caller, form);
      caller.AddPrintOrders(bookId);
    });
    // A title that was not stored ends the series; the engine's message has been shown.
    if (!stored) break;
    lastStored = bookId;
    EditTitleAndCopies(caller, bookId, Start::Copies, true, QString());
  }
  if (callerShown) caller.ShowWindow(SW_SHOW);
  return lastStored;
}

int TitleEntryRuns::EditTitle(VMDialog& caller, int32_t bookId) {
  PrepareTitleTables(caller);
  const bool callerShown = caller.ShowWindow(SW_HIDE);
  VMTitleDlg form(VMTitleDlg::kEditTitle, &caller);
  Books& books = *form.GetBooks();
  int result = IDCANCEL;
  if (books.SelectByID(bookId) && books.Edit()) {
    form.GetKeywords()->LoadForBook(bookId);
    result = form.DoModal();
    if (result == IDCANCEL) {
      books.CancelUpdate();
    } else if (!StoreTitle(books, form, [&] {
                 if (form.m_bReprintCards) {
                   caller.CollectCardSetLayouts(DialogTables::kCatalogueCards,
                                                DialogTables::kAllCountLayouts);
                   caller.DeletePrintOrders(bookId);
                   CollectCatalogueCards(caller, form);
                   caller.AddPrintOrders(bookId);
                 }
                 if (form.m_bReprintLabels) {
                   caller.CollectCardSetLayouts(DialogTables::kLabels,
                                                DialogTables::kAllCountLayouts);
                   caller.DeletePrintOrdersForTitle(bookId);
                   caller.CollectCardSetLayouts(DialogTables::kLabels,
                                                UseCardSets() ? form.ChosenSet(form.m_nLabelSetSlot)
                                                              : -1);
                   caller.QueuePrintForTitle(bookId);
                 }
               })) {
      result = IDCANCEL;
    }
  }
  if (callerShown) caller.ShowWindow(SW_SHOW);
  return result;
}

void TitleEntryRuns::EditTitleAndCopies(VMDialog& caller, int32_t bookId, Start start,
                                        bool newTitle, const QString& copyCondition) {
  bool titleTurn = start == Start::Title;
  for (;;) {
    const int result =
        titleTurn ? EditTitle(caller, bookId) : EditCopies(caller, bookId, newTitle, copyCondition);
    // A title or copies dialog that could not run ends the turns as a cancel does.
    if (result == IDOK || result == IDCANCEL || result < 0) return;
    titleTurn = !titleTurn;
  }
}

int TitleEntryRuns::EditCopies(VMDialog& caller, int32_t bookId, bool newTitle,
                               const QString& copyCondition) {
  PrepareTitleTables(caller);
  caller.NewLocTree(true);
  caller.NewLocations(true);
  caller.NewAddress(true);
  if (!caller.GetBooks()->SelectByID(bookId)) return -1;
  const bool callerShown = caller.ShowWindow(SW_HIDE);
  VMCopiesDlg copies(newTitle ? QString() : copyCondition, newTitle, newTitle, &caller);
  const int result = copies.DoModal();
  if (callerShown) caller.ShowWindow(SW_SHOW);
  return result;
}
