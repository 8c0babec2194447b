#pragma once

#include "TestDlg.h"
#include "platform/Platform.h"

#include <QLineEdit>

// A dialog that takes codes in its code field, with a field of digits, one of a date and one of
// free text; Enter walks through its fields.
class CodeFieldsDlg : public TestDlg {
public:
  CodeFieldsDlg() : TestDlg({VMDialog::kSecondOK, IDCANCEL}) {
    code = AddEdit(500, 0);
    digits = AddEdit(501, 1);
    date = AddEdit(502, 2);
    text = AddEdit(503, 3);
    TakesCodes(code, CodeWalk::ThroughFields);
    HoldsOnly(digits, FieldContent::Digits);
    HoldsOnly(date, FieldContent::Date);
  }
  QLineEdit* code;
  QLineEdit* digits;
  QLineEdit* date;
  QLineEdit* text;
};
