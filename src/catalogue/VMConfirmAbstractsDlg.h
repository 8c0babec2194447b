#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class AbstractTextEdit;
class QLineEdit;
class VMColorStatic;

// Staff go through the abstracts readers wrote, one after the other: accepting one makes the
// shown text (which staff may edit) the title's abstract and credits the writer the abstract
// royalty; deleting one drops it. An abstract of a title that has one already is shown above the
// kept one. "&Nächster" wraps to the first after an end text. Ends with 2, at once when no
// abstract waits.
class VMConfirmAbstractsDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kTitleLabel = 289;
  static constexpr int kTitleEdit = 142;
  static constexpr int kTextEdit = 183;
  static constexpr int kAcceptButton = 192;
  static constexpr int kNextButton = 195;
  static constexpr int kDeleteButton = 198;

  explicit VMConfirmAbstractsDlg(QWidget* parent);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  void ShowNextAbstract();
  // Makes the abstract at index of the selection current; false when another workstation has
  // accepted or deleted it since the selection was read (with tell, the error guard says so).
  bool StandOn(int16_t index, bool tell);
  void OnAccept();
  void OnDelete();
  void ShowAbstract(const QString& title, const QString& text);

  VMColorStatic* m_stcTitle;
  QString m_strTitle;
  QLineEdit* m_edtTitle;
  AbstractTextEdit* m_edtText;
  bool m_bChanged = false;
  // The position of the shown abstract among the waiting ones; -1 while none is shown.
  int16_t m_nIndex = -1;
};
