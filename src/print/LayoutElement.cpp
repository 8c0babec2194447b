#include "print/LayoutElement.h"

#include "print/SettingElement.h"
#include "print/TextElement.h"

std::unique_ptr<LayoutElement> LayoutElement::Create(int16_t kind, ElementValues values) {
  if (kind >= kPaperElement && kind <= kCountElement)
    return std::make_unique<SettingElement>(kind, std::move(values));
  if (kind == kTextElement) return std::make_unique<TextElement>(kind, std::move(values));
  if (kind >= kLineElement && kind <= kDetailListElement)
    return std::make_unique<LayoutElement>(kind, std::move(values));
  return nullptr;
}

void LayoutElement::Apply(PrintJob&) {}
