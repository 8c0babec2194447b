#pragma once

#include <QRect>

// A rectangle given by its edges as the painting code states them: left and top inside, right and
// bottom just outside. All four 0 is the empty rectangle that ends a list of panel rectangles.
struct WinRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  QRect ToQRect() const { return {left, top, right - left, bottom - top}; }
  void Inflate(int dx, int dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  friend bool operator==(const WinRect&, const WinRect&) = default;
};
