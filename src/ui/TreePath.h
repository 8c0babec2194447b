#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Finds a node of a tree of names (keywords, locations) from a typed path of names, the last
// element naming the node and each element before it the beginning of an ancestor's name (case
// ignored), nearest ancestor last: "Tiere/Hund" finds "Hunde" below "Tiere", and "Tie/Hunde" too.
// Nodes whose name equals the last element are tried before those whose name begins with it.
template <class Names, class Tree> class TreePath {
public:
  TreePath(Names& names, Tree& tree) : m_names(names), m_tree(tree) {}

  // The id of the node the path names, -1 when none does.
  int32_t Resolve(const QStringList& elements) {
    if (elements.isEmpty()) return -1;
    const QString& last = elements.last();
    QList<int32_t> candidates;
    for (bool found = m_names.FindName(last); found; found = m_names.FindNextName(last))
      candidates.append(CurrentID());
    for (bool found = m_names.FindPrefix(last); found; found = m_names.FindNextPrefix(last))
      candidates.append(CurrentID());
    for (const int32_t id : candidates) {
      if (AncestorsMatch(id, elements)) return id;
    }
    return -1;
  }

  // The node a new last element would hang below: the root for a path of one element, else the
  // node the elements before it name; -1 when there is none.
  int32_t ResolveFather(const QStringList& elements) {
    if (elements.size() <= 1) return m_tree.FindRoot();
    return Resolve(elements.first(elements.size() - 1));
  }

private:
  int32_t CurrentID() const {
    if constexpr (requires { m_names.GetKeywordID(); })
      return m_names.GetKeywordID();
    else
      return m_names.GetLocationID();
  }

  bool AncestorsMatch(int32_t id, const QStringList& elements) {
    for (qsizetype i = elements.size() - 2; i >= 0; --i) {
      if (!m_tree.FindID(id)) return false;
      const int32_t fatherId = m_tree.GetFatherID();
      if (fatherId == id || !m_names.FindID(fatherId)) return false;
      if (!m_names.GetName().startsWith(elements[i], Qt::CaseInsensitive)) return false;
      id = fatherId;
    }
    return true;
  }

  Names& m_names;
  Tree& m_tree;
};
