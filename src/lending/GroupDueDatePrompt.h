#pragma once

#include "common/OleDate.h"

#include <QString>

#include <optional>

class QWidget;

// The due date of a group's loans: the prompt asks with question, starting from the due date
// last accepted (LastDueDateText), until the entry is a date not in the past; the date is moved
// past closed days and holidays, and a moved date is confirmed ("Abbruch" gives up). The date
// given becomes the last accepted one. None when the operator gives up.
std::optional<OleDate> AskGroupDueDate(const QString& question, QWidget* parent);
