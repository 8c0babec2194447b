#include "print/TextElement.h"

#include "print/PrintJob.h"

void TextElement::Apply(PrintJob& job) {
  m_segments = PlaceholderText(Values().text, job.KnownPlaceholders());
}

QString TextElement::PrintedText(PrintJob& job) const {
  return m_segments.Build([&job](const QString& name) { return job.LookupPlaceholder(name); });
}
