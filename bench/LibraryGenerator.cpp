/*
 * Builds a synthetic school library database for the benchmarks and hands out cached files of it,
 * named by a mark of the schema they were built against. SchemaMark hashes a freshly created
 * schema's statements, the rows it fills and the file settings, so a schema change yields a new
 * file name. EnsureLibrary generates the large library once, EnsureCopy copies it per use and
 * EnsureCut derives a smaller library from it. Generate fills tables in dependency order inside
 * one transaction: media, locations, dealers and keywords come before the titles and copies that
 * point at them, and users come before the loans and returns that name them.
 */
#include "LibraryGenerator.h"

#include "common/Currency.h"
#include "data/engine/ConditionBuilders.h"
#include "data/engine/Database.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/Schema.h"
#include "data/schema/TitleIndex.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The title, name, press and place lists are full of umlauts, ß and other non-ASCII letters, so
// the search columns built through SearchForm differ from the displayed text.
const QStringList kAdjectives = {
    u"Große"_s,     u"Kleine"_s,     u"Grüne"_s,    u"Schöne"_s, u"Dunkle"_s,  u"Fröhliche"_s,
    u"Müde"_s,      u"Blaue"_s,      u"Alte"_s,     u"Neue"_s,   u"Geheime"_s, u"Wilde"_s,
    u"Stille"_s,    u"Glückliche"_s, u"Böse"_s,     u"Mutige"_s, u"Tapfere"_s, u"Überraschende"_s,
    u"Verlorene"_s, u"Goldene"_s,    u"Hölzerne"_s, u"Eisige"_s, u"Lustige"_s, u"Späte"_s,
};
const QStringList kNouns = {
    u"Brücke"_s,  u"Garten"_s,  u"Märchen"_s,  u"Bär"_s,      u"Fuchs"_s,  u"Straße"_s,
    u"Küche"_s,   u"Schloss"_s, u"Wäldchen"_s, u"Hütte"_s,    u"Mühle"_s,  u"Insel"_s,
    u"Stadt"_s,   u"Reise"_s,   u"Übung"_s,    u"Tür"_s,      u"König"_s,  u"Löwe"_s,
    u"Vögel"_s,   u"Schule"_s,  u"Drachen"_s,  u"Zauberer"_s, u"Nächte"_s, u"Gärtnerin"_s,
    u"Kapitän"_s, u"Flüsse"_s,  u"Rätsel"_s,   u"Bäume"_s,    u"Höhle"_s,  u"Sommer"_s,
};
const QStringList kPlaces = {
    u"im Moor"_s,   u"am Fluss"_s,     u"in München"_s,       u"auf der Alm"_s, u"in Köln"_s,
    u"im Schnee"_s, u"unter Wasser"_s, u"über den Dächern"_s, u"in Lübeck"_s,   u"am Meer"_s,
};
const QStringList kSubtitles = {
    u"Roman"_s,     u"Erzählung"_s, u"Sachbuch für Kinder"_s, u"Ein Bilderbuch"_s, u"Gedichte"_s,
    u"Abenteuer"_s, u"Krimi"_s,     u"Jugendbuch"_s,          u"Lexikon"_s,        u"Hörspiel"_s,
};
const QStringList kSurnames = {
    u"Müller"_s,     u"Schäfer"_s,  u"Köhler"_s,   u"Bäcker"_s, u"Jäger"_s,  u"Böhm"_s,
    u"Krüger"_s,     u"Schröder"_s, u"Günther"_s,  u"Weiß"_s,   u"Groß"_s,   u"Schmidt"_s,
    u"Fischer"_s,    u"Weber"_s,    u"Meyer"_s,    u"Wagner"_s, u"Becker"_s, u"Schulz"_s,
    u"Hoffmann"_s,   u"Koch"_s,     u"Richter"_s,  u"Klein"_s,  u"Wolf"_s,   u"Schwarz"_s,
    u"Zimmermann"_s, u"Braun"_s,    u"Hartmann"_s, u"Lange"_s,  u"Krause"_s, u"Lehmann"_s,
    u"Köster"_s,     u"Löffler"_s,  u"Dürr"_s,     u"Sänger"_s, u"Öztürk"_s, u"Yılmaz"_s,
};
const QStringList kFirstNames = {
    u"Jürgen"_s,     u"Jörg"_s, u"Björn"_s, u"Gülsen"_s,  u"Sören"_s,    u"Hans"_s,
    u"Anna"_s,       u"Lena"_s, u"Lukas"_s, u"Mia"_s,     u"Jonas"_s,    u"Sophie"_s,
    u"Leon"_s,       u"Emma"_s, u"Paul"_s,  u"Hannah"_s,  u"Felix"_s,    u"Marie"_s,
    u"Maximilian"_s, u"Lea"_s,  u"Özlem"_s, u"Ümit"_s,    u"Käthe"_s,    u"Günter"_s,
    u"Bärbel"_s,     u"René"_s, u"Zoë"_s,   u"Andreas"_s, u"Stefanie"_s, u"Tobias"_s,
};
const QStringList kPresses = {
    u"Südwind Verlag"_s,    u"Bücherkiste"_s, u"Nordlicht-Verlag"_s, u"Grünschnabel"_s,
    u"Verlag Österreich"_s, u"Mühlenhaus"_s,  u"Fuchsbau Verlag"_s,  u"Lesefüchse"_s,
};
const QStringList kMedia = {u"Buch"_s, u"Hörbuch"_s, u"DVD"_s, u"Zeitschrift"_s, u"Spiel"_s};
const QStringList kLocations = {u"Erdgeschoss"_s, u"Obergeschoss"_s, u"Lesesaal"_s, u"Magazin"_s,
                                u"Klassenräume"_s};

