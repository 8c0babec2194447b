#include "catalogue/TitleEntryRuns.h"

#include "catalogue/VMCopiesDlg.h"
#include "catalogue/VMTitleDlg.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "data/tables/Keywords.h"
#include "platform/Platform.h"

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
    if (!books.Update()) {
      books.CancelUpdate();
      break;
    }
    lastStored = bookId;
    const bool cardsChosen =
        UseCardSets() ? form.ChosenSet(form.m_nCardSetSlot) >= 0 : g_bCatalogueCardsPrintable;
    if (cardsChosen) {
      CollectCatalogueCards(caller, form);
      caller.AddPrintOrders(bookId);
    }
    form.GetKeywords()->StoreForBook();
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
    } else if (!books.Update()) {
      books.CancelUpdate();
      result = IDCANCEL;
    } else {
      if (form.m_bReprintCards) {
        caller.CollectCardSetLayouts(DialogTables::kCatalogueCards, DialogTables::kAllCountLayouts);
        caller.DeletePrintOrders(bookId);
        CollectCatalogueCards(caller, form);
        caller.AddPrintOrders(bookId);
      }
      if (form.m_bReprintLabels) {
        caller.CollectCardSetLayouts(DialogTables::kLabels, DialogTables::kAllCountLayouts);
        caller.DeletePrintOrdersForTitle(bookId);
        caller.CollectCardSetLayouts(DialogTables::kLabels,
                                     UseCardSets() ? form.ChosenSet(form.m_nLabelSetSlot) : -1);
        caller.QueuePrintForTitle(bookId);
      }
      form.GetKeywords()->StoreForBook();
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
