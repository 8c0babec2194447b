#pragma once

#include <QString>

#include <array>

// The 17 entries of a user-import schema: the criterion and the 16 target fields of UsersTab,
// addressed by the keys of kUserImportKeys in this order.
inline constexpr int kUserImportEntries = 17;
// x criterion, F Surname, G Name, H Identifier, I Sex, J Birthday, K Street, L City, M Telephone,
// N Group, O Comments, P Variable1, Q Variable2, R Status, S Permission, T Teacher, U Account.
inline constexpr char kUserImportKeys[] = "xFGHIJKLMNOPQRSTU";
// The rules see the first 50 columns of a source (X0 to X49).
inline constexpr int kUserImportColumns = 50;

// The rules of one schema and which entries a matched (known) user takes over.
struct UserImportSchema {
  std::array<QString, kUserImportEntries> rules;
  std::array<bool, kUserImportEntries> update{};

  // The rules of the unsaved schema "(neu)".
  static UserImportSchema Defaults();
  // Reads the stored text (ImportsTab.Scheme): per entry the flag digit, ", ", the rule and the
  // bytes 10 and 13. Entries the text lacks (it ends early, or an entry has no 10 13 pair) get
  // an empty rule and a clear flag; reading never passes the text's end.
  static UserImportSchema FromScheme(const QString& scheme);
  // The stored text.
  QString ToScheme() const;
};
