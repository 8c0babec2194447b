/*
 * Runs the entry dialog for one copy of a series. The constructor lays out the controls in dialog
 * units. OnInitDialog fills them with the proposed values, hides or disables them by the settings
 * and the editability flags, and builds the prompt from the editable fields. OnOK copies the field
 * texts back into the members the caller reads after IDOK. Each edit of the media code runs
 * OnCodeChange, which, with the check box ticked, ends the dialog through OnOK once the text has a
 * complete code's length and prefix. The check box's state goes into the configuration record when
 * it differs from the stored one.
 */
#include "catalogue/VMCopyEntryDlg.h"

#include "catalogue/MediaCodeField.h"
#include "data/engine/DbException.h"
#include "data/engine/ErrorGuard.h"
#include "data/tables/Config.h"
#include "data/tables/ConfigRecords.h"
#include "platform/Platform.h"
#include "ui/ReadCode.h"
#include "ui/ScanEnterGuard.h"
#include "ui/VMColorStatic.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kCopyEntryHelpId = 5;
constexpr int kCopyEntryTemplate = 206;
// The program's own media codes: the prefix and six digits.
constexpr int kOwnCodeLength = 7;
const QString kOwnCodePrefix = u"-"_s;

} // namespace

VMCopyEntryDlg::VMCopyEntryDlg(int16_t copyIndex, int16_t copyCount, const QString& invYear,
                               const QString& invNumber, const QString& mark, const QString& mcode,
                               bool invEditable, bool markEditable, bool mcodeEditable,
                               int16_t foreignCodeLength, QWidget* parent)
    : VMDialog(kCopyEntryHelpId, kCopyEntryTemplate, parent), m_nCopyIndex(copyIndex),
      m_nCopyCount(copyCount), m_strInvYear(invYear), m_strInvNumber(invNumber), m_strMark(mark),
      m_strMCode(mcode), m_bInvEditable(invEditable), m_bMarkEditable(markEditable),
      m_bMCodeEditable(mcodeEditable), m_nForeignCodeLength(foreignCodeLength) {
  m_bNoMinimizeButton = true;
  // High enough that the last check box stays above the footer panel.
  SetTemplateSize(300, 162);
  // A negative id only places the label, so it cannot be reached by id later; the mark and code
  // labels get ids because OnInitDialog hides them with their fields.
  const auto label = [this](int id, const QString& text, const QRect& rect) {
    auto* stc = new VMColorStatic(this);
    stc->setText(text);
    if (id < 0) {
      stc->setGeometry(DialogUnitsToPixels(rect));
    } else {
      AddControl(id, stc, rect);
    }
  };
  // Placeholder only: OnInitDialog replaces it with the copy's position, e.g. index 2 of 5 shows
  // "Exemplar 3 von 5".
  label(kCopyOfText, u"Exemplar x von x"_s, QRect(12, 36, 200, 10));
  label(kPrompt, u"Bitte geben Sie Inventar-Nr, Signatur und Mediencode ein:"_s,
        QRect(12, 50, 276, 10));
  label(-1, u"Inventar-Nr.:"_s, QRect(12, 68, 60, 10));
  m_edtInvYear = new QLineEdit(this);
  AddControl(kInvYearEdit, m_edtInvYear, QRect(76, 66, 30, 12));
  label(-1, u"/"_s, QRect(109, 68, 6, 10));
  m_edtInvNumber = new QLineEdit(this);
  AddControl(kInvNumberEdit, m_edtInvNumber, QRect(116, 66, 70, 12));
  label(kMarkLabel, u"Signatur:"_s, QRect(12, 84, 60, 10));
  m_edtMark = new QLineEdit(this);
  m_edtMark->setMaxLength(20);
  AddControl(kMarkEdit, m_edtMark, QRect(76, 82, 110, 12));
  label(kMCodeLabel, u"Mediencode:"_s, QRect(12, 100, 60, 10));
  m_edtMCode = new QLineEdit(this);
  MediaCodeField::Limit(*m_edtMCode);
  AddControl(kMCodeEdit, m_edtMCode, QRect(76, 98, 110, 12));
  m_chkAutoAccept = new QCheckBox(u"Dialog nach Eingabe des Mediencodes automatisch beenden"_s);
  AddControl(kAutoAcceptCheck, m_chkAutoAccept, QRect(12, 114, 276, 12));
  // The default button has its own id, so OnCommand routes it to OnOK.
  AddButton(kSecondOK, u"OK"_s, QRect(130, 130, 50, 14))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(184, 130, 50, 14));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(238, 130, 50, 14));
  connect(m_edtMCode, &QLineEdit::textChanged, this, GuardedSlot([this] { OnCodeChange(); }));
  // The labels' codes are scanned: a stray click or Tab onto the check box or a button must not
  // lose a scan, nor let its Enter press "OK" with the code missing. The other fields are typed
  // by hand, and Enter walks through them.
  TakesCodes(m_edtMCode, CodeWalk::ThroughFields);
}

