#pragma once

class Books;
class Groups;
class Invs;
class Lends;
class Media;
class Returns;
class Users;

// The table objects a lending dialog's parts read, in one bundle: the loans with their borrowers
// and groups, the titles, copies and media kinds, and the returns. The dialog owns them
// (LendingDialog::OpenTables); the parts take the bundle.
struct LendingTables {
  Lends& lends;
  Users& users;
  Books& books;
  Groups& groups;
  Media& media;
  Invs& invs;
  Returns& returns;
};
