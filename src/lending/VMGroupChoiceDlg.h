#pragma once

#include "common/OleDate.h"
#include "ui/VMDialog.h"

#include <cstdint>
#include <optional>

class QTreeWidget;

// The group a single loan of the lending desk is booked to. Every group is listed with whether
// the borrower takes part in it and whether other participants have the title lent in it; the
// due date is that of the group's loans of the title, or asked for. A borrower who is not yet a
// participant can be added. The desk's Groups, Lends and GroupUsers objects are borrowed.
// DoModal gives IDOK with a group and a due date, IDCANCEL on "Abbruch".
class VMGroupChoiceDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kHint = 289;
  static constexpr int kList = 128;
  static constexpr int kMemberLegend = 292;
  static constexpr int kLentLegend = 296;
  static constexpr int kGroupsButton = 234;
  static constexpr int kMemberColumn = 1;
  static constexpr int kLentColumn = 2;

  VMGroupChoiceDlg(int32_t userId, int32_t bookId, QWidget* parent);

  // After IDOK.
  int32_t GetGroup() const { return m_lGroup; }
  const OleDate& GetDueDate() const { return m_dtDue; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  void FillList();
  void OnGroups();
  // The date the operator enters, moved past closed days; none when he cancels.
  std::optional<OleDate> AskDueDate();

  int32_t m_lUser;
  int32_t m_lBook;
  int32_t m_lGroup = -1;
  OleDate m_dtDue;
  QTreeWidget* m_lstGroups;
};