// Each of the five areas gets shelves "Regal A" to "Regal H", so 5 × (8 + 1) = 45 location IDs (2
// to 46) hang below root 1.
constexpr int kShelvesPerLocation = 8;
constexpr int kDealers = 10;
constexpr int kKeywords = 300;
constexpr int kGroups = 50;
// Days are stored as OLE dates; the span kLastDay − kFirstDay is 3286 days, which the copy and
// return dates are drawn from.
constexpr double kFirstDay = 42005.0; // 1.1.2015
constexpr double kLastDay = 45291.0;  // 31.12.2023

// One prepared INSERT, run once per row.
class Inserter {
public:
  // The INSERT text is built and prepared once per table, and every row reuses that statement.
  Inserter(Database& db, const QString& table, const QStringList& columns)
      : m_statement(db, Sql(table, columns), Statement::Dialect::Native) {}

  // Values must come in the order and number of the constructor's columns; Reset after Step lets
  // the same statement be bound again for the next row.
  void Insert(const std::vector<DbValue>& values) {
    m_statement.BindAll(values);
    m_statement.Step();
    m_statement.Reset();
  }

private:
  // For table MediaTab with columns MediumID and Name, "?," repeated twice is "?,?,", chopped to
  // "?,?", giving INSERT INTO with both quoted names and VALUES (?,?).
  static QString Sql(const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns)
      quoted << QuoteIdentifier(column);
    return u"INSERT INTO "_s + QuoteIdentifier(table) + u" ("_s + quoted.join(u',') +
           u") VALUES ("_s + QString(u"?,"_s).repeated(columns.size()).chopped(1) + u')';
  }

  Statement m_statement;
};

// Search columns hold the text after NormalizeSearchText with empty second and third arguments.
QString SearchForm(const QString& text) { return NormalizeSearchText(text, {}, {}); }

} // namespace

LibraryGenerator::LibraryGenerator(uint32_t seed) : m_random(seed) {}

QString LibraryGenerator::SchemaMark(Database& db, int generatorVersion) {
  QCryptographicHash digest(QCryptographicHash::Sha1);
  const auto add = [&digest](const QString& text) {
    digest.addData(text.toUtf8());
    digest.addData(QByteArrayView("\n", 1));
  };
  add(u"generator "_s + QString::number(generatorVersion));
  // Every stored statement, then the rows of every table the schema fills (its settings, the
  // title index's settings, the roots of the trees), then the file's own settings.
  QStringList tables;
  {
    // Ordering by type and name makes the hash independent of the order the schema created things
    // in; only type, name, tbl_name and sql are hashed, while rootpage only selects tables that
    // have storage, since views and triggers have rootpage 0.
    Statement statements(
        db, u"SELECT type, name, tbl_name, sql, rootpage FROM sqlite_master ORDER BY type, name"_s,
        Statement::Dialect::Native);
    while (statements.Step()) {
      for (int column = 0; column < 4; ++column)
        add(statements.ColumnText(column));
      if (statements.ColumnText(0) == u"table"_s && statements.ColumnInt64(4) > 0)
        tables << statements.ColumnText(1);
    }
  }
  // Each row is hashed together with its table's name, so identical rows in two tables still
  // change the mark differently.
  for (const QString& table : tables) {
    Statement rows(db, u"SELECT * FROM "_s + QuoteIdentifier(table), Statement::Dialect::Native);
    while (rows.Step()) {
      add(table);
      for (int column = 0; column < rows.ColumnCount(); ++column)
        add(rows.ColumnText(column));
    }
  }
  for (const QString& setting :
       {u"user_version"_s, u"application_id"_s, u"page_size"_s, u"auto_vacuum"_s, u"encoding"_s}) {
    Statement value(db, u"PRAGMA "_s + setting, Statement::Dialect::Native);
    add(setting + u'=' + (value.Step() ? value.ColumnText(0) : QString()));
  }
  // The mark is the first 12 hex digits of the SHA-1, that is 48 bits.
  return QString::fromLatin1(digest.result().toHex().left(12));
}

