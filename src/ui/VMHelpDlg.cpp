/*
 * Shows either a stored help text looked up by id or a caller's text in a read-only field. Both
 * public constructors forward to one private constructor, and OnInitDialog picks the text after
 * the base layout has run.
 */
#include "ui/VMHelpDlg.h"

#include "data/tables/Help.h"
#include "platform/Platform.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The text of a help id; a help id without a stored text says so.
QString StoredHelpText(uint16_t textId) {
  // Only an entry found in the help table gives its text; with no table or no entry, the fixed
  // notice is shown instead.
  if (g_pHelp != nullptr && g_pHelp->FindDialog(static_cast<int16_t>(textId)))
    return g_pHelp->GetHelp();
  return u"kein Hilfstext verfügbar"_s;
}

} // namespace

VMHelpDlg::VMHelpDlg(uint16_t textId, QWidget* parent) : VMHelpDlg(textId, QString(), parent) {}

VMHelpDlg::VMHelpDlg(const QString& text, QWidget* parent) : VMHelpDlg(kTextMode, text, parent) {}

VMHelpDlg::VMHelpDlg(uint16_t textId, const QString& text, QWidget* parent)
    : VMDialog(43, 135, parent), m_strText(text), m_edtText(new QPlainTextEdit), m_nTextID(textId) {
  SetTemplateSize(330, 260);
  m_edtText->setReadOnly(true);
  m_edtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AddControl(kText, m_edtText, QRect(8, 40, 314, 180));
  AddButton(IDCANCEL, u"Zurück"_s, QRect(270, 238, 50, 14));
}

bool VMHelpDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  CenterOnDesktop();
  // kTextMode 0xFFFF becomes -1 as int16_t, so the given-text constructor shows m_strText; so does
  // any id of 0x8000 or above.
  const QString text = static_cast<int16_t>(m_nTextID) < 0 ? m_strText : StoredHelpText(m_nTextID);
  // Stored texts separate their lines with CR LF.
  m_edtText->setPlainText(QString(text).replace(u"\r\n"_s, u"\n"_s));
  return true;
}

QString VMHelpDlg::DescriptiveText() const { return m_edtText->toPlainText(); }
