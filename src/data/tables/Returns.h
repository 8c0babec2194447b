#pragma once

#include "data/engine/RecordTable.h"
#include "data/tables/ReturnRecords.h"

#include <QString>

#include <cstdint>

// The history of returned loans (ReturnsTab). Rows are written at each return, with a snapshot
// of the borrower, and never deleted. The group selector of SelectReturns is that of
// Lends::SelectLends.
class Returns : public RecordTable<ReturnRecords> {
public:
  explicit Returns(Database* db);

  // All returns; the caller reads GetCount. Errors are shown.
  void SelectAll();
  // The returns of userId (>= 0), of the group selector groupId, of copies of bookId (>= 0),
  // returned on or after since ("%d.%m.%Y"; empty: no limit), in order. The caller reads
  // GetCount; errors are shown.
  void SelectReturns(int32_t userId, int32_t groupId, int32_t bookId, const QString& since,
                     const QString& order);

  bool FindID(int32_t returnId) { return FindKey(QStringLiteral("ReturnID"), returnId); }
  bool FindUser(int32_t userId) { return FindKey(QStringLiteral("UserID"), userId); }

  int32_t GetReturnID() const { return m_pSet->m_ReturnID; }
  int32_t GetUserID() const { return m_pSet->m_UserID; }
  int32_t GetInvID() const { return m_pSet->m_InvID; }
  OleDate GetLent() const { return m_pSet->m_Lent; }
  OleDate GetReturn() const { return m_pSet->m_Return; }
  OleDate GetReturned() const { return m_pSet->m_Returned; }
  int16_t GetExtensions() const { return m_pSet->m_Extensions; }
  // -1 for a single loan.
  int32_t GetGroupID() const { return m_pSet->m_GroupID; }
  Currency GetPenalty() const { return m_pSet->m_Penalty; }
  QString GetUserName() const { return m_pSet->m_UserName; }
  QString GetUserGender() const { return m_pSet->m_UserGender; }
  int16_t GetUserYOB() const { return m_pSet->m_UserYOB; }
  QString GetClassName() const { return m_pSet->m_ClassName; }
  QString GetGroupName() const { return m_pSet->m_GroupName; }

  // Writes the history row of a return, made now, and makes it current. groupId is -1 for a
  // single loan. The snapshot texts are cut to their columns' widths, so a long name never costs
  // the row. The new ReturnID, -1 after an error (shown; nothing written).
  int32_t Add(int32_t invId, int32_t userId, const OleDate& lent, const OleDate& due,
              int16_t extensions, int32_t groupId, const Currency& penalty, const QString& userName,
              const QString& userGender, int16_t userYOB, const QString& className,
              const QString& groupName);
};
