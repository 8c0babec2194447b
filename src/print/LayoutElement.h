#pragma once

#include "print/ElementValues.h"

#include <cstdint>
#include <memory>

class PrintJob;

// One element of a layout: its kind and stored values. Apply brings what the element derives
// from its values up to date within the job that holds it.
class LayoutElement {
public:
  LayoutElement(int16_t kind, ElementValues values) : m_kind(kind), m_values(std::move(values)) {}
  virtual ~LayoutElement() = default;
  LayoutElement(const LayoutElement&) = delete;
  LayoutElement& operator=(const LayoutElement&) = delete;

  // The element of a kind 0-8; none for any other kind.
  static std::unique_ptr<LayoutElement> Create(int16_t kind, ElementValues values);

  int16_t Kind() const { return m_kind; }
  const ElementValues& Values() const { return m_values; }
  void SetValues(ElementValues values) { m_values = std::move(values); }

  virtual void Apply(PrintJob& job);

private:
  int16_t m_kind;
  ElementValues m_values;
};
