#include "print/SettingElement.h"

#include "print/PrintJob.h"

void SettingElement::Apply(PrintJob& job) {
  const ElementValues& v = Values();
  LayoutGeometry& geometry = job.Geometry();
  switch (Kind()) {
    case kPaperElement:
      geometry.ApplyPaper(v.x1, v.y1);
      break;
    case kMarginElement:
      geometry.ApplyMargins(v.x1, v.y1, v.x2, v.y2);
      break;
    case kCardElement:
      geometry.ApplyCard(v.x1, v.y1, v.x2, v.y2);
      break;
    default:
      break;
  }
}
