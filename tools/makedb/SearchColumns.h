#pragma once

class Database;

// Writes the search form of every title's main title, subtitle, series, author and editor into
// BooksTab's Search... columns, as the title dialog does when it stores a title; a column whose
// text is NULL gets NULL. Engine errors pass to the caller as DbException.
void FillSearchColumns(Database& db);
