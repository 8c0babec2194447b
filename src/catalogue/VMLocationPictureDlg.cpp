/*
 * Builds the location picture dialog: the constructor lays out the labels and buttons under the
 * picture area. OnInitDialog then drops the header band, calls NewCoordinates(true), loads the
 * picture file from the database folder and reads the marks. ReadMarks copies each coordinate of
 * the selection into m_marks, so PaintClient only composes the image from that list. A delete or a
 * click first changes the Coordinates table, then rereads the marks and repaints only the picture
 * area.
 */
#include "catalogue/VMLocationPictureDlg.h"

#include "catalogue/LocationPicture.h"
#include "common/SettingsFile.h"
#include "data/tables/Coordinates.h"
#include "platform/Platform.h"
#include "ui/PanelColors.h"
#include "ui/VMColorStatic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr uint16_t kLocationPictureHelpId = 37;
constexpr int kLocationPictureTemplate = 178;

} // namespace

VMLocationPictureDlg::VMLocationPictureDlg(const QString& title, const QString& location,
                                           bool editable, QWidget* parent)
    : VMDialog(kLocationPictureHelpId, kLocationPictureTemplate, parent), m_strTitle(title),
      m_strLocation(location), m_bEditable(editable) {
  SetTemplateSize(527, 369);
  m_stcLocationLabel = new VMColorStatic(this);
  m_stcLocationLabel->setText(u"Standort:"_s);
  AddControl(kLocationLabel, m_stcLocationLabel, QRect(8, 340, 40, 10));
  m_stcLocation = new VMColorStatic(this);
  m_stcLocation->setTextFormat(Qt::PlainText);
  m_stcLocation->setText(m_strLocation);
  AddControl(kLocationText, m_stcLocation, QRect(50, 340, 320, 10));
  m_stcTitleLabel = new VMColorStatic(this);
  m_stcTitleLabel->setText(u"Medium:"_s);
  AddControl(kTitleLabel, m_stcTitleLabel, QRect(8, 352, 40, 10));
  m_stcTitle = new VMColorStatic(this);
  m_stcTitle->setTextFormat(Qt::PlainText);
  m_stcTitle->setText(m_strTitle);
  AddControl(kTitleText, m_stcTitle, QRect(50, 352, 320, 10));
  m_btnDelete = AddButton(kDeleteButton, u"löschen"_s, QRect(380, 342, 63, 15));
  AddButton(IDCANCEL, u"Zurück"_s, QRect(450, 342, 63, 15));
  m_MoveButtons[0] = {kDeleteButton, -2, 2, 0};
}

VMLocationPictureDlg::~VMLocationPictureDlg() = default;

bool VMLocationPictureDlg::OnInitDialog() {
  // Set before VMDialog::OnInitDialog, so the base setup sees it.
  m_bNoTitle = true;
  VMDialog::OnInitDialog();
  // No header band: the picture takes the whole upper part.
  m_rcPanels[BodyPanel][0].top = m_rcPanels[HeaderPanel][0].top;
  m_rcPanels[HeaderPanel][0] = WinRect{};
  for (VMColorStatic* label : {m_stcLocation, m_stcTitle, m_stcLocationLabel, m_stcTitleLabel})
    label->SetColor(PanelColors::Footer());
  CenterOnDesktop();
  NewCoordinates(true);
  // The delete button exists in both forms but is shown only in the editable one.
  m_btnDelete->setVisible(m_bEditable);
  m_pPicture =
      std::make_unique<LocationPicture>(g_strDatabaseFolder + u'/' + LocationPicture::kFileName);
  ReadMarks();
  return true;
}

void VMLocationPictureDlg::ReadMarks() {
  std::vector<QPoint> marks;
  // Without a Coordinates object the list stays empty and the picture shows no marks.
  if (m_pCoordinates != nullptr) {
    for (int32_t i = 0; i < m_pCoordinates->GetCount(); ++i) {
      // The table reads X and Y from its current row, so each index is made current first.
      m_pCoordinates->SetPos(i);
      marks.emplace_back(m_pCoordinates->GetXPos(), m_pCoordinates->GetYPos());
    }
  }
  m_marks = std::move(marks);
}

bool VMLocationPictureDlg::OnCommand(int id) {
  if (id == kDeleteButton) {
    // After DeleteAll the reread gives the marks that remain in the selection.
    if (m_pCoordinates != nullptr) m_pCoordinates->DeleteAll();
    ReadMarks();
    UpdateClient(LocationPicture::kArea);
    return true;
  }
  return VMDialog::OnCommand(id);
}

void VMLocationPictureDlg::PaintClient(QPainter& painter) {
  VMDialog::PaintClient(painter);
  if (m_pPicture == nullptr) return;
  // A picture that did not load shows its error text instead, with the top of the text 15 pixels
  // from the corner.
  if (m_pPicture->GetState() != LocationPicture::State::Loaded) {
    painter.setPen(Qt::black);
    painter.drawText(QPoint(15, 15 + painter.fontMetrics().ascent()), m_pPicture->ErrorText());
    return;
  }
  painter.drawImage(m_pPicture->Origin(), m_pPicture->Compose(PanelColors::Body(), m_marks));
}

void VMLocationPictureDlg::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // A click adds a mark only in the editable form, with the left button, inside the picture area
  // and with a Coordinates object present.
  if (m_bEditable && event->button() == Qt::LeftButton && LocationPicture::kArea.contains(point) &&
      m_pCoordinates != nullptr) {
    Guarded([&] {
      m_pCoordinates->Add(static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y()));
      // The new mark belongs to the selection the picture shows.
      m_pCoordinates->Requery();
      ReadMarks();
    });
    // The repaint runs even when the guarded step failed, so the picture shows whatever marks were
    // read last.
    UpdateClient(LocationPicture::kArea);
  }
  // The base handler gets every press, whether or not it added a mark.
  VMDialog::mousePressEvent(event);
}