// Computed once per process on an in-memory database holding only what CreateSchema writes, so the
// mark depends on the schema code and not on any generated data.
QString LibraryGenerator::CurrentSchemaMark() {
  static const QString mark = [] {
    Database db;
    db.Open(u":memory:"_s);
    CreateSchema(db);
    return SchemaMark(db);
  }();
  return mark;
}

// For folder "data", mark "abc" and role "cut100" this gives data/library-abc-cut100.db; an empty
// role gives data/library-abc.db.
QString LibraryGenerator::LibraryPath(const QString& folder, const QString& mark,
                                      const QString& role) {
  return QDir(folder).filePath(u"library-"_s + mark + (role.isEmpty() ? QString() : u'-' + role) +
                               u".db"_s);
}

void LibraryGenerator::RemoveOtherSchemas(const QString& folder, const QString& mark) {
  const QDir dir(folder);
  const QString own = u"library-"_s + mark;
  for (const QString& name : dir.entryList({u"library-*"_s}, QDir::Files)) {
    const QString rest = name.mid(own.size());
    if (!name.startsWith(own) || !(rest.startsWith(u'.') || rest.startsWith(u'-')))
      QFile::remove(dir.filePath(name));
  }
}

// Old schemas' files are removed only when the current library has to be generated, so an existing
// library never triggers a cleanup.
QString LibraryGenerator::EnsureLibrary(const QString& folder) {
  QDir().mkpath(folder);
  const QString mark = CurrentSchemaMark();
  const QString path = LibraryPath(folder, mark);
  if (!QFile::exists(path)) {
    RemoveOtherSchemas(folder, mark);
    // Built beside the final name and renamed once complete, so an interrupted run leaves no
    // half library to be reused.
    const QString partial = path + u".partial"_s;
    // A leftover partial file and its rollback journal from an interrupted run are removed first,
    // so Generate starts on an empty file and no stale journal is applied to it.
    QFile::remove(partial);
    QFile::remove(partial + u"-journal"_s);
    Generate(partial);
    QFile::rename(partial, path);
  }
  return path;
}

// Without fresh, an existing copy is returned as it is, including whatever an earlier use changed
// in it; with fresh, the copy and its journal are replaced from the library.
QString LibraryGenerator::EnsureCopy(const QString& folder, const QString& role, bool fresh) {
  const QString library = EnsureLibrary(folder);
  const QString path = LibraryPath(folder, CurrentSchemaMark(), role);
  if (fresh || !QFile::exists(path)) {
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
    QFile::copy(library, path);
  }
  return path;
}

