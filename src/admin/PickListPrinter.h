#pragma once

#include <cstdint>

class Address;
class PickListView;

// Prints the list shown through the print layouts of pick lists: each entry on a line, indented
// by its level; an address with its filled fields below its name and a blank line after them.
class PickListPrinter {
public:
  // The print layouts of pick lists (LayoutsTab.FormID).
  static constexpr int16_t kPrintLayoutKind = 9;

  PickListPrinter(const PickListView& view, Address& address);

  void Print();

private:
  const PickListView& m_view;
  Address& m_address;
};
