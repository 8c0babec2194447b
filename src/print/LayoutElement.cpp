#include "print/LayoutElement.h"

#include "print/LineElement.h"
#include "print/ListElement.h"
#include "print/RectangleElement.h"
#include "print/SettingElement.h"
#include "print/TextElement.h"

std::unique_ptr<LayoutElement> LayoutElement::Create(int16_t kind, ElementValues values) {
  if (kind >= kPaperElement && kind <= kCountElement)
    return std::make_unique<SettingElement>(kind, std::move(values));
  if (kind == kTextElement) return std::make_unique<TextElement>(kind, std::move(values));
  if (kind == kLineElement) return std::make_unique<LineElement>(kind, std::move(values));
  if (kind == kRectangleElement) return std::make_unique<RectangleElement>(kind, std::move(values));
  if (kind == kListElement || kind == kDetailListElement)
    return std::make_unique<ListElement>(kind, std::move(values));
  return nullptr;
}

void LayoutElement::Apply(PrintJob&) {}

bool LayoutElement::IsInsidePrintableArea(const PrintJob&) const { return true; }

void LayoutElement::DrawInDesigner(PrintJob&, QPainter&, bool) {}

int16_t LayoutElement::Print(PrintJob&, PrintSurface&, double, double) { return 0; }
