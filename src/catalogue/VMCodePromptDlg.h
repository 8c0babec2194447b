#pragma once

#include "ui/ReadCode.h"
#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class QLineEdit;
class VMColorStatic;

// A small prompt for one scanned or typed code: the caller's instruction in large letters over one
// entry field. Every change of the field goes to the code entry (ReadCode) with the kinds the
// prompt accepts; a recognised code ends the prompt with 1 and its id, and Enter reads what
// stands in the field as the whole code. "Abbruch", Escape and the close box end it with 2 and
// id -1. The media-code and the user prompt are this design with their own settings.
class VMCodePromptDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kLabel = 289;

  struct Settings {
    uint16_t helpId;
    int templateId;
    QString label;
    int editId;
    int16_t kinds;
    QString tooltip;
  };

  VMCodePromptDlg(const Settings& settings, const QString& prompt, bool endOnValid,
                  CodeEntryMode mode, QWidget* parent);

  // The id of the code read (InvID or UserID); -1 while none.
  int32_t FoundID() const { return m_nID; }
  QString DescriptiveText() const override { return m_strPrompt; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnCancel() override;
  void PaintClient(QPainter& painter) override;
  bool EndCodeEntry() override;

private:
  // The field's text read as a code on each change, or as the whole code once Enter ended it.
  void OnCode(bool ended);

  VMColorStatic* m_stcLabel;
  QString m_strCode;
  QLineEdit* m_edtCode;
  QString m_strPrompt;
  int32_t m_nID = -1;
  bool m_bEndOnValid;
  int16_t m_nKinds;
  CodeEntryMode m_mode;
  bool m_bWriting = false;
};
