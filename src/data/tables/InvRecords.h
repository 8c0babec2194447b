/*
 * Declares the copy record. Its numeric, date and amount members start at the engine's NULL
 * markers, so they read as NULL before any row is read. Lendable starts false and the strings
 * start empty.
 */
#pragma once

#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

// The columns of InvsTab (one row per copy of a title), bound in column order.
class InvRecords : public RecordSet {
public:
  explicit InvRecords(Database* db);

  int32_t m_InvID = kNullLong;
  QString m_MCode;
  int32_t m_BookID = kNullLong;
  int16_t m_LendTimes = kNullShort;
  int16_t m_LendSince = kNullShort;
  int32_t m_InvNumber = kNullLong;
  int16_t m_InvYear = kNullShort;
  QString m_Mark;
  int16_t m_Acquisition = kNullShort;
  int32_t m_DealerID = kNullLong;
  QString m_BillNumber;
  OleDate m_BillDate = OleDate::MakeNull();
  Currency m_Price = Currency::MakeNull();
  Currency m_PricePaid = Currency::MakeNull();
  // Invs compares this member with kNullSingle exactly to tell a NULL rate, so the marker must
  // reach it unchanged.
  float m_Tax = kNullSingle;
  int32_t m_OwnerID = kNullLong;
  int32_t m_LocationID = kNullLong;
  QString m_Comments;
  OleDate m_Catalogized = OleDate::MakeNull();
  bool m_Lendable = false;
  int16_t m_Status = kNullShort;
  int16_t m_Dismission = kNullShort;
  int32_t m_RecipientID = kNullLong;
  OleDate m_DismissionDate = OleDate::MakeNull();
  Currency m_Proceeds = Currency::MakeNull();
  QString m_Variable1;
  QString m_Variable2;
};
