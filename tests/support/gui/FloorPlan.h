#pragma once

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

// A library's floor plan of 700 x 460 pixels (rooms drawn in black on white), saved as the
// monochrome BMP the location picture reads; false when it cannot be written.
inline bool SaveFloorPlan(const QString& path) {
  QImage plan(700, 460, QImage::Format_RGB32);
  plan.fill(Qt::white);
  {
    QPainter painter(&plan);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(2, 2, 695, 455);
    painter.drawLine(250, 2, 250, 300);
    painter.drawLine(2, 300, 697, 300);
    painter.drawLine(450, 300, 450, 457);
  }
  return plan.convertToFormat(QImage::Format_Mono).save(path, "BMP");
}
