#pragma once

#include <cstdint>

class Books;
class QWidget;
class TableBase;

// The duplicate title dialog over the merge dialog: 1 takes the source title as a new title,
// 2 the candidate shown last, whose BookID goes into chosenBookId.
int AskDuplicateTitle(Books& candidates, TableBase& sourceTitle, int32_t& chosenBookId,
                      QWidget* parent);
