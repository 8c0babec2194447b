#pragma once

#include "print/LayoutElement.h"
#include "print/PlaceholderText.h"

// A text with placeholders; Apply cuts it into segments by the job's known placeholders.
class TextElement : public LayoutElement {
public:
  using LayoutElement::LayoutElement;
  void Apply(PrintJob& job) override;

  // The text with the placeholders' values of the job's current records.
  QString PrintedText(PrintJob& job) const;

private:
  PlaceholderText m_segments;
};
