#pragma once

#include "data/connection/DatabasePassword.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/schema/Schema.h"
#include "data/tables/Address.h"
#include "data/tables/BookKeywords.h"
#include "data/tables/Books.h"
#include "data/tables/Invs.h"
#include "data/tables/KeyTree.h"
#include "data/tables/Keywords.h"
#include "data/tables/LocTree.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "data/tables/Text.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// A database of this program as another workstation makes it: the schema, then its pick lists
// written through the program's own table classes (which need g_pDatabase only for the
// settings they read, not for the file they write).
class MergeLibrary {
public:
  explicit MergeLibrary(const QString& path) {
    m_db.Open(path);
    m_db.ExecuteNative(QStringLiteral("PRAGMA synchronous=OFF"));
    CreateSchema(m_db);
    // Damaged sources are made too: ids that name no entry.
    m_db.ExecuteNative(QStringLiteral("PRAGMA foreign_keys=OFF"));
    m_keyTree = std::make_unique<KeyTree>(&m_db);
    m_keywords = std::make_unique<Keywords>(&m_db, m_keyTree.get());
    m_locTree = std::make_unique<LocTree>(&m_db);
    m_locations = std::make_unique<Locations>(&m_db, m_locTree.get());
  }

  int32_t AddMedium(const QString& name) { return Media(&m_db).Add(name); }
  int32_t AddAddress(const QString& name) {
    return Address(&m_db).Add(name, QStringLiteral("Weg 1"), {}, {}, {}, {});
  }
  void AddText(int16_t type, const QString& text) {
    Text texts(&m_db);
    texts.SelectType(type);
    texts.Add(text, 0);
  }
  // A keyword below fatherId (the root is 1).
  int32_t AddKeyword(const QString& name, int32_t fatherId = 1) {
    const int32_t id = m_keywords->Add(name);
    m_keyTree->Add(id, fatherId);
    return id;
  }
  int32_t AddLocation(const QString& name, int32_t fatherId = 1) {
    const int32_t id = m_locations->Add(name);
    m_locTree->Add(id, fatherId);
    return id;
  }
  // A title as the title dialog writes it: the search title in its search form.
  int32_t AddTitle(const QString& title, const QString& isbn = {}, int32_t mediumId = -1) {
    Books books(&m_db);
    books.AddNew();
    books.SetTitle(title);
    books.SetSearchTitle(NormalizeSearchText(title, {}, {}));
    books.SetISBN(isbn);
    books.SetAuthor(QStringLiteral("Autorin"));
    if (mediumId >= 0) books.SetMediumID(mediumId);
    books.Update();
    return books.GetBookID();
  }
  struct Copy {
    QString code{};
    int32_t number = 1;
    int16_t year = 2020;
    QString mark{};
    QString comments{};
    int32_t locationId = -1;
  };
  int32_t AddCopy(int32_t bookId, const Copy& copy) {
    Invs invs(&m_db);
    invs.AddNew();
    invs.SetBookID(bookId);
    invs.SetMCode(copy.code);
    invs.SetInvNumber(copy.number);
    invs.SetInvYear(copy.year);
    if (!copy.mark.isEmpty()) invs.SetMark(copy.mark);
    if (!copy.comments.isEmpty()) invs.SetComments(copy.comments);
    invs.SetLocationID(copy.locationId);
    invs.SetLendable(true);
    invs.SetStatus(1);
    return invs.Update();
  }
  void LinkKeyword(int32_t bookId, int32_t keywordId) {
    BookKeywords links(&m_db);
    links.SelectBook(bookId);
    links.Add(keywordId);
  }
  // A damaged source: two copies may carry one code.
  void DropCodeIndex() { m_db.ExecuteNative(QStringLiteral("DROP INDEX InvsTab_MCode")); }
  void SetPassword(const QString& password) { DatabasePassword::Set(m_db, password); }
  Database& db() { return m_db; }
  void Close() {
    m_locations.reset();
    m_locTree.reset();
    m_keywords.reset();
    m_keyTree.reset();
    m_db.Close();
  }

private:
  Database m_db;
  std::unique_ptr<KeyTree> m_keyTree;
  std::unique_ptr<Keywords> m_keywords;
  std::unique_ptr<LocTree> m_locTree;
  std::unique_ptr<Locations> m_locations;
};

// Every row of a table in a stable order, its values joined by "|".
inline QStringList MergeTableRows(Database& db, const QString& table) {
  QStringList rows;
  Statement select(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"),
                   Statement::Dialect::Native);
  while (select.Step()) {
    QStringList values;
    for (int c = 0; c < select.ColumnCount(); ++c)
      values << select.ColumnText(c);
    rows << values.join(u'|');
  }
  return rows;
}

// The keyword or location paths of a tree, one "A/B" per entry below the root, sorted.
inline QStringList MergeTreePaths(Database& db, bool keywords) {
  const QString names = keywords ? QStringLiteral("KeywordsTab") : QStringLiteral("LocationsTab");
  const QString tree = keywords ? QStringLiteral("KeyTreeTab") : QStringLiteral("LocTreeTab");
  const QString id = keywords ? QStringLiteral("KeywordID") : QStringLiteral("LocationID");
  Statement select(db,
                   QStringLiteral("WITH RECURSIVE p(id, path) AS (SELECT t.") + id +
                       QStringLiteral(", n.Name FROM ") + tree + QStringLiteral(" t JOIN ") +
                       names + QStringLiteral(" n ON n.") + id + QStringLiteral("=t.") + id +
                       QStringLiteral(" WHERE t.FatherID=1 AND t.") + id +
                       QStringLiteral("<>1 UNION ALL SELECT t.") + id +
                       QStringLiteral(", p.path || '/' || n.Name FROM p JOIN ") + tree +
                       QStringLiteral(" t ON t.FatherID=p.id AND t.") + id +
                       QStringLiteral("<>t.FatherID JOIN ") + names + QStringLiteral(" n ON n.") +
                       id + QStringLiteral("=t.") + id +
                       QStringLiteral(") SELECT path FROM p ORDER BY path"),
                   Statement::Dialect::Native);
  QStringList paths;
  while (select.Step())
    paths << select.ColumnText(0);
  return paths;
}