// Keeps the first kTitles / divisor titles and the first kUsers / divisor users by ID, using
// integer division; the cut is made on a partial copy and renamed once complete, like the library
// itself.
QString LibraryGenerator::EnsureCut(const QString& folder, int divisor) {
  const QString large = EnsureLibrary(folder);
  const QString path =
      LibraryPath(folder, CurrentSchemaMark(), u"cut"_s + QString::number(divisor));
  if (QFile::exists(path)) return path;
  const QString partial = path + u".partial"_s;
  QFile::remove(partial);
  QFile::remove(partial + u"-journal"_s);
  QFile::copy(large, partial);
  {
    Database db;
    db.Open(partial, false);
    // Foreign keys are off so the DELETEs can run in any order without cascades or refusals; the
    // title index is dropped before them and created again afterwards over the remaining titles.
    db.ExecuteNative(u"PRAGMA foreign_keys=OFF"_s);
    {
      Transaction transaction(db);
      TitleIndex::Drop(db);
      const QString titles = QString::number(kTitles / divisor);
      const QString users = QString::number(kUsers / divisor);
      // Copies are numbered in BookID order during generation, so the kept books' copies are
      // exactly InvID 1 to max(InvID), and a return naming a higher InvID refers to a removed
      // copy.
      for (const QString& sql : QStringList{
               u"DELETE FROM BooksTab WHERE BookID > "_s + titles,
               u"DELETE FROM BookKeywordsTab WHERE BookID > "_s + titles,
               u"DELETE FROM InvsTab WHERE BookID > "_s + titles,
               u"DELETE FROM UsersTab WHERE UserID > "_s + users,
               u"DELETE FROM GroupsTab WHERE UserID > "_s + users,
               u"DELETE FROM GroupUsersTab WHERE UserID > "_s + users +
                   u" OR GroupID NOT IN (SELECT GroupID FROM GroupsTab)"_s,
               u"DELETE FROM LendsTab WHERE UserID > "_s + users +
                   u" OR InvID NOT IN (SELECT InvID FROM InvsTab)"_s,
               u"DELETE FROM ReturnsTab WHERE UserID > "_s + users +
                   u" OR InvID > (SELECT max(InvID) FROM InvsTab)"_s,
           })
        db.ExecuteNative(sql);
      TitleIndex::Create(db);
      transaction.Commit();
    }
    // VACUUM runs after the commit, because SQLite refuses it inside a transaction, and shrinks
    // the file to the remaining rows.
    db.ExecuteNative(u"VACUUM"_s);
  }
  QFile::rename(partial, path);
  return path;
}

// Rows inserted by the later steps refer to IDs laid down by the earlier ones, so the order of
// these calls matters.
void LibraryGenerator::Generate(const QString& path) {
  Database db;
  db.Open(path);
  CreateSchema(db);
  Transaction transaction(db);
  AddMasterData(db);
  AddTitlesAndCopies(db);
  AddUsers(db);
  AddLoansAndHistory(db);
  transaction.Commit();
  db.Close();
}

void LibraryGenerator::AddMasterData(Database& db) {
  Inserter media(db, u"MediaTab"_s, {u"MediumID"_s, u"Name"_s});
  for (int i = 0; i < int(kMedia.size()); ++i)
    media.Insert({int32_t(i + 1), kMedia[i]});

  Inserter locations(db, u"LocationsTab"_s, {u"LocationID"_s, u"Name"_s});
  Inserter locTree(db, u"LocTreeTab"_s, {u"LocationID"_s, u"FatherID"_s});
  // Trace: Erdgeschoss gets 2 and its shelves 3 to 10, Obergeschoss 11, and so on up to
  // Klassenräume with 38 and shelves 39 to 46.
  int32_t id = 2; // 1 is the root
  for (const QString& area : kLocations) {
    const int32_t areaId = id++;
    locations.Insert({areaId, area});
    locTree.Insert({areaId, int32_t(1)});
    for (int shelf = 1; shelf <= kShelvesPerLocation; ++shelf) {
      locations.Insert({id, QString(u"Regal "_s + QChar(u'A' + shelf - 1))});
      locTree.Insert({id++, areaId});
    }
  }

  Inserter address(db, u"AddressTab"_s, {u"AddressID"_s, u"Name"_s, u"Address"_s});
  // Dealer IDs run from 1 to 10; copies refer to them as 1 + Pick(kDealers).
  for (int i = 1; i <= kDealers; ++i)
    address.Insert({int32_t(i), QString(u"Buchhandlung "_s + kSurnames[Pick(kSurnames.size())]),
                    QString(u"Hauptstraße "_s + QString::number(i))});

  Inserter keywords(db, u"KeywordsTab"_s, {u"KeywordID"_s, u"Name"_s});
  Inserter keyTree(db, u"KeyTreeTab"_s, {u"KeywordID"_s, u"FatherID"_s});
  // Keyword IDs run from 2 to 301; IDs up to 31 hang under root 1, and the rest under 2 + i % 30,
  // which is one of 2 to 31 (i = 32 goes under 4, i = 60 under 2); the appended number keeps names
  // with the same noun apart.
  for (int i = 2; i <= kKeywords + 1; ++i) {
    keywords.Insert({int32_t(i), QString(kNouns[i % kNouns.size()] + u' ' + QString::number(i))});
    keyTree.Insert({int32_t(i), int32_t(i <= 31 ? 1 : 2 + i % 30)});
  }
}

