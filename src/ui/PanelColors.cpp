#include "ui/PanelColors.h"

#include <QApplication>
#include <QPalette>

namespace {

const QColor kDefaultHeader(168, 168, 192);
const QColor kDefaultBody(168, 192, 168);
const QColor kDefaultFooter(192, 168, 168);

QColor g_header = kDefaultHeader;
QColor g_body = kDefaultBody;
QColor g_footer = kDefaultFooter;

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
