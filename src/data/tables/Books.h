#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/BookRecords.h"

#include <QString>

#include <cstdint>

// The media titles of the catalogue (BooksTab): the title search of the whole program, the titles
// of a group's loans or returns, the copy counts of a title, and writes in steps (AddNew or Edit,
// the setters, Update). The selection's statement can be read and re-opened (GetSelectionSQL,
// Reopen), as the search result list does.
class Books : public RecordTable<BookRecords> {
public:
  explicit Books(Database* db);
  // Only the title with the id (no row when there is none), the current row: a look-up without
  // reading the keys of every title.
  Books(Database* db, int32_t bookId);

  // Title search. where is empty or a run of conditions, each beginning with a conjunction of
  // the condition builders; it may name columns of BooksTab and InvsTab (loans are tested by
  // sub-query). lent is 2 in every use (any loan state). keywordIds are decimal ids joined by
  // ",": under " AND " a title needs every keyword, under " OR  " one of them. joinCopies finds
  // only titles with copies. An empty where sets the conjunction to " AND ". titleKeys, when
  // given, is a statement yielding the ids of exactly the titles where selects, in id order (the
  // title index's look-up), read instead of testing every title; it serves only a search
  // without keywords and copies. Returns the number of titles, 0 without any criterion
  // (selection unchanged), -1 after an error (shown; the selection is then closed). The
  // selection stays updatable.
  int32_t Find(const QString& where, int16_t lent, const QString& keywordIds = {},
               bool joinCopies = false, const QString& titleKeys = {});
  // That title as the only row and the current one.
  bool SelectByID(int32_t bookId);
  // Titles of the copies lent to the group, or with since ("%d.%m.%Y") returned by it since
  // that day; the caller reads GetCount.
  void SelectGroup(int32_t groupId, const QString& since);
  // Copy counts of the current title by kind: 0 copies of the whole catalogue, 1 copies lent to
  // groupId, 2 all copies, 4 ordered, 5 in stock, 6 deleted, 7 lent, 8 in stock and lendable.
  // -1 after an error or for another kind.
  int32_t GetExemplars(int16_t kind, int32_t groupId = 0);
  // Copies in stock and lendable less copies now lent; -1 after an error.
  int32_t GetAvailableExemplars();

  // Writes: AddNew (the new BookID is known at once) or Edit, the setters, then Update (trims
  // the texts and makes the written row current) or CancelUpdate. False after an error (shown).
  bool AddNew();
  bool Edit();
  bool Update();
  void CancelUpdate() { m_pSet->CancelUpdate(); }
  // Trims the text columns from Title to Script (not Mark) of the pending row.
  void TrimFields();

  int32_t GetBookID() const { return m_pSet->m_BookID; }
  int32_t GetMediumID() const { return m_pSet->m_MediumID; }
  QString GetTitle() const { return m_pSet->m_Title; }
  QString GetSubtitle() const { return m_pSet->m_Subtitle; }
  QString GetSeries() const { return m_pSet->m_Series; }
  QString GetVolume() const { return m_pSet->m_Volume; }
  QString GetAuthor() const { return m_pSet->m_Author; }
  QString GetPublisher() const { return m_pSet->m_Publisher; }
  QString GetEdition() const { return m_pSet->m_Edition; }
  QString GetCity() const { return m_pSet->m_City; }
  QString GetPress() const { return m_pSet->m_Press; }
  QString GetYear() const { return m_pSet->m_Year; }
  QString GetLanguage() const { return m_pSet->m_Language; }
  QString GetPages() const { return m_pSet->m_Pages; }
  QString GetAdditional() const { return m_pSet->m_Additional; }
  QString GetISBN() const { return m_pSet->m_ISBN; }
  QString GetComments() const { return m_pSet->m_Comments; }
  QString GetVariable1() const { return m_pSet->m_Variable1; }
  QString GetVariable2() const { return m_pSet->m_Variable2; }
  QString GetVariable3() const { return m_pSet->m_Variable3; }
  QString GetAbstract() const { return m_pSet->m_Abstract; }
  QString GetScript() const { return m_pSet->m_Script; }

  void SetMediumID(int32_t value) { m_pSet->m_MediumID = value; }
  void SetTitle(QString value) { m_pSet->m_Title = std::move(value); }
  void SetSearchTitle(QString value) { m_pSet->m_SearchTitle = std::move(value); }
  void SetSubtitle(QString value) { m_pSet->m_Subtitle = std::move(value); }
  void SetSearchSubtitle(QString value) { m_pSet->m_SearchSubtitle = std::move(value); }
  void SetSeries(QString value) { m_pSet->m_Series = std::move(value); }
  void SetSearchSeries(QString value) { m_pSet->m_SearchSeries = std::move(value); }
  void SetVolume(QString value) { m_pSet->m_Volume = std::move(value); }
  void SetAuthor(QString value) { m_pSet->m_Author = std::move(value); }
  void SetSearchAuthor(QString value) { m_pSet->m_SearchAuthor = std::move(value); }
  void SetPublisher(QString value) { m_pSet->m_Publisher = std::move(value); }
  void SetSearchPublisher(QString value) { m_pSet->m_SearchPublisher = std::move(value); }
  void SetEdition(QString value) { m_pSet->m_Edition = std::move(value); }
  void SetCity(QString value) { m_pSet->m_City = std::move(value); }
  void SetPress(QString value) { m_pSet->m_Press = std::move(value); }
  void SetYear(QString value) { m_pSet->m_Year = std::move(value); }
  void SetLanguage(QString value) { m_pSet->m_Language = std::move(value); }
  void SetPages(QString value) { m_pSet->m_Pages = std::move(value); }
  void SetAdditional(QString value) { m_pSet->m_Additional = std::move(value); }
  void SetISBN(QString value) { m_pSet->m_ISBN = std::move(value); }
  void SetComments(QString value) { m_pSet->m_Comments = std::move(value); }
  void SetVariable1(QString value) { m_pSet->m_Variable1 = std::move(value); }
  void SetVariable2(QString value) { m_pSet->m_Variable2 = std::move(value); }
  void SetVariable3(QString value) { m_pSet->m_Variable3 = std::move(value); }
  void SetAbstract(QString value) { m_pSet->m_Abstract = std::move(value); }
  void SetScript(QString value) { m_pSet->m_Script = std::move(value); }

private:
  // Re-opens the whole table when the selection cannot be written; keepCurrent finds the
  // current title again in it.
  void MakeUpdatable(bool keepCurrent);
};
