/*
 * Manages the table objects a dialog works with and the dialog's list of print orders. Each New...
 * operation goes through Create. Create keeps an object that already exists, borrows the owner
 * dialog's object when asked to and the owner has one, and otherwise builds a new object on the
 * global database. The borrowed flag beside each pointer decides whether DeleteTables deletes that
 * object. Require reports a missing object and creates it at once, so the print-order routines go
 * on instead of failing. Print orders take two steps: CollectCardSetLayouts fills the shared
 * layout and amount arrays, then AddPrintOrders or DeletePrintOrders apply that list to one
 * record, or to every copy of a title through the ...ForTitle routines.
 */
#include "ui/DialogTables.h"

#include "data/engine/Database.h"
#include "data/tables/Abstracts.h"
#include "data/tables/Address.h"
#include "data/tables/BookKeywords.h"
#include "data/tables/Books.h"
#include "data/tables/CardSetLayouts.h"
#include "data/tables/CardSets.h"
#include "data/tables/Config.h"
#include "data/tables/Coordinates.h"
#include "data/tables/Elements.h"
#include "data/tables/GroupUsers.h"
#include "data/tables/Groups.h"
#include "data/tables/Holidays.h"
#include "data/tables/Imports.h"
#include "data/tables/Invs.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/Layouts.h"
#include "data/tables/Lends.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Print.h"
#include "data/tables/Returns.h"
#include "data/tables/Users.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Starts false; in this file only CheckCardSets writes it, and it clears the flag first on each
// call.
bool g_bCatalogueCardsPrintable = false;

namespace {

// The element kind of the count element ("Anzahl") of label and card layouts.
constexpr int16_t kCountElement = 3;

// Deletes the object only when this dialog made it; a borrowed object belongs to the owner and is
// only let go. Pointer and flag are reset either way, so a later call finds nullptr and deletes
// nothing twice.
template <class T> void DeleteOwned(T*& pointer, bool& borrowed) {
  if (pointer != nullptr && !borrowed) delete pointer;
  pointer = nullptr;
  borrowed = false;
}

} // namespace

// DeleteTables may already have run; the objects it released are nullptr by now and are skipped
// here.
DialogTables::~DialogTables() { DeleteTables(); }

// Afterwards every pointer is nullptr and every borrowed flag is false, so the New... operations
// can build the set again.
void DialogTables::DeleteTables() {
  DeleteOwned(m_pCoordinates, m_bCoordinatesBorrowed);
  DeleteOwned(m_pImports, m_bImportsBorrowed);
  DeleteOwned(m_pMedia, m_bMediaBorrowed);
  DeleteOwned(m_pCardSets, m_bCardSetsBorrowed);
  DeleteOwned(m_pAddress, m_bAddressBorrowed);
  // The names objects keep a pointer to their tree but never use it on the way out.
  DeleteOwned(m_pKeyTree, m_bKeyTreeBorrowed);
  DeleteOwned(m_pLocTree, m_bLocTreeBorrowed);
  DeleteOwned(m_pKeywords, m_bKeywordsBorrowed);
  DeleteOwned(m_pBooks, m_bBooksBorrowed);
  DeleteOwned(m_pGroups, m_bGroupsBorrowed);
  DeleteOwned(m_pUsers, m_bUsersBorrowed);
  DeleteOwned(m_pInvs, m_bInvsBorrowed);
  DeleteOwned(m_pAbstracts, m_bAbstractsBorrowed);
  DeleteOwned(m_pLocations, m_bLocationsBorrowed);
  DeleteOwned(m_pPrint, m_bPrintBorrowed);
  DeleteOwned(m_pElements, m_bElementsBorrowed);
  DeleteOwned(m_pLayouts, m_bLayoutsBorrowed);
  DeleteOwned(m_pLends, m_bLendsBorrowed);
  DeleteOwned(m_pReturns, m_bReturnsBorrowed);
  DeleteOwned(m_pHolidays, m_bHolidaysBorrowed);
  DeleteOwned(m_pGroupUsers, m_bGroupUsersBorrowed);
  DeleteOwned(m_pBookKeywords, m_bBookKeywordsBorrowed);
  DeleteOwned(m_pCardSetLayouts, m_bCardSetLayoutsBorrowed);
}

// --- Creating or borrowing ----------------------------------------------------------------------

