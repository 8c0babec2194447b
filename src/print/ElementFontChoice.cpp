/*
 * Shows and edits an element's font in its stored form: a face name, a size in tenths of a point,
 * and the bold, italic and underline bits of the flags. Ask opens a Qt font dialog on the current
 * values and writes the choice back only when the dialog is accepted.
 */
#include "print/ElementFontChoice.h"

#include "print/Code39Face.h"
#include "print/Code39Painter.h"
#include "print/ElementFont.h"
#include "ui/ModalRunner.h"

#include <QFontDialog>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ElementFontChoice {

QString Description(const ElementValues& values) {
  // Integer division drops the tenths, so a size of 105 shows as "10 pkt".
  return u"Schrift: "_s + QString::number(values.fontSize / 10) + u" pkt, "_s +
         ((values.flags & ElementFont::kBold) ? u"fett, "_s : QString()) +
         ((values.flags & ElementFont::kItalic) ? u"kursiv, "_s : QString()) +
         ((values.flags & ElementFont::kUnderline) ? u"unterstrichen, "_s : QString()) +
         values.fontName;
}

bool Ask(ElementValues& values, QWidget* parent) {
  // The program's Code 39 face stands among the families, and a barcode element opens on it, so
  // OK keeps it a barcode.
  const QString barcodeFace = Code39Face::Family();
  // A barcode name opens on the program's Code 39 face; any other name opens on the face that
  // Family maps it to.
  QFont font(Code39Painter::IsBarcodeFont(values.fontName) ? barcodeFace
                                                           : ElementFont::Family(values.fontName));
  font.setPointSizeF(values.fontSize / 10.0);
  font.setBold(values.flags & ElementFont::kBold);
  font.setItalic(values.flags & ElementFont::kItalic);
  font.setUnderline(values.flags & ElementFont::kUnderline);
  QFontDialog dialog(font, parent);
  dialog.setOptions(QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
  // Any result other than Accepted returns before values is touched.
  if (ModalRunner::Instance().Run(dialog) != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  // Only the three style bits are cleared and set again; all other flag bits keep their values.
  values.flags &= ~(ElementFont::kBold | ElementFont::kItalic | ElementFont::kUnderline);
  if (chosen.bold()) values.flags |= ElementFont::kBold;
  if (chosen.italic()) values.flags |= ElementFont::kItalic;
  if (chosen.underline()) values.flags |= ElementFont::kUnderline;
  // The size is rounded back to tenths, so 10.5 pt becomes 105. The stored name becomes the family
  // the dialog returns.
  values.fontSize = static_cast<int16_t>(std::lround(chosen.pointSizeF() * 10.0));
  values.fontName = chosen.family();
  return true;
}

} // namespace ElementFontChoice
