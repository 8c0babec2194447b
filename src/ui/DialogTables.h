#pragma once

#include <QString>

#include <array>
#include <cstdint>

class Abstracts;
class Address;
class BookKeywords;
class Books;
class CardSetLayouts;
class CardSets;
class Coordinates;
class Elements;
class GroupUsers;
class Groups;
class Holidays;
class Imports;
class Invs;
class KeyTree;
class Keywords;
class Layouts;
class Lends;
class LocTree;
class Locations;
class Media;
class Print;
class Returns;
class Users;

// Whether catalogue cards can be printed: a catalogue-card set has layouts, or (without card
// sets) a catalogue-card layout has a count above 0. Set by DialogTables::CheckCardSets; the title
// and copy dialogs read it.
extern bool g_bCatalogueCardsPrintable;

// The table objects of a dialog and its print orders. A dialog creates the objects it needs with
// the New... operations, or borrows its owner dialog's object (adopt true), so that a sub-dialog
// sees the owner's record position and opens no second record set. It deletes only what it
// created; the owner outlives its sub-dialogs.
//
// The print orders: CollectCardSetLayouts fills the list of layouts (and how many prints of each)
// for a layout kind, then AddPrintOrders / DeletePrintOrders queue or withdraw those prints for
// one record: the copy (InvID) for labels, the title (BookID) for catalogue cards, the user
// (UserID) for user cards. Deleting a copy, title or user does not touch its queue rows: the
// deleting caller withdraws them through these operations.
class DialogTables {
public:
  // Layout kinds of the print orders (LayoutsTab.FormID).
  static constexpr int16_t kLabels = 0;
  static constexpr int16_t kCatalogueCards = 1;
  static constexpr int16_t kUserCards = 2;
  // Card set id of CollectCardSetLayouts: every layout of the kind with a count element, also
  // those whose count is 0 or less.
  static constexpr int32_t kAllCountLayouts = -2;
  static constexpr int kMaxPrintLayouts = 100;

  DialogTables() = default;
  virtual ~DialogTables();
  DialogTables(const DialogTables&) = delete;
  DialogTables& operator=(const DialogTables&) = delete;

  // Creates the table object, or with adopt borrows the owner's when the owner has one. Nothing
  // happens when the object exists. Missing prerequisites are reported and created first.
  void NewCoordinates(bool adopt);
  void NewImports(bool adopt);
  void NewMedia(bool adopt);
  void NewCardSets(bool adopt);
  void NewAddress(bool adopt);
  void NewKeywords(bool adopt);
  void NewKeyTree(bool adopt);
  void NewBooks(bool adopt);
  void NewInvs(bool adopt);
  void NewUsers(bool adopt);
  void NewGroups(bool adopt);
  void NewAbstracts(bool adopt);
  void NewLends(bool adopt);
  void NewReturns(bool adopt);
  void NewLocations(bool adopt);
  void NewLocTree(bool adopt);
  void NewLayouts(bool adopt);
  void NewElements(bool adopt);
  void NewPrint(bool adopt);
  void NewHolidays(bool adopt);
  void NewGroupUsers(bool adopt);
  void NewBookKeywords(bool adopt);
  void NewCardSetLayouts(bool adopt);

  // Fills the print-order layout list for the kind: with card sets in use, a set id of 0 or more
  // and labels or catalogue cards, the set's layout rows with their amounts; otherwise each layout
  // of the kind whose count element holds a count above 0 (set id -2: the first count element,
  // whatever it holds), with that count.
  void CollectCardSetLayouts(int16_t kind, int32_t cardSetId);
  // Queues each collected layout amount times for the record.
  void AddPrintOrders(int32_t recordId);
  // Removes every queued print of the record with a collected layout.
  void DeletePrintOrders(int32_t recordId);
  // AddPrintOrders / DeletePrintOrders for every copy of the title (label layouts).
  void QueuePrintForTitle(int32_t bookId);
  void DeletePrintOrdersForTitle(int32_t bookId);
  // Sets g_bCatalogueCardsPrintable.
  void CheckCardSets();