template <class Table, class Make>
void DialogTables::Create(Table* DialogTables::*member, bool DialogTables::*borrowed, bool adopt,
                          Make make) {
  // An existing object, made or borrowed, is kept as it is, so calling a New... operation twice is
  // harmless and never swaps a borrowed object for a new one.
  if (this->*member != nullptr) return;
  if (adopt) {
    // Borrowing needs both an owner and an object of this kind at the owner. If the owner lacks
    // the object, this dialog falls through and makes its own; it creates nothing for the owner.
    if (DialogTables* owner = OwnerTables(); owner != nullptr && owner->*member != nullptr) {
      // The same pointer is shared, so the sub-dialog sees the owner's current record position;
      // the borrowed flag keeps DeleteOwned from deleting it.
      this->*member = owner->*member;
      this->*borrowed = true;
      return;
    }
  }
  // The factory receives the global database; the lambda of each New... operation chooses the
  // constructor, and for keywords and locations it also passes the tree.
  this->*member = make(g_pDatabase);
  this->*borrowed = false;
}

// Does nothing when the object exists. Otherwise the message names the routine and the member, as
// in "AddPrintOrders(): m_pPrint nicht initialisiert !". The object is then made with adopt false,
// so the calling routine carries on with its own new object.
template <class Table>
void DialogTables::Require(Table* DialogTables::*member, void (DialogTables::*create)(bool),
                           const QString& routine, const QString& name) {
  if (this->*member != nullptr) return;
  Platform::Instance().SystemMessageBox(routine + u"(): "_s + name + u" nicht initialisiert !"_s,
                                        MB_OK);
  (this->*create)(false);
}

// Defines NewName for each table whose constructor takes only the database. Member and flag names
// are pasted from Name, so the pointer must be called m_pName and its flag m_bNameBorrowed.
#define TAVIK_SIMPLE_NEW(Name, Class)                                                              \
  void DialogTables::New##Name(bool adopt) {                                                       \
    Create(&DialogTables::m_p##Name, &DialogTables::m_b##Name##Borrowed, adopt,                    \
           [](Database* db) { return new Class(db); });                                            \
  }

TAVIK_SIMPLE_NEW(Coordinates, Coordinates)
TAVIK_SIMPLE_NEW(Imports, Imports)
TAVIK_SIMPLE_NEW(Media, Media)
TAVIK_SIMPLE_NEW(Address, Address)
TAVIK_SIMPLE_NEW(KeyTree, KeyTree)
TAVIK_SIMPLE_NEW(Books, Books)
TAVIK_SIMPLE_NEW(Invs, Invs)
TAVIK_SIMPLE_NEW(Users, Users)
TAVIK_SIMPLE_NEW(Groups, Groups)
TAVIK_SIMPLE_NEW(Abstracts, Abstracts)
TAVIK_SIMPLE_NEW(Lends, Lends)
TAVIK_SIMPLE_NEW(Returns, Returns)
TAVIK_SIMPLE_NEW(LocTree, LocTree)
TAVIK_SIMPLE_NEW(Layouts, Layouts)
TAVIK_SIMPLE_NEW(Elements, Elements)
TAVIK_SIMPLE_NEW(Print, Print)
TAVIK_SIMPLE_NEW(Holidays, Holidays)
TAVIK_SIMPLE_NEW(GroupUsers, GroupUsers)
TAVIK_SIMPLE_NEW(BookKeywords, BookKeywords)
TAVIK_SIMPLE_NEW(CardSetLayouts, CardSetLayouts)

#undef TAVIK_SIMPLE_NEW

void DialogTables::NewCardSets(bool adopt) {
  if (m_pCardSets != nullptr) return;
  // The prerequisites come first: a missing CardSetLayouts or Layouts object is reported and made
  // with the same adopt choice before the card sets themselves.
  if (m_pCardSetLayouts == nullptr) {
    Platform::Instance().SystemMessageBox(u"NewCardSets(): CardSetLayouts nicht initialisiert !"_s,
                                          MB_OK);
    NewCardSetLayouts(adopt);
  }
  if (m_pLayouts == nullptr) {
    Platform::Instance().SystemMessageBox(u"NewCardSets(): Layouts nicht initialisiert !"_s, MB_OK);
    NewLayouts(adopt);
  }
  Create(&DialogTables::m_pCardSets, &DialogTables::m_bCardSetsBorrowed, adopt,
         [](Database* db) { return new CardSets(db); });
}

