#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// The floor picture of the library ("libpic.bmp" in the database folder): a black-and-white bitmap
// of at most 775 x 500 pixels, drawn centred in the picture area of the location dialogs, black
// over the panel colour. Each mark of a location lights up, in white, the area enclosed by black
// lines in which it lies. Marks are points in the dialog's client coordinates.
class LocationPicture {
public:
  static constexpr int kMaxWidth = 775;
  static constexpr int kMaxHeight = 500;
  // The picture area of the dialog, (6, 6) to (781, 506).
  static constexpr QRect kArea{6, 6, kMaxWidth, kMaxHeight};
  static inline const QString kFileName = QStringLiteral("libpic.bmp");

  enum class State { Loaded, LoadError, FormatError };

  // Reads the file once; a missing or unreadable file and a picture too large or with more than
  // one bit per pixel are kept as their state.
  explicit LocationPicture(const QString& path);

  State GetState() const { return m_state; }
  // The German text shown in place of a picture that cannot be drawn; empty when loaded.
  QString ErrorText() const;
  // Where the picture's top left corner stands in the dialog.
  QPoint Origin() const;
  QSize Size() const { return m_image.size(); }

  // The picture as drawn at Origin(): each pixel the bitwise AND of the picture and the panel
  // colour, then each mark's area filled white up to the black borders. A mark outside the
  // picture fills nothing (the light stays on the picture).
  QImage Compose(const QColor& panel, const std::vector<QPoint>& marks) const;

private:
  QImage m_image;
  State m_state = State::LoadError;
};
