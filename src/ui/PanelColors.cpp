/*
 * Keeps the three panel colours in file-level variables: Set and Reset overwrite them and the
 * getters read them back, so a colour read before any Set is the built-in default. Contrast
 * compares the relative luminance of two colours, and DisabledText searches greys against all
 * three current panel colours, so its result changes whenever Set does.
 */
#include "ui/PanelColors.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDefaultHeader(168, 168, 192);
const QColor kDefaultBody(168, 192, 168);
const QColor kDefaultFooter(192, 168, 168);

QColor g_header = kDefaultHeader;
QColor g_body = kDefaultBody;
QColor g_footer = kDefaultFooter;

constexpr double kReadableContrast = 3.0;

double Luminance(const QColor& color) {
  const auto channel = [](double value) {
    // Linearises one sRGB channel given in 0 to 1; with the weights below, black gives 0 and white
    // gives 1.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

} // namespace

QColor PanelColors::Header() { return g_header; }

QColor PanelColors::Body() { return g_body; }

QColor PanelColors::Footer() { return g_footer; }

void PanelColors::Set(const QColor& header, const QColor& body, const QColor& footer) {
  g_header = header;
  g_body = body;
  g_footer = footer;
}

void PanelColors::Reset() { Set(kDefaultHeader, kDefaultBody, kDefaultFooter); }

QColor PanelColors::Title() { return {0, 0, 176}; }

QColor PanelColors::ButtonFace() {
  return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor PanelColors::HeaderFrame() { return {0, 0, 144}; }

QColor PanelColors::BodyFrame() { return {0, 144, 0}; }

QColor PanelColors::FooterFrame() { return {144, 0, 0}; }

double PanelColors::Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The 0.05 keeps the ratio finite for black: black against white gives 1.05 / 0.05 = 21, and
  // equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor PanelColors::DisabledText() {
  const QColor grounds[] = {Header(), Body(), Footer()};
  const auto readable = [&grounds](int grey) {
    return std::all_of(std::begin(grounds), std::end(grounds), [grey](const QColor& ground) {
      return Contrast(QColor(grey, grey, grey), ground) >= kReadableContrast;
    });
  };
  // From a middle grey towards black, then towards white for dark panels.
  for (int grey = 128; grey >= 0; --grey)
    if (readable(grey)) return {grey, grey, grey};
  // Reached only when no grey from 128 down to 0 passes against all three panels; black is
  // returned when no grey from 0 to 255 does.
  for (int grey = 129; grey <= 255; ++grey)
    if (readable(grey)) return {grey, grey, grey};
  return Qt::black;
}
