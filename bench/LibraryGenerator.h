#pragma once

#include <QString>

#include <cstdint>
#include <random>

class Database;

// A large school library in the current structure, with German titles and names: 200,000 titles,
// 400,000 copies, 10,000 users, 5,000 open loans and 1,000,000 history rows. The same seed gives
// the same library. Rows go in through prepared statements in one transaction.
//
// The library and the benchmarks' copies of it are kept in the data folder under names that carry
// the mark of the schema they hold and of the generator that filled them ("library-<mark>.db",
// "library-<mark>-desk.db"): a changed table, index, trigger or setting of a new library (the title
// index's too), or a new version of the generator, changes the mark, so the next run generates a
// library of that schema and removes the files of every other mark, and no benchmark measures an
// old schema or old data.
class LibraryGenerator {
public:
  static constexpr int kTitles = 200'000;
  static constexpr int kCopies = 400'000;
  static constexpr int kUsers = 10'000;
  static constexpr int kLoans = 5'000;
  static constexpr int kReturns = 1'000'000;
  // Raised whenever the generated rows change, so that the kept libraries are made anew (4: a
  // library the pick-list import once wrote into had grown by its free pages).
  static constexpr int kVersion = 4;

  explicit LibraryGenerator(uint32_t seed = 15);

  // The library file in folder, generated first when no file of today's schema is there (one of
  // an earlier run with the same schema is reused). Returns its path.
  QString EnsureLibrary(const QString& folder);
  // A benchmark's own copy of the library (role names it: "desk", "loans"), made from the library
  // when fresh or when not there yet. Returns its path.
  QString EnsureCopy(const QString& folder, const QString& role, bool fresh);
  // The library cut to one divisor-th of its titles with their copies, loans and history, and of
  // its users, then compacted (10: a school's library), made once and kept beside it. Returns its
  // path.
  QString EnsureCut(const QString& folder, int divisor);

  // The mark of the schema stored in db and of the generator's version: a digest of every statement
  // in its schema table, every row of its tables (a new library's settings, the title index's
  // settings) and the file's settings.
  static QString SchemaMark(Database& db, int generatorVersion = kVersion);
  // The mark of the schema a new library gets today (CreateSchema).
  static QString CurrentSchemaMark();
  // The path of the library of that mark in folder, or of its copy for role ("" for the library).
  static QString LibraryPath(const QString& folder, const QString& mark, const QString& role = {});
  // Removes the libraries and copies in folder that carry another mark than this one.
  static void RemoveOtherSchemas(const QString& folder, const QString& mark);

private:
  void Generate(const QString& path);
  void AddMasterData(Database& db);
  void AddTitlesAndCopies(Database& db);
  void AddUsers(Database& db);
  void AddLoansAndHistory(Database& db);

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  std::mt19937 m_random;
};
