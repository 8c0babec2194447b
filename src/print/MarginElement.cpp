/*
 * Applies the element's X1, Y1, X2, Y2 as the job geometry's margins and draws the sheet in the
 * designer.
 */
#include "print/MarginElement.h"

#include "print/PrintJob.h"

void MarginElement::Apply(PrintJob& job) {
  const ElementValues& v = Values();
  job.Geometry().ApplyMargins(v.x1, v.y1, v.x2, v.y2);
}

void MarginElement::DrawInDesigner(PrintJob& job, QPainter& painter, bool) {
  DrawSheet(job.Geometry(), painter, true);
}
