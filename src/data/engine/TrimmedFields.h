#pragma once

#include <QString>

#include <initializer_list>

// Trims leading and trailing blanks of each bound text member in place. A NULL text stays NULL,
// so trimming never turns an untouched column into a written empty text.
void TrimTextFields(std::initializer_list<QString*> fields);