  // The title and keyword objects: the title form edits their current title and keyword
  // selection (its owner's when it has them).
  Books* GetBooks() const { return m_pBooks; }
  Keywords* GetKeywords() const { return m_pKeywords; }

  uint16_t GetPrintLayoutCount() const { return m_nPrintLayouts; }
  int32_t GetPrintLayoutID(int index) const {
    return m_nPrintLayoutID.at(static_cast<size_t>(index));
  }
  int32_t GetPrintAmount(int index) const { return m_nPrintAmount.at(static_cast<size_t>(index)); }

protected:
  // Deletes the table objects the dialog made and lets go of the borrowed ones (a dialog that
  // outlives a closing of the database drops the objects bound to it).
  void DeleteTables();

  // The table objects of the dialog this one runs under, or nullptr.
  virtual DialogTables* OwnerTables() const = 0;

  // The print-order layout list.
  std::array<int32_t, kMaxPrintLayouts> m_nPrintLayoutID{};
  std::array<int32_t, kMaxPrintLayouts> m_nPrintAmount{};
  uint16_t m_nPrintLayouts = 0;

  Coordinates* m_pCoordinates = nullptr;
  Imports* m_pImports = nullptr;
  Media* m_pMedia = nullptr;
  CardSets* m_pCardSets = nullptr;
  Address* m_pAddress = nullptr;
  Keywords* m_pKeywords = nullptr;
  KeyTree* m_pKeyTree = nullptr;
  Books* m_pBooks = nullptr;
  Invs* m_pInvs = nullptr;
  Users* m_pUsers = nullptr;
  Groups* m_pGroups = nullptr;
  Abstracts* m_pAbstracts = nullptr;
  Lends* m_pLends = nullptr;
  Returns* m_pReturns = nullptr;
  Locations* m_pLocations = nullptr;
  LocTree* m_pLocTree = nullptr;
  Layouts* m_pLayouts = nullptr;
  Elements* m_pElements = nullptr;
  Print* m_pPrint = nullptr;
  Holidays* m_pHolidays = nullptr;
  GroupUsers* m_pGroupUsers = nullptr;
  BookKeywords* m_pBookKeywords = nullptr;
  CardSetLayouts* m_pCardSetLayouts = nullptr;

  // Borrowed flags: the object belongs to the owner dialog.
  bool m_bMediaBorrowed = false;
  bool m_bAddressBorrowed = false;
  bool m_bKeywordsBorrowed = false;
  bool m_bKeyTreeBorrowed = false;
  bool m_bBooksBorrowed = false;
  bool m_bInvsBorrowed = false;
  bool m_bUsersBorrowed = false;
  bool m_bGroupsBorrowed = false;
  bool m_bAbstractsBorrowed = false;
  bool m_bLendsBorrowed = false;
  bool m_bLocationsBorrowed = false;
  bool m_bLocTreeBorrowed = false;
  bool m_bLayoutsBorrowed = false;
  bool m_bElementsBorrowed = false;
  bool m_bPrintBorrowed = false;
  bool m_bGroupUsersBorrowed = false;
  bool m_bBookKeywordsBorrowed = false;
  bool m_bImportsBorrowed = false;
  bool m_bCoordinatesBorrowed = false;
  bool m_bHolidaysBorrowed = false;
  bool m_bCardSetsBorrowed = false;
  bool m_bCardSetLayoutsBorrowed = false;
  bool m_bReturnsBorrowed = false;

private:
  // Borrows the owner's object (pointer member of the owner) or makes one.
  template <class Table, class Make>
  void Create(Table* DialogTables::*member, bool DialogTables::*borrowed, bool adopt, Make make);
  // Reports the missing object of routine and creates it (the operation then goes on).
  template <class Table>
  void Require(Table* DialogTables::*member, void (DialogTables::*create)(bool),
               const QString& routine, const QString& name);
  void AppendPrintLayout(int32_t layoutId, int32_t amount);
};
