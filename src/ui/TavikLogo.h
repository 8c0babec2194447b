#pragma once

#include <QPixmap>

// The program's own picture, 400 x 228 pixels: a shelf of books beside the program's name. Where
// it is transparent the window's background stays.
namespace TavikLogo {

constexpr int kWidth = 400;
constexpr int kHeight = 228;

QPixmap Picture();

} // namespace TavikLogo