void DialogTables::NewKeywords(bool adopt) {
  if (m_pKeywords != nullptr) return;
  if (m_pKeyTree == nullptr) {
    Platform::Instance().SystemMessageBox(u"NewKeywords(): KeyTree nicht initialisiert !"_s, MB_OK);
    NewKeyTree(adopt);
  }
  // The tree is read after NewKeyTree may have set it and is captured by value for the Keywords
  // constructor. When the keywords object is borrowed, the lambda never runs and the owner's
  // keywords keep their own tree.
  KeyTree* tree = m_pKeyTree;
  Create(&DialogTables::m_pKeywords, &DialogTables::m_bKeywordsBorrowed, adopt,
         [tree](Database* db) { return new Keywords(db, tree); });
}

void DialogTables::NewLocations(bool adopt) {
  if (m_pLocations != nullptr) return;
  if (m_pLocTree == nullptr) {
    Platform::Instance().SystemMessageBox(u"NewLocations(): LocTree nicht initialisiert !"_s,
                                          MB_OK);
    NewLocTree(adopt);
  }
  // As for keywords: the location tree is captured after it has been made sure of, and it is used
  // only when a new Locations object is built.
  LocTree* tree = m_pLocTree;
  Create(&DialogTables::m_pLocations, &DialogTables::m_bLocationsBorrowed, adopt,
         [tree](Database* db) { return new Locations(db, tree); });
}

// --- Print orders -------------------------------------------------------------------------------

void DialogTables::AppendPrintLayout(int32_t layoutId, int32_t amount) {
  // The list holds 100 layouts; further ones are left out.
  if (m_nPrintLayouts >= kMaxPrintLayouts) return;
  // The count is the next free slot; layout id and amount share the index, so AddPrintOrders reads
  // them as pairs.
  m_nPrintLayoutID[m_nPrintLayouts] = layoutId;
  m_nPrintAmount[m_nPrintLayouts] = amount;
  ++m_nPrintLayouts;
}

void DialogTables::CollectCardSetLayouts(int16_t kind, int32_t cardSetId) {
  static const QString routine = u"CollectCardSetLayouts"_s;
  // Clearing the count first makes each call replace the previous collection rather than add to
  // it.
  m_nPrintLayouts = 0;
  // Without a configuration set, card sets count as off.
  const bool useCardSets = g_pConfigSet != nullptr && g_pConfigSet->m_Misc_UseCardSets;
  // User cards never take the card-set path, and neither does a negative set id such as -1 or
  // kAllCountLayouts; those fall through to the layout search below.
  if (useCardSets && cardSetId >= 0 && (kind == kLabels || kind == kCatalogueCards)) {
    Require(&DialogTables::m_pCardSetLayouts, &DialogTables::NewCardSetLayouts, routine,
            u"m_pCardSetLayouts"_s);
    // The set's layout rows are taken in the order the selection returns them, each with its
    // stored amount; AppendPrintLayout drops any row past the hundredth.
    m_pCardSetLayouts->SelectCardSet(cardSetId);
    for (int32_t i = 0; i < m_pCardSetLayouts->GetCount(); ++i) {
      m_pCardSetLayouts->SetPos(i);
      AppendPrintLayout(m_pCardSetLayouts->GetLayoutID(), m_pCardSetLayouts->GetAmount());
    }
    // Returning here keeps the layout-count search from adding entries on top of the set's rows.
    return;
  }

  Require(&DialogTables::m_pLayouts, &DialogTables::NewLayouts, routine, u"m_pLayouts"_s);
  Require(&DialogTables::m_pElements, &DialogTables::NewElements, routine, u"m_pElements"_s);
  // Otherwise every layout of the kind is searched for its count element.
  m_pLayouts->SelectForm(kind, -1);
  for (int32_t l = 0; l < m_pLayouts->GetCount(); ++l) {
    m_pLayouts->SetPos(l);
    m_pElements->SelectLayout(m_pLayouts->GetLayoutID());
    for (int32_t e = 0; e < m_pElements->GetCount(); ++e) {
      m_pElements->SetPos(e);
      int16_t fieldId = 0;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      QString text, fontName;
      int16_t fontSize = 0;
      int32_t flags = 0;
      // Only the field id and x1 are used; the other outputs just fill the GetFields signature.
      m_pElements->GetFields(fieldId, x1, y1, x2, y2, text, fontName, fontSize, flags);
      if (fieldId != kCountElement) continue;
      // The count is the element's first coordinate, as a whole number.
      const int32_t count =
          static_cast<int32_t>(std::clamp(std::trunc(x1), -2147483648.0, 2147483647.0));
      // An x1 of 2.9 gives a count of 2, so the layout is queued twice per record. An x1 of 0.7
      // gives 0, which is taken only for kAllCountLayouts. The break keeps at most one entry per
      // layout: the first count element that qualifies.
      if (count > 0 || cardSetId == kAllCountLayouts) {
        AppendPrintLayout(m_pLayouts->GetLayoutID(), count);
        break;
      }
    }
  }
}

