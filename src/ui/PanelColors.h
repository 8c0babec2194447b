#pragma once

#include <QColor>

// The program-wide colours of the dialog panels. Start-up copies the settings' colours in; until
// then the built-in defaults hold. Once a panel colour turns out to equal the button face, every
// dialog paints frames instead of filled panels for the rest of the run.
class PanelColors {
public:
  static QColor Header();
  static QColor Body();
  static QColor Footer();
  static void Set(const QColor& header, const QColor& body, const QColor& footer);
  // Puts back the built-in defaults (header 168/168/192, body 168/192/168, footer 192/168/168).
  static void Reset();

  // The colour of the dialog titles; it never changes.
  static QColor Title();
  // The colour of the button face of the current style; also the dialogs' background.
  static QColor ButtonFace();
  // The colour of disabled captions: a grey that stands out against every panel by a contrast of
  // at least 3:1, lighter than the enabled text where it can be.
  static QColor DisabledText();
  // The contrast ratio of two colours by their relative luminance (1 to 21).
  static double Contrast(const QColor& a, const QColor& b);
  // The frame colours used when a panel colour equals the button face.
  static QColor HeaderFrame();
  static QColor BodyFrame();
  static QColor FooterFrame();
};