bool VMCopyEntryDlg::OnInitDialog() {
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  const ConfigRecords& config = *g_pConfigSet;
  qobject_cast<VMColorStatic*>(GetDlgItem(kCopyOfText))
      ->setText(u"Exemplar "_s + QString::number(m_nCopyIndex + 1) + u" von "_s +
                QString::number(m_nCopyCount));
  // Each editable field appends its name and ", ", and the chop below removes the last separator,
  // e.g. "Bitte geben Sie ein: Inventarnummer, Signatur".
  QString prompt = u"Bitte geben Sie ein: "_s;

  m_edtInvYear->setText(m_strInvYear);
  m_edtInvNumber->setText(m_strInvNumber);
  if (m_bInvEditable) {
    prompt += u"Inventarnummer, "_s;
  } else {
    // A disabled field keeps the proposal, which OnOK still reads back as the result.
    m_edtInvYear->setEnabled(false);
    m_edtInvNumber->setEnabled(false);
  }

  m_bMarkShown = config.m_Inv_Mark;
  if (m_bMarkShown) {
    m_edtMark->setText(m_strMark);
    if (m_bMarkEditable) {
      prompt += u"Signatur, "_s;
    } else {
      m_edtMark->setEnabled(false);
    }
  } else {
    m_edtMark->hide();
    GetDlgItem(kMarkLabel)->hide();
  }

  // The code field appears when either of the two settings is on; otherwise the check box goes
  // with it.
  m_bMCodeShown = config.m_Misc_AuxInvCode || config.m_Misc_CardsInAdvance;
  if (m_bMCodeShown) {
    {
      // Blocking textChanged keeps the proposed code from running OnCodeChange as if it had been
      // typed.
      const QSignalBlocker blocker(m_edtMCode);
      m_edtMCode->setText(m_strMCode);
    }
    m_chkAutoAccept->setChecked(config.m_Misc_AuxInvCodeAutoAccept);
    if (m_bMCodeEditable) {
      prompt += u"Mediencode, "_s;
    } else {
      m_edtMCode->setEnabled(false);
      m_chkAutoAccept->setEnabled(false);
    }
  } else {
    m_edtMCode->hide();
    m_chkAutoAccept->hide();
    GetDlgItem(kMCodeLabel)->hide();
  }
  prompt.chop(2);
  qobject_cast<VMColorStatic*>(GetDlgItem(kPrompt))->setText(prompt);
  return true;
}

bool VMCopyEntryDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    OnOK();
    return true;
  }
  return VMDialog::OnCommand(id);
}

// A length of 0 or -1 passes no length at all.
bool VMCopyEntryDlg::CouldReadAsCode(QStringView keys) const {
  // Without a length of its own the series is read as the library's foreign codes are.
  return CouldBeCode(keys, m_nForeignCodeLength > 0 ? std::optional<int>(m_nForeignCodeLength)
                                                    : std::nullopt);
}

void VMCopyEntryDlg::OnCodeChange() {
  if (!m_chkAutoAccept->isChecked()) return;
  const QString code = m_edtMCode->text();
  // With the length unknown (-1) no text matches, so only the program's own codes end the dialog.
  // With a length of 10, "1234567890" counts as foreign and "-123456" as own, while "-12345"
  // matches neither and waits for more input.
  const bool foreign = code.size() == m_nForeignCodeLength && !code.startsWith(kOwnCodePrefix);
  const bool own = code.size() == kOwnCodeLength && code.startsWith(kOwnCodePrefix);
  if (!foreign && !own) return;
  // The scanner's Enter behind the code must not confirm the next copy's entry.
  ScanEnterGuard::CodeTaken();
  OnOK();
}

void VMCopyEntryDlg::OnOK() {
  m_strInvYear = m_edtInvYear->text();
  m_strInvNumber = m_edtInvNumber->text();
  // Hidden fields give back an empty text rather than their proposal.
  m_strMark = m_bMarkShown ? m_edtMark->text() : QString();
  m_strMCode = m_bMCodeShown ? m_edtMCode->text() : QString();
  const bool autoAccept = m_chkAutoAccept->isChecked();
  // The configuration is written only when the tick differs from the stored setting, so an
  // unchanged box costs no write.
  if (autoAccept != g_pConfigSet->m_Misc_AuxInvCodeAutoAccept) {
    // A failed write keeps the entered values: the dialog still ends with them.
    try {
      g_pConfig->Edit();
      g_pConfigSet->m_Misc_AuxInvCodeAutoAccept = autoAccept;
      g_pConfig->Update();
    } catch (const DbException& error) {
      ErrorGuard::ShowDbError(error);
      g_pConfig->CancelUpdate();
    }
  }
  EndDialog(IDOK);
}
