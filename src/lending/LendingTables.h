#pragma once

class DialogTables;

// The table objects the lending dialogs open for themselves.
class LendingTables {
public:
  // The loans with their borrowers, groups, titles, copies and media kinds: what a list of
  // loans reads.
  static void OpenLoans(DialogTables& tables);
  // Those and what lending and taking back check and write besides: the groups' participants,
  // the returns and the locations (a quick-captured copy is noticed by its location).
  static void OpenDesk(DialogTables& tables);
};
