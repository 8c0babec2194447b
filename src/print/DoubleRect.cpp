/*
 * Rectangle arithmetic in doubles for layout and preview geometry, with conversion to an integer
 * WinRect. ScaleToFit finds the fit ratios through FitRatio, so no division by zero occurs, and
 * then scales from the top-left corner. CenterIn and MoveTo both reduce to Offset.
 */
#include "print/DoubleRect.h"

#include "common/Conversions.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// num / den; an empty result where the quotient is undefined (0 / 0).
std::optional<double> FitRatio(double num, double den) {
  // A zero denominator never divides. For example, 10 / 0 gives +infinity, which ScaleToFit then
  // turns into 0, and 0 / 0 gives no ratio at all.
  if (den != 0.0) return num / den;
  if (num == 0.0 || std::isnan(num)) return std::nullopt;
  return num > 0.0 ? std::numeric_limits<double>::infinity()
                   : -std::numeric_limits<double>::infinity();
}

int RectEdge(double value, bool truncate) {
  // NaN and infinite edges become 0 instead of reaching an undefined conversion.
  if (!std::isfinite(value)) return 0;
  if (!truncate) return RoundToLong(value);
  const double t = std::trunc(value);
  // Truncated values beyond the int range saturate at its ends.
  if (t >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

} // namespace

void DoubleRect::Set(double l, double t, double r, double b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
}

void DoubleRect::Scale(double fx, double fy) {
  right = left + Width() * fx;
  bottom = top + Height() * fy;
}

double DoubleRect::ScaleToFit(const DoubleRect& other) {
  const std::optional<double> fx = FitRatio(other.Width(), Width());
  const std::optional<double> fy = FitRatio(other.Height(), Height());
  double factor = 0.0;
  // The smaller factor keeps both sides inside. Example: other is 100 x 50 and this is 20 x 20, so
  // fx is 5 and fy is 2.5; the result is 2.5, giving 50 x 50. If either ratio is missing, the
  // factor is 0.
  if (fx && fy) factor = *fx >= *fy ? *fy : *fx;
  if (!std::isfinite(factor)) factor = 0.0;
  Scale(factor, factor);
  return factor;
}

void DoubleRect::CenterIn(const DoubleRect& other, double* dx, double* dy) {
  // Example: this is 0,0 to 20,20 and other is 10,10 to 110,60, so the moves are 40 + 10 = 50 and
  // 15 + 10 = 25.
  const double moveX = (other.Width() - Width()) / 2.0 + (other.left - left);
  const double moveY = (other.Height() - Height()) / 2.0 + (other.top - top);
  if (dx) *dx = moveX;
  if (dy) *dy = moveY;
  Offset(moveX, moveY);
}

void DoubleRect::MoveTo(double x, double y) { Offset(x - left, y - top); }

void DoubleRect::Offset(double dx, double dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

bool DoubleRect::Contains(double x, double y) const {
  // A point on an edge reached by another sum of scaled millimetres (an element ending where
  // the card ends) may differ from that edge in the last bits; it still lies on the edge.
  constexpr double kEdgeTolerance = 1e-6;
  return left - kEdgeTolerance <= x && x <= right + kEdgeTolerance && top - kEdgeTolerance <= y &&
         y <= bottom + kEdgeTolerance;
}

WinRect DoubleRect::ToRect(bool truncate) const {
  return {RectEdge(left, truncate), RectEdge(top, truncate), RectEdge(right, truncate),
          RectEdge(bottom, truncate)};
}
