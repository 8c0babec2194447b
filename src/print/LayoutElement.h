#pragma once

#include "print/ElementValues.h"

#include <QColor>

#include <cstdint>
#include <memory>

class PrintJob;
class PrintSurface;
class QPainter;

// One element of a layout: its kind and stored values. The designer preview and the printer
// use one paint routine per element; they differ only in the mapping (preview units or printer
// pixels), the selection colour and the job's sample mode.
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

  // Brings what the element derives from its values up to date within the job.
  virtual void Apply(PrintJob& job);
  // Whether the element lies inside the part of the card the printer reaches.
  virtual bool IsInsidePrintableArea(const PrintJob& job) const;
  // Draws the element into the designer's preview (preview units); red when selected.
  virtual void DrawInDesigner(PrintJob& job, QPainter& painter, bool selected);
  // Prints the element with the card or page origin at (originX, originY) mm from the printable
  // origin: 1 printed, 0 nothing to print, -1 a page change failed.
  virtual int16_t Print(PrintJob& job, PrintSurface& surface, double originX, double originY);

  // The designer's colours.
  static QColor Red() { return {0xFF, 0x00, 0x00}; }
  static QColor Grey() { return {0xA0, 0xA0, 0xA0}; }

private:
  int16_t m_kind;
  ElementValues m_values;
};
