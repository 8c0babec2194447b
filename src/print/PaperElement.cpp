/*
 * Sets the job geometry's paper size from X1 and Y1, and draws the sheet with false where
 * MarginElement passes true.
 */
#include "print/PaperElement.h"

#include "print/PrintJob.h"

void PaperElement::Apply(PrintJob& job) { job.Geometry().ApplyPaper(Values().x1, Values().y1); }

void PaperElement::DrawInDesigner(PrintJob& job, QPainter& painter, bool) {
  DrawSheet(job.Geometry(), painter, false);
}
