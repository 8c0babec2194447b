#pragma once

#include "ui/VMDialog.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class LocationPicture;
class QMouseEvent;
class QPushButton;
class VMColorStatic;

// The location picture: the floor picture of the library with the marks of the locations that its
// owner selected in its Coordinates object (borrowed), the title and the location path below it.
// In its editable form (the pick lists of the administration) a click into the picture adds a mark
// to the selected location and "löschen" deletes every mark of the selection. Ends with 2.
class VMLocationPictureDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kLocationText = 238;
  static constexpr int kTitleText = 240;
  static constexpr int kLocationLabel = 292;
  static constexpr int kTitleLabel = 289;
  static constexpr int kDeleteButton = 198;

  VMLocationPictureDlg(const QString& title, const QString& location, bool editable,
                       QWidget* parent);
  ~VMLocationPictureDlg() override;

  const LocationPicture& Picture() const { return *m_pPicture; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  void PaintClient(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  // The marks of the selection, read at the start and after each change: painting reads nothing.
  void ReadMarks();

  VMColorStatic* m_stcLocation;
  VMColorStatic* m_stcTitle;
  VMColorStatic* m_stcLocationLabel;
  VMColorStatic* m_stcTitleLabel;
  QPushButton* m_btnDelete;
  QString m_strTitle;
  QString m_strLocation;
  bool m_bEditable;
  std::unique_ptr<LocationPicture> m_pPicture;
  std::vector<QPoint> m_marks;
};