void LibraryGenerator::AddTitlesAndCopies(Database& db) {
  // One to three copies a title, adjusted to the total.
  std::vector<int> copies(kTitles);
  for (int& c : copies)
    c = Between(1, 3);
  int total = std::accumulate(copies.begin(), copies.end(), 0);
  while (total != kCopies) {
    int& c = copies[size_t(Pick(kTitles))];
    if (total > kCopies && c > 1) {
      --c;
      --total;
    } else if (total < kCopies && c < 4) {
      ++c;
      ++total;
    }
  }

  Inserter titles(db, u"BooksTab"_s,
                  {u"BookID"_s, u"MediumID"_s, u"Mark"_s, u"Title"_s, u"SearchTitle"_s,
                   u"Subtitle"_s, u"SearchSubtitle"_s, u"Author"_s, u"SearchAuthor"_s, u"Press"_s,
                   u"City"_s, u"Year"_s, u"ISBN"_s, u"Language"_s});
  Inserter links(db, u"BookKeywordsTab"_s, {u"BookID"_s, u"KeywordID"_s});
  Inserter invs(db, u"InvsTab"_s,
                {u"InvID"_s, u"MCode"_s, u"BookID"_s, u"LendTimes"_s, u"InvNumber"_s, u"InvYear"_s,
                 u"Mark"_s, u"Acquisition"_s, u"DealerID"_s, u"Price"_s, u"LocationID"_s,
                 u"Catalogized"_s, u"Lendable"_s, u"Status"_s});
  // 45, matching the location IDs 2 to 46 laid down in AddMasterData.
  const int locationCount = int(kLocations.size()) * (kShelvesPerLocation + 1);
  int32_t invId = 1;
  for (int32_t book = 1; book <= kTitles; ++book) {
    QString title = kAdjectives[Pick(kAdjectives.size())] + u' ' + kNouns[Pick(kNouns.size())];
    if (Pick(3) == 0) title += u' ' + kPlaces[Pick(kPlaces.size())];
    if (Pick(5) == 0) title += u" und "_s + kNouns[Pick(kNouns.size())];
    const QString subtitle = kSubtitles[Pick(kSubtitles.size())];
    const QString author =
        kSurnames[Pick(kSurnames.size())] + u", "_s + kFirstNames[Pick(kFirstNames.size())];
    // The first three letters of the author, uppercased, and the book number modulo 1000: "Müller,
    // Anna" on book 1234 gives "MÜL 234".
    const QString mark = author.left(3).toUpper() + u' ' + QString::number(book % 1000);
    titles.Insert({book, int32_t(1 + Pick(kMedia.size())), mark, title, SearchForm(title), subtitle,
                   SearchForm(subtitle), author, SearchForm(author),
                   kPresses[Pick(kPresses.size())], u"Düsseldorf"_s,
                   QString::number(Between(1950, 2023)),
                   QString(u"3"_s + QString::number(Between(100000000, 999999999))), u"deutsch"_s});
    links.Insert({book, int32_t(2 + Pick(kKeywords))});
    // invId keeps counting across all titles, so after the loop it is kCopies + 1, which the
    // following UPDATE stores as the next media code.
    for (int c = 0; c < copies[size_t(book - 1)]; ++c, ++invId) {
      const double day = kFirstDay + Pick(int(kLastDay - kFirstDay));
      // Media codes are '-' and the InvID padded to six digits, so 42 becomes "-000042".
      invs.Insert({invId, QString(u"-"_s + QString::number(invId).rightJustified(6, u'0')), book,
                   int16_t(Pick(40)), invId, int16_t(2015 + Pick(9)), mark, int16_t(Pick(3)),
                   int32_t(1 + Pick(kDealers)), Currency(Between(5, 39), Pick(20) * 500),
                   int32_t(2 + Pick(locationCount)), OleDate(day), true, int16_t(1)});
    }
  }
  // The copies' own media codes are the labels the program printed: its next code follows them.
  db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextMCode = ?"_s, {DbValue(invId)});
}