// An empty list returns before m_pPrint is checked, so no print object is required or reported.
void DialogTables::AddPrintOrders(int32_t recordId) {
  if (m_nPrintLayouts == 0) return;
  Require(&DialogTables::m_pPrint, &DialogTables::NewPrint, u"AddPrintOrders"_s, u"m_pPrint"_s);
  for (int i = 0; i < m_nPrintLayouts; ++i) {
    // An amount of 0 or less adds no row. Layouts 7 and 9 with amounts 2 and 1 add three rows for
    // the record, two of them for layout 7.
    for (int32_t n = 0; n < m_nPrintAmount[i]; ++n)
      m_pPrint->Add(recordId, m_nPrintLayoutID[i]);
  }
}

void DialogTables::DeletePrintOrders(int32_t recordId) {
  if (m_nPrintLayouts == 0) return;
  Require(&DialogTables::m_pPrint, &DialogTables::NewPrint, u"DeletePrintOrders"_s, u"m_pPrint"_s);
  for (int i = 0; i < m_nPrintLayouts; ++i) {
    // Selects this record's queue rows for one collected layout; the return value is the number of
    // rows to visit.
    const int32_t rows = m_pPrint->Select(recordId, m_nPrintLayoutID[i], -1, QString(), QString());
    // Walks from the last selected row to the first, so the positions not yet visited all lie
    // before any row deleted so far.
    for (int32_t row = rows - 1; row >= 0; --row) {
      m_pPrint->SetPos(row);
      m_pPrint->Delete();
    }
  }
}

// Applies the list already collected; this routine does not call CollectCardSetLayouts, so the
// caller fills it with label layouts first. A title without copies queues nothing.
void DialogTables::QueuePrintForTitle(int32_t bookId) {
  Require(&DialogTables::m_pInvs, &DialogTables::NewInvs, u"QueuePrintForTitle"_s, u"m_pInvs"_s);
  // Only the book id is given; the return value is taken as the number of copy rows to visit.
  const int32_t copies = m_pInvs->Find(QString(), bookId, QString());
  for (int32_t i = 0; i < copies; ++i) {
    m_pInvs->SetPos(i);
    AddPrintOrders(m_pInvs->GetInvID());
  }
}

// The counterpart of QueuePrintForTitle: it withdraws the collected layouts from each copy of the
// title.
void DialogTables::DeletePrintOrdersForTitle(int32_t bookId) {
  Require(&DialogTables::m_pInvs, &DialogTables::NewInvs, u"DeletePrintOrdersForTitle"_s,
          u"m_pInvs"_s);
  const int32_t copies = m_pInvs->Find(QString(), bookId, QString());
  for (int32_t i = 0; i < copies; ++i) {
    m_pInvs->SetPos(i);
    DeletePrintOrders(m_pInvs->GetInvID());
  }
}

void DialogTables::CheckCardSets() {
  // Starting from false lets every path below only ever raise the flag.
  g_bCatalogueCardsPrintable = false;
  const bool useCardSets = g_pConfigSet != nullptr && g_pConfigSet->m_Misc_UseCardSets;
  if (!useCardSets) {
    // Without card sets, any catalogue-card layout with a count above 0 makes the cards printable.
    // This call also overwrites the collected print list.
    CollectCardSetLayouts(kCatalogueCards, -1);
    g_bCatalogueCardsPrintable = m_nPrintLayouts > 0;
    return;
  }
  static const QString routine = u"CheckCardSets"_s;
  Require(&DialogTables::m_pCardSets, &DialogTables::NewCardSets, routine, u"m_pCardSets"_s);
  Require(&DialogTables::m_pCardSetLayouts, &DialogTables::NewCardSetLayouts, routine,
          u"m_pCardSetLayouts"_s);
  // The sets are tried until one has at least one layout row. Sets with 0, 0 and 2 rows stop at
  // the third set with true; no sets leave the flag false.
  const int32_t sets = m_pCardSets->SelectType(kCatalogueCards);
  for (int32_t i = 0; i < sets && !g_bCatalogueCardsPrintable; ++i) {
    m_pCardSets->SetPos(i);
    g_bCatalogueCardsPrintable = m_pCardSetLayouts->SelectCardSet(m_pCardSets->GetCardSetID()) > 0;
  }
}
