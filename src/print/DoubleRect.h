#pragma once

#include "ui/WinRect.h"

// A rectangle in millimetres or preview units: left, top, right, bottom.
class DoubleRect {
public:
  DoubleRect() = default;
  DoubleRect(double left, double top, double right, double bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  void Set(double l, double t, double r, double b);
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  // Keeps left and top; the width and height are multiplied.
  void Scale(double fx, double fy);
  // Scales by the smaller of the two factors that fit this rectangle into other and returns it.
  // A factor that would be infinite or undefined (a side of 0 against a side of 0, or both
  // sides 0) gives 0.
  double ScaleToFit(const DoubleRect& other);
  // Moves the centre onto other's centre; the move is reported in dx and dy when asked.
  void CenterIn(const DoubleRect& other, double* dx = nullptr, double* dy = nullptr);
  void MoveTo(double x, double y);
  void Offset(double dx, double dy);
  // Edges included.
  bool Contains(double x, double y) const;
  // Each edge truncated, or rounded half up; an edge that is not a finite number gives 0.
  WinRect ToRect(bool truncate) const;

  friend bool operator==(const DoubleRect&, const DoubleRect&) = default;

  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};
