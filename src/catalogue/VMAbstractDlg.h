#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class AbstractTextEdit;
class QLineEdit;
class VMColorStatic;

// The text of an abstract. A reader at the search terminal writes an abstract of a title (user
// id 0 or more): it waits in AbstractsTab for the staff's confirmation, one per title and reader,
// and writing again edits it; it must be at least 30 characters long. The title dialog edits the
// title's own abstract (user id -2) or its notes (-3) with it: any length, handed back in Text().
// DoModal: 1 after OK (also when nothing was typed, then nothing is stored), 2 after cancel.
class VMAbstractDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int32_t kTitleAbstract = -2;
  static constexpr int32_t kTitleNotes = -3;
  static constexpr int kTitleLabel = 159;
  static constexpr int kTitleEdit = 142;
  static constexpr int kTextEdit = 183;
  static constexpr int kMinimumLength = 30;

  VMAbstractDlg(const QString& title, int32_t bookId, int32_t userId, const QString& text,
                QWidget* parent);

  // In the title modes, after 1: the text (CR LF line ends).
  const QString& Text() const { return m_strText; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnUserMessage(int message, intptr_t wParam) override;
  void OnOK() override;
  void OnCancel() override;

private:
  bool IsUserMode() const { return m_nUserID >= 0; }
  // The instruction the field shows in place of an empty text.
  const QString& Placeholder() const;
  // Stores the text as the mode says; false while the dialog must stay open.
  bool Store();

  VMColorStatic* m_stcTitle;
  QString m_strTitle;
  QLineEdit* m_edtTitle;
  AbstractTextEdit* m_edtText;
  bool m_bChanged = false;
  int32_t m_nUserID;
  int32_t m_nBookID;
  QString m_strText;
};
