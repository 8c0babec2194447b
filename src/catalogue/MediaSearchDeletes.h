#pragma once

#include <cstdint>

class Books;
class DialogTables;
class Invs;
class WaitCursor;
class QWidget;

// The deletes of the media search: a title with its copies and its pending catalogue-card and
// label orders (after a warning when copies of it are still ordered, in stock or lent), a copy
// with its label orders, and a title whose last copy went, when the staff want it gone too. Each
// write is one transaction; the questions come outside them, with the wait cursor given way.
class MediaSearchDeletes {
public:
  enum class CopyDelete { Kept, Gone, Deleted };

  // tables: the dialog's, whose print orders are collected and removed; parent: the questions'.
  MediaSearchDeletes(DialogTables& tables, Books& books, Invs& invs, QWidget* parent);

  // Deletes the title; copies gives how many copies went with it. False when it was kept (the
  // staff declined, or the write failed and was shown).
  bool DeleteTitle(int32_t bookId, WaitCursor& wait, int32_t& copies);
  // Deletes the copy (Gone: it had gone meanwhile, with its title); bookId gives its title.
  CopyDelete DeleteCopy(int32_t invId, int32_t& bookId);
  // After the copy's delete: when the title has no copies left and the staff want it, deletes it;
  // true when it went.
  bool DeleteEmptiedTitle(int32_t bookId, WaitCursor& wait);

private:
  DialogTables& m_tables;
  Books& m_books;
  Invs& m_invs;
  QWidget* m_parent;
};
