#include "data/engine/KeysetWindow.h"

#include "data/engine/Database.h"
#include "data/engine/DbException.h"
#include "data/engine/SqlLiterals.h"
#include "data/engine/Statement.h"

#include <algorithm>
#include <optional>
#include <utility>

using SqlLiterals::QuoteName;

KeysetWindow::KeysetWindow(Database& db, const QString& table) : m_db(db), m_table(table) {
  m_whole.range = MakeFetch(QStringLiteral("*"), false);
}

KeysetWindow::~KeysetWindow() = default;

QStringList KeysetWindow::ColumnNames() const {
  QStringList columns;
  for (int i = 1; i < m_whole.range->ColumnCount(); ++i)
    columns.push_back(m_whole.range->ColumnName(i));
  return columns;
}

std::unique_ptr<Statement> KeysetWindow::MakeFetch(const QString& columns, bool list) const {
  QString where = QStringLiteral("rowid BETWEEN ?1 AND ?2");
  if (list) {
    where = QStringLiteral("rowid IN (?1");
    for (int i = 2; i <= kWindowSize; ++i)
      where += QStringLiteral(",?") + QString::number(i);
    where += u')';
  }
  return std::make_unique<Statement>(
      m_db,
      QStringLiteral("SELECT rowid, ") + columns + QStringLiteral(" FROM ") + QuoteName(m_table) +
          QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY rowid"),
      Statement::Dialect::Native);
}

void KeysetWindow::LimitColumns(std::vector<int> places) {
  // The cells left unread hold no value of an earlier read: they are made anew, as NULL.
  m_windowRows = 0;
  m_windowValues.clear();
  m_limited = {};
  m_readPlaces.clear();
  m_readColumns.clear();
  if (places.empty()) return;
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  const QStringList names = ColumnNames();
  QString columns;
  for (const int place : places) {
    if (place < 0 || place >= names.size())
      throw DbException(QStringLiteral("Item not found in this collection."),
                        DbException::kProgramFault);
    if (!columns.isEmpty()) columns += QStringLiteral(", ");
    columns += QuoteName(names[place]);
  }
  m_limited.range = MakeFetch(columns, false);
  m_readPlaces = std::move(places);
  m_readColumns = columns;
}

void KeysetWindow::ReadKeys(const QString& keysetSql, int columnCount) {
  m_columnCount = columnCount;
  Statement keys(m_db, keysetSql, Statement::Dialect::Native);
  while (keys.Step())
    m_keys.push_back(keys.ColumnInt64(0));
}

void KeysetWindow::DeferWholeTable(int columnCount) {
  m_columnCount = columnCount;
  Statement count(m_db, QStringLiteral("SELECT count(*) FROM ") + QuoteName(m_table),
                  Statement::Dialect::Native);
  count.Step();
  m_deferredCount = static_cast<int32_t>(count.ColumnInt64(0));
  Statement ends(m_db,
                 QStringLiteral("SELECT (SELECT min(rowid) FROM ") + QuoteName(m_table) +
                     QStringLiteral("), (SELECT max(rowid) FROM ") + QuoteName(m_table) + u')',
                 Statement::Dialect::Native);
  ends.Step();
  m_deferredFirstKey = ends.ColumnInt64(0);
  m_deferredLastKey = ends.ColumnInt64(1);
  m_keysDeferred = true;
}

int32_t KeysetWindow::Count() const {
  return m_keysDeferred ? m_deferredCount : static_cast<int32_t>(m_keys.size());
}

int32_t KeysetWindow::ReadDeferredKeys(int32_t current) const {
  // The rows the open stood for without keys: its first and its last.
  const auto endKey = [this](int32_t position) -> std::optional<int64_t> {
    if (position < 0 || position >= m_deferredCount) return std::nullopt;
    if (position == 0) return m_deferredFirstKey;
    if (position == m_deferredCount - 1) return m_deferredLastKey;
    return std::nullopt;
  };
  const std::optional<int64_t> currentKey = endKey(current);
  const std::optional<int64_t> windowKey =
      m_windowRows > 0 ? endKey(m_windowStart) : std::optional<int64_t>();
  // From whichever index is smallest, sorted here instead of walking the table itself. Rows
  // added since the open (keys above its last one) are not in the set, as with keys read then.
  Statement keys(m_db, QStringLiteral("SELECT rowid FROM ") + QuoteName(m_table),
                 Statement::Dialect::Native);
  while (keys.Step()) {
    const int64_t key = keys.ColumnInt64(0);
    if (key <= m_deferredLastKey) m_keys.push_back(key);
  }
  std::sort(m_keys.begin(), m_keys.end());
  m_keysDeferred = false;
  const auto find = [this](int64_t key) {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return at != m_keys.end() && *at == key ? static_cast<int32_t>(at - m_keys.begin()) : -1;
  };
  if (currentKey && find(*currentKey) < 0) {
    m_keys.insert(std::lower_bound(m_keys.begin(), m_keys.end(), *currentKey), *currentKey);
    m_gone.insert(*currentKey);
  }
  // The window's one row (read alone at an end) keeps its cells at its new place.
  const int32_t windowStart = windowKey ? find(*windowKey) : -1;
  if (windowStart >= 0)
    m_windowStart = windowStart;
  else
    m_windowRows = 0;
  if (currentKey) return find(*currentKey);
  return current < 0 ? current : Count();
}

const std::vector<int64_t>& KeysetWindow::Keys() const {
  if (m_keysDeferred) ReadDeferredKeys(-1);
  return m_keys;
}

