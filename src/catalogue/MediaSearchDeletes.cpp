/*
 * Deletes titles and copies picked in the media search, each inside one AtomicWrite run. A title
 * goes with its pending catalogue-card and label print orders, and a copy with its label print
 * orders. On request, the title a copy deletion left empty goes too. The wait cursor is ended
 * while a question is shown.
 */
#include "catalogue/MediaSearchDeletes.h"

#include "catalogue/MediaSearchCondition.h"
#include "data/engine/AtomicWrite.h"
#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"
#include "ui/DialogTables.h"
#include "ui/VMMessageDlg.h"
#include "ui/WaitCursor.h"

#include <algorithm>

using namespace Qt::StringLiterals;

MediaSearchDeletes::MediaSearchDeletes(DialogTables& tables, Books& books, Invs& invs,
                                       QWidget* parent)
    : m_tables(tables), m_books(books), m_invs(invs), m_parent(parent) {}

bool MediaSearchDeletes::DeleteTitle(int32_t bookId, WaitCursor& wait, int32_t& copies) {
  if (!m_books.SelectByID(bookId)) return false;
  const int32_t ordered = m_books.GetExemplars(4);
  const int32_t inStock = m_books.GetExemplars(5);
  const int32_t lent = m_books.GetExemplars(7);
  // Only then is a question needed: one copy in stock, with none ordered or lent, is deleted
  // without asking.
  if (ordered > 0 || inStock > 1 || lent > 0) {
    wait.End();
    QString warning =
        u"Bitte beachten Sie: Von dem Medientitel '"_s + m_books.GetTitle() + u"' sind:\n"_s;
    if (ordered > 0) warning += QString::number(ordered) + u" Exemplare bestellt\n"_s;
    if (inStock > 1) warning += QString::number(inStock) + u" Exemplare im Bestand\n"_s;
    if (lent > 0) warning += QString::number(lent) + u" Exemplare ausgeliehen\n"_s;
    warning += u"Wollen Sie den Titeldatensatz und damit alle Exemplare wirklich löschen ?"_s;
    VMMessageDlg box(warning, u"Abbruch"_s, u"Löschen"_s, QString(), m_parent);
    // Any result other than 2 (the second button, "Löschen") cancels with nothing written.
    if (box.DoModal() != 2) return false;
    wait.Begin();
  }
  // The title goes with its pending catalogue cards and its copies' labels, or none of them.
  return AtomicWrite::Run(*g_pDatabase, [&] {
    // copies reports the title's copy count taken before the delete, never below 0.
    copies = std::max(
        0, m_invs.Find(u" AND InvsTab.BookID="_s + QString::number(bookId), -1, QString()));
    m_tables.CollectCardSetLayouts(DialogTables::kCatalogueCards, DialogTables::kAllCountLayouts);
    m_tables.DeletePrintOrders(bookId);
    m_tables.CollectCardSetLayouts(DialogTables::kLabels, DialogTables::kAllCountLayouts);
    m_tables.DeletePrintOrdersForTitle(bookId);
    // The title is selected again right before Delete; a failed select or delete makes the run's
    // result false.
    return m_books.SelectByID(bookId) && m_books.Delete();
  });
}

MediaSearchDeletes::CopyDelete MediaSearchDeletes::DeleteCopy(int32_t invId, int32_t& bookId) {
  // Anything but exactly one found copy counts as gone; the found copy stays current for Delete.
  if (m_invs.Find(MediaSearchCondition::ForCopy(invId), -1, QString()) != 1)
    return CopyDelete::Gone;
  // bookId is set before the delete, so the caller can pass it to DeleteEmptiedTitle.
  bookId = m_invs.GetBookID();
  const bool deleted = AtomicWrite::Run(*g_pDatabase, [&] {
    if (!m_invs.Delete()) return false;
    m_tables.CollectCardSetLayouts(DialogTables::kLabels, DialogTables::kAllCountLayouts);
    m_tables.DeletePrintOrders(invId);
    return true;
  });
  return deleted ? CopyDelete::Deleted : CopyDelete::Kept;
}

bool MediaSearchDeletes::DeleteEmptiedTitle(int32_t bookId, WaitCursor& wait) {
  // The question about the title comes after the copy's transaction has ended.
  if (!m_books.SelectByID(bookId) || m_books.GetExemplars(2) != 0) return false;
  wait.End();
  VMMessageDlg box(u"Von dem Medientitel '"_s + m_books.GetTitle() +
                       u"' wurde das letzte Exemplar gelöscht. Soll der Titeldatensatz ebenfalls "
                       u"gelöscht werden?"_s,
                   u"Abbruch"_s, u"Ja, löschen"_s, QString(), m_parent);
  // Cancelling keeps the title; the wait cursor is not begun again here.
  if (box.DoModal() != 2) return false;
  return AtomicWrite::Run(*g_pDatabase, [&] {
    m_tables.CollectCardSetLayouts(DialogTables::kCatalogueCards, DialogTables::kAllCountLayouts);
    m_tables.DeletePrintOrders(bookId);
    return m_books.SelectByID(bookId) && m_books.Delete();
  });
}
