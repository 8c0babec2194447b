/*
 * Creates the element subclass that matches a stored kind and provides the base class's do-nothing
 * behaviour. Lists and detail lists share ListElement and are told apart by the kind it keeps. The
 * base class applies nothing, reports itself inside the printable area, draws nothing and prints
 * nothing (0), so a subclass overrides only what its kind needs.
 */
#include "print/LayoutElement.h"

#include "print/CardElement.h"
#include "print/CountElement.h"
#include "print/LineElement.h"
#include "print/ListElement.h"
#include "print/MarginElement.h"
#include "print/PaperElement.h"
#include "print/RectangleElement.h"
#include "print/TextElement.h"

std::unique_ptr<LayoutElement> LayoutElement::Create(int16_t kind, ElementValues values) {
  if (kind == kPaperElement) return std::make_unique<PaperElement>(kind, std::move(values));
  if (kind == kMarginElement) return std::make_unique<MarginElement>(kind, std::move(values));
  if (kind == kCardElement) return std::make_unique<CardElement>(kind, std::move(values));
  if (kind == kCountElement) return std::make_unique<CountElement>(kind, std::move(values));
  if (kind == kTextElement) return std::make_unique<TextElement>(kind, std::move(values));
  if (kind == kLineElement) return std::make_unique<LineElement>(kind, std::move(values));
  if (kind == kRectangleElement) return std::make_unique<RectangleElement>(kind, std::move(values));
  if (kind == kListElement || kind == kDetailListElement)
    return std::make_unique<ListElement>(kind, std::move(values));
  // Kinds outside 0 to 8 give no element, so callers must check for null.
  return nullptr;
}

void LayoutElement::Apply(PrintJob&) {}

bool LayoutElement::IsInsidePrintableArea(const PrintJob&) const { return true; }

void LayoutElement::DrawInDesigner(PrintJob&, QPainter&, bool) {}

// 0 means "nothing to print"; the base class never reports a failed page change.
int16_t LayoutElement::Print(PrintJob&, PrintSurface&, double, double) { return 0; }
