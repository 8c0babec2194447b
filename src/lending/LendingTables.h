#pragma once

class DialogTables;

// The table objects the lending desk and group lending open for themselves.
class LendingTables {
public:
  // The loans with their borrowers, groups and the groups' participants, the titles, copies and
  // media kinds, the returns and the locations (a quick-captured copy is noticed by its
  // location).
  static void OpenDesk(DialogTables& tables);
};
