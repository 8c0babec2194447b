/*
 * Prints texts in barcode fonts as Code 39 symbols. Data strips the asterisks and checks every
 * character. Draw has zint encode the data and lay out the bars as vector rectangles, then paints
 * them with QPainter, scaled across the box.
 */
#include "print/Code39Painter.h"

#include <QPainter>

#include <zint.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The characters Code 39 carries besides its start and stop character.
bool IsCode39Character(QChar c) {
  // Digits, uppercase letters and seven punctuation characters only. The asterisk is not among
  // them, so an asterisk inside the data rejects it.
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
         QStringView(u"-. $/+%").contains(c);
}

struct ZintSymbolDeleter {
  // Lets unique_ptr free the zint symbol on every return path.
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

namespace Code39Painter {

bool IsBarcodeFont(const QString& fontName) {
  return fontName.contains(u"3of9"_s, Qt::CaseInsensitive);
}

QString Data(const QString& text) {
  QString data = text;
  // A lone "*" is kept and then fails the character check, while "**" leaves nothing and returns
  // empty.
  if (data.size() >= 2 && data.startsWith(u'*') && data.endsWith(u'*'))
    data = data.mid(1).chopped(1);
  if (data.isEmpty()) return {};
  for (const QChar c : data)
    if (!IsCode39Character(c)) return {};
  return data;
}

bool Draw(QPainter& painter, const QRectF& box, const QString& text) {
  const QString data = Data(text);
  if (data.isEmpty() || box.width() <= 0.0 || box.height() <= 0.0) return false;
  const std::unique_ptr<zint_symbol, ZintSymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) return false;
  symbol->symbology = BARCODE_CODE39;
  symbol->show_hrt = 0;
  // Latin-1 is exact here because Data lets through only ASCII characters.
  const QByteArray latin = data.toLatin1();
  if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(latin.constData()),
                      static_cast<int>(latin.size())) >= ZINT_ERROR)
    return false;
  if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
      symbol->vector->width <= 0.0f)
    return false;
  // The symbol is stretched across the box: its modules get the width the layout gives.
  const double scale = box.width() / symbol->vector->width;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  // Only each rectangle's x and width are used, so every bar spans the full box height.
  for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
    painter.drawRect(
        QRectF(box.left() + bar->x * scale, box.top(), bar->width * scale, box.height()));
  painter.restore();
  return true;
}

} // namespace Code39Painter
