#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class BookRecords;
class Books;
class QWidget;

// The duplicate-title dialog (VMExistingTitleDlg, not in quick-entry form), installed by the title
// entry: runs modally over the titles in matches beside the values being entered, with parent;
// returns its result (1 store the entered title as new, 2 cancelled, 6 an existing title taken).
using ExistingTitleDialog =
    std::function<int16_t(Books& matches, BookRecords* entered, QWidget* parent)>;
// An empty hook removes the dialog; without one, every entered title is stored as new (1).
void InstallExistingTitleDialog(ExistingTitleDialog dialog);

// Before a new title is stored: looks for titles with the same main title (in its search form)
// or the same ISBN, case ignored; an empty text is not compared. Returns 7 when none matches;
// otherwise parent steps aside while the duplicate-title dialog runs, and its result is returned.
int16_t CheckDuplicateTitle(const QString& title, const QString& isbn, BookRecords* entered,
                            QWidget* parent);
