/*
 * Keeps the keyword table together with an editable selection of keyword ids. LoadForBook fills
 * the selection, and a copy of it (the loaded ids), from a title's links through the owned
 * BookKeywords. ToggleSelected changes the selection, and StoreForBook writes back only the
 * difference against the loaded copy. BufferSelection parks a selection in the global
 * g_KeywordBuffer and brings it back. The name paths climb the KeyTree with WalkUp, and the FindID
 * calls inside it move the current keyword row as they go.
 */
#include "data/tables/Keywords.h"

#include "data/tables/BookKeywords.h"
#include "data/tables/KeyTree.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

// A single global, so every Keywords object saves to and restores from the same buffer.
KeywordBuffer g_KeywordBuffer;

Keywords::Keywords(Database* db, KeyTree* keyTree)
    : TreeNameTable(u"KeywordsTab"_s, u"KeywordID"_s, u"KeyTreeTab"_s, db),
      m_pBookKeywords(std::make_unique<BookKeywords>(db)), m_pKeyTree(keyTree) {
  // Starts with an empty selection that is flagged as changed.
  ClearSelection();
}

Keywords::~Keywords() = default;

int32_t Keywords::SelectAll() { return OpenSelection(*m_pSet, u"SELECT * FROM KeywordsTab"_s); }

int32_t Keywords::LoadForBook(int32_t bookId) {
  m_pBookKeywords->SelectBook(bookId);
  const int32_t links = m_pBookKeywords->GetCount();
  // Only the first 100 links are kept: 130 links select 100 ids and return 130.
  m_nSelected = std::min(links, kMaxKeywordSelection);
  for (int32_t i = 0; i < m_nSelected; ++i) {
    m_pBookKeywords->SetPos(i);
    m_aSelected[static_cast<size_t>(i)] = m_pBookKeywords->GetKeywordID();
  }
  m_nLoaded = m_nSelected;
  m_aLoaded = m_aSelected;
  m_bSelectionChanged = false;
  return links;
}

int32_t Keywords::IndexOf(int32_t keywordId) const {
  // Only the first m_nSelected entries count; the entries after them are left over from earlier
  // selections.
  const auto end = m_aSelected.begin() + m_nSelected;
  const auto it = std::find(m_aSelected.begin(), end, keywordId);
  return it == end ? -1 : static_cast<int32_t>(it - m_aSelected.begin());
}

bool Keywords::WasLoaded(int32_t keywordId) const {
  const auto end = m_aLoaded.begin() + m_nLoaded;
  return std::find(m_aLoaded.begin(), end, keywordId) != end;
}

bool Keywords::ToggleSelected(int32_t keywordId) {
  const int32_t index = IndexOf(keywordId);
  if (index >= 0) {
    --m_nSelected;
    // Removal moves the last id into the gap, so order is not kept: removing 7 from [4,7,9] gives
    // [4,9].
    m_aSelected[static_cast<size_t>(index)] = m_aSelected[static_cast<size_t>(m_nSelected)];
  } else if (m_nSelected >= kMaxKeywordSelection) {
    // A full selection refuses a new id and leaves the changed flag as it was.
    return false;
  } else {
    m_aSelected[static_cast<size_t>(m_nSelected++)] = keywordId;
  }
  m_bSelectionChanged = true;
  return true;
}

void Keywords::StoreForBook() {
  if (!m_bSelectionChanged) return;
  // Only the loaded links are touched: a title with more links than a selection holds keeps
  // those that were never loaded.
  for (int32_t i = 0; i < m_nLoaded; ++i) {
    const int32_t keywordId = m_aLoaded[static_cast<size_t>(i)];
    // Unlinks a loaded id that is no longer selected, but only if the title still has that link.
    if (IndexOf(keywordId) < 0 && m_pBookKeywords->FindKeyword(keywordId))
      m_pBookKeywords->Delete();
  }
  for (int32_t i = 0; i < m_nSelected; ++i) {
    const int32_t keywordId = m_aSelected[static_cast<size_t>(i)];
    // Links only the ids the title lacks, so an id that was already linked is not added twice.
    if (!m_pBookKeywords->FindKeyword(keywordId)) m_pBookKeywords->Add(keywordId);
  }
  // What was just written becomes the new loaded state for the next StoreForBook.
  m_nLoaded = m_nSelected;
  m_aLoaded = m_aSelected;
  m_bSelectionChanged = false;
}

void Keywords::ClearSelection() {
  m_nSelected = 0;
  m_bSelectionChanged = true;
}

void Keywords::BufferSelection(bool save) {
  if (save) {
    g_KeywordBuffer.count = m_nSelected;
    g_KeywordBuffer.ids = m_aSelected;
  } else {
    m_nSelected = g_KeywordBuffer.count;
    m_aSelected = g_KeywordBuffer.ids;
    // A restored selection counts as unchanged, so StoreForBook skips it until it is edited.
    m_bSelectionChanged = false;
  }
}

QString Keywords::GetSelectionText() {
  QString text;
  for (int32_t i = 0; i < m_nSelected; ++i) {
    const int32_t keywordId = m_aSelected[static_cast<size_t>(i)];
    if (!FindID(keywordId)) continue;
    QString entry = GetName() + u";  "_s;
    m_pKeyTree->WalkUp(keywordId, [&](int32_t fatherId) {
      if (!FindID(fatherId)) return false;
      // Each ancestor goes in front of the entry, cut to its first five characters.
      entry = GetName().left(5) + u'/' + entry;
      return true;
    });
    text += u'/' + entry;
  }
  return text;
}

QString Keywords::GetPath() {
  QString path = GetName();
  // FindID in the callback moves the current row, so the start id must be taken before the walk
  // begins.
  m_pKeyTree->WalkUp(GetKeywordID(), [&](int32_t fatherId) {
    if (!FindID(fatherId)) return false;
    path = GetName() + u"/ "_s + path;
    return true;
  });
  return path;
}

QString Keywords::GetIdList() const {
  QStringList ids;
  for (int32_t i = 0; i < m_nSelected; ++i)
    ids << QString::number(m_aSelected[static_cast<size_t>(i)]);
  // For example, the ids 3 and 17 give "3,17".
  return ids.join(u',');
}
