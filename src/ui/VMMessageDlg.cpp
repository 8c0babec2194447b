#include "ui/VMMessageDlg.h"

#include "platform/Platform.h"
#include "ui/DialogFonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTextLeft = 15;
constexpr int kTextRight = 463;
constexpr int kAvailableHeight = 160;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// Room a window manager's frame takes around the box.
constexpr int kFrameMargin = 40;

int NeededHeight(QPainter& painter, const QString& text, int top) {
  const QRect measure(kTextLeft, top, kTextRight - kTextLeft, 100000);
  return painter.boundingRect(measure, kTextFlags, text).height();
}

QFont TextFont(bool small) {
  return DialogFonts::WithCellHeight(QStringLiteral("Arial"), small ? 17 : 20);
}

// What a text needs beyond the available height in the smaller font (a list of rows or columns
// does): the box grows by that much, as far as the screen allows, rather than hide lines behind
// its buttons.
int Overflow(const QString& text, const QWidget& box) {
  const QRect measure(kTextLeft, 0, kTextRight - kTextLeft, 100000);
  const auto needed = [&](bool small) {
    return QFontMetrics(TextFont(small), &box).boundingRect(measure, kTextFlags, text).height();
  };
  if (needed(false) <= kAvailableHeight) return 0;
  const int overflow = needed(true) - kAvailableHeight;
  if (overflow <= 0) return 0;
  const QScreen* screen = box.screen();
  const int room = screen ? screen->availableGeometry().height() - kFrameMargin - box.height() : 0;
  return std::clamp(overflow, 0, std::max(0, room));
}

} // namespace

void VMMessageDlg::ShowNotice(const QString& text, QWidget* parent) {
  VMMessageDlg box(text, u"OK"_s, QString(), QString(), parent);
  box.DoModal();
}

VMMessageDlg::VMMessageDlg(const QString& text, const QString& caption1, const QString& caption2,
                           const QString& caption3, QWidget* parent)
    : VMDialog(44, 139, parent), m_strText(text), m_strCaption1(caption1), m_strCaption2(caption2),
      m_strCaption3(caption3) {
  SetTemplateSize(320, 147);
  m_btn1 = AddButton(kButton1, QString(), QRect(220, 125, 90, 16));
  m_btn1->setDefault(true);
  m_btn2 = AddButton(kButton2, QString(), QRect(120, 125, 90, 16));
  m_btn3 = AddButton(kButton3, QString(), QRect(20, 125, 90, 16));
  m_nGrown = Overflow(text, *this);
  if (m_nGrown > 0) setFixedHeight(height() + m_nGrown);
  // "Abbruch" leaves everything as it was: Escape and the close box may give it.
  if (caption1 == u"Abbruch"_s) m_nEscapeAnswer = 1;
}

bool VMMessageDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  m_MoveButtons[0] = {kButton1, -1, 2, 1};
  m_MoveButtons[1] = {kButton2, -2, 2, 1};
  m_MoveButtons[2] = {kButton3, -3, 2, 1};
  m_MoveButtons[3] = {-1, 0, 0, 0};
  VMDialog::OnInitDialog();

  UseOnePanel();
  CenterOnDesktop();

  m_btn1->setText(m_strCaption1);
  if (!m_strCaption2.isEmpty()) {
    m_btn2->setText(m_strCaption2);
    Platform::Instance().MessageBeep(MB_ICONQUESTION);
  } else {
    m_btn2->hide();
    Platform::Instance().MessageBeep(MB_ICONASTERISK);
  }
  if (!m_strCaption3.isEmpty()) {
    m_btn3->setText(m_strCaption3);
  } else {
    m_btn3->hide();
  }
  m_btn1->setFocus(Qt::OtherFocusReason);
  return true;
}

void VMMessageDlg::OnCancel() {
  if (m_nEscapeAnswer > 0) EndDialog(m_nEscapeAnswer);
}

bool VMMessageDlg::OnCommand(int id) {
  switch (id) {
    case kButton1:
      EndDialog(1);
      return true;
    case kButton2:
      EndDialog(2);
      return true;
    case kButton3:
      EndDialog(3);
      return true;
    default:
      return VMDialog::OnCommand(id);
  }
}

void VMMessageDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);

  int top = 15;
  painter.setFont(TextFont(false));
  int needed = NeededHeight(painter, m_strText, top);
  if (needed > kAvailableHeight) {
    // A long text gets the smaller font and starts higher up.
    painter.setFont(TextFont(true));
    top = 10;
    needed = NeededHeight(painter, m_strText, top);
  }
  // A quarter of the free height above the text (negative when it still overflows).
  const int offset = (kAvailableHeight + m_nGrown - needed) / 4;
  painter.setPen(Qt::black);
  painter.drawText(QRect(kTextLeft, top + offset, kTextRight - kTextLeft, needed), kTextFlags,
                   m_strText);
}
