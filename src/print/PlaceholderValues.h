#pragma once

#include <QString>

#include <cstdint>

class PrintJob;
struct PrintTables;

// The value of a field number from the records a print job's script made current: the title,
// copy, user, loan (the returned loan on a return receipt) and group. A field of a table object
// without a current record is empty.
class PlaceholderValues {
public:
  explicit PlaceholderValues(PrintJob& job);

  // Engine errors are shown and give the empty text.
  QString Of(int field);
  // "FEHLER (" + the number + ")": a field number that has no value.
  static QString Unknown(int field);

private:
  QString Value(int field);
  QString TitleValue(int field);
  QString CopyValue(int field);
  QString UserValue(int field);
  QString LoanValue(int field);
  QString GroupValue(int field);
  QString AddressName(int32_t addressId);

  PrintJob& m_job;
  PrintTables& m_tables;
  // The loan placeholders read the returns history on a return receipt.
  bool m_returnReceipt;
};
