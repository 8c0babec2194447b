#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QLineEdit;
class QWidget;
class VMColorStatic;

// What the layout editor's panels share: the millimetre texts of its number fields (0 to 500,
// "," or "." for the decimals), the flag bits it sets on elements, and its kinds of controls.
namespace LayoutEditorFields {

inline constexpr double kLowest = 0.0;
inline constexpr double kHighest = 500.0;
// Flag bits of the elements the editor sets (the style bits are ElementFont's).
inline constexpr int32_t kLandscape = 8;
inline constexpr int32_t kInColumns = 16;
inline constexpr int32_t kInLines = 32;
inline constexpr int32_t kAsBlock = 64;

// The framework's range message, for a value outside 0 to 500 or no number at all.
QString RangeMessage();
QString NumberText(double value);
// False for anything but a number from 0 to 500; value is left alone then.
bool ParseNumber(const QString& text, double& value);

// A field an action cannot take over, and why.
struct Refusal {
  QWidget* field;
  QString message;
};

// The two arrows of a horizontal spinner: step gets -1 for the left one, 1 for the right one.
QWidget* SpinArrows(const std::function<void(int)>& step);
VMColorStatic* Label(const QString& text);
QLineEdit* ReadOnlyField();

} // namespace LayoutEditorFields
