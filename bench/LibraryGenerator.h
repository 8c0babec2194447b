#pragma once

#include <QString>

#include <cstdint>
#include <random>

class Database;

// A large school library in the current structure, with German titles and names: 200,000 titles,
// 400,000 copies, 10,000 users, 5,000 open loans and 1,000,000 history rows. The same seed gives
// the same library. Rows go in through prepared statements in one transaction.
class LibraryGenerator {
public:
  static constexpr int kTitles = 200'000;
  static constexpr int kCopies = 400'000;
  static constexpr int kUsers = 10'000;
  static constexpr int kLoans = 5'000;
  static constexpr int kReturns = 1'000'000;

  explicit LibraryGenerator(uint32_t seed = 15);

  // The library file in folder, generated first when it is not there yet (a file of an earlier
  // run is reused). Returns its path.
  QString EnsureLibrary(const QString& folder);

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
