#include "catalogue/VMCodePromptDlg.h"

#include "platform/Platform.h"
#include "ui/DialogFonts.h"
#include "ui/VMColorStatic.h"
#include "ui/VMHelpDlg.h"

#include <QLineEdit>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxCodeLength = 50;
const QRect kPromptRect(30, 70, 395, 90);
constexpr int kPromptFontHeight = 20;
constexpr int kSmallestPromptFontHeight = 12;

} // namespace

VMCodePromptDlg::VMCodePromptDlg(const Settings& settings, const QString& prompt, bool endOnValid,
                                 CodeEntryMode mode, QWidget* parent)
    : VMDialog(settings.helpId, settings.templateId, parent), m_strPrompt(prompt),
      m_bEndOnValid(endOnValid), m_nKinds(settings.kinds), m_mode(mode) {
  SetTemplateSize(300, 190);
  m_stcLabel = new VMColorStatic(this);
  m_stcLabel->setText(settings.label);
  AddControl(kLabel, m_stcLabel, QRect(20, 108, 60, 10));
  m_edtCode = new QLineEdit(this);
  m_edtCode->setMaxLength(kMaxCodeLength);
  m_edtCode->setToolTip(settings.tooltip);
  AddControl(settings.editId, m_edtCode, QRect(82, 106, 195, 13));
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(220, 165, 63, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(220, 10, 63, 15));
  // A stray Tab onto "Abbruch" must not let the next scan's Enter end the prompt.
  TakesCodes(m_edtCode);
  // A code that cannot be looked up now stays in the field, to be typed on or corrected.
  connect(m_edtCode, &QLineEdit::textChanged, this, GuardedSlot([this] {
            if (!m_bWriting) OnCode(false);
          }));
}

bool VMCodePromptDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  m_edtCode->setFocus();
  return true;
}

void VMCodePromptDlg::OnCode(bool ended) {
  m_strCode = m_edtCode->text();
  QString text;
  int16_t kinds = m_nKinds;
  const auto reader = ended ? ReadEndedCode : ReadCode;
  if (reader(&m_strCode, &text, &m_nID, &kinds, m_mode) && m_bEndOnValid) {
    EndDialog(IDOK);
    return;
  }
  m_bWriting = true;
  if (m_edtCode->text() != m_strCode) m_edtCode->setText(m_strCode);
  m_edtCode->setCursorPosition(static_cast<int>(m_strCode.size()));
  m_bWriting = false;
}

bool VMCodePromptDlg::EndCodeEntry() {
  if (m_edtCode->text().isEmpty()) return false;
  Guarded([this] { OnCode(true); });
  return true;
}

bool VMCodePromptDlg::OnCommand(int id) {
  if (id == kHelpButton) {
    // The help opens over the prompt, which stays visible.
    VMHelpDlg help(m_nHelpID, this);
    help.DoModal();
    m_edtCode->setFocus();
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMCodePromptDlg::OnCancel() {
  m_nID = -1;
  EndDialog(IDCANCEL);
}

void VMCodePromptDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  constexpr int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
  // A long instruction takes a smaller font rather than be cut off at the field below it.
  for (int height = kPromptFontHeight; height >= kSmallestPromptFontHeight; --height) {
    painter.setFont(DialogFonts::WithCellHeight(u"Arial"_s, height));
    if (painter.boundingRect(kPromptRect, flags, m_strPrompt).height() <= kPromptRect.height())
      break;
  }
  painter.setPen(Qt::black);
  painter.drawText(kPromptRect, flags, m_strPrompt);
}
