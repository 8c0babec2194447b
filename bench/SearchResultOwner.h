#pragma once

#include "catalogue/VMSearchResultDlg.h"
#include "data/tables/Books.h"
#include "ui/ResultList.h"
#include "ui/ResultListModel.h"
#include "ui/VMDialog.h"

#include <QCoreApplication>
#include <QHeaderView>

#include <functional>
#include <initializer_list>

// The window the search result dialog opens from, as the search forms are: it holds the titles a
// search found (its Books selection), which the dialog borrows.
class SearchResultOwner : public VMDialog {
public:
  SearchResultOwner() : VMDialog(2, 200, nullptr) {
    SetTemplateSize(100, 60);
    NewBooks(false);
  }

  Books& Titles() { return *GetBooks(); }

  // Opens the search result dialog on the titles found as staff meet it (the list filled and
  // sorted by its first column, the first title's details shown, painted), sorts it by the columns
  // given as staff do, by clicking their headings, lets look see the list, and closes it; the rows
  // it showed.
  int OpenResults(std::initializer_list<int> sortedColumns = {},
                  const std::function<void(const ResultListModel&)>& look = {}) {
    VMSearchResultDlg results(this);
    results.show();
    QCoreApplication::processEvents();
    for (const int column : sortedColumns) {
      emit results.List()->header()->sectionClicked(column);
      QCoreApplication::processEvents();
    }
    if (look) look(*results.List()->Model());
    return results.List()->Model()->RowCount();
  }
};
