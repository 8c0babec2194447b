#pragma once

#include "data/engine/TreeNameTable.h"
#include "data/tables/KeywordRecords.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class BookKeywords;
class KeyTree;

// Most keyword ids a selection holds.
inline constexpr int32_t kMaxKeywordSelection = 100;

// One saved keyword selection (Keywords::BufferSelection).
struct KeywordBuffer {
  int32_t count = 0;
  std::array<int32_t, kMaxKeywordSelection> ids{};
};
extern KeywordBuffer g_KeywordBuffer;

// The keywords with their names (KeywordsTab), and a selection of up to 100 keyword ids: the
// keywords of one title while it is edited, or the keywords chosen as search criteria. The tree
// is kept by a KeyTree that the creator owns and keeps alive as long as this object.
class Keywords : public TreeNameTable<KeywordRecords, &KeywordRecords::m_KeywordID> {
public:
  Keywords(Database* db, KeyTree* keyTree);
  ~Keywords();

  // Opens all keywords again; the count. Not guarded.
  int32_t SelectAll();
  int32_t GetKeywordID() const { return CurrentID(); }

  // The selection becomes the first 100 keywords linked to the title; the number of its links
  // (which may be more). Later StoreForBook writes to that title.
  int32_t LoadForBook(int32_t bookId);
  // Removes a selected id (the last id takes its place) or appends a new one; false, with no
  // change, when a new id finds the selection full.
  bool ToggleSelected(int32_t keywordId);
  // When the selection changed: unlinks the loaded keywords that are no longer selected and links
  // the selected ones the title does not have yet. Links beyond the loaded 100 stay. Call only
  // after LoadForBook.
  void StoreForBook();
  void ClearSelection();
  // save: copies the selection into g_KeywordBuffer; otherwise restores it from there (as
  // unchanged).
  void BufferSelection(bool save);

  int32_t GetSelectedCount() const { return m_nSelected; }
  // 0-based, in selection order.
  int32_t GetSelectedID(int32_t index) const { return m_aSelected.at(static_cast<size_t>(index)); }
  bool IsSelectionChanged() const { return m_bSelectionChanged; }

  // "/" + each ancestor below the root cut to five characters + "/" ... + the name + ";  ", for
  // each selected keyword in selection order; an id without a keyword is passed over.
  QString GetSelectionText();
  // The current keyword's name behind each ancestor below the root, each followed by "/ ". The
  // topmost ancestor below the root is current afterwards.
  QString GetPath();
  // The selected ids joined by "," ("" for none), for IN conditions.
  QString GetIdList() const;

private:
  int32_t IndexOf(int32_t keywordId) const;
  bool WasLoaded(int32_t keywordId) const;

  int32_t m_nSelected = 0;
  std::array<int32_t, kMaxKeywordSelection> m_aSelected{};
  bool m_bSelectionChanged = false;
  // The ids LoadForBook read from the title's links: StoreForBook changes only these links.
  int32_t m_nLoaded = 0;
  std::array<int32_t, kMaxKeywordSelection> m_aLoaded{};
  std::unique_ptr<BookKeywords> m_pBookKeywords;
  KeyTree* m_pKeyTree;
};