void LibraryGenerator::AddUsers(Database& db) {
  Inserter users(db, u"UsersTab"_s,
                 {u"UserID"_s, u"UserCode"_s, u"CardExemplar"_s, u"Actualized"_s, u"Surname"_s,
                  u"Name"_s, u"Sex"_s, u"Birthday"_s, u"Street"_s, u"City"_s, u"Group"_s,
                  u"Status"_s, u"Permission"_s, u"Teacher"_s, u"Account"_s});
  for (int32_t user = 1; user <= kUsers; ++user) {
    // Every 40th user is a teacher, with no class and status 2; the other users get a class such
    // as "7c", a number from Between(5, 13) plus a letter from 'a' onwards.
    const bool teacher = user % 40 == 0;
    users.Insert(
        {user, user, int16_t(0), OleDate(kFirstDay + Pick(3000)), kSurnames[Pick(kSurnames.size())],
         kFirstNames[Pick(kFirstNames.size())], Pick(2) ? u"w"_s : u"m"_s,
         OleDate(Between(2005, 2018), Between(1, 12), Between(1, 28)),
         QString(u"Schulstraße "_s + QString::number(Between(1, 120))), u"40211 Düsseldorf"_s,
         teacher ? QString() : QString(QString::number(Between(5, 13)) + QChar(u'a' + Pick(4))),
         int16_t(teacher ? 2 : 1), true, teacher, Currency()});
  }
  // The next free user code follows the codes handed out, as in a library that made them.
  db.ExecuteNative(u"UPDATE ConfigTab SET Misc_NextUserCode = ?"_s, {DbValue(int32_t(kUsers + 1))});
  Inserter groups(db, u"GroupsTab"_s, {u"GroupID"_s, u"Name"_s, u"UserID"_s});
  Inserter members(db, u"GroupUsersTab"_s, {u"GroupID"_s, u"UserID"_s});
  for (int32_t group = 1; group <= kGroups; ++group) {
    // group * 40 names a multiple of 40, which is a teacher's ID while it stays below kUsers; for
    // example, group 3 is owned by user 120.
    groups.Insert(
        {group, QString(u"Lesegruppe "_s + QString::number(group)), int32_t(group * 40 % kUsers)});
    for (int m = 0; m < 20; ++m)
      members.Insert({group, int32_t(1 + Pick(kUsers))});
  }
}

void LibraryGenerator::AddLoansAndHistory(Database& db) {
  std::vector<int32_t> lent(kCopies);
  // The InvIDs 1 to kCopies are shuffled and the first kLoans are taken, so no copy is on loan
  // twice; this needs kLoans ≤ kCopies.
  std::iota(lent.begin(), lent.end(), 1);
  std::shuffle(lent.begin(), lent.end(), m_random);
  Inserter loans(db, u"LendsTab"_s,
                 {u"InvID"_s, u"UserID"_s, u"Lent"_s, u"Return"_s, u"Extensions"_s});
  for (int i = 0; i < kLoans; ++i) {
    // Open loans start within the last 60 days before kLastDay and are due 14 days after they
    // start.
    const double day = kLastDay - Pick(60);
    loans.Insert({lent[size_t(i)], int32_t(1 + Pick(kUsers)), OleDate(day), OleDate(day + 14),
                  int16_t(Pick(3))});
  }

  Inserter returns(db, u"ReturnsTab"_s,
                   {u"InvID"_s, u"UserID"_s, u"Lent"_s, u"Return"_s, u"Extensions"_s, u"Returned"_s,
                    u"Penalty"_s, u"UserName"_s, u"UserGender"_s, u"UserYOB"_s, u"ClassName"_s});
  for (int i = 0; i < kReturns; ++i) {
    // Returned loans start at least 30 days before kLastDay; when Pick(10) returns 0 a return is 1
    // to 20 days late, and its penalty is late × 2500 in Currency's second argument.
    const double day = kFirstDay + Pick(int(kLastDay - kFirstDay) - 30);
    const int late = Pick(10) == 0 ? Between(1, 20) : 0;
    returns.Insert({int32_t(1 + Pick(kCopies)), int32_t(1 + Pick(kUsers)), OleDate(day),
                    OleDate(day + 14), int16_t(0), OleDate(day + 14 + late - Pick(10)),
                    Currency(0, late * 2500),
                    QString(kSurnames[Pick(kSurnames.size())] + u", "_s +
                            kFirstNames[Pick(kFirstNames.size())]),
                    Pick(2) ? u"w"_s : u"m"_s, int16_t(Between(2005, 2018)),
                    QString(QString::number(Between(5, 13)) + QChar(u'a' + Pick(4)))});
  }
}
