/*
 * Paints the sheet backdrop that setting elements show in the designer: grey paper, the printable
 * part white, optionally the red form frame, and last the black paper frame on top.
 */
#include "print/SettingElement.h"

#include "print/LayoutGeometry.h"
#include "print/TextBoxPainter.h"

#include <QPainter>

void SettingElement::DrawSheet(const LayoutGeometry& g, QPainter& painter, bool withFormArea) {
  painter.fillRect(PreviewRect(g.PaperView), Grey());
  painter.fillRect(PreviewRect(g.PrintableView), Qt::white);
  if (withFormArea) TextBoxPainter::Frame(painter, PreviewRect(g.FormView), Red());
  TextBoxPainter::Frame(painter, PreviewRect(g.PaperView), Qt::black);
}
