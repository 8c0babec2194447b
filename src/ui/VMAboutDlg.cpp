/*
 * Shows the frameless about box: the logo over the header colour, a three-line text, and an OK
 * button that can be hidden. OnInitDialog rescales for the screen's dots per inch before the base
 * lays out its panels, then reshapes them.
 */
#include "ui/VMAboutDlg.h"

#include "platform/Platform.h"
#include "ui/PanelColors.h"
#include "ui/TavikLogo.h"
#include "ui/VMColorStatic.h"

#include <QPainter>

VMAboutDlg::VMAboutDlg(bool withOK, QWidget* parent)
    : VMDialog(45, 103, parent), m_bWithOK(withOK), m_ctlText(new VMColorStatic),
      m_logo(TavikLogo::Picture()) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  SetTemplateSize(286, 223);
  m_ctlText->setText(QStringLiteral("TAVIK - Bibliotheksverwaltung für Schulbibliotheken\n"
                                    "Version 1.0\n"
                                    "© 2026 TAVIK-Entwicklergemeinschaft"));
  m_ctlText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddControl(kTextControl, m_ctlText, QRect(10, 170, 190, 36));
  AddButton(IDCANCEL, QStringLiteral("OK"), QRect(215, 190, 63, 16));
}

bool VMAboutDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  m_bNoOKPlace = true;
  m_MoveButtons[0] = {IDCANCEL, -1, 2, 0};
  m_MoveButtons[1] = {-1, 0, 0, 0};

  // Undo large system fonts: the template was laid out for 96 dots per inch.
  const int dpi = logicalDpiX();
  // At 96 dpi the width stays and the height becomes 10/11; at 120 dpi the divisors are 12/10 and
  // 13/10.
  setFixedSize(width() * 10 / (dpi * 10 / 96), height() * 10 / (dpi * 11 / 96));

  VMDialog::OnInitDialog();

  m_bNoTitle = true;
  // Only the header colour shows, in two bands: one behind the logo, one behind text and button.
  const int d = (dpi - 96) * 10 / 50;
  // d grows by 2 for each 10 dpi above 96, being 0 at 96 and 4 at 120. The first band ends d + 30
  // above the body's bottom, and the second starts d + 30 above the footer's top.
  m_rcPanels[HeaderPanel][0].bottom = m_rcPanels[BodyPanel][0].bottom - (d + 30);
  m_rcPanels[HeaderPanel][1] = m_rcPanels[FooterPanel][0];
  m_rcPanels[HeaderPanel][1].top -= d + 30;
  m_rcPanels[BodyPanel][0] = {};
  m_rcPanels[FooterPanel][0] = {};
  CenterOnDesktop();

  QRect text = m_ctlText->geometry();
  // Moved 10 pixels below the second band's top, the text sits on that band in the header colour.
  text.moveTop(m_rcPanels[HeaderPanel][1].top + 10);
  m_ctlText->setGeometry(text);
  m_ctlText->SetColor(PanelColors::Header());
  if (!m_bWithOK) {
    GetDlgItem(IDCANCEL)->hide();
  }
  return true;
}

void VMAboutDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  painter.drawPixmap(14, 10, m_logo);
}