int64_t KeysetWindow::KeyAt(int32_t position) const {
  // The first and the last row of a whole table, made current by the open, need no keys.
  if (m_keysDeferred && position == 0) return m_deferredFirstKey;
  if (m_keysDeferred && position == m_deferredCount - 1) return m_deferredLastKey;
  return Keys()[static_cast<size_t>(position)];
}

const DbValue* KeysetWindow::Row(int32_t position) const {
  if (position < m_windowStart || position >= m_windowStart + m_windowRows) FetchWindow(position);
  const size_t row = static_cast<size_t>(position - m_windowStart);
  if (!m_windowPresent[row]) throw DbException::RecordDeleted();
  return &m_windowValues[row * static_cast<size_t>(m_columnCount)];
}

void KeysetWindow::Append(int64_t key) {
  Keys();
  m_keys.push_back(key);
}

void KeysetWindow::Erase(int32_t position) {
  Keys();
  m_keys.erase(m_keys.begin() + position);
  const int32_t inWindow = position - m_windowStart;
  if (inWindow >= 0 && inWindow < m_windowRows) {
    const auto columns = static_cast<std::ptrdiff_t>(m_columnCount);
    const auto first = m_windowValues.begin() + inWindow * columns;
    // The erased cells move to the end, where the next window reuses them.
    std::rotate(first, first + columns, m_windowValues.begin() + m_windowRows * columns);
    m_windowPresent.erase(m_windowPresent.begin() + inWindow);
    --m_windowRows;
  } else if (position < m_windowStart) {
    m_windowRows = 0;
  }
}

void KeysetWindow::MarkGone(int32_t position) { m_gone.insert(KeyAt(position)); }

bool KeysetWindow::IsGone(int32_t position) const {
  // Rows are marked only once the keys are read: no key is read for the test.
  return !m_gone.empty() && m_gone.count(KeyAt(position)) > 0;
}

void KeysetWindow::FetchWindow(int32_t position) const {
  // Walking backwards reads the rows before the position, otherwise those from it on. A walk
  // on from the window reads twice its rows, up to kWindowSize; any other move starts with a
  // few, since a jump (the open's first row, the last one, a found one) is often followed by
  // another.
  // The first and the last row of a whole table are read alone, without its keys.
  const bool alone = m_keysDeferred && (position == 0 || position == m_deferredCount - 1);
  if (!alone) Keys();
  const int32_t count = Count();
  // Rows deleted by others before the deferred keys were read are not among them.
  if (position >= count) throw DbException::RecordDeleted();
  const bool backwards = m_windowRows > 0 && position == m_windowStart - 1;
  const bool walking = backwards || (m_windowRows > 0 && position == m_windowStart + m_windowRows);
  const int32_t size =
      alone ? 1 : (walking ? std::min(kWindowSize, 2 * m_windowRows) : kFirstWindowSize);
  int32_t start = position;
  if (backwards) start = std::max(0, position - size + 1);
  const int32_t end = std::min(count, start + size);
  const size_t rows = static_cast<size_t>(end - start);
  const size_t columns = static_cast<size_t>(m_columnCount);
  // The window stays empty until it is read whole, so a failed read leaves no stale rows.
  m_windowRows = 0;
  m_windowStart = start;
  m_windowPresent.assign(rows, 0);
  if (m_windowValues.size() < rows * columns) m_windowValues.resize(rows * columns);

  std::vector<std::pair<int64_t, size_t>>
      wanted; // key, row in the window; in key order, as the rows come
  wanted.reserve(rows);
  for (int32_t i = start; i < end; ++i)
    wanted.emplace_back(KeyAt(i), static_cast<size_t>(i - start));
  std::sort(wanted.begin(), wanted.end());

  // Keys close together (the usual order by key) are read as one range in one B-tree walk;
  // scattered ones as a list, each searched once, all in one run of one statement.
  const int64_t low = wanted.front().first;
  const int64_t high = wanted.back().first;
  const bool dense = high - low < 4 * static_cast<int64_t>(rows);
  Fetches& fetches = CurrentFetches();
  if (!dense && !fetches.list)
    fetches.list = MakeFetch(ColumnsLimited() ? m_readColumns : QStringLiteral("*"), true);
  Statement& s = dense ? *fetches.range : *fetches.list;
  if (dense) {
    s.BindInt64(1, low);
    s.BindInt64(2, high);
  } else {
    int parameter = 1;
    for (size_t w = 0; w < wanted.size(); ++w)
      if (w == 0 || wanted[w].first != wanted[w - 1].first)
        s.BindInt64(parameter++, wanted[w].first);
    for (; parameter <= kWindowSize; ++parameter)
      s.Bind(parameter, DbValue()); // NULL matches no row
  }
  size_t w = 0;
  try {
    while (s.Step()) {
      const int64_t key = s.ColumnInt64(0);
      while (w < wanted.size() && wanted[w].first < key)
        ++w;
      // A join may yield a row more than once.
      for (size_t v = w; v < wanted.size() && wanted[v].first == key; ++v) {
        const size_t row = wanted[v].second;
        m_windowPresent[row] = 1;
        DbValue* cells = &m_windowValues[row * columns];
        if (m_readPlaces.empty()) {
          for (size_t c = 0; c < columns; ++c)
            cells[c] = s.Column(static_cast<int>(c) + 1);
        } else {
          for (size_t c = 0; c < m_readPlaces.size(); ++c)
            cells[m_readPlaces[c]] = s.Column(static_cast<int>(c) + 1);
        }
      }
    }
  } catch (...) {
    s.Reset();
    throw;
  }
  // No read lock stays behind between calls.
  s.Reset();
  m_windowRows = static_cast<int32_t>(rows);
}
