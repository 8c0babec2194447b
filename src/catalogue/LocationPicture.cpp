/*
 * Loads the floor bitmap once and keeps the reason it failed. It then composes the drawn picture:
 * tinted by the panel colour, with each mark's enclosed area lit white by a flood fill.
 */
#include "catalogue/LocationPicture.h"

#include "catalogue/FloodFill.h"

using namespace Qt::StringLiterals;

LocationPicture::LocationPicture(const QString& path) {
  if (!m_image.load(path)) {
    m_state = State::LoadError;
    return;
  }
  const bool fits =
      m_image.width() <= kMaxWidth && m_image.height() <= kMaxHeight && m_image.depth() == 1;
  m_state = fits ? State::Loaded : State::FormatError;
}

QString LocationPicture::ErrorText() const {
  switch (m_state) {
    case State::LoadError:
      return u"Fehler: Die Grafikdatei konnte nicht geladen werden."_s;
    case State::FormatError:
      return u"Fehler: Die Grafik hat nicht das richtige Format (max. 775x500 Pixel, s/w)."_s;
    case State::Loaded:
      break;
  }
  return {};
}

QPoint LocationPicture::Origin() const {
  // Centres the picture in the area: a 575 x 300 picture stands at (100+6, 100+6) = (106, 106).
  return {(kMaxWidth - m_image.width()) / 2 + kArea.left(),
          (kMaxHeight - m_image.height()) / 2 + kArea.top()};
}

QImage LocationPicture::Compose(const QColor& panel, const std::vector<QPoint>& marks) const {
  if (m_state != State::Loaded) return {};
  QImage picture = m_image.convertToFormat(QImage::Format_RGB32);
  const QRgb back = panel.rgb();
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      line[x] = (line[x] & back) | 0xFF000000u;
  }
  const FloodFill light(Qt::white, Qt::black);
  const QPoint origin = Origin();
  for (const QPoint& mark : marks)
    light.Fill(picture, mark - origin);
  return picture;
}
