/*
 * Binds every column of InvsTab by name to a typed member of a RecordSet, so that a record set
 * opened over the copies fills these members for its current row; a walk such as WalkCopies opens
 * it, reads the members and moves on row by row.
 */
#pragma once

#include "data/engine/RecordSet.h"

// The copies of InvsTab bound as the copies' record class binds them: every column, in order.
class CopyRecords : public RecordSet {
public:
  // Each Bind hands RecordSet the address of the member its column fills, keyed by the column's
  // name, in the order of InvsTab's columns.
  explicit CopyRecords(Database* db) : RecordSet(db) {
    Bind(QStringLiteral("InvID"), &m_InvID);
    Bind(QStringLiteral("MCode"), &m_MCode);
    Bind(QStringLiteral("BookID"), &m_BookID);
    Bind(QStringLiteral("LendTimes"), &m_LendTimes);
    Bind(QStringLiteral("LendSince"), &m_LendSince);
    Bind(QStringLiteral("InvNumber"), &m_InvNumber);
    Bind(QStringLiteral("InvYear"), &m_InvYear);
    Bind(QStringLiteral("Mark"), &m_Mark);
    Bind(QStringLiteral("Acquisition"), &m_Acquisition);
    Bind(QStringLiteral("DealerID"), &m_DealerID);
    Bind(QStringLiteral("BillNumber"), &m_BillNumber);
    Bind(QStringLiteral("BillDate"), &m_BillDate);
    Bind(QStringLiteral("Price"), &m_Price);
    Bind(QStringLiteral("PricePaid"), &m_PricePaid);
    Bind(QStringLiteral("Tax"), &m_Tax);
    Bind(QStringLiteral("OwnerID"), &m_OwnerID);
    Bind(QStringLiteral("LocationID"), &m_LocationID);
    Bind(QStringLiteral("Comments"), &m_Comments);
    Bind(QStringLiteral("Catalogized"), &m_Catalogized);
    Bind(QStringLiteral("Lendable"), &m_Lendable);
    Bind(QStringLiteral("Status"), &m_Status);
    Bind(QStringLiteral("Dismission"), &m_Dismission);
    Bind(QStringLiteral("RecipientID"), &m_RecipientID);
    Bind(QStringLiteral("DismissionDate"), &m_DismissionDate);
    Bind(QStringLiteral("Proceeds"), &m_Proceeds);
    Bind(QStringLiteral("Variable1"), &m_Variable1);
    Bind(QStringLiteral("Variable2"), &m_Variable2);
  }

  // The members are public so that a walk reads the current row's cells straight from them, as
  // WalkCopies adds m_InvID and the length of m_MCode for each row.
  int32_t m_InvID = 0;
  QString m_MCode;
  int32_t m_BookID = 0;
  int16_t m_LendTimes = 0;
  int16_t m_LendSince = 0;
  int32_t m_InvNumber = 0;
  int16_t m_InvYear = 0;
  QString m_Mark;
  int16_t m_Acquisition = 0;
  int32_t m_DealerID = 0;
  QString m_BillNumber;
  OleDate m_BillDate;
  Currency m_Price;
  Currency m_PricePaid;
  float m_Tax = 0;
  int32_t m_OwnerID = 0;
  int32_t m_LocationID = 0;
  QString m_Comments;
  OleDate m_Catalogized;
  bool m_Lendable = false;
  int16_t m_Status = 0;
  int16_t m_Dismission = 0;
  int32_t m_RecipientID = 0;
  OleDate m_DismissionDate;
  Currency m_Proceeds;
  QString m_Variable1;
  QString m_Variable2;
};
