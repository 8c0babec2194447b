#pragma once

#include "ui/VMDialog.h"

class QTreeWidget;
class QTreeWidgetItem;
class Users;
class VMColorStatic;

// The choice among the users whose name begins with what was typed at a code entry. OK or a
// double click narrows the caller's Users object to the chosen user (its one row and the current
// record) and ends with 1; "Abbruch", Escape and the close box end with 2 and change nothing.
class VMUserChoiceDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kLabel = 289;
  static constexpr int kList = 128;

  // matches holds the users to choose from; not owned.
  VMUserChoiceDlg(Users* matches, QWidget* parent);

protected:
  bool OnInitDialog() override;
  void OnOK() override;

private:
  void FillList();

  Users* m_pMatches;
  VMColorStatic* m_stcLabel;
  QTreeWidget* m_lstUsers;
};
