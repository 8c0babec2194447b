#pragma once

#include <QString>

#include <array>

// The 17 entries of a user-import schema: the criterion and the 16 target fields of UsersTab,
// addressed by the keys of kUserImportKeys in this order.
inline constexpr int kUserImportEntries = 17;
// x criterion, F Surname, G Name, H Identifier, I Sex, J Birthday, K Street, L City, M Telephone,
// N Group, O Comments, P Variable1, Q Variable2, R Status, S Permission, T Teacher, U Account.
inline constexpr char kUserImportKeys[] = "xFGHIJKLMNOPQRSTU";

// The rules of one schema and which entries a matched (known) user takes over.
struct UserImportSchema {
  std::array<QString, kUserImportEntries> rules;
  std::array<bool, kUserImportEntries> update{};
};
